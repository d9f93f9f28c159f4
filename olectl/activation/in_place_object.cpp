// IOleInPlaceObjectWindowless and IOleInPlaceActiveObject: the container's side of activation.
#include "olectl/control/control_internal.h"

namespace Ryk {

namespace {

HRESULT OuterWindowOf(COleControl& control, BOOL inPlaceActive, HWND* window)
{
    CWnd* outer = inPlaceActive ? control.GetOuterWindow() : nullptr;
    *window = outer ? outer->m_hWnd : nullptr;
    return *window ? S_OK : E_FAIL;
}

} // namespace

STDMETHODIMP COleControl::XOleInPlaceObject::GetWindow(HWND* window)
{
    return ComMethod([&](COleControl& control) {
        return OuterWindowOf(control, (control.m_nState & ControlState::InPlaceActive) != 0,
                             window);
    });
}

STDMETHODIMP COleControl::XOleInPlaceObject::ContextSensitiveHelp(BOOL /*enter*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XOleInPlaceObject::InPlaceDeactivate()
{
    return ComMethod([&](COleControl& control) {
        if (!(control.m_nState & ControlState::InPlaceActive))
            return S_OK;
        control.m_nState &= ~ControlState::InPlaceActive;
        if (control.m_nState & ControlState::UIActive)
            UIDeactivate();
        const bool noFlicker = (control.m_nState & ControlState::InPlaceSiteEx) &&
                               (control.GetControlFlags() & ControlFlag::NoFlickerActivate);
        // The site may be gone already, when the container took the client site away first.
        IOleInPlaceSite* site = control.m_pInPlaceSite.Get();
        if (noFlicker) {
            if (!(control.m_nState & ControlState::Windowless)) {
                if (control.m_hWnd)
                    ::UpdateWindow(control.m_hWnd);
                control.OnHide();
            }
            if (site)
                static_cast<IOleInPlaceSiteEx*>(site)->OnInPlaceDeactivateEx(TRUE);
        } else {
            control.OnHide();
            if (site)
                site->OnInPlaceDeactivate();
        }
        return S_OK;
    });
}

STDMETHODIMP COleControl::XOleInPlaceObject::UIDeactivate()
{
    return ComMethod([&](COleControl& control) {
        control.m_nState &= ~ControlState::PendingUIActivation;
        if (!(control.m_nState & ControlState::UIActive))
            return S_OK;
        control.RemoveTracker();
        control.m_nState &= ~ControlState::UIActive;
        if (control.m_pInPlaceDoc)
            control.m_pInPlaceDoc->SetActiveObject(nullptr, nullptr);
        if (control.m_pInPlaceFrame)
            control.m_pInPlaceFrame->SetActiveObject(nullptr, nullptr);
        control.RemoveFrameLevelUI();
        control.DestroySharedMenu();
        if (control.m_pInPlaceSite)
            control.m_pInPlaceSite->OnUIDeactivate(FALSE);
        return S_OK;
    });
}

STDMETHODIMP COleControl::XOleInPlaceObject::SetObjectRects(LPCRECT position, LPCRECT clip)
{
    return ComMethod([&](COleControl& control) {
        return control.OnSetObjectRects(position, clip) ? S_OK : E_FAIL;
    });
}

STDMETHODIMP COleControl::XOleInPlaceObject::ReactivateAndUndo()
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XOleInPlaceObject::OnWindowMessage(UINT message, WPARAM wParam,
                                                             LPARAM lParam, LRESULT* result)
{
    return ComMethod([&](COleControl& control) {
        return control.OnWindowlessMessage(message, wParam, lParam, result) ? S_OK : S_FALSE;
    });
}

STDMETHODIMP COleControl::XOleInPlaceObject::GetDropTarget(IDropTarget** target)
{
    return ComMethod([&](COleControl& control) {
        *target = control.GetWindowlessDropTarget();
        return *target ? S_OK : E_NOTIMPL;
    });
}

STDMETHODIMP COleControl::XOleInPlaceActiveObject::GetWindow(HWND* window)
{
    return ComMethod([&](COleControl& control) {
        return OuterWindowOf(control, (control.m_nState & ControlState::InPlaceActive) != 0,
                             window);
    });
}

STDMETHODIMP COleControl::XOleInPlaceActiveObject::ContextSensitiveHelp(BOOL /*enter*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XOleInPlaceActiveObject::TranslateAccelerator(MSG* message)
{
    return ComMethod([&](COleControl& control) {
        if (control.m_hWnd && control.PreTranslateMessage(message))
            return S_OK;
        if (control.m_pOleControlSite)
            return control.m_pOleControlSite->TranslateAccelerator(message, YexShiftState());
        return S_FALSE;
    });
}

STDMETHODIMP COleControl::XOleInPlaceActiveObject::OnFrameWindowActivate(BOOL /*activate*/)
{
    return S_OK;
}

STDMETHODIMP COleControl::XOleInPlaceActiveObject::OnDocWindowActivate(BOOL activate)
{
    return ComMethod([&](COleControl& control) {
        if (activate && (control.m_nState & ControlState::UIActive))
            control.AddFrameLevelUI();
        else
            control.OnHideToolBars();
        return S_OK;
    });
}

STDMETHODIMP COleControl::XOleInPlaceActiveObject::ResizeBorder(LPCRECT /*border*/,
                                                                IOleInPlaceUIWindow* /*window*/,
                                                                BOOL /*frameWindow*/)
{
    return S_OK;
}

STDMETHODIMP COleControl::XOleInPlaceActiveObject::EnableModeless(BOOL /*enable*/)
{
    return S_OK;
}

} // namespace Ryk
