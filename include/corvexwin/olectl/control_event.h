// What a control site hands to command routing for one event or property notification.
#pragma once

#include <corvexwin/core/api.h>

#include <oaidl.h>

namespace Ryk {

/// The kinds of YEX_CONTROL_EVENT.
namespace ControlEventKind {

inline constexpr UINT Event = 0;
inline constexpr UINT PropertyRequest = 1;
inline constexpr UINT PropertyChanged = 2;
inline constexpr UINT DataSourceNotification = 3;

} // namespace ControlEventKind

/// Built on the stack for one delivery and routed with RouteCode::ControlEvent; the handler's
/// dispatch stores its HRESULT in m_hResult.
struct YEX_CONTROL_EVENT {
    YEX_CONTROL_EVENT() noexcept = default;
    explicit YEX_CONTROL_EVENT(UINT kind) noexcept : m_nKind(kind) {}

    UINT m_nKind = ControlEventKind::Event;
    /// The event's, or the property's; DISPID_UNKNOWN when several properties changed at once.
    DISPID m_dispid = DISPID_UNKNOWN;
    /// Of an event only; the control's.
    DISPPARAMS* m_pDispParams = nullptr;
    EXCEPINFO* m_pExcepInfo = nullptr;
    UINT* m_puArgError = nullptr;
    DWORD m_dwReserved = 0;
    HRESULT m_hResult = S_OK;
    /// Of a data-source notification only.
    DWORD m_nNotifyState = 0;
    DWORD m_nNotifyReason = 0;
};

} // namespace Ryk
