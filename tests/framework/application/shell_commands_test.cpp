/*
 * Runs shell commands on the program's one shared application object and checks the return value,
 * the fields and the registry keys that they leave behind. That object outlives each test case, so
 * a case puts its changes back: scoped values do it for single fields, and a registry profile does
 * it for the settings and their keys.
 */
#include "test_application.h"

#include <support/testing.h>

#include <corvexwin/framework/command_line.h>
#include <corvexwin/resource_ids.h>

using namespace Ryk;
using Test::Application;

namespace {

// A key counts as present when it opens for reading, so a refused access looks the same as a
// missing key.
bool KeyExists(const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // Windows keeps a deleted key alive while a handle to it is open, so the handle must not
    // outlast the question.
    RegCloseKey(key);
    return true;
}

const std::wstring CompanyKey = std::wstring(L"software\\") + Test::RegistryKey;

} // namespace

TEST_CASE("waiting for the shell's DDE command keeps the show command in a field of its own")
{
    CWinApp& application = Application();
    // The starting value differs from SW_HIDE, so the move shows: m_nDdeShowCommand receives
    // SW_SHOWMAXIMIZED while m_nShowCommand becomes SW_HIDE.
    const CScopedValue<int> showCommand(application.m_nShowCommand, SW_SHOWMAXIMIZED);
    const CScopedValue<BOOL> waiting(application.m_bWaitingForDde, FALSE);

    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FileDDE;
    CHECK(application.RunShellCommand(info));
    CHECK(application.m_bWaitingForDde);
    CHECK(application.m_nDdeShowCommand == SW_SHOWMAXIMIZED);
    CHECK(application.m_nShowCommand == SW_HIDE);
    CHECK(application.m_pShellCommand == nullptr);
}

TEST_CASE("printing a file that does not open ends the application without printing")
{
    CWinApp& application = Application();
    const CScopedValue<int> showCommand(application.m_nShowCommand, SW_SHOWNORMAL);
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FilePrint;
    info.m_strFileName = L"missing.txt";
    CHECK_FALSE(application.RunShellCommand(info));
    CHECK(application.m_nShowCommand == SW_HIDE);
    CHECK(application.m_pShellCommand == nullptr);
}

TEST_CASE("unregistering removes the settings and the company key once it is empty")
{
    CWinApp& application = Application();
    // Must come before the first write: it clears old test keys and sets the registry key, which
    // sends WriteProfileInt to the registry.
    const Test::RegistryProfile profile;
    REQUIRE(application.WriteProfileInt(L"Section", L"Entry", 1));
    REQUIRE(KeyExists(CompanyKey));

    const Test::ExpectedBoxes boxes;
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::AppUnregister;
    CHECK_FALSE(application.RunShellCommand(info));
    CHECK_FALSE(KeyExists(CompanyKey));
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"System registry entries have been removed "
                                                     L"and the INI file (if any) was deleted."});

    // So that the settings are not written back at the end.
    REQUIRE(application.m_pShellCommand != nullptr);
    CHECK(application.m_pShellCommand->m_nShellCommand == CCommandLineInfo::AppUnregister);
    // The application still holds the command here. The pointer is cleared along with the delete,
    // so the shared object is not left with a dangling one.
    delete std::exchange(application.m_pShellCommand, nullptr);
}

TEST_CASE("unregistering keeps the company key while another application uses it")
{
    CWinApp& application = Application();
    const Test::RegistryProfile profile;
    REQUIRE(application.WriteProfileInt(L"Section", L"Entry", 1));
    HKEY other = nullptr;
    // This second subkey plays the other application: Unregister may delete the subkey named
    // ApplicationName but not the parent they share.
    REQUIRE(RegCreateKeyW(HKEY_CURRENT_USER, (CompanyKey + L"\\Other").c_str(), &other) ==
            ERROR_SUCCESS);
    RegCloseKey(other);

    CHECK(application.Unregister());
    CHECK_FALSE(KeyExists(CompanyKey + L"\\" + Test::ApplicationName));
    CHECK(KeyExists(CompanyKey + L"\\Other"));
    // A key that is already gone is no failure.
    CHECK(application.Unregister());
}

TEST_CASE("an application without a registry key has nothing to unregister")
{
    // Holds outside a RegistryProfile scope, whose destructor sets the pointer back to null.
    CHECK(Application().m_pszRegistryKey == nullptr);
    CHECK(Application().Unregister());
}

TEST_CASE("a key tree is deleted with all its levels")
{
    const std::wstring root = CompanyKey + L"\\Tree";
    // RegCreateKeyW also creates the missing levels in between, so three calls make the root and
    // five keys below it: a, a\b, a\b\c, a\d and e.
    for (const wchar_t* path : {L"\\a\\b\\c", L"\\a\\d", L"\\e"}) {
        HKEY key = nullptr;
        REQUIRE(RegCreateKeyW(HKEY_CURRENT_USER, (root + path).c_str(), &key) == ERROR_SUCCESS);
        RegCloseKey(key);
    }
    CHECK(YexDeleteRegKeyTree(HKEY_CURRENT_USER, root.c_str()) == ERROR_SUCCESS);
    CHECK_FALSE(KeyExists(root));
    CHECK(YexDeleteRegKeyTree(HKEY_CURRENT_USER, root.c_str()) == ERROR_FILE_NOT_FOUND);
    // No RegistryProfile cleans up in this case, so the company key is removed by hand.
    YexDeleteRegKeyTree(HKEY_CURRENT_USER, CompanyKey.c_str());
}
