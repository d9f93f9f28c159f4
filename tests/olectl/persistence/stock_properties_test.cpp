/*
 * Exercises the stock properties of the test controls by three routes: automation puts, direct
 * setters and archive serialization. Puts go through PutProperty, and a CPropertySink attached by
 * a SinkConnection shows whether the control asked before a change and reported it afterwards. The
 * archive cases store into a CMemFile and read the same file back, so its position has to be
 * rewound in between. The remaining cases question a control through its property-browsing and
 * property-bag interfaces.
 */
#include "stock_control.h"

#include <support/dispatch_calls.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/arrays.h>
#include <corvexwin/core/mem_file.h>

using namespace Ryk;
using namespace Test;

namespace {

/// An automation put of one property of the control.
Outcome PutProperty(IUnknown* control, DISPID id, const VARIANT& value)
{
    const auto dispatch = YexQuery<IDispatch>(control);
    REQUIRE(dispatch);
    return Put(dispatch.Get(), id, {value});
}

VARIANT Short(short value)
{
    VARIANT variant;
    V_VT(&variant) = VT_I2;
    V_I2(&variant) = value;
    return variant;
}

VARIANT Long(long value)
{
    VARIANT variant;
    V_VT(&variant) = VT_I4;
    V_I4(&variant) = value;
    return variant;
}

VARIANT Bool(bool value)
{
    VARIANT variant;
    V_VT(&variant) = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so the C++ bool cannot simply be assigned.
    V_BOOL(&variant) = value ? VARIANT_TRUE : VARIANT_FALSE;
    return variant;
}

// A new control answers false to CanInvoke until InitNew has run, as the last case here checks, so
// the cases that put through automation call this first.
void Initialize(IUnknown* control)
{
    CInterfacePtr<IPersistStreamInit> persist;
    persist.QueryFrom(control, IID_IPersistStreamInit);
    REQUIRE(persist->InitNew() == S_OK);
}

} // namespace

TEST_CASE("invalid values and refused edits answer the standard errors and change nothing")
{
    OleApartment ole;
    Owned<CStockControl> control;
    Initialize(control->Unknown());
    CPropertySink sink;
    // Declared after the control and the sink, so it is destroyed first, while both still exist.
    const SinkConnection connection(control->Unknown(), sink);
    // Turns the put of Enabled into a refusal; the other ids in the table are not refused by the
    // sink.
    sink.refused = {DISPID_ENABLED};

    struct Case {
        DISPID id;
        VARIANT value;
        DWORD expected;
        const wchar_t* description;
    };
    // The first three values are invalid in themselves. False is a good value for Enabled, so the
    // last row can fail only because the sink refuses the edit, and it has its own error code and
    // text.
    const std::vector<Case> cases{
        {DISPID_BORDERSTYLE, Short(2), 0x800A017C, L"Invalid property value"},
        {DISPID_APPEARANCE, Short(-1), 0x800A017C, L"Invalid property value"},
        {DISPID_BACKCOLOR, Long(0x7F000000), 0x800A017C, L"Invalid property value"},
        {DISPID_ENABLED, Bool(false), 0x800A0183, L"Property cannot be set on this control"},
    };
    for (const Case& tried : cases) {
        CAPTURE(tried.id);
        const Outcome put = PutProperty(control->Unknown(), tried.id, tried.value);
        // HRESULT is signed and these codes have the top bit set, so the comparison is made
        // unsigned.
        CHECK(static_cast<DWORD>(put.result) == tried.expected);
        CHECK(Text(put.info.bstrDescription) == tried.description);
    }
    // The help id travels with the error information.
    const auto raised = Raised<Cvx::CCOMException>([&] { control->SetBorderStyle(2); });
    REQUIRE(raised);
    REQUIRE(raised->ErrorInfo());
    DWORD help = 0;
    CHECK(raised->ErrorInfo()->GetHelpContext(&help) == S_OK);
    CHECK(help == 65209);
    // Covers both routes: the put of 2 through automation and the direct SetBorderStyle(2) leave
    // the style at 0.
    CHECK(control->GetBorderStyle() == 0);
    CHECK(control->GetEnabled());
    CHECK(sink.changed.empty());
}

TEST_CASE("a change asks the sinks first and tells them after; the same value does neither")
{
    OleApartment ole;
    Owned<CStockControl> control;
    Initialize(control->Unknown());
    CPropertySink sink;
    const SinkConnection connection(control->Unknown(), sink);

    // RGB puts red in the lowest byte, so this is the long 0x001E140A.
    CHECK(PutProperty(control->Unknown(), DISPID_BACKCOLOR, Long(RGB(10, 20, 30))).result == S_OK);
    CHECK(PutProperty(control->Unknown(), DISPID_BORDERSTYLE, Short(1)).result == S_OK);
    CHECK(sink.requested == std::vector<DISPID>{DISPID_BACKCOLOR, DISPID_BORDERSTYLE});
    CHECK(sink.changed == std::vector<DISPID>{DISPID_BACKCOLOR, DISPID_BORDERSTYLE});
    CHECK(control->backColorChanges == 1);
    CHECK(control->IsModified());

    // Emptied so that the checks below see only what the next two calls cause.
    sink.requested.clear();
    sink.changed.clear();
    // The colour is the one put above and the text is the one the control already has, so the sink
    // is neither asked nor told, and the count of colour changes stays at 1.
    control->SetBackColor(RGB(10, 20, 30));
    control->SetText(L"");
    CHECK(sink.requested.empty());
    CHECK(sink.changed.empty());
    CHECK(control->backColorChanges == 1);

    // Caption and Text share one string, so a single change is reported under both ids, Caption
    // first.
    control->SetText(L"both");
    CHECK(sink.changed == std::vector<DISPID>{DISPID_CAPTION, DISPID_TEXT});
}

TEST_CASE("the stock mask follows the dispatch maps; a class without text keeps it out")
{
    OleApartment ole;
    Owned<CStockControl> stock;
    CHECK(stock->GetStockPropMask() == 0xFF);
    Owned<CCaptionControl> caption;
    CHECK(caption->GetStockPropMask() == (StockPropBit::Caption | StockPropBit::Enabled));

    Owned<CColourControl> colour;
    colour->SetBackColor(RGB(7, 8, 9));
    CMemFile file;
    {
        // The inner scope ends the storing archive before the length is read and the file is
        // rewound.
        CArchive archive(&file, CArchive::Store);
        colour->SerializeStockProps(archive);
    }
    // Eight bytes are the four of the mask and the four of the one colour, which leaves no room
    // for a text.
    CHECK(file.GetLength() == 8);
    // Set after storing, so a load that touched the text of a class without that stock property
    // would replace it.
    colour->SetText(L"as it was");
    file.SeekToBegin();
    CArchive archive(&file, CArchive::Load);
    colour->SerializeStockProps(archive);
    CHECK(colour->InternalGetText() == L"as it was");
    CHECK(colour->GetBackColor() == RGB(7, 8, 9));
}

TEST_CASE("the stock properties travel through the archive's binary layout")
{
    OleApartment ole;
    Owned<CStockControl> control;
    control->SetText(L"abc");
    control->SetForeColor(RGB(1, 2, 3));
    control->SetBackColor(RGB(4, 5, 6));
    control->SetBorderStyle(1);
    control->SetEnabled(FALSE);
    control->SetAppearance(1);
    CMemFile file;
    {
        CArchive archive(&file, CArchive::Store);
        control->SerializeStockProps(archive);
    }
    file.SeekToBegin();
    Bytes written(file.GetLength());
    file.Read(written.data(), static_cast<UINT>(written.size()));
    // Compares the whole image byte for byte. The round trip below would still pass if storing and
    // loading changed their order or widths together; this check would not.
    CHECK(written == Hex("FF 00 00 00  FF FE FF 03 61 00 62 00 63 00  01 02 03 00  04 05 06 00"
                         "FF  01 00  00 00 00 00  01 00"));

    // A second control, still at its defaults, so the values checked below can only have come from
    // the archive.
    Owned<CStockControl> loaded;
    // Reading the bytes for the comparison left the position at the end of the file.
    file.SeekToBegin();
    {
        CArchive archive(&file, CArchive::Load);
        loaded->SerializeStockProps(archive);
    }
    CHECK(loaded->InternalGetText() == L"abc");
    CHECK(loaded->GetForeColor() == RGB(1, 2, 3));
    CHECK(loaded->GetBackColor() == RGB(4, 5, 6));
    CHECK(loaded->GetBorderStyle() == 1);
    CHECK_FALSE(loaded->GetEnabled());
    CHECK(loaded->GetAppearance() == 1);
}

TEST_CASE("a stored mask without fore colour loads the system colour when there is no container")
{
    OleApartment ole;
    Owned<CStockControl> control;
    control->SetForeColor(RGB(9, 9, 9));
    CMemFile file;
    {
        CArchive archive(&file, CArchive::Store);
        // Written by hand in the stored form: a mask naming Enabled alone, then its value. Neither
        // colour is in the mask.
        archive << DWORD{StockPropBit::Enabled} << DWORD{TRUE};
    }
    file.SeekToBegin();
    CArchive archive(&file, CArchive::Load);
    control->SerializeStockProps(archive);
    // The earlier RGB(9, 9, 9) does not survive: a property absent from the mask is reset instead
    // of being left as it was.
    CHECK(control->GetForeColor() == GetSysColor(COLOR_WINDOWTEXT));
    CHECK(control->GetBackColor() == GetSysColor(COLOR_WINDOW));
}

TEST_CASE("a property browser gets the stock texts, pages and border-style choices")
{
    OleApartment ole;
    Owned<CStockControl> control;
    CInterfacePtr<IPerPropertyBrowsing> browsing;
    browsing.QueryFrom(control->Unknown(), IID_IPerPropertyBrowsing);
    REQUIRE(browsing);

    BSTR text = nullptr;
    CHECK(browsing->GetDisplayString(DISPID_BORDERSTYLE, &text) == S_OK);
    CHECK(std::wstring(text) == L"0 - None");
    // The text belongs to the caller, so it is freed before the variable is reused.
    SysFreeString(text);
    CHECK(browsing->GetDisplayString(DISPID_FONT, &text) == S_OK);
    CHECK(std::wstring(text) == L"(Font)");
    SysFreeString(text);
    CHECK(browsing->GetDisplayString(DISPID_CAPTION, &text) == S_FALSE);
    // The variable still held the string freed above, so null here shows that the call cleared it
    // even though it had no text to give.
    CHECK(text == nullptr);

    CLSID page{};
    CHECK(browsing->MapPropertyToPage(DISPID_FORECOLOR, &page) == S_OK);
    CHECK(page.Data1 == 0x0BE35201);
    CHECK(browsing->MapPropertyToPage(DISPID_CAPTION, &page) == PERPROP_E_NOPAGEAVAILABLE);
    // The page still held the colour page from the previous call, so a failing call has to
    // overwrite it too.
    CHECK(IsEqualCLSID(page, CLSID_NULL));

    CALPOLESTR strings{};
    CADWORD cookies{};
    CHECK(browsing->GetPredefinedStrings(DISPID_BORDERSTYLE, nullptr, &cookies) == E_POINTER);
    REQUIRE(browsing->GetPredefinedStrings(DISPID_BORDERSTYLE, &strings, &cookies) == S_OK);
    REQUIRE(strings.cElems == 2);
    CHECK(std::wstring(strings.pElems[0]) == L"0 - None");
    CHECK(std::wstring(strings.pElems[1]) == L"1 - Fixed Single");
    CHECK(cookies.pElems[0] == 0);
    CHECK(cookies.pElems[1] == 1);
    // The caller owns each string as well as the two arrays, so the strings go before the array
    // that points to them.
    for (ULONG index = 0; index < strings.cElems; ++index)
        CoTaskMemFree(strings.pElems[index]);
    CoTaskMemFree(strings.pElems);
    CoTaskMemFree(cookies.pElems);

    VARIANT value;
    VariantInit(&value);
    // The cookie 1 listed with the second string leads back to the value 1, as a VT_I4. The cookie
    // 2 below was not handed out and fails.
    CHECK(browsing->GetPredefinedValue(DISPID_BORDERSTYLE, 1, &value) == S_OK);
    CHECK(V_VT(&value) == VT_I4);
    CHECK(V_I4(&value) == 1);
    CHECK(browsing->GetPredefinedValue(DISPID_BORDERSTYLE, 2, &value) == E_FAIL);
}

TEST_CASE("InitNew of a property bag sets the loaded and initialised bits")
{
    OleApartment ole;
    Owned<CCaptionControl> control;
    CInterfacePtr<IPersistPropertyBag> bag;
    bag.QueryFrom(control->Unknown(), IID_IPersistPropertyBag);
    REQUIRE(bag);
    // Both bits start clear, so the checks after InitNew show that this call set them.
    CHECK_FALSE(control->IsLoadedSinceSiteSet());
    CHECK_FALSE(control->CanInvoke(DISPID_UNKNOWN));
    REQUIRE(bag->InitNew() == S_OK);
    CHECK(control->IsLoadedSinceSiteSet());
    CHECK(control->CanInvoke(DISPID_UNKNOWN));
}
