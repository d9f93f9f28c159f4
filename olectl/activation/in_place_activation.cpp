// Activating a control in its container's window, with or without its user interface.
#include "olectl/control/control_internal.h"

#include <algorithm>

namespace Ryk {

namespace {

/// A mouse message's point is in the screen; the control gets it in client coordinates.
bool IsMouseMessage(UINT message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK;
}

} // namespace

BOOL COleControl::IsWindowless() const
{
    // A container that took its client site away took the windowless site with it.
    const DWORD both = ControlState::Windowless | ControlState::InPlaceActive;
    return (m_nState & both) == both && m_pInPlaceSite;
}

IOleInPlaceSiteWindowless* COleControl::WindowlessSite() const
{
    // The member holds the windowless site itself while the state says so.
    return static_cast<IOleInPlaceSiteWindowless*>(m_pInPlaceSite.Get());
}

HRESULT COleControl::ActivateSite()
{
    if (!m_pClientSite)
        return E_UNEXPECTED;
    const DWORD flags = GetControlFlags();
    m_nState &= ~(ControlState::InPlaceSiteEx | ControlState::Windowless);
    if ((flags & ControlFlag::WindowlessActivate) &&
        SUCCEEDED(m_pInPlaceSite.QueryFrom(m_pClientSite.Get(), IID_IOleInPlaceSiteWindowless))) {
        m_nState |= ControlState::InPlaceSiteEx | ControlState::Windowless;
        return S_OK;
    }
    if ((flags & ControlFlag::NoFlickerActivate) &&
        SUCCEEDED(m_pInPlaceSite.QueryFrom(m_pClientSite.Get(), IID_IOleInPlaceSiteEx))) {
        m_nState |= ControlState::InPlaceSiteEx;
        return S_OK;
    }
    return SUCCEEDED(m_pInPlaceSite.QueryFrom(m_pClientSite.Get(), IID_IOleInPlaceSite)) ? S_OK
                                                                                         : E_FAIL;
}

HRESULT COleControl::GetSiteWindowContext(HWND* parent, RECT* clip)
{
    *parent = nullptr;
    m_pInPlaceSite->GetWindow(parent);
    m_frameInfo.cb = sizeof(OLEINPLACEFRAMEINFO);
    m_pInPlaceFrame.Release();
    m_pInPlaceDoc.Release();
    const HRESULT result = m_pInPlaceSite->GetWindowContext(
        m_pInPlaceFrame.Receive(), m_pInPlaceDoc.Receive(), &m_rcPos, clip, &m_frameInfo);
    if (FAILED(result)) {
        m_pInPlaceFrame.Release();
        m_pInPlaceDoc.Release();
    }
    return result;
}

HRESULT COleControl::OnActivateInPlace(BOOL ui, MSG* message)
{
    if (m_nState & ControlState::Open) {
        if (m_pControlFrame)
            ::SetActiveWindow(m_pControlFrame->m_hWnd);
        SendAdvise(ControlAdvise::ShowWindow);
        return S_OK;
    }
    if (!m_pInPlaceSite) {
        const HRESULT found = ActivateSite();
        if (FAILED(found))
            return found;
    }
    if (((m_nState & ControlState::InPlaceActive) && !ui) || (m_nState & ControlState::UIActive)) {
        if (ShowActiveWindow())
            return S_OK;
    }
    if ((m_nState & ControlState::Windowless) && WindowlessSite()->CanWindowlessActivate() != S_OK)
        m_nState &= ~ControlState::Windowless;
    if (m_pInPlaceSite->CanInPlaceActivate() != S_OK)
        return OnOpen(FALSE, message);
    if (!(m_nState & ControlState::InPlaceActive))
        TellSiteOfActivation();

    HWND parent = nullptr;
    RECT clip{};
    if (FAILED(GetSiteWindowContext(&parent, &clip)))
        return E_FAIL;
    if (!CreateInPlaceWindow(parent, clip))
        return E_FAIL;
    if (ui)
        UIActivate(ui, clip);
    if (message && (m_hWnd || IsWindowless()))
        ForwardActivationMessage(message);
    SendAdvise(ControlAdvise::ShowObject);
    return S_OK;
}

BOOL COleControl::ShowActiveWindow()
{
    CWnd* outer = GetOuterWindow();
    HWND siteWindow = nullptr;
    if (!outer || !outer->m_hWnd || FAILED(m_pInPlaceSite->GetWindow(&siteWindow)) ||
        ::GetParent(outer->m_hWnd) != siteWindow)
        return FALSE;
    ::SetWindowPos(outer->m_hWnd, nullptr, 0, 0, 0, 0, ShowInPlaceFlags);
    OnSetObjectRects(&m_rcPos, nullptr);
    return TRUE;
}

void COleControl::TellSiteOfActivation()
{
    if (!(m_nState & ControlState::InPlaceSiteEx)) {
        m_pInPlaceSite->OnInPlaceActivate();
        return;
    }
    BOOL noRedraw = FALSE;
    const DWORD windowless = (m_nState & ControlState::Windowless) ? ACTIVATE_WINDOWLESS : 0;
    static_cast<IOleInPlaceSiteEx*>(m_pInPlaceSite.Get())
        ->OnInPlaceActivateEx(&noRedraw, windowless);
    if (GetControlFlags() & ControlFlag::NoFlickerActivate) {
        if (noRedraw)
            m_nState |= ControlState::SkipNextPaint;
        else
            m_nState &= ~ControlState::SkipNextPaint;
    }
}

BOOL COleControl::CreateInPlaceWindow(HWND parent, const RECT& clip)
{
    if (m_nState & ControlState::Windowless) {
        m_nState |= ControlState::InPlaceActive;
        return TRUE;
    }
    RECT visible{};
    ComputeVisibleRect(m_rcPos, &clip, &visible);
    if (CreateControlWindow(parent, &m_rcPos, &visible))
        m_nState |= ControlState::InPlaceActive;
    else
        m_nState &= ~ControlState::InPlaceActive;
    if (m_nState & ControlState::InPlaceActive)
        return TRUE;
    m_pInPlaceFrame.Release();
    m_pInPlaceDoc.Release();
    return FALSE;
}

void COleControl::UIActivate(BOOL ui, const RECT& clip)
{
    if ((m_nState & ControlState::InPlaceSiteEx) &&
        static_cast<IOleInPlaceSiteEx*>(m_pInPlaceSite.Get())->RequestUIActivate() != S_OK)
        m_pInPlaceSite->OnUIDeactivate(FALSE);
    BuildSharedMenu();
    m_nState |= ControlState::UIActive;
    m_pInPlaceSite->OnUIActivate();
    if (m_pInPlaceFrame)
        m_pInPlaceFrame->SetActiveObject(&m_xOleInPlaceActiveObject, nullptr);
    if (m_pInPlaceDoc)
        m_pInPlaceDoc->SetActiveObject(&m_xOleInPlaceActiveObject, nullptr);
    if (m_hWnd && !m_pRectTracker) {
        const BOOL grabHandles = AmbientShowGrabHandles();
        const BOOL hatching = AmbientShowHatching();
        if (grabHandles || hatching)
            AddTracker(grabHandles, hatching, &clip);
    }
    AddFrameLevelUI();
    if (ui == UIActivateWithoutFocus || !m_hWnd)
        return;
    const HWND focus = ::GetFocus();
    if (focus != m_hWnd && !::IsChild(m_hWnd, focus))
        SetFocus();
}

void COleControl::ForwardActivationMessage(const MSG* message)
{
    LPARAM lParam = message->lParam;
    if (IsMouseMessage(message->message)) {
        POINT point = message->pt;
        HWND window = m_hWnd;
        if (IsWindowless())
            m_pInPlaceSite->GetWindow(&window);
        ::ScreenToClient(window, &point);
        lParam = MAKELPARAM(point.x, point.y);
    }
    if (IsWindowless())
        OnWindowlessMessage(message->message, message->wParam, lParam, nullptr);
    else
        ::SendMessageW(m_hWnd, message->message, message->wParam, lParam);
}

BOOL COleControl::OnEdit(MSG* message, HWND /*parent*/, const RECT* rect)
{
    if (rect)
        m_rcPos = *rect;
    return SUCCEEDED(OnActivateInPlace(TRUE, message));
}

void COleControl::ComputeVisibleRect(const RECT& working, const RECT* clip, RECT* visible)
{
    const bool clipped = clip && !::IsRectEmpty(clip);
    if (!clipped || !::IntersectRect(visible, &working, clip))
        *visible = working;
    // Without a clip the window shows all of the control, from its own origin.
    m_ptOffset.x = clipped ? std::min<LONG>(0, working.left - clip->left) : 0;
    m_ptOffset.y = clipped ? std::min<LONG>(0, working.top - clip->top) : 0;
}

BOOL COleControl::OnSetObjectRects(const RECT* position, const RECT* clip)
{
    m_rcPos = *position;
    RECT working = m_rcPos;
    if ((m_nState & ControlState::UIActive) && m_pRectTracker) {
        if (clip)
            m_pRectTracker->m_rectClip = *clip;
        m_pRectTracker->m_rect =
            Cvx::CRect(0, 0, m_rcPos.right - m_rcPos.left, m_rcPos.bottom - m_rcPos.top);
        const int grow = m_pRectTracker->GetHandleSize() - 1;
        ::InflateRect(&working, grow, grow);
    }
    RECT visible{};
    ComputeVisibleRect(working, clip, &visible);
    if (IsWindowless())
        return TRUE;
    CWnd* outer = GetOuterWindow();
    if (!outer || !outer->m_hWnd)
        return TRUE;
    ::MoveWindow(outer->m_hWnd, visible.left, visible.top, visible.right - visible.left,
                 visible.bottom - visible.top, TRUE);
    if (m_pReflect && m_hWnd)
        MoveWindowInReflector(working);
    return TRUE;
}

void COleControl::MoveWindowInReflector(const RECT& working)
{
    // A control window that stands for a hosted control moves through its site.
    CWnd::MoveWindow(m_ptOffset.x, m_ptOffset.y, working.right - working.left,
                     working.bottom - working.top, TRUE);
}

} // namespace Ryk
