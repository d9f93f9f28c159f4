// The application object of this test program, and scopes that point its settings elsewhere.
#pragma once

#include <corvexwin/framework/win_app.h>

#include <string>

namespace Test {

inline constexpr wchar_t ApplicationName[] = L"CorvexWin Application Tests";
inline constexpr wchar_t RegistryKey[] = L"CorvexWin Tests";

Ryk::CWinApp& Application();

/// Keeps the settings in an INI file of that path for a scope.
class IniProfile : Ryk::CNonCopyable {
public:
    explicit IniProfile(const std::wstring& path);
    ~IniProfile();

private:
    wchar_t* m_pszSavedProfile;
    wchar_t* m_pszSavedKey;
};

/// Keeps the settings under software\RegistryKey\ApplicationName for a scope, and removes them
/// before and after.
class RegistryProfile : Ryk::CNonCopyable {
public:
    RegistryProfile();
    ~RegistryProfile();

    /// software\RegistryKey\ApplicationName\section
    static std::wstring SectionPath(const wchar_t* section);

private:
    wchar_t* m_pszSavedProfile;
};

} // namespace Test
