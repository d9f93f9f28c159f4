// The gauge example as a user's container meets it: registered by regsvr32, then created with
// its pages.
#include "../../../examples/gauge/gauge_ids.h"

#include <support/com_servers.h>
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
    REQUIRE(pages.cElems == 3);
    CHECK(IsEqualCLSID(pages.pElems[0], Gauge::PageId));
    CHECK(IsEqualCLSID(pages.pElems[1], CLSID_YexColorPropPage));
    CHECK(IsEqualCLSID(pages.pElems[2], CLSID_YexFontPropPage));
    for (ULONG index = 0; index < pages.cElems; ++index) {
        CAPTURE(index);
        CInterfacePtr<IPropertyPage> page;
        CHECK(CoCreateInstance(pages.pElems[index], nullptr, CLSCTX_INPROC_SERVER,
                               IID_IPropertyPage, page.ReceiveVoid()) == S_OK);
    }
    CoTaskMemFree(pages.pElems);
    gauge.Release();
    CoFreeUnusedLibraries();

    CHECK(RunRegsvr32(L"/u /s") == 0);
    CHECK_FALSE(ClassRegistered(Gauge::ControlId));
    CHECK_FALSE(ClassRegistered(Gauge::PageId));
    CHECK_FALSE(ClassRegistered(CLSID_YexColorPropPage));
}

namespace {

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
    CHECK(GetModuleHandleW(L"ruler_control.dll") == nullptr);
    CHECK(StockPageClassObject(gauge.Get(), CLSID_YexColorPropPage) == S_OK);
}
