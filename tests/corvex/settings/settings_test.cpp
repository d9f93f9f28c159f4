#include <support/testing.h>

#include <corvex/exceptions.h>
#include <corvex/setup.h>

namespace {

constexpr wchar_t TestRoot[] = L"CorvexTests\\Settings";
constexpr wchar_t Section[] = L"Printing";

/// Gives each case an empty key of its own.
class CScratchRoot : Ryk::CNonCopyable {
public:
    CScratchRoot()
    {
        Clear();
        Cvx::SetSetupRoot(TestRoot);
    }
    ~CScratchRoot() { Clear(); }

    static void Clear() { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\CorvexTests\\Settings"); }

    static void Store(const wchar_t* key, const wchar_t* text)
    {
        RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\CorvexTests\\Settings\\Printing", key,
                        REG_SZ, text, static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
    }

    static std::wstring Stored(const wchar_t* key)
    {
        wchar_t text[256] = {};
        DWORD bytes = sizeof(text);
        if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\CorvexTests\\Settings\\Printing", key,
                         RRF_RT_REG_SZ, nullptr, text, &bytes) != ERROR_SUCCESS)
            return L"(none)";
        return text;
    }
};

template <class Setting, class T>
Setting Make(const wchar_t* key, T defaultValue)
{
    return Setting(Section, key, Cvx::SetupKind::Registry, Cvx::RegistryView::Default,
                   defaultValue);
}

} // namespace

TEST_CASE("a setting gives its default until a value is stored, and stores text")
{
    const CScratchRoot root;
    Cvx::CSetup<int> pages(Section, L"Pages", Cvx::SetupKind::Registry, 0, 48);
    Cvx::CSetup<bool> duplex(Section, L"Duplex", Cvx::SetupKind::Registry, 0, true);
    Cvx::CSetup<double> margin(Section, L"Margin", Cvx::SetupKind::Registry, 0, 1.5);
    Cvx::CSetup<Cvx::CUnicodeString> title(Section, L"Title", Cvx::SetupKind::Registry, 0,
                                           Cvx::CUnicodeString(L"Untitled"));
    CHECK(pages.Get() == 48);
    CHECK(duplex.Get());
    CHECK(margin.Get() == 1.5);
    CHECK(title.Get() == L"Untitled");

    pages.Set(-12);
    duplex.Set(false);
    margin.Set(0.1);
    title.Set(L"Harbour");
    CHECK(CScratchRoot::Stored(L"Pages") == L"-12");
    CHECK(CScratchRoot::Stored(L"Duplex") == L"0");
    CHECK(CScratchRoot::Stored(L"Margin") == L"0.1");
    CHECK(CScratchRoot::Stored(L"Title") == L"Harbour");
    CHECK(pages.Get() == -12);
    CHECK_FALSE(duplex.Get());
    CHECK(margin.Get() == 0.1);
    CHECK(title.Get() == L"Harbour");
}

TEST_CASE("a stored text that does not read as the type gives the default")
{
    const CScratchRoot root;
    CScratchRoot::Store(L"Pages", L"many");
    CScratchRoot::Store(L"Duplex", L"yes");
    CHECK(Cvx::CSetup<int>(Section, L"Pages", 1, 0, 7).Get() == 7);
    CHECK(Cvx::CSetup<bool>(Section, L"Duplex", 1, 0, true).Get());
}

TEST_CASE("a cached setting reads the registry once and follows its own stores")
{
    const CScratchRoot root;
    CScratchRoot::Store(L"Size", L"10");
    Cvx::CCacheSetup<int> size(Section, L"Size", Cvx::SetupKind::Registry, 0, -1);
    CHECK(size.Get() == 10);
    CScratchRoot::Store(L"Size", L"11");
    CHECK(size.Get() == 10);
    size.Set(12);
    CHECK(size.Get() == 12);
    CHECK(CScratchRoot::Stored(L"Size") == L"12");

    Cvx::CCacheSetupEnum choice(Section, L"Choice", Cvx::SetupKind::Registry, 0, 2);
    CHECK(choice.Get() == 2);
    choice.Set(3);
    CHECK(CScratchRoot::Stored(L"Choice") == L"3");
}

TEST_CASE("the root is the program's own until it is set")
{
    Cvx::SetSetupRoot(nullptr);
    CHECK(Cvx::GetSetupRoot() == L"Corvex\\corvex_settings");
    Cvx::SetSetupRoot(TestRoot);
    CHECK(Cvx::GetSetupRoot() == TestRoot);
}

TEST_CASE("a setting of another kind is an internal error and stores nothing")
{
    const CScratchRoot root;
    const Test::ExpectedInternalErrors errors;
    Cvx::CSetup<int> odd(Section, L"Odd", 2, 0, 5);
    CHECK(odd.Get() == 5);
    odd.Set(6);
    CHECK(CScratchRoot::Stored(L"Odd") == L"(none)");
    CHECK(errors.Count() == 2);
}
