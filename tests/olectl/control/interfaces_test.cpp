/*
 * Calls a control through its COM interfaces as a container would, and checks answers, out
 * parameters, events and reference counts. Two ways of holding a control are used: Owned has a
 * bare control that ends with ReleaseSelf, while CEmbedded adds a site and a connected event sink.
 * Small classes with event maps of their own extend or replace the test control where a case
 * depends on which events a class declares. Several sinks use onInvoke to act during an event, for
 * by-reference arguments let a sink steer what the control does next.
 */
#include "test_control.h"

#include <support/apartments.h>

using namespace Ryk;
using namespace Test;

namespace {

// The checks compare whole rectangles, and RECT has no comparison of its own.
bool operator==(const RECT& left, const RECT& right)
{
    return EqualRect(&left, &right) != FALSE;
}

/// A class of two maps below the test control: implicit ids count by place and by map.
class CEventBase : public CTestControl {
    YEX_RUNTIME_CLASS(CEventBase, CTestControl)
    YEX_HAS_EVENTS
};

// Its events are looked up in this class's map first and then in those of its bases, so the tests
// can reach an event one map down and the stock events below that.
class CEventDerived : public CEventBase {
    YEX_RUNTIME_CLASS(CEventDerived, CEventBase)
    YEX_HAS_EVENTS
};

/// Only a key event: the mouse buttons are none of its business.
class CKeyControl : public CControlUnderTest {
    YEX_RUNTIME_CLASS(CKeyControl, CControlUnderTest)
    YEX_HAS_EVENTS
};

/// The control's own references, kept apart from COM's.
struct Owned {
    explicit Owned(CControlUnderTest* made) : control(made) {}
    // The control was made with new and not through a class factory, so this gives up the
    // creator's own reference. As a destructor it also runs when a REQUIRE ends the case early.
    ~Owned() { control->ReleaseSelf(); }
    CControlUnderTest* control;
};

} // namespace

// An event without an id is numbered by its place in the map, starting at 1. Own has the explicit
// id 7 but still takes up the first place, so Second, which follows it, gets 2.
YEX_EVENT_MAP(CEventBase, Event::Custom<void(long)>(L"First"), Event::KeyPress())
YEX_EVENT_MAP(CEventDerived, Event::Custom(L"Own", 7), Event::Custom<void(short, BSTR)>(L"Second"))
YEX_EVENT_MAP(CKeyControl, Event::KeyUp())

TEST_CASE("a control keeps the rules of COM over all of its interfaces")
{
    const OleApartment ole;
    // What a control under test has to answer whatever its flags. IPointerInactive is left out
    // because it depends on one, and the two subcases expect it refused or answered accordingly.
    const std::vector<IID> answers{IID_IQuickActivate,
                                   IID_IOleObject,
                                   IID_IViewObjectEx,
                                   IID_IPersistMemory,
                                   IID_IPersistStreamInit,
                                   IID_IProvideClassInfo2,
                                   IID_IConnectionPointContainer,
                                   IID_IOleControl,
                                   IID_IOleInPlaceObject,
                                   IID_IOleInPlaceObjectWindowless,
                                   IID_IOleInPlaceActiveObject,
                                   IID_IDispatch,
                                   IID_IOleCache,
                                   IID_IViewObject,
                                   IID_IViewObject2,
                                   IID_IDataObject,
                                   IID_IPersistPropertyBag,
                                   IID_ISpecifyPropertyPages,
                                   IID_IPerPropertyBrowsing,
                                   IID_IProvideClassInfo,
                                   IID_IPersist,
                                   IID_IPersistStorage,
                                   IID_DTestControl};
    SUBCASE("without IPointerInactive")
    {
        Owned owned(new CTestControl);
        CheckComRules(owned.control->Unknown(), {answers, {IID_IPointerInactive}});
        // The font's sink is an object of its own, outside the control's identity.
        CheckComRules(&owned.control->m_xFontNotification,
                      {{IID_IPropertyNotifySink}, {IID_IDispatch}});
        // The primary interface is the dispatch part itself.
        auto dispatch = owned.control->Ask<IDispatch>(IID_IDispatch);
        auto primary = owned.control->Ask<IDispatch>(IID_DTestControl);
        CHECK(dispatch.Get() == primary.Get());
    }
    SUBCASE("with IPointerInactive")
    {
        Owned owned(new CTestControl(ControlFlag::PointerInactive));
        // Nothing may drop out when the flag adds its interface, so the full list is checked again
        // with one more entry.
        std::vector<IID> more = answers;
        more.push_back(IID_IPointerInactive);
        CheckComRules(owned.control->Unknown(), {more, {}});
    }
}

TEST_CASE("event maps number their implicit ids by place and map, and collect the stock events")
{
    const OleApartment ole;
    Owned owned(new CEventDerived);
    struct Case {
        const wchar_t* name;
        DISPID id;
    };
    // The low word of an implicit id is the place in the map and the high word the number of maps
    // below the control's own class. First is at place 1, one map down, hence 0x00010001. KeyPress
    // and Click are stock events and keep their standard ids wherever they stand.
    for (const Case& expected :
         {Case{L"Own", 7}, Case{L"Second", 2}, Case{L"First", 0x00010001},
          Case{L"KeyPress", DISPID_KEYPRESS}, Case{L"Click", DISPID_CLICK}}) {
        CAPTURE(ToUtf8(expected.name));
        DISPID id = 0;
        CHECK(owned.control->GetEventMapEntry(expected.name, &id) != nullptr);
        CHECK(id == expected.id);
    }
    DISPID id = 0;
    // Names are compared with regard to case, so click does not find Click.
    CHECK(owned.control->GetEventMapEntry(L"click", &id) == nullptr);

    // The mask gathers the stock events of the whole chain: KeyPress comes from CEventBase, the
    // others from the maps below it.
    const DWORD derived = StockEvent::Click | StockEvent::DblClick | StockEvent::MouseDown |
                          StockEvent::MouseUp | StockEvent::KeyDown | StockEvent::KeyPress;
    CHECK(owned.control->GetStockEventMask() == derived);
    const YEX_EVENT_MAP_ENTRY* second = owned.control->GetEventMapEntry(L"Second", &id);
    REQUIRE(second);
    // The parameter types are a list of bytes ended by a zero, which lets a string be built from
    // the pointer alone: short gives VT_I2 and BSTR gives VT_BSTR.
    CHECK(std::basic_string<BYTE>(second->m_pbParams) == std::basic_string<BYTE>{VT_I2, VT_BSTR});
}

TEST_CASE("the container's calls of IOleObject, IOleControl and their neighbours")
{
    const OleApartment ole;
    CEmbedded embedded;
    CControlUnderTest& control = *embedded.control;
    IOleObject* object = embedded.object.Get();

    SIZEL size{};
    CHECK(object->GetExtent(DVASPECT_ICON, &size) == E_NOTIMPL);
    CHECK(object->SetExtent(DVASPECT_ICON, &size) == E_NOTIMPL);
    REQUIRE(object->GetExtent(DVASPECT_CONTENT, &size) == S_OK);
    // The control is 100 by 50 pixels and reports himetric units, 2540 to the inch. At 96 pixels
    // an inch that makes 2646 by 1323, since MulDiv rounds to the nearest.
    CHECK(size.cx == MulDiv(2540, 100, YexSystemData.m_nPixelsPerInchX));
    CHECK(size.cy == MulDiv(2540, 50, YexSystemData.m_nPixelsPerInchY));

    // A junk value that nothing may follow. It shows that the call clears the pointer even though
    // it fails.
    IEnumOLEVERB* verbs = reinterpret_cast<IEnumOLEVERB*>(&control);
    CHECK(object->EnumVerbs(&verbs) == OLEOBJ_E_NOVERBS);
    CHECK(verbs == nullptr);
    DWORD status = 0;
    CHECK(object->GetMiscStatus(DVASPECT_CONTENT, &status) == S_OK);
    CHECK(status == OLEMISC_ACTIVATEWHENVISIBLE);
    // Another aspect is no error for this call; it simply has no status bits.
    CHECK(object->GetMiscStatus(DVASPECT_ICON, &status) == S_OK);
    CHECK(status == 0);
    // An unknown negative verb fails outright, unlike an unknown positive one, which falls back on
    // the primary verb.
    CHECK(object->DoVerb(-10, nullptr, &embedded.site, 0, nullptr, nullptr) == E_NOTIMPL);

    auto oleControl = control.Ask<IOleControl>(IID_IOleControl);
    // Freezes are counted, and the control is told only when the count leaves 0 or returns to it.
    // Two freezes and one thaw therefore give a single TRUE; the second thaw adds the FALSE.
    oleControl->FreezeEvents(TRUE);
    oleControl->FreezeEvents(TRUE);
    oleControl->FreezeEvents(FALSE);
    CHECK(control.freezes == std::vector<BOOL>{TRUE});
    oleControl->FreezeEvents(FALSE);
    CHECK(control.freezes == std::vector<BOOL>{TRUE, FALSE});

    auto pages = control.Ask<ISpecifyPropertyPages>(IID_ISpecifyPropertyPages);
    // Filled with junk on purpose: a caller frees pElems afterwards, so an empty answer must
    // overwrite both the count and the pointer.
    CAUUID ids{7, reinterpret_cast<GUID*>(&control)};
    CHECK(pages->GetPages(&ids) == S_OK);
    CHECK(ids.cElems == 0);
    CHECK(ids.pElems == nullptr);
    CHECK(pages->GetPages(nullptr) == E_POINTER);

    auto classInfo = control.Ask<IProvideClassInfo2>(IID_IProvideClassInfo2);
    // Starts as some other id, so the comparison with GUID_NULL shows that a refused kind clears
    // the result.
    GUID guid = IID_IUnknown;
    CHECK(classInfo->GetGUID(0, &guid) == E_INVALIDARG);
    CHECK(guid == GUID_NULL);
    CHECK(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &guid) == S_OK);
    CHECK(guid == IID_DTestControlEvents);

    IOleClientSite* site = nullptr;
    CHECK(object->GetClientSite(&site) == S_OK);
    CHECK(site == &embedded.site);
    // GetClientSite hands out a reference of its own, which the caller has to release.
    site->Release();
}

TEST_CASE("a positive verb that the control lacks activates it as the primary one")
{
    const OleApartment ole;
    CEmbedded embedded;
    // This is a success code: the verb was unknown, but the control carried out the primary one in
    // its place.
    CHECK(embedded.DoVerb(5) == OLEOBJ_S_INVALIDVERB);
    CHECK((embedded.control->State() & ControlState::UIActive) != 0);
    // Once more only shows and positions the window.
    embedded.site.calls.clear();
    CHECK(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);
    CHECK(embedded.site.CallsNamed({"CanInPlaceActivate", "GetWindowContext"}).empty());
    // Hiding has to end the UI activation first, and the site must be told so exactly once.
    CHECK(embedded.DoVerb(OLEIVERB_HIDE) == S_OK);
    CHECK((embedded.control->State() & ControlState::UIActive) == 0);
    CHECK(embedded.site.CallsNamed({"OnUIDeactivate"}) ==
          std::vector<std::string>{"OnUIDeactivate(0)"});
}

TEST_CASE("a change of extent tells the in-place site, which cannot change it again meanwhile")
{
    const OleApartment ole;
    CEmbedded embedded;
    REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);
    HRESULT nested = S_OK;
    SIZEL other{100, 100};
    // Runs while the outer SetExtent is still at work. The nested call must fail, or the two
    // extents would overwrite one another. As nested starts at S_OK, E_FAIL also shows that this
    // was called at all.
    embedded.site.onPosRectChange = [&] {
        nested = embedded.object->SetExtent(DVASPECT_CONTENT, &other);
    };
    SIZEL extent{2540, 1270};
    CHECK(embedded.object->SetExtent(DVASPECT_CONTENT, &extent) == S_OK);
    CHECK(nested == E_FAIL);

    // One inch by half an inch in pixels: at 96 an inch, 96 by 48. The corner stays at 10,10, so
    // the site is then asked for {10, 10, 106, 58}.
    const int cx = MulDiv(YexSystemData.m_nPixelsPerInchX, 2540, 2540);
    const int cy = MulDiv(YexSystemData.m_nPixelsPerInchY, 1270, 2540);
    CHECK(embedded.site.CallsNamed({"OnPosRectChange"}) ==
          std::vector<std::string>{"OnPosRectChange(10,10," + std::to_string(10 + cx) + "," +
                                   std::to_string(10 + cy) + ")"});
    auto view = embedded.control->Ask<IViewObjectEx>(IID_IViewObjectEx);
    RECTL rect{};
    CHECK(view->GetRect(DVASPECT_CONTENT, &rect) == S_OK);
    CHECK(rect.left == 0);
    CHECK(rect.top == 0);
    CHECK(rect.right == 2540);
    // Himetric y grows upward from the top left corner, so the bottom lies at minus the height.
    CHECK(rect.bottom == -1270);
    // The extent is part of what the control saves, so a change of it has to mark the control as
    // modified.
    CHECK(embedded.control->IsModified());
}

TEST_CASE("the container draws the control through IViewObject")
{
    const OleApartment ole;
    CEmbedded embedded;
    auto view = embedded.control->Ask<IViewObjectEx>(IID_IViewObjectEx);
    const HDC dc = CreateCompatibleDC(nullptr);
    const RECTL bounds{0, 0, 100, 50};
    CHECK(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr,
                     0) == S_OK);
    REQUIRE(embedded.control->drawn.size() == 1);
    CHECK(embedded.control->drawn[0] == RECT{0, 0, 100, 50});

    // A windowed control must be told where.
    CHECK(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, nullptr, nullptr, nullptr,
                     0) == E_INVALIDARG);
    // The border of a control with a border style is drawn around its picture.
    embedded.control->SetLook(1, 0);
    CHECK(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr,
                     0) == S_OK);
    REQUIRE(embedded.control->drawn.size() == 2);
    // The control itself is asked to draw only what is left inside the border, not the full width
    // of 100.
    CHECK(embedded.control->drawn[1].left > 0);
    CHECK(embedded.control->drawn[1].right < 100);
    DeleteDC(dc);

    DWORD viewStatus = 0;
    CHECK(view->GetViewStatus(&viewStatus) == S_OK);
    CHECK(viewStatus == VIEWSTATUS_OPAQUE);
    DWORD hit = 0;
    const RECT inside{0, 0, 100, 50};
    CHECK(view->QueryHitPoint(DVASPECT_CONTENT, &inside, POINT{1, 1}, 0, &hit) == S_OK);
    CHECK(hit == HITRESULT_HIT);
    // Hits are answered for the content aspect alone; the same point fails for the icon.
    CHECK(view->QueryHitPoint(DVASPECT_ICON, &inside, POINT{1, 1}, 0, &hit) == E_FAIL);
}

TEST_CASE("an inactive control tells its view sink of a new picture, and its data sinks only when "
          "it is modified")
{
    const OleApartment ole;
    CEmbedded embedded;
    CAdviseSink sink;
    auto view = embedded.control->Ask<IViewObjectEx>(IID_IViewObjectEx);
    REQUIRE(view->SetAdvise(DVASPECT_CONTENT, 0, &sink) == S_OK);
    auto data = embedded.control->Ask<IDataObject>(IID_IDataObject);
    // One sink serves both connections. ADVF_NODATA asks for the bare notice, so no picture has to
    // be rendered for it.
    FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    DWORD connection = 0;
    REQUIRE(data->DAdvise(&format, ADVF_NODATA, &sink, &connection) == S_OK);

    // The control has not been activated, so a new picture concerns its sinks and no window of its
    // own. Unmodified, it tells the view sink alone: 1 and 0.
    embedded.control->SetModifiedFlag(FALSE);
    embedded.control->InvalidateControl();
    CHECK(sink.viewChanges == 1);
    CHECK(sink.dataChanges == 0);
    // The same call on a modified control reaches both sinks, and the counts go to 2 and 1.
    embedded.control->SetModifiedFlag(TRUE);
    embedded.control->InvalidateControl();
    CHECK(sink.viewChanges == 2);
    CHECK(sink.dataChanges == 1);

    DWORD aspects = 0;
    IAdviseSink* given = nullptr;
    // A null pointer stands for a value the caller does not want, here the flags. The sink comes
    // back with a reference that has to be released.
    CHECK(view->GetAdvise(&aspects, nullptr, &given) == S_OK);
    CHECK(aspects == DVASPECT_CONTENT);
    CHECK(given == &sink);
    given->Release();
    // The sink is a local object, so both connections have to end before it does. The count of 1
    // afterwards shows that neither left a reference behind.
    data->DUnadvise(connection);
    view->SetAdvise(DVASPECT_CONTENT, 0, nullptr);
    CHECK(sink.m_nReferences == 1);
}

TEST_CASE("the control renders its picture as a metafile")
{
    const OleApartment ole;
    CEmbedded embedded;
    auto data = embedded.control->Ask<IDataObject>(IID_IDataObject);
    FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    STGMEDIUM medium{};
    REQUIRE(data->GetData(&format, &medium) == S_OK);
    CHECK(medium.tymed == TYMED_MFPICT);
    // The medium holds a memory block with a METAFILEPICT in it, not the metafile itself, and the
    // block has to be locked to be read.
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
    REQUIRE(picture);
    CHECK(picture->mm == MM_ANISOTROPIC);
    SIZEL extent{};
    embedded.object->GetExtent(DVASPECT_CONTENT, &extent);
    // In MM_ANISOTROPIC mode these fields give the picture's suggested size in himetric units, the
    // same units as the extent, so they must agree without conversion.
    CHECK(picture->xExt == extent.cx);
    CHECK(picture->yExt == extent.cy);
    CHECK(picture->hMF != nullptr);
    GlobalUnlock(medium.hMetaFilePict);
    // Frees the metafile along with the block around it, so nothing may use picture after this.
    ReleaseStgMedium(&medium);
    int cx = 0;
    int cy = 0;
    embedded.control->GetControlSize(&cx, &cy);
    REQUIRE_FALSE(embedded.control->drawn.empty());
    // Though the size is given in himetric units, the control draws into the metafile in its usual
    // pixels, from 0,0 to its own size.
    CHECK(embedded.control->drawn.back() == RECT{0, 0, cx, cy});
}

TEST_CASE("quick activation sets the control up and answers ambients from its record")
{
    const OleApartment ole;
    CTestSite site;
    CEventSink events;
    // Declared after the site and the sink, so the control goes first and both are still there
    // while it is destroyed.
    Owned owned(new CTestControl);
    auto quick = owned.control->Ask<IQuickActivate>(IID_IQuickActivate);
    QACONTAINER container{};
    container.cbSize = sizeof(container);
    container.pClientSite = &site;
    container.pUnkEventSink = &events;
    // The user mode flag is missing here, so the control must take user mode to be off.
    container.dwAmbientFlags = QACONTAINER_AUTOCLIP | QACONTAINER_MESSAGEREFLECT;
    container.colorFore = RGB(1, 2, 3);
    QACONTROL control{};
    control.cbSize = sizeof(control);
    REQUIRE(quick->QuickActivate(&container, &control) == S_OK);

    CHECK(control.dwMiscStatus == OLEMISC_ACTIVATEWHENVISIBLE);
    CHECK(control.dwViewStatus == VIEWSTATUS_OPAQUE);
    CHECK(control.dwEventCookie != 0);
    // Cleared so that an empty list after the two questions shows that they were answered from the
    // container record and not by asking the site.
    site.ambientsAsked.clear();
    CHECK_FALSE(owned.control->AmbientUserMode());
    CHECK(owned.control->AmbientForeColor() == RGB(1, 2, 3));
    CHECK(site.ambientsAsked.empty());
    owned.control->FireClick();
    CHECK(events.Ids() == std::vector<DISPID>{DISPID_CLICK});

    auto container2 = owned.control->Ask<IConnectionPointContainer>(IID_IConnectionPointContainer);
    CInterfacePtr<IConnectionPoint> point;
    container2->FindConnectionPoint(IID_DTestControlEvents, point.Receive());
    // No CEmbedded is there to undo the connection and the site, so the case does it by hand.
    // Afterwards both local objects must be down to their own single reference.
    point->Unadvise(control.dwEventCookie);
    owned.control->Ask<IOleObject>(IID_IOleObject)->SetClientSite(nullptr);
    CHECK(site.m_nReferences == 1);
    CHECK(events.m_nReferences == 1);
}

TEST_CASE("a sink may disconnect itself during an event, and the others still get it")
{
    const OleApartment ole;
    CEmbedded embedded;
    CEventSink second;
    const DWORD secondCookie = embedded.Connect(&second);
    CEventSink leaving;
    const DWORD leavingCookie = embedded.Connect(&leaving);
    // Removes the connection while the control is still going through its sinks for Click. The
    // others must miss nothing, and this sink must get Click but not the DblClick that follows.
    leaving.onInvoke = [&](DISPID, DISPPARAMS*) { embedded.Disconnect(leavingCookie); };
    embedded.control->FireClick();
    embedded.control->FireDblClick();
    CHECK(embedded.sink.Ids() == std::vector<DISPID>{DISPID_CLICK, DISPID_DBLCLICK});
    CHECK(second.Ids() == std::vector<DISPID>{DISPID_CLICK, DISPID_DBLCLICK});
    CHECK(leaving.Ids() == std::vector<DISPID>{DISPID_CLICK});
    CHECK(leaving.m_nReferences == 1);
    // This sink was declared after embedded and so is destroyed before it; still connected, it
    // would leave the control with a pointer to a dead object.
    embedded.Disconnect(secondCookie);
}

TEST_CASE("the Error event lets a sink change the text shown, or cancel it")
{
    const OleApartment ole;
    CEmbedded embedded;
    SUBCASE("shown as a sink leaves it")
    {
        const ExpectedBoxes boxes;
        embedded.control->FireError(CTL_E_INVALIDPROPERTYVALUE, L"Out of range");
        CHECK(boxes.Texts() == std::vector<std::wstring>{L"Out of range"});
        REQUIRE(embedded.sink.events.size() == 1);
        CHECK(embedded.sink.events[0].id == DISPID_ERROREVENT);
        // The event gives the plain number first and the full error code third: 380 is the low
        // word of CTL_E_INVALIDPROPERTYVALUE.
        CHECK(embedded.sink.events[0].arguments[0] == 380);
        CHECK(embedded.sink.events[0].arguments[2] == CTL_E_INVALIDPROPERTYVALUE);
    }
    SUBCASE("a new description")
    {
        embedded.sink.onInvoke = [](DISPID, DISPPARAMS* parameters) {
            // Arguments lie in rgvarg in reverse order. The event has seven, so the description,
            // which is the second, is at index 5.
            BSTR* description = V_BSTRREF(&parameters->rgvarg[5]);
            // The string is passed by reference, so a sink that replaces it has to free the old
            // one.
            SysFreeString(*description);
            *description = SysAllocString(L"Said otherwise");
        };
        const ExpectedBoxes boxes;
        embedded.control->FireError(E_FAIL, L"Out of range");
        CHECK(boxes.Texts() == std::vector<std::wstring>{L"Said otherwise"});
    }
    SUBCASE("cancelled")
    {
        // CancelDisplay is the event's last argument and therefore lies at index 0.
        embedded.sink.onInvoke = [](DISPID, DISPPARAMS* parameters) {
            *V_BOOLREF(&parameters->rgvarg[0]) = VARIANT_TRUE;
        };
        // No ExpectedBoxes is set up in this subcase, because a cancelled error must not bring up
        // a message box.
        embedded.control->FireError(E_FAIL, L"Out of range");
        CHECK(embedded.sink.events.size() == 1);
    }
}

TEST_CASE("errors raised for automation carry their code and description")
{
    const OleApartment ole;
    Owned owned(new CTestControl);
    // ThrowError reports by throwing; Raised runs the call and keeps the exception, so that its
    // code and text can be compared.
    const auto raised = Raised<Cvx::CCOMException>(
        [&] { owned.control->ThrowError(CTL_E_INVALIDPROPERTYVALUE, L"Invalid property value"); });
    REQUIRE(raised);
    CHECK(raised->Result() == CTL_E_INVALIDPROPERTYVALUE);
    CHECK(raised->MessageText() == Cvx::CUnicodeString(L"Invalid property value"));
}

TEST_CASE("the mouse is captured while a button is down, and only for classes with button events")
{
    const OleApartment ole;
    SUBCASE("with button events")
    {
        CEmbedded embedded;
        REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);
        const HWND window = embedded.Window();
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageW(window, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(5, 5));
        // The left button goes up while the right one is still down. The capture has to stay until
        // the last button is released.
        SendMessageW(window, WM_LBUTTONUP, MK_RBUTTON, MAKELPARAM(5, 5));
        CHECK(GetCapture() == window);
        SendMessageW(window, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
        CHECK(GetCapture() == nullptr);
        // A click outside the client area is no click.
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        // With x at 500 the release lies far outside the client area. The captured window still
        // gets MouseUp, but no Click may follow.
        SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
        // Two presses, then MouseUp and Click for each of the two buttons, the right one included,
        // and at last the press and release without a Click.
        CHECK(embedded.sink.Ids() ==
              std::vector<DISPID>{DISPID_MOUSEDOWN, DISPID_MOUSEDOWN, DISPID_MOUSEUP, DISPID_CLICK,
                                  DISPID_MOUSEUP, DISPID_CLICK, DISPID_MOUSEDOWN, DISPID_MOUSEUP});
    }
    SUBCASE("with key events only")
    {
        // The map of this class names no mouse button event, so the control has no reason to take
        // the capture and nothing to fire.
        CEmbedded embedded(ControlFlag::Default, nullptr, new CKeyControl);
        REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);
        const HWND window = embedded.Window();
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        CHECK(GetCapture() == nullptr);
        SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        CHECK(embedded.sink.events.empty());
    }
}

TEST_CASE("a KeyDown sink that clears the key keeps it from the control")
{
    const OleApartment ole;
    CEmbedded embedded;
    REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);
    const HWND window = embedded.Window();
    SendMessageW(window, WM_KEYDOWN, 'A', 1);
    CHECK(embedded.control->keysSeen == std::vector<USHORT>{'A'});
    // KeyDown passes the key code and the shift state; in reverse order the key is at index 1. It
    // is passed by reference, and 0 means that the key is used up.
    embedded.sink.onInvoke = [](DISPID id, DISPPARAMS* parameters) {
        if (id == DISPID_KEYDOWN)
            *V_I2REF(&parameters->rgvarg[1]) = 0;
    };
    SendMessageW(window, WM_KEYDOWN, 'B', 1);
    // The sink is asked before the control handles the key, so 'B' has fired its event but never
    // reaches the control.
    CHECK(embedded.control->keysSeen == std::vector<USHORT>{'A'});
    CHECK(embedded.sink.Ids() == std::vector<DISPID>{DISPID_KEYDOWN, DISPID_KEYDOWN});
}

TEST_CASE("a KeyPress sink may change the character or swallow it")
{
    const OleApartment ole;
    CEmbedded embedded(ControlFlag::Default, nullptr, new CEventDerived);
    REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);
    const HWND window = embedded.Window();
    SendMessageW(window, WM_CHAR, 'a', 1);
    embedded.sink.onInvoke = [](DISPID id, DISPPARAMS* parameters) {
        if (id != DISPID_KEYPRESS)
            return;
        // KeyPress has the character as its one argument, passed by reference, so what the sink
        // stores here is what the control goes on with.
        short* character = V_I2REF(&parameters->rgvarg[0]);
        *character = *character == 'b' ? 'c' : 0;
    };
    SendMessageW(window, WM_CHAR, 'b', 1);
    SendMessageW(window, WM_CHAR, 'x', 1);
    // The first character came before onInvoke was set and passes as it is, 'b' arrives as 'c',
    // and 'x' became 0 and never arrives. All three still fired their event.
    CHECK(embedded.control->charactersSeen == std::vector<USHORT>{'a', 'c'});
    CHECK(embedded.sink.Ids() ==
          std::vector<DISPID>{DISPID_KEYPRESS, DISPID_KEYPRESS, DISPID_KEYPRESS});
}

TEST_CASE("the control asks its control site, and makes do without one")
{
    const OleApartment ole;
    for (const bool withSite : {false, true}) {
        CAPTURE(withSite);
        CTestSite site;
        site.m_bControlSite = withSite;
        CEmbedded embedded(ControlFlag::Default, &site);
        CControlUnderTest& control = *embedded.control;

        POINTL himetric{3, 4};
        POINTF container{};
        control.TransformCoords(&himetric, &container, XFORMCOORDS_HIMETRICTOCONTAINER);
        // The control site of the test doubles the value, 3 to 6. Without one the control copies
        // the numbers unchanged.
        CHECK(container.x == (withSite ? 6.0f : 3.0f));
        container = {7.9f, 8.2f};
        if (!withSite) {
            control.TransformCoords(&himetric, &container, XFORMCOORDS_CONTAINERTOHIMETRIC);
            // The fallback cuts off the fraction and does not round: 7.9 becomes 7 and 8.2 becomes
            // 8.
            CHECK(himetric.x == 7);
            CHECK(himetric.y == 8);
        }
        // Without a control site the lock cannot be had, and the control says so by returning
        // false.
        CHECK(control.LockInPlaceActive(TRUE) == withSite);
        control.ControlInfoChanged();
        IDispatch* extended = control.GetExtendedControl();
        CHECK((extended != nullptr) == withSite);
        if (extended)
            extended->Release();
        // Both calls reach the site when it has the interface. Otherwise they are dropped without
        // an error.
        CHECK(site.CallsNamed({"LockInPlaceActive", "OnControlInfoChanged"}).size() ==
              (withSite ? 2u : 0u));

        if (withSite) {
            // The site is offered the property pages first and takes them over here, so the verb
            // succeeds without the control showing pages of its own.
            CHECK(embedded.DoVerb(OLEIVERB_PROPERTIES) == S_OK);
            CHECK(site.CallsNamed({"ShowPropertyFrame"}).size() == 1);
            REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);
            auto active = control.Ask<IOleInPlaceActiveObject>(IID_IOleInPlaceActiveObject);
            MSG message{embedded.Window(), WM_KEYDOWN, VK_F2, 0, 0, {}};
            // F2 means nothing to the control, so it passes the key on to the site, with 0 for no
            // modifier keys. The site's answer becomes the result.
            CHECK(active->TranslateAccelerator(&message) == S_OK);
            CHECK(
                site.CallsNamed({"TranslateAccelerator"}) ==
                std::vector<std::string>{"TranslateAccelerator(" + std::to_string(VK_F2) + ",0)"});
        }
    }
}
