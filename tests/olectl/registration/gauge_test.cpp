// The gauge example as a user's container meets it: registered by regsvr32, then created with
// its pages.
#include "../../../examples/gauge/gauge_ids.h"

#include <olectl/exchange/memory_bag.h>
#include <support/com_servers.h>
#include <support/dispatch_calls.h>
#include <support/registry_entries.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/olectl/stock_pages.h>

using namespace Ryk;
using namespace Test;

namespace {

bool ClassRegistered(REFCLSID classId)
{
    return KeyExists(ClassKey(classId));
}

DWORD RunRegsvr32(const std::wstring& options)
{
    return RunProgram(L"regsvr32 " + options + L" \"" + ProgramFolder() + L"gauge.dll\"").exitCode;
}

} // namespace

TEST_CASE("regsvr32 registers the gauge with its pages, which a container can then make")
{
    // Declared first so that it is destroyed last, after the interface pointers of this test.
    const ComApartment apartment;
    REQUIRE(RunRegsvr32(L"/s") == 0);
    CHECK(ClassRegistered(Gauge::ControlId));
    CHECK(ClassRegistered(Gauge::PageId));

    CLSID classId{};
    REQUIRE(CLSIDFromProgID(Gauge::ProgId, &classId) == S_OK);
    CInterfacePtr<ISpecifyPropertyPages> gauge;
    REQUIRE(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_ISpecifyPropertyPages,
                             gauge.ReceiveVoid()) == S_OK);
    CAUUID pages{};
    REQUIRE(gauge->GetPages(&pages) == S_OK);
    // Required, not just checked: the lines below read three elements, and a shorter array would
    // be read past its end.
    REQUIRE(pages.cElems == 3);
    // The order counts as well as the content: the gauge's own page comes before the stock colour
    // and font pages.
    CHECK(IsEqualCLSID(pages.pElems[0], Gauge::PageId));
    CHECK(IsEqualCLSID(pages.pElems[1], CLSID_YexColorPropPage));
    CHECK(IsEqualCLSID(pages.pElems[2], CLSID_YexFontPropPage));
    for (ULONG index = 0; index < pages.cElems; ++index) {
        CAPTURE(index);
        CInterfacePtr<IPropertyPage> page;
        // A CHECK lets the loop go on to the other pages and reach the CoTaskMemFree below; the
        // captured index tells which page failed.
        CHECK(CoCreateInstance(pages.pElems[index], nullptr, CLSCTX_INPROC_SERVER,
                               IID_IPropertyPage, page.ReceiveVoid()) == S_OK);
    }
    // GetPages allocates the array for its caller, who must free it.
    CoTaskMemFree(pages.pElems);
    // The gauge has to be released before CoFreeUnusedLibraries, since a DLL with a live object
    // refuses to be unloaded.
    gauge.Release();
    CoFreeUnusedLibraries();

    CHECK(RunRegsvr32(L"/u /s") == 0);
    CHECK_FALSE(ClassRegistered(Gauge::ControlId));
    CHECK_FALSE(ClassRegistered(Gauge::PageId));
    // The stock page's class was registered along with the gauge, so it has to go with it too.
    CHECK_FALSE(ClassRegistered(CLSID_YexColorPropPage));
}

namespace {

/// The gauge's answer to loading a bag with this Value, and its Value afterwards.
std::pair<HRESULT, long> LoadedValue(long stored)
{
    // A new gauge is made on every call, so one case cannot pass its value on to the next.
    CLSID classId{};
    REQUIRE(CLSIDFromProgID(Gauge::ProgId, &classId) == S_OK);
    CInterfacePtr<IPersistPropertyBag> gauge;
    REQUIRE(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IPersistPropertyBag,
                             gauge.ReceiveVoid()) == S_OK);
    CMemoryBag bag;
    VARIANT& value = bag.m_values[L"Value"];
    V_VT(&value) = VT_I4;
    V_I4(&value) = stored;
    // The result is kept instead of required, since a refused load is one of the expected
    // outcomes. The value is then read from the same object, to show what the load left behind.
    const HRESULT result = gauge->Load(&bag, nullptr);

    CInterfacePtr<IDispatch> dispatch;
    REQUIRE(dispatch.QueryFrom(gauge.Get(), IID_IDispatch) == S_OK);
    Outcome read = Call(dispatch.Get(), Gauge::ValueDispId, DISPATCH_PROPERTYGET, {});
    REQUIRE(read.result == S_OK);
    // V_I4 reads the right member of the union only when the type is VT_I4.
    REQUIRE(V_VT(&read.value) == VT_I4);
    return {result, V_I4(&read.value)};
}

} // namespace

TEST_CASE("a loaded value is checked as a value that is set")
{
    const ComApartment apartment;
    REQUIRE(RunRegsvr32(L"/s") == 0);
    constexpr long Default = 50;
    // The two ends of the range differ: a stored 101 loads with S_OK and is cut to 100, while -1
    // fails with E_FAIL and leaves the default of 50. The smallest long is written as -2147483647
    // - 1 because 2147483648 alone does not fit into a long.
    const struct {
        long stored;
        HRESULT result;
        long value;
    } cases[] = {
        {0, S_OK, 0},
        {37, S_OK, 37},
        {100, S_OK, 100},
        {101, S_OK, 100},
        {2147483647, S_OK, 100},
        {-1, E_FAIL, Default},
        {-2147483647 - 1, E_FAIL, Default},
    };
    for (const auto& loading : cases) {
        CAPTURE(loading.stored);
        const auto [result, value] = LoadedValue(loading.stored);
        CHECK(result == loading.result);
        CHECK(value == loading.value);
    }
    CoFreeUnusedLibraries();
    CHECK(RunRegsvr32(L"/u /s") == 0);
}

namespace {

// Asks the DLL's own entry point for the class object, without COM's look into the registry, so it
// is certain which DLL answers. On success a page is made as well; the page and the factory are
// released before returning, so no pointer into the DLL is left.
HRESULT StockPageClassObject(HMODULE dll, REFCLSID page)
{
    const auto entry =
        YexGetFunction<HRESULT __stdcall(REFCLSID, REFIID, void**)>(dll, "DllGetClassObject");
    REQUIRE(static_cast<bool>(entry));
    CInterfacePtr<IClassFactory> factory;
    const HRESULT result = entry(page, IID_IClassFactory, factory.ReceiveVoid());
    if (SUCCEEDED(result)) {
        CInterfacePtr<IPropertyPage> created;
        CHECK(factory->CreateInstance(nullptr, IID_IPropertyPage, created.ReceiveVoid()) == S_OK);
    }
    return result;
}

} // namespace

TEST_CASE("every control DLL offers the stock pages, also after another one has ended")
{
    const ComApartment apartment;
    // Held to the end of the test, whereas the ruler's module is freed when the inner block ends.
    COwnedModule gauge(LoadLibraryW((ProgramFolder() + L"gauge.dll").c_str()));
    REQUIRE(gauge);
    {
        const COwnedModule ruler(LoadLibraryW((ProgramFolder() + L"ruler_control.dll").c_str()));
        REQUIRE(ruler);
        for (REFCLSID page :
             {CLSID_YexColorPropPage, CLSID_YexFontPropPage, CLSID_YexPicturePropPage}) {
            CHECK(StockPageClassObject(gauge.Get(), page) == S_OK);
            CHECK(StockPageClassObject(ruler.Get(), page) == S_OK);
        }
    }
    // Makes sure that the ruler is really unloaded. Otherwise the last check would not show that
    // the gauge still serves the pages after another DLL has gone.
    CHECK(GetModuleHandleW(L"ruler_control.dll") == nullptr);
    CHECK(StockPageClassObject(gauge.Get(), CLSID_YexColorPropPage) == S_OK);
}
