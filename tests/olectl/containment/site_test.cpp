/*
 * Hosts one control in a window and checks the container's half of the contract: identity, routing
 * of events and notifications, ambient properties, in-place geometry, enumeration, the default
 * button, mnemonics and event freezing. A Hosting carries both ends, the control as made and the
 * container's view of it as site, so a case acts on one end and reads the outcome at the other.
 * State that lives outside the fixture, such as the control's static misc status and the system
 * data, is put back before the case ends.
 */
#include "hosted_control.h"

#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/ctl3d.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/ole/holders.h>

#include <support/com_rules.h>

using namespace Ryk;
using namespace Test;

namespace {

template <class Interface>
CInterfacePtr<Interface> Ask(IUnknown* object, REFIID iid)
{
    CInterfacePtr<Interface> answer;
    answer.QueryFrom(object, iid);
    return answer;
}

} // namespace

// The first list of a pair holds the interfaces the object must answer, the second those it must
// refuse. The site refuses IOleInPlaceFrame and the container refuses IOleClientSite, each of
// which the other one answers, so the two may not share an identity.
TEST_CASE("the site and the container keep the rules of COM")
{
    Hosting hosting;
    CheckComRules(&hosting.site->m_xOleClientSite,
                  {{IID_IOleClientSite, IID_IOleInPlaceSite, IID_IOleControlSite, IID_IDispatch,
                    IID_IBoundObjectSite, IID_INotifyDBEvents, IID_IRowsetNotify},
                   {IID_IPropertyNotifySink, IID_IOleInPlaceFrame}});
    CheckComRules(&hosting.Container().m_xOleIPFrame,
                  {{IID_IOleInPlaceFrame, IID_IOleContainer}, {IID_IDispatch, IID_IOleClientSite}});
}

TEST_CASE("the sinks answer for themselves and count nothing")
{
    Hosting hosting;
    COleControlSite& site = *hosting.site;
    CHECK(IsEqualIID(site.m_eventIid, IID_DHostedControlEvents));

    // The sink is its own IUnknown, and events reach it through IDispatch::Invoke, so the three
    // ids must lead to one and the same pointer.
    for (const IID* iid : {&IID_IUnknown, &IID_IDispatch, &IID_DHostedControlEvents}) {
        void* answer = nullptr;
        CHECK(site.m_xEventSink.QueryInterface(*iid, &answer) == S_OK);
        CHECK(answer == static_cast<IDispatch*>(&site.m_xEventSink));
    }
    // Starts non-null, so the check for null shows that a refused QueryInterface clears its out
    // parameter.
    void* refused = &site;
    CHECK(site.m_xEventSink.QueryInterface(IID_IPropertyNotifySink, &refused) == E_NOINTERFACE);
    CHECK(refused == nullptr);
    // The sink is a part of the site and lives exactly as long as it. A Release that returns 0
    // must therefore destroy nothing, and the checks that follow go on using the same sink.
    CHECK(site.m_xEventSink.AddRef() == 1);
    CHECK(site.m_xEventSink.Release() == 0);
    void* sink = nullptr;
    CHECK(site.m_xPropertyNotifySink.QueryInterface(IID_IPropertyNotifySink, &sink) == S_OK);
    CHECK(sink == static_cast<IPropertyNotifySink*>(&site.m_xPropertyNotifySink));

    CheckComRules(&site.m_xEventSink,
                  {{IID_IDispatch, IID_DHostedControlEvents}, {IID_IPropertyNotifySink}});
    CheckComRules(&site.m_xPropertyNotifySink, {{IID_IPropertyNotifySink}, {IID_IDispatch}});
}

TEST_CASE("events and property notifications are routed to the window with the control's id")
{
    Hosting hosting;
    CHostWindow& host = hosting.host;

    // The event comes in through the event sink, the other two through the property notification
    // sink. The window's record is compared as a whole, so the order counts as well as the
    // control's id. A request for an edit is granted as long as the window gives its default
    // answer.
    hosting.made->FireClick();
    hosting.made->BoundPropertyChanged(DISPID_CAPTION);
    CHECK(hosting.made->BoundPropertyRequestEdit(DISPID_VALUE));
    const std::vector<RoutedEvent> routed{
        {ControlId, ControlEventKind::Event, DISPID_CLICK},
        {ControlId, ControlEventKind::PropertyChanged, DISPID_CAPTION},
        {ControlId, ControlEventKind::PropertyRequest, DISPID_VALUE}};
    CHECK(host.events == routed);

    SUBCASE("a refused edit")
    {
        // The window's answer travels back through the site to the control. S_FALSE is a success
        // code that means no here, so it must not be tested with SUCCEEDED.
        host.answer = S_FALSE;
        CHECK_FALSE(hosting.made->BoundPropertyRequestEdit(DISPID_VALUE));
    }
    SUBCASE("while the site writes a bound property itself")
    {
        // With the flag set, the site keeps notifications from the window, yet it still grants a
        // request for an edit; a refusal would block the very write that the site is making.
        hosting.site->m_bIgnoreNotifications = TRUE;
        // The three records made above are still there and would hide whether anything new
        // arrives.
        host.events.clear();
        hosting.made->BoundPropertyChanged(DISPID_CAPTION);
        CHECK(hosting.made->BoundPropertyRequestEdit(DISPID_VALUE));
        CHECK(host.events.empty());
        hosting.site->m_bIgnoreNotifications = FALSE;
    }
    SUBCASE("an event's result comes back cleared")
    {
        CVariantHolder result;
        // A leftover integer makes the final VT_EMPTY meaningful: it can only come from the sink
        // clearing the result.
        V_VT(&result) = VT_I4;
        V_I4(&result) = 7;
        DISPPARAMS none{};
        CHECK(hosting.site->m_xEventSink.Invoke(DISPID_DBLCLICK, IID_NULL, 0, DISPATCH_METHOD,
                                                &none, &result, nullptr, nullptr) == S_OK);
        CHECK(V_VT(&result) == VT_EMPTY);
    }
}

TEST_CASE("the bound property is read again when it changes")
{
    Hosting hosting;
    COleControlSite& site = *hosting.site;
    // A changed property is read again only if its id equals m_defaultDispid. DISPID_VALUE
    // therefore leaves the stored value empty, while DISPID_CAPTION fetches the caption and marks
    // the value as changed.
    site.m_defaultDispid = DISPID_CAPTION;

    hosting.made->BoundPropertyChanged(DISPID_VALUE);
    CHECK(V_VT(&site.m_boundValue) == VT_EMPTY);
    CHECK_FALSE(site.m_bBoundValueChanged);

    hosting.made->BoundPropertyChanged(DISPID_CAPTION);
    CHECK(Text(site.m_boundValue) == L"Hello");
    CHECK(site.m_bBoundValueChanged);
    site.m_defaultDispid = 0;
}

TEST_CASE("the container answers the ambient properties")
{
    Hosting hosting;
    CVariantHolder answer;

    CHECK(AskAmbient(hosting.site, DISPID_AMBIENT_BACKCOLOR, answer.Receive()) == S_OK);
    CHECK(V_VT(&answer) == VT_I4);
    CHECK(AskAmbient(hosting.site, DISPID_AMBIENT_FORECOLOR, answer.Receive()) == S_OK);
    CHECK(V_VT(&answer) == VT_I4);
    // Background and foreground together cost the window one request, not one for each colour.
    CHECK(hosting.host.colourRequests == 1);

    // An ambient the container does not supply is reported as a missing member, which leaves the
    // control to its own default.
    CHECK(AskAmbient(hosting.site, DISPID_AMBIENT_TEXTALIGN, answer.Receive()) ==
          DISP_E_MEMBERNOTFOUND);
    CHECK(AskAmbient(hosting.site, DISPID_AMBIENT_FONT, answer.Receive()) == S_OK);
    CHECK(V_VT(&answer) == VT_DISPATCH);
    CHECK(V_DISPATCH(&answer) != nullptr);

    // The type and the exact value both matter: VARIANT_TRUE is -1, so a plain TRUE of 1 would
    // fail the comparison.
    const struct {
        DISPID member;
        VARIANT_BOOL value;
    } booleans[] = {
        {DISPID_AMBIENT_USERMODE, VARIANT_TRUE},
        {DISPID_AMBIENT_UIDEAD, VARIANT_FALSE},
        {DISPID_AMBIENT_SHOWHATCHING, VARIANT_FALSE},
        {DISPID_AMBIENT_DISPLAYASDEFAULT, VARIANT_FALSE},
        {DISPID_AMBIENT_MESSAGEREFLECT, VARIANT_TRUE},
        {DISPID_AMBIENT_AUTOCLIP, VARIANT_TRUE},
    };
    for (const auto& expected : booleans) {
        CAPTURE(expected.member);
        CHECK(AskAmbient(hosting.site, expected.member, answer.Receive()) == S_OK);
        CHECK(V_VT(&answer) == VT_BOOL);
        CHECK(V_BOOL(&answer) == expected.value);
    }

    // The three-dimensional look comes from the system, or on an old one from its library.
    REQUIRE_FALSE(static_cast<bool>(YexGetCtl3dState()->m_pfnRegister));
    CHECK(AskAmbient(hosting.site, DISPID_AMBIENT_APPEARANCE, answer.Receive()) == S_OK);
    CHECK(V_VT(&answer) == VT_I2);
    CHECK(V_I2(&answer) == 1);
    // YexSystemData is shared by the whole process, so the flag is off for this scope alone. With
    // no library function registered either, as required above, the same question that gave 1 now
    // gives 0.
    const CScopedValue<BOOL> oldSystem(YexSystemData.m_bNewShell, FALSE);
    CHECK(AskAmbient(hosting.site, DISPID_AMBIENT_APPEARANCE, answer.Receive()) == S_OK);
    CHECK(V_I2(&answer) == 0);
}

TEST_CASE("the in-place site describes its window and converts coordinates")
{
    Hosting hosting;
    COleControlSite& site = *hosting.site;

    CInterfacePtr<IOleInPlaceFrame> frame;
    CInterfacePtr<IOleInPlaceUIWindow> document;
    RECT position{};
    RECT clip{};
    // The caller fills in cb. The frame's handle starts null, so the check below shows that the
    // site has written it.
    OLEINPLACEFRAMEINFO info{sizeof(info), TRUE, nullptr, nullptr, 1};
    CHECK(site.m_xOleIPSite.GetWindowContext(frame.Receive(), document.Receive(), &position, &clip,
                                             &info) == S_OK);
    // A null document window tells the control that the frame window is also the document window.
    CHECK(frame);
    CHECK_FALSE(document);
    CHECK(EqualRect(&position, &ControlRect));
    CHECK(info.hwndFrame == hosting.host.m_hWnd);
    CHECK(info.cb == sizeof(info));
    CHECK(site.m_xOleIPSite.Scroll({1, 1}) == S_FALSE);
    CHECK(hosting.Container().m_xOleIPFrame.SetActiveObject(nullptr, nullptr) == S_OK);

    // 2540 himetric units are one inch. As a size the result is positive on both axes; as a
    // position its y is negative, because himetric y grows upward and window y downward.
    const POINTL himetric{2540, 2540};
    POINTF converted{};
    POINTL given = himetric;
    CHECK(site.m_xOleControlSite.TransformCoords(
              &given, &converted, XFORMCOORDS_SIZE | XFORMCOORDS_HIMETRICTOCONTAINER) == S_OK);
    CHECK(converted.x > 0);
    CHECK(converted.y > 0);
    CHECK(site.m_xOleControlSite.TransformCoords(
              &given, &converted, XFORMCOORDS_POSITION | XFORMCOORDS_HIMETRICTOCONTAINER) == S_OK);
    CHECK(converted.x > 0);
    CHECK(converted.y < 0);
    // The last conversion was a position, so y is negated again to make a size of it. Going to
    // container units and back may lose a little to rounding, hence a bound of 2500 instead of
    // exactly 2540.
    POINTF back{converted.x, -converted.y};
    CHECK(site.m_xOleControlSite.TransformCoords(
              &given, &back, XFORMCOORDS_SIZE | XFORMCOORDS_CONTAINERTOHIMETRIC) == S_OK);
    CHECK(given.x > 2500);
    CHECK(given.y > 2500);
    // The flags must give both a direction and a kind, size or position. No flags at all and a
    // direction alone are both turned down.
    CHECK(site.m_xOleControlSite.TransformCoords(&given, &converted, 0) == E_INVALIDARG);
    CHECK(site.m_xOleControlSite.TransformCoords(&given, &converted,
                                                 XFORMCOORDS_HIMETRICTOCONTAINER) == E_INVALIDARG);
}

TEST_CASE("the container lists its controls only as embeddings")
{
    Hosting hosting;
    CInterfacePtr<IOleContainer> container;
    REQUIRE(hosting.site->m_xOleClientSite.GetContainer(container.Receive()) == S_OK);

    // Walks the enumerator to its end. Next hands out a reference with each object, which has to
    // be released here or the control would outlive the Hosting.
    const auto count = [&](DWORD flags) {
        CInterfacePtr<IEnumUnknown> listed;
        REQUIRE(container->EnumObjects(flags, listed.Receive()) == S_OK);
        ULONG found = 0;
        IUnknown* each = nullptr;
        while (listed->Next(1, &each, nullptr) == S_OK) {
            CHECK(each == hosting.site->m_pObject);
            each->Release();
            ++found;
        }
        return found;
    };
    // Without the embeddings flag the call still succeeds and gives an enumerator; that one is
    // merely empty.
    CHECK(count(0) == 0);
    CHECK(count(OLECONTF_EMBEDDINGS) == 1);
}

TEST_CASE("a control that acts like a button can be the default one")
{
    // Has to be set before the Hosting is built, because that creates the control. The value is
    // static and would reach later cases, so the guard restores it, also when a REQUIRE ends the
    // case early.
    CHostedControl::s_dwNextMiscStatus = OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_ACTSLIKEBUTTON;
    const CScopeExit restore(
        [] { CHostedControl::s_dwNextMiscStatus = OLEMISC_ACTIVATEWHENVISIBLE; });
    Hosting hosting;
    COleControlSite& site = *hosting.site;
    CVariantHolder asDefault;

    // A control that acts like a button reports itself as an ordinary push button until the site
    // makes it the default. From then on the dialog code, IsDefaultButton and the ambient property
    // must agree.
    CHECK(site.GetDefButtonCode() == DLGC_UNDEFPUSHBUTTON);
    CHECK(site.SetDefaultButton(TRUE) == S_OK);
    CHECK(site.GetDefButtonCode() == DLGC_DEFPUSHBUTTON);
    CHECK(site.IsDefaultButton());
    CHECK(AskAmbient(&site, DISPID_AMBIENT_DISPLAYASDEFAULT, asDefault.Receive()) == S_OK);
    CHECK(V_BOOL(&asDefault) == VARIANT_TRUE);
    // The state is already set, so this succeeds without telling the control again: one ambient
    // change is recorded, not two.
    CHECK(site.SetDefaultButton(TRUE) == S_OK);
    CHECK(hosting.made->ambientChanges == std::vector<DISPID>{DISPID_AMBIENT_DISPLAYASDEFAULT});
}

TEST_CASE("mnemonics match the control's accelerators, Alt ones only with Alt")
{
    Hosting hosting;
    COleControlSite& site = *hosting.site;
    // Neither entry has FVIRTKEY, so the keys are compared as characters. WM_SYSCHAR is what a
    // character typed with Alt arrives as: 'A' matches only there, 'B' only as WM_CHAR, and 'C' is
    // not in the table.
    ACCEL keys[] = {{FALT | FNOINVERT, 'A', 1}, {0, 'B', 2}};
    HACCEL table = CreateAcceleratorTableW(keys, 2);
    const CScopeExit free([&] { DestroyAcceleratorTable(table); });
    site.m_controlInfo.hAccel = table;
    site.m_controlInfo.cAccel = 2;

    const struct {
        UINT message;
        WPARAM key;
        BOOL matches;
    } cases[] = {
        {WM_SYSCHAR, 'A', TRUE},  {WM_CHAR, 'A', FALSE}, {WM_CHAR, 'B', TRUE},
        {WM_SYSCHAR, 'B', FALSE}, {WM_CHAR, 'C', FALSE},
    };
    for (const auto& each : cases) {
        CAPTURE(each.message);
        CAPTURE(each.key);
        const MSG message{hosting.control.m_hWnd, each.message, each.key, 0, 0, {}};
        CHECK(site.IsMatchingMnemonic(&message) == each.matches);
    }
    // The count decides, not the handle: with no entries nothing matches, although hAccel is still
    // set.
    site.m_controlInfo.cAccel = 0;
    const MSG alt{hosting.control.m_hWnd, WM_SYSCHAR, 'A', 0, 0, {}};
    CHECK_FALSE(site.IsMatchingMnemonic(&alt));
    // Takes the table away from the site before the guard destroys it; otherwise the site would be
    // left with a dead handle.
    site.m_controlInfo = {sizeof(CONTROLINFO), nullptr, 0, 0};
}

TEST_CASE("the container freezes and thaws the events of all its controls")
{
    Hosting hosting;
    // Freezes recorded while the control was being set up would spoil the exact comparison below.
    hosting.made->freezes.clear();
    hosting.Container().FreezeAllEvents(TRUE);
    hosting.Container().FreezeAllEvents(FALSE);
    CHECK(hosting.made->freezes == std::vector<BOOL>{TRUE, FALSE});
}
