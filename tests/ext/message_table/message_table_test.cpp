#include <support/testing.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/ext/ext_settings.h>

namespace {

template <class Function>
Function* Exported(const char* name)
{
    return reinterpret_cast<Function*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"CorvexWin.dll"), name)));
}

} // namespace

TEST_CASE("the message table is reached by plain names, and answers only inside the table")
{
    const auto version = Exported<int()>("GetMessageSystemVersion");
    const auto count = Exported<int()>("NumberOfMessages");
    const auto resourceId = Exported<int(const wchar_t*)>("GetResourceID");
    const auto name = Exported<const wchar_t*(int)>("GetMessageName");
    REQUIRE(bool(version));
    REQUIRE(bool(count));
    REQUIRE(bool(resourceId));
    REQUIRE(bool(name));
    CHECK(version() == 200);
    CHECK(count() == 7);
    CHECK(resourceId(L"ERR_RYK_FILE") == 4099);
    CHECK(name(-1) == nullptr);
    CHECK(name(7) == nullptr);
}

TEST_CASE("a check raised with the database-engine error reads as the library's text")
{
    CHECK(Test::RaisedText(ERR_RYK_DAO, [] { Cvx::GenerateCheck(ERR_RYK_DAO); }) ==
          L"An unknown error occurred while accessing database.");
}

TEST_CASE("the controls' font face is a setting whose default is Arial")
{
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\CorvexTests\\MessageTable");
    Cvx::SetSetupRoot(L"CorvexTests\\MessageTable");
    CHECK(URE_FontNameForControls.Get() == L"Arial");
    CHECK(URE_FontNameForControls.Section() == std::wstring_view(L"Fonts"));
    CHECK(URE_FontNameForControls.Key() == std::wstring_view(L"ControlFontName"));
    Cvx::SetSetupRoot(nullptr);
}
