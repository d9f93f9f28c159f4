#include "frameless_template.h"

#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/owned_handle.h>

using namespace Ryk;

namespace {

/// The default value of a key below HKEY_CLASSES_ROOT; nullopt when the key is missing.
std::optional<std::wstring> ClassValue(const std::wstring& key, const wchar_t* name = nullptr)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return std::nullopt;
    wchar_t value[520] = L"";
    DWORD bytes = sizeof(value);
    const LONG read =
        RegQueryValueExW(opened, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &bytes);
    RegCloseKey(opened);
    return read == ERROR_SUCCESS ? std::optional<std::wstring>(value) : std::wstring();
}

std::wstring ProgramPath()
{
    CString path;
    YexGetModuleShortFileName(GetModuleHandleW(nullptr), path);
    return std::wstring(path);
}

void RemoveClassTree(const wchar_t* key)
{
    RegDeleteTreeW(HKEY_CLASSES_ROOT, key);
}

/// Removes what the tests register, before and after.
struct CleanClasses {
    CleanClasses() { Clean(); }
    ~CleanClasses() { Clean(); }
    static void Clean()
    {
        for (const wchar_t* key : {L"CorvexTest.Sheet", L"CorvexTest.Note", L".sht", L".note"})
            RemoveClassTree(key);
    }
};

} // namespace

TEST_CASE("a type of child-frame documents is registered for DDE, and unregistered whole")
{
    const CleanClasses clean;
    Test::ScopedManager scope;
    scope.manager.AddDocTemplate(new Test::CFramelessTemplate(Test::SheetId));
    scope.manager.RegisterShellFileTypes(TRUE);

    const std::wstring program = ProgramPath();
    CHECK(ClassValue(L"CorvexTest.Sheet") == L"Corvex Test Sheet");
    CHECK(ClassValue(L"CorvexTest.Sheet\\DefaultIcon") == program + L",0");
    CHECK(ClassValue(L"CorvexTest.Sheet\\shell\\open\\ddeexec") == L"[open(\"%1\")]");
    CHECK(ClassValue(L"CorvexTest.Sheet\\shell\\print\\ddeexec") == L"[print(\"%1\")]");
    CHECK(ClassValue(L"CorvexTest.Sheet\\shell\\printto\\ddeexec") ==
          L"[printto(\"%1\",\"%2\",\"%3\",\"%4\")]");
    for (const wchar_t* verb : {L"open", L"print", L"printto"})
        CHECK(ClassValue(L"CorvexTest.Sheet\\shell\\" + std::wstring(verb) + L"\\command") ==
              program + L" /dde");
    CHECK(ClassValue(L".sht") == L"CorvexTest.Sheet");
    CHECK(ClassValue(L".sht\\ShellNew", L"NullFile") == L"");

    scope.manager.UnregisterShellFileTypes();
    CHECK_FALSE(ClassValue(L"CorvexTest.Sheet"));
    CHECK_FALSE(ClassValue(L".sht"));
}

TEST_CASE("without compatibility only opening is registered")
{
    const CleanClasses clean;
    Test::ScopedManager scope;
    scope.manager.AddDocTemplate(new Test::CFramelessTemplate(Test::SheetId));
    scope.manager.RegisterShellFileTypes(FALSE);
    CHECK(ClassValue(L"CorvexTest.Sheet\\shell\\open\\ddeexec") == L"[open(\"%1\")]");
    CHECK(ClassValue(L"CorvexTest.Sheet\\shell\\open\\command") == ProgramPath() + L" \"%1\"");
    CHECK_FALSE(ClassValue(L"CorvexTest.Sheet\\shell\\print"));
    CHECK_FALSE(ClassValue(L"CorvexTest.Sheet\\DefaultIcon"));
    CHECK_FALSE(ClassValue(L".sht\\ShellNew"));
}

TEST_CASE("a main-frame type prints from the command line, and leaves another's extension")
{
    const CleanClasses clean;
    REQUIRE(YexSetClassKeyValue(L"SomeoneElse.Type", L".note"));
    Test::ScopedManager scope;
    scope.manager.AddDocTemplate(new Test::CFramelessTemplate(Test::SingleId));
    scope.manager.RegisterShellFileTypes(TRUE);

    const std::wstring program = ProgramPath();
    CHECK_FALSE(ClassValue(L"CorvexTest.Note\\shell\\open\\ddeexec"));
    CHECK(ClassValue(L"CorvexTest.Note\\shell\\open\\command") == program + L" \"%1\"");
    CHECK(ClassValue(L"CorvexTest.Note\\shell\\print\\command") == program + L" /p \"%1\"");
    CHECK(ClassValue(L"CorvexTest.Note\\shell\\printto\\command") ==
          program + L" /pt \"%1\" \"%2\" \"%3\" \"%4\"");
    CHECK(ClassValue(L".note") == L"SomeoneElse.Type");
    CHECK_FALSE(ClassValue(L".note\\ShellNew"));

    scope.manager.UnregisterShellFileTypes();
    CHECK_FALSE(ClassValue(L"CorvexTest.Note"));
    CHECK(ClassValue(L".note") == L"SomeoneElse.Type");
}
