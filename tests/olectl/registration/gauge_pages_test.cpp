// The stock colour page over gauges that a container made from the registry, as a property frame
// shows it.
#include "../../../examples/gauge/gauge_ids.h"
#include "../pages/page_fixture.h"

#include <support/com_servers.h>
#include <support/dispatch_calls.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/olectl/stock_pages.h>
#include <corvexwin/resource_ids.h>

using namespace Ryk;
using namespace Test;

namespace {

// The path is quoted so that a program folder with spaces stays one argument. The options go in
// front of it: "/s" registers without a message box, "/u /s" unregisters the same way.
DWORD RunRegsvr32(const std::wstring& options)
{
    return RunProgram(L"regsvr32 " + options + L" \"" + ProgramFolder() + L"gauge.dll\"").exitCode;
}

/// A gauge as a container makes it: created by its ProgID and initialised.
CInterfacePtr<IDispatch> NewGauge()
{
    CLSID classId{};
    REQUIRE(CLSIDFromProgID(Gauge::ProgId, &classId) == S_OK);
    CInterfacePtr<IDispatch> gauge;
    REQUIRE(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                             gauge.ReceiveVoid()) == S_OK);
    CInterfacePtr<IPersistStreamInit> persist;
    persist.QueryFrom(gauge.Get(), IID_IPersistStreamInit);
    REQUIRE(persist);
    REQUIRE(persist->InitNew() == S_OK);
    return gauge;
}

// Reads the property through Invoke and converts the answer in place to VT_I4, whatever integer
// type it came as. The cast to DWORD matters for system colours: they have the top bit set and
// would be negative as a long.
DWORD BackColorOf(IDispatch* gauge)
{
    Outcome read = Call(gauge, DISPID_BACKCOLOR, DISPATCH_PROPERTYGET, {});
    REQUIRE(read.result == S_OK);
    REQUIRE(VariantChangeType(&read.value, &read.value, 0, VT_I4) == S_OK);
    return static_cast<DWORD>(V_I4(&read.value));
}

} // namespace

TEST_CASE("the colour page writes a swatch and a system colour to every gauge")
{
    const ComApartment apartment;
    REQUIRE(RunRegsvr32(L"/s") == 0);
    {
        // This block ends the page, the gauges and the frame before CoFreeUnusedLibraries and the
        // unregistering run, which need the DLL's objects gone.
        CFrameWindow frame;
        CPageSite site;
        CInterfacePtr<IDispatch> gauges[] = {NewGauge(), NewGauge()};
        CInterfacePtr<IPropertyPage> page;
        REQUIRE(CoCreateInstance(CLSID_YexColorPropPage, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IPropertyPage, page.ReceiveVoid()) == S_OK);
        REQUIRE(page->SetPageSite(&site) == S_OK);
        // A plain array without references of its own; the gauges array above keeps both objects
        // alive.
        IUnknown* objects[] = {gauges[0].Get(), gauges[1].Get()};
        REQUIRE(page->SetObjects(2, objects) == S_OK);
        const RECT area{0, 0, 400, 120};
        REQUIRE(page->Activate(frame.m_hWnd, &area, FALSE) == S_OK);
        const HWND shown = GetWindow(frame.m_hWnd, GW_CHILD);
        REQUIRE(shown);

        // BM_CLICK makes the button notify its parent as a user's click would. The expected
        // 0x000000FF is pure red, since a COLORREF is laid out as 0x00BBGGRR.
        SendDlgItemMessageW(shown, YEX_CTL_COLOR_FIRST + 2, BM_CLICK, 0, 0);
        CHECK(page->Apply() == S_OK);
        for (const auto& gauge : gauges)
            CHECK(BackColorOf(gauge.Get()) == 0x000000FF);

        const HWND system = GetDlgItem(shown, YEX_CTL_COLOR_SYSTEM);
        const LRESULT face =
            SendMessageW(system, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(L"Button Face"));
        REQUIRE(face >= 0);
        SendMessageW(system, CB_SETCURSEL, face, 0);
        // CB_SETCURSEL sends no notification, so the test sends CBN_SELCHANGE itself. Without it
        // the page would not hear of the new choice.
        SendMessageW(shown, WM_COMMAND, MAKEWPARAM(YEX_CTL_COLOR_SYSTEM, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(system));
        CHECK(page->Apply() == S_OK);
        // 0x8000000F is the system colour flag 0x80000000 with index 15, COLOR_BTNFACE.
        for (const auto& gauge : gauges)
            CHECK(BackColorOf(gauge.Get()) == 0x8000000F);

        // The page's window goes first, while its parent frame still exists; then the page lets go
        // of the gauges and of the site, which is a local object.
        page->Deactivate();
        page->SetObjects(0, nullptr);
        page->SetPageSite(nullptr);
    }
    CoFreeUnusedLibraries();
    CHECK(RunRegsvr32(L"/u /s") == 0);
}
