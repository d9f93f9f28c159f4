/*
 * Holds the single application object of the test program and the scopes that redirect its
 * settings. A scope swaps the application's string pointers on entry and puts the old ones back on
 * exit, so nested scopes must end in reverse order.
 */
#include "test_application.h"

#include <corvexwin/framework/command_line.h>

#include <cstdlib>
#include <utility>

namespace Test {
namespace {

wchar_t noArguments[] = L"";

/// A program's application starts as YexWinMain would start it.
class CTestApplication : public Ryk::CWinApp {
public:
    // The base class is complete before YexInitModule runs, so the application object exists by
    // then.
    CTestApplication() : CWinApp(ApplicationName)
    {
        Ryk::YexInitModule(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWNORMAL);
    }
};

CTestApplication application;

void RemoveTestKey()
{
    Ryk::YexDeleteRegKeyTree(HKEY_CURRENT_USER,
                             (std::wstring(L"software\\") + RegistryKey).c_str());
}

} // namespace

Ryk::CWinApp& Application()
{
    return application;
}

// The path is duplicated with _wcsdup because the destructor releases it with free.
IniProfile::IniProfile(const std::wstring& path)
    : m_pszSavedProfile(std::exchange(application.m_pszProfileName, _wcsdup(path.c_str()))),
      m_pszSavedKey(std::exchange(application.m_pszRegistryKey, nullptr))
{}

IniProfile::~IniProfile()
{
    std::free(std::exchange(application.m_pszProfileName, m_pszSavedProfile));
    application.m_pszRegistryKey = m_pszSavedKey;
}

// Saves a copy and leaves the application its own name while SetRegistryKey runs. The destructor
// frees whichever name is current then and installs the copy.
RegistryProfile::RegistryProfile() : m_pszSavedProfile(_wcsdup(application.m_pszProfileName))
{
    // Clears what an interrupted earlier run may have left.
    RemoveTestKey();
    application.SetRegistryKey(RegistryKey);
}

RegistryProfile::~RegistryProfile()
{
    RemoveTestKey();
    std::free(std::exchange(application.m_pszRegistryKey, nullptr));
    std::free(std::exchange(application.m_pszProfileName, m_pszSavedProfile));
}

std::wstring RegistryProfile::SectionPath(const wchar_t* section)
{
    return std::wstring(L"software\\") + RegistryKey + L'\\' + ApplicationName + L'\\' + section;
}

} // namespace Test
