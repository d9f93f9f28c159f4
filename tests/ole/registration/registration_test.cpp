#include <support/com_objects.h>
#include <support/import_patch.h>
#include <support/registry_entries.h>

#include <corvexwin/core/owned_handle.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/server_registration.h>

#include <optional>

using namespace Ryk;
using namespace Test;

namespace {

// {6A0F4C21-7D3B-4E58-A9C2-1B7E5D3F8A60}
constexpr CLSID GaugeId = {
    0x6a0f4c21, 0x7d3b, 0x4e58, {0xa9, 0xc2, 0x1b, 0x7e, 0x5d, 0x3f, 0x8a, 0x60}};
constexpr const wchar_t* GaugeIdText = L"{6A0F4C21-7D3B-4E58-A9C2-1B7E5D3F8A60}";
constexpr const wchar_t* GaugeProgId = L"Corvex.RegistrationGauge";

std::wstring GaugeKey(std::wstring_view below = {})
{
    return L"CLSID\\" + std::wstring(GaugeIdText) + std::wstring(below);
}

std::wstring ShortModulePath()
{
    wchar_t path[MAX_PATH];
    wchar_t shortPath[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (GetShortPathNameW(path, shortPath, MAX_PATH) == 0)
        return path;
    return shortPath;
}

/// Removes what a case has registered, whatever happened.
class GaugeRegistration : CNonCopyable {
public:
    explicit GaugeRegistration(OleAppType type) : m_type(type) {}
    ~GaugeRegistration()
    {
        YexUnregisterServerClass(GaugeId, GaugeProgId, L"Gauge", L"Test Gauge", m_type);
    }

private:
    OleAppType m_type;
};

LONG WINAPI RefuseWrite(HKEY, const wchar_t*, DWORD, const wchar_t*, DWORD)
{
    return ERROR_ACCESS_DENIED;
}

} // namespace

TEST_CASE("a DLL registers an automation object as in-process, without an icon")
{
    OtherModule dll(true);
    const YEX_MODULE_STATE_GUARD guard(dll.State());
    const GaugeRegistration cleanup(OleAppType::Automation);
    REQUIRE(YexRegisterServerClass(GaugeId, GaugeProgId, L"Gauge", L"Test Gauge",
                                   OleAppType::Automation));

    CHECK(DefaultValue(GaugeProgId) == L"Test Gauge");
    CHECK(DefaultValue(std::wstring(GaugeProgId) + L"\\CLSID") == GaugeIdText);
    CHECK(DefaultValue(GaugeKey()) == L"Test Gauge");
    CHECK(DefaultValue(GaugeKey(L"\\ProgID")) == GaugeProgId);
    CHECK(DefaultValue(GaugeKey(L"\\InProcServer32")) == ShortModulePath());
    CHECK_FALSE(KeyExists(GaugeKey(L"\\DefaultIcon")));
    CHECK_FALSE(KeyExists(GaugeKey(L"\\LocalServer32")));

    YexUnregisterServerClass(GaugeId, GaugeProgId, L"Gauge", L"Test Gauge", OleAppType::Automation);
    CHECK_FALSE(KeyExists(GaugeKey()));
    CHECK_FALSE(KeyExists(GaugeProgId));
    CHECK(KeyExists(L"CLSID"));
}

TEST_CASE("an application class runs as a program even when a DLL registers it")
{
    OtherModule dll(true);
    const YEX_MODULE_STATE_GUARD guard(dll.State());
    const GaugeRegistration cleanup(OleAppType::Application);
    REQUIRE(YexRegisterServerClass(GaugeId, GaugeProgId, L"Gauge", L"Test Gauge",
                                   OleAppType::Application, nullptr, nullptr, 3));

    CHECK(DefaultValue(GaugeKey(L"\\LocalServer32")) == ShortModulePath());
    CHECK(DefaultValue(GaugeKey(L"\\InprocHandler32")) == L"ole32.dll");
    CHECK(DefaultValue(GaugeKey(L"\\DefaultIcon")) == ShortModulePath() + L",0");
    CHECK_FALSE(KeyExists(GaugeKey(L"\\InProcServer32")));
}

TEST_CASE("registering again keeps the user's names and renews the module's path")
{
    const GaugeRegistration cleanup(OleAppType::InsertableEditOpen);
    REQUIRE(YexRegisterServerClass(GaugeId, GaugeProgId, L"Gauge", L"Test Gauge",
                                   OleAppType::InsertableEditOpen));
    CHECK(DefaultValue(GaugeKey(L"\\Verb\\1")) == L"&Open,0,2");
    CHECK(DefaultValue(GaugeKey(L"\\MiscStatus")) == L"32");
    CHECK(DefaultValue(GaugeKey(L"\\Insertable")) == L"");

    RegSetValueW(HKEY_CLASSES_ROOT, GaugeKey().c_str(), REG_SZ, L"Renamed", 14);
    RegSetValueW(HKEY_CLASSES_ROOT, GaugeKey(L"\\LocalServer32").c_str(), REG_SZ, L"old.exe", 14);
    REQUIRE(YexRegisterServerClass(GaugeId, GaugeProgId, L"Gauge", L"Test Gauge",
                                   OleAppType::InsertableEditOpen));
    CHECK(DefaultValue(GaugeKey()) == L"Renamed");
    CHECK(DefaultValue(GaugeKey(L"\\LocalServer32")) == ShortModulePath());
}

TEST_CASE("a document-object server's default extension comes from its filter")
{
    struct Case {
        const wchar_t* filterName;
        const wchar_t* extension;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"Gauge Files (*.gau)", nullptr, L".gau, Gauge Files (*.gau)"},
        {L"Gauge Files (*.gau)", L".gge", L".gge, Gauge Files (*.gau)"},
        {L"Gauge Files", nullptr, L", Gauge Files"},
        {L"Gauge Files (*.gau", nullptr, L", Gauge Files (*.gau"},
    };
    for (const Case& each : cases) {
        INFO(ToUtf8(each.filterName));
        const GaugeRegistration cleanup(OleAppType::DocumentObject);
        REQUIRE(YexRegisterServerClass(GaugeId, GaugeProgId, L"Gauge", L"Test Gauge",
                                       OleAppType::DocumentObject, nullptr, nullptr, 0,
                                       each.filterName, each.extension));
        CHECK(DefaultValue(GaugeKey(L"\\DefaultExtension")) == each.expected);
        CHECK(DefaultValue(GaugeKey(L"\\DocObject")) == L"0");
    }
}

TEST_CASE("templates put the symbols in, below any root")
{
    COwnedRegistryKey root;
    REQUIRE(RegCreateKeyW(HKEY_CURRENT_USER, L"Software\\CorvexWin Tests\\Registration",
                          root.Receive()) == ERROR_SUCCESS);
    const wchar_t* symbols[] = {L"one", nullptr, L"three"};
    const wchar_t* const list[] = {
        L"%1\\%3"
        L"\0"
        L"[%2][%3][%4][%%3][%x]",
        L"letters"
        L"\0"
        L"%A%Z",
        L""
        L"\0"
        L"root value",
        nullptr,
    };
    REQUIRE(YexWriteRegistryEntries(list, symbols, 3, TRUE, root.Get()));
    CHECK(DefaultValue(L"one\\three", root.Get()) == L"[][three][?][%three][%x]");
    CHECK(DefaultValue(L"letters", root.Get()) == L"??");
    CHECK(DefaultValue(L"", root.Get()) == L"root value");

    const wchar_t* const changed[] = {L"letters"
                                      L"\0"
                                      L"changed",
                                      nullptr};
    REQUIRE(YexWriteRegistryEntries(changed, symbols, 3, FALSE, root.Get()));
    CHECK(DefaultValue(L"letters", root.Get()) == L"??");

    YexDeleteRegistryEntries(list, symbols, 3, root.Get());
    CHECK_FALSE(DefaultValue(L"one", root.Get()));
    CHECK_FALSE(DefaultValue(L"letters", root.Get()));
    root.Reset();
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\CorvexWin Tests\\Registration");
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\CorvexWin Tests");
}

TEST_CASE("a factory reports a registration that could not be written")
{
    const GaugeRegistration cleanup(OleAppType::Automation);
    COleObjectFactory factory(GaugeId, CShape::GetThisClass(), FALSE, GaugeProgId);
    CHECK(factory.UpdateRegistration(FALSE));
    {
        const ImportPatch refuse("advapi32.dll", "RegSetValueW", &RefuseWrite);
        CHECK_FALSE(factory.UpdateRegistration(TRUE));
        CHECK_FALSE(COleObjectFactory::UpdateAllRegistrations(TRUE));
    }
    CHECK(factory.UpdateRegistration(TRUE));
    CHECK(DefaultValue(GaugeKey(L"\\ProgID")) == GaugeProgId);

    COleObjectFactory unnamed(GaugeId, CShape::GetThisClass(), FALSE, nullptr);
    CHECK_FALSE(unnamed.WriteRegistration());
    CHECK(unnamed.UpdateRegistration(TRUE));
}
