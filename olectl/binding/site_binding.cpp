// The site's side of data binding: its bindings, the data source it may be, and the
// notifications of that source.
#include <corvexwin/olectl/control_site.h>

#include <corvexwin/framework/wnd.h>
#include <corvexwin/olectl/data_source_control.h>

#include <algorithm>

namespace Ryk {
namespace {

/// The notification flags: the current row, or its data, changed.
constexpr DWORD RowChangedFlags = 0x3;
constexpr DWORD CurrentRowChanged = 0x1;
constexpr DWORD CurrentRowDataChanged = 0x2;
/// The notification flag that asks for pending edits before the change.
constexpr DWORD WriteBeforeFlag = 0x80;

/// The states of data-source notification events.
namespace NotifyState {
inline constexpr DWORD OkToDo = 1;
inline constexpr DWORD Cancelled = 2;
inline constexpr DWORD SyncBefore = 3;
inline constexpr DWORD AboutToDo = 4;
inline constexpr DWORD FailedToDo = 5;
inline constexpr DWORD SyncAfter = 6;
inline constexpr DWORD DidEvent = 7;
} // namespace NotifyState

/// The reasons of data-source notification events. Two are given only by a cursor, by the codes
/// of the same names.
namespace NotifyReason {
inline constexpr DWORD None = 0;
inline constexpr DWORD Other = 1;
inline constexpr DWORD Modified = 2;
inline constexpr DWORD Deleted = 3;
inline constexpr DWORD Find = 4;
inline constexpr DWORD Inserted = 5;
inline constexpr DWORD Changed = 6;
inline constexpr DWORD Moved = 7;
} // namespace NotifyReason

// The cursor's reason codes that the notifications tell apart.
constexpr DWORD ReasonDeleted = 1;
constexpr DWORD ReasonInserted = 2;
constexpr DWORD ReasonModified = 3;
constexpr DWORD ReasonInsertedAt = 20;
constexpr DWORD ReasonRowModified = 24;
constexpr DWORD ReasonOther = 25;
constexpr DWORD ReasonClose = 30;
constexpr DWORD ReasonFind = 31;

// The cursor's other codes that give an event, grouped by the event reason they give. The
// protocol gives each code a meaning of its own, but the notifications treat the codes of a
// group alike, so they stand here by number.
constexpr DWORD ChangingReasons[] = {9, 10, 23};
constexpr DWORD MovingReasons[] = {6, 7, 8, 11, 12, 15, 16, 19, 21};

template <std::size_t Count>
bool IsOneOf(const DWORD (&codes)[Count], DWORD code)
{
    return std::find(codes, codes + Count, code) != codes + Count;
}

/// The event reason of a cursor's reason code; None for a code that is passed over.
DWORD CursorEventReasonOf(DWORD code)
{
    if (IsOneOf(MovingReasons, code))
        return NotifyReason::Moved;
    if (IsOneOf(ChangingReasons, code))
        return NotifyReason::Changed;
    switch (code) {
    case ReasonDeleted:
        return NotifyReason::Deleted;
    case ReasonInserted:
    case ReasonInsertedAt:
        return NotifyReason::Inserted;
    case ReasonModified:
        return NotifyReason::Changed;
    case ReasonRowModified:
        return NotifyReason::Modified;
    case ReasonOther:
        return NotifyReason::Other;
    case ReasonFind:
        return NotifyReason::Find;
    default:
        return NotifyReason::None;
    }
}

DWORD RowsetEventReasonOf(DBREASON reason)
{
    switch (reason) {
    case DBREASON_ROW_ACTIVATE:
        return NotifyReason::Moved;
    case DBREASON_ROW_DELETE:
        return NotifyReason::Deleted;
    case DBREASON_ROW_INSERT:
        return NotifyReason::Inserted;
    case DBREASON_ROW_UPDATE:
        return NotifyReason::Modified;
    default:
        return NotifyReason::None;
    }
}

DWORD StateOfPhase(DBEVENTPHASE phase)
{
    switch (phase) {
    case DBEVENTPHASE_OKTODO:
        return NotifyState::OkToDo;
    case DBEVENTPHASE_ABOUTTODO:
        return NotifyState::AboutToDo;
    case DBEVENTPHASE_SYNCHAFTER:
        return NotifyState::SyncAfter;
    case DBEVENTPHASE_FAILEDTODO:
        return NotifyState::FailedToDo;
    default:
        return NotifyState::DidEvent;
    }
}

HRESULT RouteNotification(COleControlSite& site, DWORD state, DWORD reason)
{
    YEX_CONTROL_EVENT event(ControlEventKind::DataSourceNotification);
    event.m_nNotifyState = state;
    event.m_nNotifyReason = reason;
    site.RouteEvent(&event);
    return event.m_hResult;
}

/// The event that every cursor notification fires first, when its flags and reasons call for
/// one.
HRESULT FireCursorNotification(COleControlSite& site, DWORD state, DWORD flags, ULONG count,
                               const YEX_DB_NOTIFY_REASON* reasons)
{
    if (!(flags & RowChangedFlags))
        return S_OK;
    for (ULONG index = 0; index < count; ++index) {
        const DWORD reason = CursorEventReasonOf(reasons[index].m_dwReason);
        if (reason != NotifyReason::None)
            return RouteNotification(site, state, reason);
    }
    return S_OK;
}

DWORD FirstReason(ULONG count, const YEX_DB_NOTIFY_REASON* reasons)
{
    return count ? reasons[0].m_dwReason : 0;
}

/// What a cursor notification does after its event, from its flags and its first reason code.
using CursorStep = HRESULT (*)(CDataSourceControl& control, DWORD flags, DWORD firstReason);

/// Moving off the row writes its pending edits first; a failure refuses the move.
HRESULT WriteBeforeMove(CDataSourceControl& control, DWORD flags, DWORD firstReason)
{
    if (firstReason == ReasonInserted || firstReason == ReasonModified ||
        firstReason == ReasonClose)
        return S_OK;
    return (flags & CurrentRowChanged) ? control.UpdateCursor() : S_OK;
}

HRESULT WriteBeforeSync(CDataSourceControl& control, DWORD flags, DWORD firstReason)
{
    const bool writes = firstReason == ReasonInserted || firstReason == ReasonModified ||
                        firstReason == ReasonInsertedAt;
    if (writes && (flags & WriteBeforeFlag))
        control.UpdateCursor();
    return S_OK;
}

/// The controls show the row that the cursor has moved to or changed, unless the change is the
/// controls' own write.
HRESULT ShowAfterSync(CDataSourceControl& control, DWORD flags, DWORD firstReason)
{
    const bool refresh = firstReason != ReasonClose && firstReason != ReasonFind &&
                         firstReason != ReasonInserted && firstReason != ReasonModified &&
                         (flags & (CurrentRowChanged | CurrentRowDataChanged));
    if (!control.IsUpdating() && refresh)
        control.FetchAndUpdateControls();
    return S_OK;
}

HRESULT ShowWrittenRow(CDataSourceControl& control, DWORD flags, DWORD /*firstReason*/)
{
    if (flags & WriteBeforeFlag) {
        control.FetchAndUpdateControls(FALSE);
        control.UpdateControls();
    }
    return S_OK;
}

/// Fires the event of a cursor notification, then takes the notification's own step, if it has
/// one and the site is a data source. A failing event result refuses the notification.
HRESULT NotifyCursorEvent(COleControlSite& site, DWORD state, DWORD flags, ULONG count,
                          const YEX_DB_NOTIFY_REASON* reasons, CursorStep step)
{
    const HRESULT fired = FireCursorNotification(site, state, flags, count, reasons);
    if (FAILED(fired))
        return fired;
    if (!step || !site.m_pDataSourceControl)
        return S_OK;
    return step(*site.m_pDataSourceControl, flags, FirstReason(count, reasons));
}

} // namespace

void COleControlSite::EnableDataSourceControl()
{
    if (m_pDataSourceControl)
        return;
    m_pDataSourceControl = new CDataSourceControl(this);
    m_pDataSourceControl->Initialize();
}

void COleControlSite::BindDefaultProperty(DISPID member, VARTYPE type, const wchar_t* column,
                                          CWnd* dataSource)
{
    if (COleControlSite* old = m_pDefaultSource) {
        m_pDefaultSource = nullptr;
        if (CDataSourceControl* control = old->m_pDataSourceControl) {
            control->BindProp(this, FALSE);
            control->BindColumns();
        }
    }
    COleControlSite* source = dataSource ? dataSource->GetControlSite() : nullptr;
    if (!source)
        return;
    source->EnableDataSourceControl();
    m_pDefaultSource = source;
    m_defaultDispid = member;
    m_defaultType = type;
    m_strDataField = column ? column : L"";
    if (CDataSourceControl* control = source->m_pDataSourceControl) {
        control->BindProp(this, TRUE);
        control->BindColumns();
    }
}

void COleControlSite::BindProperty(DISPID member, CWnd* dataSource)
{
    COleControlSite* source = dataSource ? dataSource->GetControlSite() : nullptr;
    if (source && member != DISPID_UNKNOWN) {
        auto* binding = new YEX_BOUND_PROPERTY(m_pBindings, member, 0);
        binding->SetClientSite(this);
        binding->m_pDSCSite = source;
        m_pBindings = binding;
        source->EnableDataSourceControl();
        if (source->m_pDataSourceControl)
            source->m_pDataSourceControl->BindProp(binding, TRUE);
        // The control learns of its new source, or receives its cursor.
        binding->Notify();
        return;
    }
    for (YEX_BOUND_PROPERTY** link = &m_pBindings; *link;) {
        YEX_BOUND_PROPERTY* binding = *link;
        const bool matches = (member == DISPID_UNKNOWN || binding->m_dispid == member) &&
                             (!dataSource || binding->m_pDSCSite == source);
        if (!matches) {
            link = &binding->m_pNext;
            continue;
        }
        *link = binding->m_pNext;
        if (binding->m_pDSCSite && binding->m_pDSCSite->m_pDataSourceControl)
            binding->m_pDSCSite->m_pDataSourceControl->BindProp(binding, FALSE);
        delete binding;
    }
}

void COleControlSite::LeaveDataSources()
{
    // Leaving writes pending edits, which read the control and the bound value; both are still
    // there, and the bindings go before this site's own data-source control.
    while (YEX_BOUND_PROPERTY* binding = m_pBindings) {
        m_pBindings = binding->m_pNext;
        if (binding->m_pDSCSite && binding->m_pDSCSite->m_pDataSourceControl)
            binding->m_pDSCSite->m_pDataSourceControl->BindProp(binding, FALSE);
        delete binding;
    }
    if (m_pDefaultSource && m_pDefaultSource->m_pDataSourceControl)
        m_pDefaultSource->m_pDataSourceControl->BindProp(this, FALSE);
    m_pDefaultSource = nullptr;
    delete m_pDataSourceControl;
    m_pDataSourceControl = nullptr;
}

STDMETHODIMP COleControlSite::XBoundObjectSite::GetCursor(DISPID member, IUnknown** cursor,
                                                          void** columnId)
{
    if (!cursor)
        return E_POINTER;
    *cursor = nullptr;
    if (columnId)
        *columnId = nullptr;
    return ComMethodMapped([&](COleControlSite& site) {
        for (YEX_BOUND_PROPERTY* binding = site.m_pBindings; binding;
             binding = binding->GetNext()) {
            if (binding->m_dispid == member) {
                *cursor = binding->GetCursor();
                break;
            }
        }
        return S_OK;
    });
}

STDMETHODIMP COleControlSite::XNotifyDBEvents::OKToDo(DWORD flags, ULONG count,
                                                      YEX_DB_NOTIFY_REASON reasons[])
{
    return ComMethodMapped([&](COleControlSite& site) {
        return NotifyCursorEvent(site, NotifyState::OkToDo, flags, count, reasons, WriteBeforeMove);
    });
}

STDMETHODIMP COleControlSite::XNotifyDBEvents::Cancelled(DWORD flags, ULONG count,
                                                         YEX_DB_NOTIFY_REASON reasons[])
{
    return ComMethodMapped([&](COleControlSite& site) {
        return NotifyCursorEvent(site, NotifyState::Cancelled, flags, count, reasons, nullptr);
    });
}

STDMETHODIMP COleControlSite::XNotifyDBEvents::SyncBefore(DWORD flags, ULONG count,
                                                          YEX_DB_NOTIFY_REASON reasons[])
{
    return ComMethodMapped([&](COleControlSite& site) {
        return NotifyCursorEvent(site, NotifyState::SyncBefore, flags, count, reasons,
                                 WriteBeforeSync);
    });
}

STDMETHODIMP COleControlSite::XNotifyDBEvents::AboutToDo(DWORD flags, ULONG count,
                                                         YEX_DB_NOTIFY_REASON reasons[])
{
    return ComMethodMapped([&](COleControlSite& site) {
        return NotifyCursorEvent(site, NotifyState::AboutToDo, flags, count, reasons, nullptr);
    });
}

STDMETHODIMP COleControlSite::XNotifyDBEvents::FailedToDo(DWORD flags, ULONG count,
                                                          YEX_DB_NOTIFY_REASON reasons[])
{
    return ComMethodMapped([&](COleControlSite& site) {
        return NotifyCursorEvent(site, NotifyState::FailedToDo, flags, count, reasons, nullptr);
    });
}

STDMETHODIMP COleControlSite::XNotifyDBEvents::SyncAfter(DWORD flags, ULONG count,
                                                         YEX_DB_NOTIFY_REASON reasons[])
{
    return ComMethodMapped([&](COleControlSite& site) {
        return NotifyCursorEvent(site, NotifyState::SyncAfter, flags, count, reasons,
                                 ShowAfterSync);
    });
}

STDMETHODIMP COleControlSite::XNotifyDBEvents::DidEvent(DWORD flags, ULONG count,
                                                        YEX_DB_NOTIFY_REASON reasons[])
{
    return ComMethodMapped([&](COleControlSite& site) {
        return NotifyCursorEvent(site, NotifyState::DidEvent, flags, count, reasons,
                                 ShowWrittenRow);
    });
}

STDMETHODIMP COleControlSite::XRowsetNotify::OnFieldChange(IRowset* /*rowset*/, HROW /*row*/,
                                                           DBORDINAL /*columnCount*/,
                                                           DBORDINAL* /*columns*/,
                                                           DBREASON /*reason*/, DBEVENTPHASE phase,
                                                           BOOL /*cannotDeny*/)
{
    return ComMethodMapped([&](COleControlSite& site) {
        if (phase == DBEVENTPHASE_DIDEVENT) {
            CDataSourceControl* control = site.m_pDataSourceControl;
            if (!control)
                return S_OK;
            if (!control->IsUpdating())
                control->FetchAndUpdateControls();
        }
        return RouteNotification(site, StateOfPhase(phase), NotifyReason::Changed);
    });
}

STDMETHODIMP COleControlSite::XRowsetNotify::OnRowChange(IRowset* /*rowset*/, DBCOUNTITEM rowCount,
                                                         const HROW* rows, DBREASON reason,
                                                         DBEVENTPHASE phase, BOOL /*cannotDeny*/)
{
    return ComMethodMapped([&](COleControlSite& site) {
        CDataSourceControl* control = site.m_pDataSourceControl;
        if (!control)
            return S_OK;
        const DWORD state = StateOfPhase(phase);
        const DWORD eventReason = RowsetEventReasonOf(reason);
        if (eventReason == NotifyReason::Modified && state == NotifyState::AboutToDo) {
            control->UpdateCursor();
        } else if ((eventReason == NotifyReason::Moved && rowCount == 1) ||
                   (state == NotifyState::SyncAfter && eventReason == NotifyReason::Inserted)) {
            // The edits of the row that is left are written first; a failure refuses the move.
            const HRESULT written = control->UpdateCursor();
            if (FAILED(written))
                return written;
            COleDBRowset* rowset = control->m_pDynamicAccessor;
            if (rowset && rowCount > 0) {
                rowset->ReleaseRow();
                rowset->m_pRowset->AddRefRows(1, rows, nullptr, nullptr);
                rowset->m_hRow = rows[0];
            }
            control->FetchAndUpdateControls();
        }
        if (eventReason == NotifyReason::None)
            return S_OK;
        const HRESULT routed = RouteNotification(site, state, eventReason);
        return FAILED(routed) ? routed : S_OK;
    });
}

STDMETHODIMP COleControlSite::XRowsetNotify::OnRowsetChange(IRowset* /*rowset*/, DBREASON reason,
                                                            DBEVENTPHASE /*phase*/,
                                                            BOOL /*cannotDeny*/)
{
    return ComMethodMapped([&](COleControlSite& site) {
        if (reason == DBREASON_ROWSET_CHANGED && site.m_pDataSourceControl)
            site.m_pDataSourceControl->RebindRowset();
        return S_OK;
    });
}

} // namespace Ryk
