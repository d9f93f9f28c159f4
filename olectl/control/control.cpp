// A control's life: its COM identity, construction and destruction, and its window procedure.
#include <corvexwin/olectl/control.h>

#include <corvexwin/core/thread_state.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/olectl/font_holder.h>

#include "olectl/control/control_internal.h"

#include <array>

namespace Ryk {

YEX_DEFINE_CLASS(COleControl)

namespace {

/// The reflected notifications that a container hands back to a control's window.
constexpr std::array ReflectedNotifications{
    UINT{0x202B}, UINT{0x202C}, UINT{0x202D}, UINT{0x202E}, UINT{0x202F}, UINT{0x2039},
    UINT{0x204E}, UINT{0x2111}, UINT{0x2114}, UINT{0x2115}, UINT{0x2132}, UINT{0x2133},
    UINT{0x2134}, UINT{0x2135}, UINT{0x2136}, UINT{0x2137}, UINT{0x2138}, UINT{0x2210}};

bool IsReflectedNotification(UINT message)
{
    for (UINT reflected : ReflectedNotifications) {
        if (reflected == message)
            return true;
    }
    return false;
}

/// The keyboard messages that a dead user interface swallows end here.
constexpr UINT LastDeadUIInput = 0x0108;

} // namespace

// IDispatch is the command target's own part, which the base map answers.
// clang-format off
YEX_INTERFACE_MAP(COleControl,
    Answer::With<&COleControl::m_xQuickActivate>(IID_IQuickActivate),
    Answer::With<&COleControl::m_xOleObject>(IID_IOleObject),
    Answer::With<&COleControl::m_xViewObject>(IID_IViewObjectEx),
    Answer::With<&COleControl::m_xPersistMemory>(IID_IPersistMemory),
    Answer::With<&COleControl::m_xPersistStreamInit>(IID_IPersistStreamInit),
    Answer::With<&COleControl::m_xProvideClassInfo>(IID_IProvideClassInfo2),
    Answer::With<&COleControl::m_pConnPtContainer>(IID_IConnectionPointContainer),
    Answer::With<&COleControl::m_xOleControl>(IID_IOleControl),
    Answer::With<&COleControl::m_xOleInPlaceObject>(IID_IOleInPlaceObject),
    Answer::With<&COleControl::m_xOleInPlaceObject>(IID_IOleInPlaceObjectWindowless),
    Answer::With<&COleControl::m_xOleInPlaceActiveObject>(IID_IOleInPlaceActiveObject),
    Answer::With<&COleControl::m_xOleCache>(IID_IOleCache),
    Answer::With<&COleControl::m_xViewObject>(IID_IViewObject),
    Answer::With<&COleControl::m_xViewObject>(IID_IViewObject2),
    Answer::With<&COleControl::m_xDataObject>(IID_IDataObject),
    Answer::With<&COleControl::m_xPersistPropertyBag>(IID_IPersistPropertyBag),
    Answer::With<&COleControl::m_xSpecifyPropertyPages>(IID_ISpecifyPropertyPages),
    Answer::With<&COleControl::m_xPerPropertyBrowsing>(IID_IPerPropertyBrowsing),
    Answer::With<&COleControl::m_xProvideClassInfo>(IID_IProvideClassInfo),
    Answer::With<&COleControl::m_xPersistStorage>(IID_IPersist),
    Answer::With<&COleControl::m_xPersistStorage>(IID_IPersistStorage))
// clang-format on

YEX_CONNECTION_MAP(COleControl,
                   Connect::Point<&COleControl::m_xPropConnPt>(IID_IPropertyNotifySink))

const YEX_EVENT_MAP* COleControl::GetThisEventMap()
{
    static constexpr YEX_EVENT_MAP root{};
    return &root;
}

const YEX_EVENT_MAP* COleControl::GetEventMap() const
{
    return GetThisEventMap();
}

COleControl::COleControl()
{
    // What can fail comes first, so that nothing needs to be undone when it does.
    EnableAutomation();
    EnableConnections();
    m_pFont = new CFontHolder(&m_xFontNotification);
    m_nState = ControlState::AutoMenuEnable | ControlState::Modified;
    SetInitialSize(DefaultWidth, DefaultHeight);
    ++YexGetThreadState()->m_nParkingReferences;
    YexAddOleLock();
}

COleControl::~COleControl()
{
    ReleaseDataSource();
    DestroyOwnWindows();
    ReleaseSiteInterfaces();
    if (m_hWnd)
        DestroyWindow();
    if (--YexGetThreadState()->m_nParkingReferences == 0)
        YexDestroyParkingWindow();
    YexRemoveOleLock();
    delete std::exchange(m_pFont, nullptr);
}

void COleControl::DestroyOwnWindows()
{
    if (m_pReflect)
        YexDestroyReflector(m_pReflect);
    if ((m_nState & ControlState::Open) && m_pControlFrame)
        m_pControlFrame->DestroyWindow();
    delete std::exchange(m_pRectTracker, nullptr);
}

void COleControl::InitializeIIDs(const IID* primary, const IID* events)
{
    m_piidPrimary = primary;
    m_piidEvents = events;
    LockTypeLibCache();
    ComputeStockEventMask();
    ComputeStockPropMask();
}

void COleControl::ReleaseSiteInterfaces()
{
    // The releases may reach this object again; the extra reference keeps them from ending it.
    AddRefSelf();
    m_pClientSite.Release();
    m_pOleAdviseHolder.Release();
    m_pDataAdviseHolder.Release();
    m_pInPlaceSite.Release();
    m_pInPlaceFrame.Release();
    m_pInPlaceDoc.Release();
    m_pOleControlSite.Release();
    m_pSimpleFrameSite.Release();
    ReleaseCacheInterface(reinterpret_cast<IUnknown**>(&m_pCachePersistStorage));
    ReleaseCacheInterface(reinterpret_cast<IUnknown**>(&m_pCacheViewObject));
    ReleaseCacheInterface(reinterpret_cast<IUnknown**>(&m_pCacheOleCache));
    if (m_pViewAdvise) {
        if (m_pViewAdvise->m_pSink)
            m_pViewAdvise->m_pSink->Release();
        delete std::exchange(m_pViewAdvise, nullptr);
    }
    m_pDataCache.Release();
    InterlockedDecrement(&m_nReferences);
}

void COleControl::ReleaseCacheInterface(IUnknown** cached)
{
    // Each was counted against the controlling unknown when it was fetched.
    if (IUnknown* held = std::exchange(*cached, nullptr)) {
        AddRefOuter();
        held->Release();
    }
}

void COleControl::OnLastRelease()
{
    if (m_nState & ControlState::FinalReleased)
        return;
    m_nState |= ControlState::FinalReleased;
    ReleaseSiteInterfaces();
    if (m_hWnd)
        DestroyWindow();
    // The window is gone by now: the command target's release deletes the control.
    CCmdTarget::OnLastRelease(); // NOLINT(bugprone-parent-virtual-call)
}

BOOL COleControl::CanInvoke(DISPID /*member*/)
{
    return (m_nState & ControlState::Initialized) != 0;
}

BOOL COleControl::GetDispatchIid(IID* iid)
{
    if (!m_piidPrimary)
        return FALSE;
    *iid = *m_piidPrimary;
    return TRUE;
}

BOOL COleControl::CreateAggregates()
{
    return TRUE;
}

IUnknown* COleControl::GetInterfaceOverride(REFIID iid)
{
    if (m_piidPrimary && IsEqualIID(iid, *m_piidPrimary))
        return FindInterface(IID_IDispatch);
    if (IsEqualIID(iid, IID_IPointerInactive) && (GetControlFlags() & ControlFlag::PointerInactive))
        return &m_xPointerInactive;
    return nullptr;
}

BOOL COleControl::AddExtraConnectionPoints(CPtrArray* points)
{
    points->Add(&m_xEventConnPt.m_xConnPt);
    return TRUE;
}

IConnectionPoint* COleControl::GetExtraConnectionPoint(REFIID iid)
{
    if (m_piidEvents && IsEqualIID(iid, *m_piidEvents))
        return &m_xEventConnPt.m_xConnPt;
    return nullptr;
}

LRESULT COleControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CReferenceScope alive(*this);
    LRESULT result = 0;
    if (IsReflectedNotification(message) &&
        ReflectChildNotify(message - ReflectedNotificationOffset, wParam, lParam, &result))
        return result;
    if (!m_pSimpleFrameSite)
        return ProcessMessage(message, wParam, lParam);

    DWORD cookie = 0;
    const HRESULT filtered =
        m_pSimpleFrameSite->PreMessageFilter(m_hWnd, message, wParam, lParam, &result, &cookie);
    if (FAILED(filtered))
        return ProcessMessage(message, wParam, lParam);
    if (filtered != S_OK)
        return result;
    result = ProcessMessage(message, wParam, lParam);
    if (m_pSimpleFrameSite)
        m_pSimpleFrameSite->PostMessageFilter(m_hWnd, message, wParam, lParam, &result, cookie);
    return result;
}

LRESULT COleControl::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (FilterUIDeadMessage(message, wParam, lParam, &result))
        return result;
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL COleControl::FilterUIDeadMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (!(m_nState & ControlState::UIDead))
        return FALSE;
    if (message == WM_SETCURSOR) {
        *result = ::SendMessageW(::GetParent(m_hWnd), message, wParam, lParam);
        return TRUE;
    }
    if (message == WM_NCHITTEST || (message >= WM_KEYFIRST && message <= LastDeadUIInput)) {
        *result = 0;
        return TRUE;
    }
    return FALSE;
}

LRESULT COleControl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_hWnd ? CWnd::DefWindowProc(message, wParam, lParam) : 0;
}

// The connection points.

REFIID COleControl::XEventConnPt::GetInterfaceId()
{
    const auto& control = static_cast<COleControl&>(*m_pOwner);
    return control.m_piidEvents ? *control.m_piidEvents : GUID_NULL;
}

void COleControl::XEventConnPt::OnConnectionChanged(BOOL connected)
{
    auto& control = static_cast<COleControl&>(*m_pOwner);
    YexComFrame(
        control.GetModuleState(), [&] { control.OnEventAdvise(connected); }, [](HRESULT) {});
}

IUnknown* COleControl::XEventConnPt::QuerySink(IUnknown* sink)
{
    IUnknown* answer = nullptr;
    if (FAILED(sink->QueryInterface(GetInterfaceId(), reinterpret_cast<void**>(&answer))))
        sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&answer));
    return answer;
}

REFIID COleControl::XPropConnPt::GetInterfaceId()
{
    return IID_IPropertyNotifySink;
}

void COleControl::XPropConnPt::OnConnectionChanged(BOOL /*connected*/) {}

} // namespace Ryk
