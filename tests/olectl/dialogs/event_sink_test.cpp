/*
 * Tests how control events are matched against event sink maps and handed to the handlers of a
 * command target. MakeEvent wraps an argument in an event, Deliver passes it to
 * COccManager::OnEvent, and the handlers of CSinkTarget log what they got in its calls list. The
 * tests compare that log, the returned value and the event's m_hResult, since whether an event was
 * handled and what came of it are reported separately. The last test takes the longer way through
 * RouteCommand and the module's own manager.
 */
#include <support/testing.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/olectl.h>

#include <corvex/exceptions.h>

#include <string>
#include <vector>

using namespace Ryk;

namespace {

constexpr DISPID Overflow = 7;
constexpr DISPID Level = 3;

// A handler that is not told the control's id logs a fixed one: 5 for the entries of control 5 and
// -1 for the entry of any control.
struct Call {
    std::string handler;
    long id;
    long value;
    bool operator==(const Call&) const = default;
};

/// One event argument, as a control passes it.
struct EventArguments {
    explicit EventArguments(long value)
    {
        V_VT(&argument) = VT_I4;
        V_I4(&argument) = value;
    }

    VARIANT argument;
    // Points at the argument in the same object, so a copy would still refer to the original.
    // MakeEvent stores this address too, which is why the arguments have to outlive the event.
    DISPPARAMS parameters{&argument, nullptr, 1, 0};
};

YEX_CONTROL_EVENT MakeEvent(DISPID member, EventArguments& arguments,
                            EXCEPINFO* exception = nullptr)
{
    YEX_CONTROL_EVENT event(ControlEventKind::Event);
    event.m_dispid = member;
    event.m_pDispParams = &arguments.parameters;
    event.m_pExcepInfo = exception;
    return event;
}

class CSinkTarget : public CCmdTarget {
    YEX_RUNTIME_CLASS(CSinkTarget, CCmdTarget)
    YEX_HAS_EVENT_SINKS

public:
    std::vector<Call> calls;
    BOOL refuseEdit = FALSE;

    BOOL OnSingle(long value)
    {
        calls.push_back({"single", 5, value});
        return TRUE;
    }
    BOOL OnRange(UINT id, long value)
    {
        calls.push_back({"range", static_cast<long>(id), value});
        return TRUE;
    }
    BOOL OnThrowing(long /*value*/)
    {
        Cvx::ThrowCOMException(E_INVALIDARG, nullptr);
        return TRUE;
    }
    // Leaves allow alone unless it refuses, so the caller has to pass it in as TRUE for the
    // request to be granted.
    BOOL OnRequestLevel(BOOL* allow)
    {
        calls.push_back({"request", 5, 0});
        if (refuseEdit)
            *allow = FALSE;
        return TRUE;
    }
    BOOL OnLevelChanged()
    {
        calls.push_back({"changed", 5, 0});
        return TRUE;
    }
    BOOL OnSourceNotify(UINT id, UINT state, UINT reason, BOOL* allow)
    {
        // Packs state and reason into one number: state 1 and reason 7 are logged as 17.
        calls.push_back({"source", static_cast<long>(id), static_cast<long>(state * 10 + reason)});
        *allow = FALSE;
        return TRUE;
    }
};

// The order of the entries matters: control 5 is covered by both the single entry and the range 1
// to 10, and the first one takes the event.
YEX_EVENTSINK_MAP(
    CSinkTarget, Sink::Event<&CSinkTarget::OnSingle>(5, Overflow),
    Sink::EventRange<&CSinkTarget::OnRange>(1, 10, Overflow),
    Sink::Event<&CSinkTarget::OnThrowing>(20, Overflow),
    Sink::PropertyNotify<&CSinkTarget::OnRequestLevel, &CSinkTarget::OnLevelChanged>(5, Level),
    Sink::DataSourceNotifyRange<&CSinkTarget::OnSourceNotify>(30, 39))

/// The same entries with the range first, and an entry for any control of its own.
class CRangeFirstTarget : public CSinkTarget {
    YEX_RUNTIME_CLASS(CRangeFirstTarget, CSinkTarget)
    YEX_HAS_EVENT_SINKS

public:
    BOOL OnAny(long value)
    {
        calls.push_back({"any", -1, value});
        return TRUE;
    }
};

// Here the range comes before the single entry, so OnSingle is not reached for control 5. The
// entry for any control stands last, as it would otherwise take the events of the other two.
YEX_EVENTSINK_MAP(CRangeFirstTarget, Sink::EventRange<&CRangeFirstTarget::OnRange>(1, 10, Overflow),
                  Sink::Event<&CRangeFirstTarget::OnSingle>(5, Overflow),
                  Sink::Event<&CRangeFirstTarget::OnAny>(AnyControlId, Overflow))

BOOL Deliver(CCmdTarget& target, UINT id, YEX_CONTROL_EVENT& event)
{
    COccManager manager;
    // No handler info is passed, which makes OnEvent call the handler and not just look it up. The
    // result is returned as it is, since one test compares its exact value.
    return manager.OnEvent(&target, id, &event, nullptr);
}

} // namespace

TEST_CASE("an event reaches the first entry of the most derived map that covers its control")
{
    struct Case {
        UINT id;
        bool rangeFirst;
        Call expected;
    };
    // Control 5 shows that the order within a map decides, 1 and 10 that both ends of the range
    // are included, and 11 that an id outside the range falls through to the entry for any
    // control.
    const Case cases[] = {
        {5, false, {"single", 5, 42}},  {5, true, {"range", 5, 42}}, {1, false, {"range", 1, 42}},
        {10, false, {"range", 10, 42}}, {11, true, {"any", -1, 42}},
    };
    for (const Case& item : cases) {
        CAPTURE(item.id);
        CAPTURE(item.rangeFirst);
        CSinkTarget single;
        CRangeFirstTarget ranged;
        CSinkTarget& target = item.rangeFirst ? ranged : single;
        EventArguments arguments(42);
        YEX_CONTROL_EVENT event = MakeEvent(Overflow, arguments);
        CHECK(Deliver(target, item.id, event) == -1);
        CHECK(event.m_hResult == S_OK);
        CHECK(target.calls == std::vector<Call>{item.expected});
        CHECK(V_VT(&arguments.argument) == VT_I4);
    }

    CSinkTarget target;
    EventArguments arguments(1);
    YEX_CONTROL_EVENT event = MakeEvent(Overflow, arguments);
    // Control 11 is just past the range, and this map has no entry for any control. The second
    // attempt uses a covered control with an event id that no entry names.
    CHECK_FALSE(Deliver(target, 11, event));
    event.m_dispid = Overflow + 1;
    CHECK_FALSE(Deliver(target, 5, event));
    CHECK(target.calls.empty());
}

TEST_CASE("a throwing event handler fails the event with its description")
{
    CSinkTarget target;
    EventArguments arguments(1);
    EXCEPINFO exception{};
    YEX_CONTROL_EVENT event = MakeEvent(Overflow, arguments, &exception);
    // The handler was found, but its exception turns the result into a failure; the details arrive
    // in the EXCEPINFO that the event points to.
    CHECK_FALSE(Deliver(target, 20, event));
    CHECK(event.m_hResult == DISP_E_EXCEPTION);
    CHECK(exception.wCode == 0xFFFF);
    CHECK(exception.bstrDescription != nullptr);
    // The strings belong to the receiver of the EXCEPINFO. Those that were not filled in are null,
    // which SysFreeString accepts.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
}

TEST_CASE("property requests may be refused, and a change with no changed handler is not handled")
{
    CSinkTarget target;
    YEX_CONTROL_EVENT request(ControlEventKind::PropertyRequest);
    request.m_dispid = Level;
    CHECK(Deliver(target, 5, request));
    CHECK(request.m_hResult == S_OK);
    target.refuseEdit = TRUE;
    // A refusal still counts as handled; only S_FALSE in m_hResult tells it from a granted
    // request.
    CHECK(Deliver(target, 5, request));
    CHECK(request.m_hResult == S_FALSE);

    YEX_CONTROL_EVENT changed(ControlEventKind::PropertyChanged);
    changed.m_dispid = Level;
    CHECK(Deliver(target, 5, changed));
    CHECK(changed.m_hResult == S_OK);

    // Several properties at once come as DISPID_UNKNOWN, the id of the data-source entries.
    YEX_CONTROL_EVENT several(ControlEventKind::PropertyChanged);
    // Control 33 lies in the range of the data-source entry, so matching by member id alone would
    // call OnSourceNotify with a property change. The log below shows that it was not called for
    // this event.
    CHECK_FALSE(Deliver(target, 33, several));

    YEX_CONTROL_EVENT notification(ControlEventKind::DataSourceNotification);
    notification.m_nNotifyState = 1;
    notification.m_nNotifyReason = 7;
    CHECK(Deliver(target, 33, notification));
    CHECK(notification.m_hResult == S_FALSE);
    CHECK(target.calls ==
          std::vector<Call>{
              {"request", 5, 0}, {"request", 5, 0}, {"changed", 5, 0}, {"source", 33, 17}});
}

TEST_CASE("routing with the control-event code goes through the module's control manager")
{
    YEX_MODULE_STATE* module = YexGetModuleState();
    // The manager belongs to the whole module, so it is put back at the end for the tests that
    // follow. The checks between are CHECKs, which let the test go on to that line when they fail.
    COccManager* before = module->m_pControlManager;
    CSinkTarget target;
    EventArguments arguments(9);
    YEX_CONTROL_EVENT event = MakeEvent(Overflow, arguments);

    module->m_pControlManager = nullptr;
    CHECK_FALSE(target.RouteCommand(7, RouteCode::ControlEvent, &event, nullptr));
    YexEnableControlContainer();
    YEX_CMDHANDLERINFO info;
    // With an info structure, routing only reports the target and its handler, so the log stays
    // empty. The same call with null below runs the handler, and control 7 falls in the range with
    // the value 9.
    CHECK(target.RouteCommand(7, RouteCode::ControlEvent, &event, &info));
    CHECK(info.m_pTarget == &target);
    CHECK(static_cast<bool>(info.m_pfnHandler));
    CHECK(target.calls.empty());
    CHECK(target.RouteCommand(7, RouteCode::ControlEvent, &event, nullptr));
    CHECK(target.calls == std::vector<Call>{{"range", 7, 9}});
    module->m_pControlManager = before;
}
