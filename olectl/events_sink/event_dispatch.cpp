// The way of a control's event from the site to the container window's event-sink maps.
#include <corvexwin/olectl/event_sink.h>
#include <corvexwin/olectl/occ_manager.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/exception.h>
#include <corvexwin/ole/dispatch_exception.h>

#include <bit>
#include <memory>

namespace Ryk {
namespace {

/// The argument-error index before a call has set one.
constexpr UINT NoArgumentError = 0xFFFFFFFF;

UINT EntryKindOf(const YEX_CONTROL_EVENT& event) noexcept
{
    return event.m_nKind == ControlEventKind::Event ? EventSinkKind::Event
                                                    : EventSinkKind::Notification;
}

/// The member that a handler query names for the event; null when the entry has none for it.
YEX_DISPATCH_THUNK MemberFor(const YEX_EVENTSINK_MAP_ENTRY& entry, UINT kind) noexcept
{
    return kind == ControlEventKind::PropertyChanged ? entry.m_dispEntry.m_pfnSetMember
                                                     : entry.m_dispEntry.m_pfnMember;
}

template <class Value>
DWORD ToWord(Value value) noexcept
{
    if constexpr (std::is_pointer_v<Value>)
        return std::bit_cast<DWORD>(value);
    else
        return static_cast<DWORD>(value);
}

/// Calls a notification thunk with the words of its arguments after the object.
template <class... Values>
BOOL CallNotification(YEX_DISPATCH_THUNK thunk, CCmdTarget* target, Values... values)
{
    const DWORD block[] = {ToWord(target), ToWord(values)...};
    return static_cast<BOOL>(static_cast<DWORD>(thunk(block)));
}

/// What a handler query receives for an event-sink handler. Its entry's member has another type
/// than a message handler, and a query only asks whether and where there is one, so this stands
/// for it; it is never called.
LRESULT EventSinkHandlerMark(CCmdTarget* /*target*/, const YEX_HANDLER_ARGUMENTS& /*arguments*/)
{
    return FALSE;
}

/// The event's arguments with the control id put before them; arguments are stored last first,
/// so the id is the new last element.
class CRangeArguments {
public:
    CRangeArguments(const DISPPARAMS* parameters, UINT id)
        : m_arguments(std::make_unique<VARIANTARG[]>(Count(parameters) + 1))
    {
        const UINT count = Count(parameters);
        for (UINT index = 0; index < count; ++index)
            m_arguments[index] = parameters->rgvarg[index];
        V_VT(&m_arguments[count]) = VT_I4;
        V_I4(&m_arguments[count]) = static_cast<LONG>(id);
        m_parameters.rgvarg = m_arguments.get();
        m_parameters.cArgs = count + 1;
        if (parameters) {
            m_parameters.rgdispidNamedArgs = parameters->rgdispidNamedArgs;
            m_parameters.cNamedArgs = parameters->cNamedArgs;
        }
    }

    DISPPARAMS* Get() noexcept { return &m_parameters; }

private:
    static UINT Count(const DISPPARAMS* parameters) noexcept
    {
        return parameters ? parameters->cArgs : 0;
    }

    // The copies share what the control's VARIANTs own; they are never cleared.
    std::unique_ptr<VARIANTARG[]> m_arguments;
    DISPPARAMS m_parameters = {};
};

struct CHandlerOutcome {
    BOOL handled = FALSE;
    HRESULT result = S_OK;
};

CHandlerOutcome CallEventHandler(CCmdTarget* target, UINT id, const YEX_EVENTSINK_MAP_ENTRY& entry,
                                 YEX_CONTROL_EVENT* event, UINT* argumentError)
{
    DISPPARAMS none = {};
    DISPPARAMS* parameters = event->m_pDispParams ? event->m_pDispParams : &none;
    std::unique_ptr<CRangeArguments> ranged;
    if (entry.IsRange()) {
        ranged = std::make_unique<CRangeArguments>(event->m_pDispParams, id);
        parameters = ranged->Get();
    }
    VARIANT result;
    VariantInit(&result);
    CHandlerOutcome outcome;
    outcome.result = target->InvokeDispatchMember(&entry.m_dispEntry, DISPATCH_METHOD, &result,
                                                  parameters, argumentError);
    outcome.handled = V_VT(&result) == VT_BOOL ? static_cast<BOOL>(V_BOOL(&result)) : FALSE;
    VariantClear(&result);
    return outcome;
}

/// Request and data-source handlers may refuse through their allow flag: S_FALSE.
CHandlerOutcome CallNotificationHandler(CCmdTarget* target, UINT id,
                                        const YEX_EVENTSINK_MAP_ENTRY& entry,
                                        const YEX_CONTROL_EVENT& event)
{
    const YEX_DISPATCH_THUNK member = MemberFor(entry, event.m_nKind);
    BOOL allow = TRUE;
    auto* allowWord = &allow;
    CHandlerOutcome outcome;
    const bool range = entry.IsRange();
    switch (event.m_nKind) {
    case ControlEventKind::PropertyRequest:
        outcome.handled = range ? CallNotification(member, target, id, allowWord)
                                : CallNotification(member, target, allowWord);
        break;
    case ControlEventKind::PropertyChanged:
        outcome.handled =
            range ? CallNotification(member, target, id) : CallNotification(member, target);
        return outcome;
    default:
        outcome.handled = range ? CallNotification(member, target, id, event.m_nNotifyState,
                                                   event.m_nNotifyReason, allowWord)
                                : CallNotification(member, target, event.m_nNotifyState,
                                                   event.m_nNotifyReason, allowWord);
        break;
    }
    outcome.result = allow ? S_OK : S_FALSE;
    return outcome;
}

} // namespace

const YEX_EVENTSINK_MAP_ENTRY* YexFindEventSinkEntry(CCmdTarget* target, UINT id,
                                                     const YEX_CONTROL_EVENT* event)
{
    const UINT kind = EntryKindOf(*event);
    return target->GetEventSinkMap()->Find([&](const YEX_EVENTSINK_MAP_ENTRY& entry) {
        return entry.m_dispEntry.m_dispid == event->m_dispid && entry.m_nKind == kind &&
               entry.Covers(id);
    });
}

BOOL COccManager::OnEvent(CCmdTarget* target, UINT id, YEX_CONTROL_EVENT* event,
                          YEX_CMDHANDLERINFO* handlerInfo)
{
    const YEX_EVENTSINK_MAP_ENTRY* entry = YexFindEventSinkEntry(target, id, event);
    if (!entry)
        return FALSE;
    if (event->m_nKind != ControlEventKind::Event && !MemberFor(*entry, event->m_nKind))
        return FALSE;
    if (handlerInfo) {
        handlerInfo->m_pTarget = target;
        if (event->m_nKind <= ControlEventKind::PropertyChanged)
            handlerInfo->m_pfnHandler = &EventSinkHandlerMark;
        return handlerInfo->m_pfnHandler != nullptr;
    }

    UINT argumentError = NoArgumentError;
    CHandlerOutcome outcome;
    try {
        outcome = event->m_nKind == ControlEventKind::Event
                      ? CallEventHandler(target, id, *entry, event, &argumentError)
                      : CallNotificationHandler(target, id, *entry, *event);
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> exception(caught);
        if (event->m_pExcepInfo)
            YexFillExcepInfo(event->m_pExcepInfo, caught);
        outcome = {FALSE, DISP_E_EXCEPTION};
    } catch (CException* caught) {
        const CCaught<CException> exception(caught);
        if (event->m_pExcepInfo)
            COleDispatchException::Process(event->m_pExcepInfo, caught);
        outcome = {FALSE, DISP_E_EXCEPTION};
    }
    if (FAILED(outcome.result) && event->m_puArgError && argumentError != NoArgumentError)
        *event->m_puArgError = argumentError;
    event->m_hResult = outcome.result;
    return outcome.handled;
}

} // namespace Ryk
