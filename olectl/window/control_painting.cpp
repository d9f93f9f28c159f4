// Painting of the control's window, and of a subclassed control into any DC.
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/handle_table.h>
#include <corvexwin/framework/sys_data.h>

#include "olectl/window/window_internal.h"

namespace Ryk {

namespace {

/// The temporary wrapper maps stay while a paint step holds temporary objects.
class [[nodiscard]] CTempMapsLock : CNonCopyable {
public:
    CTempMapsLock() { YexLockTempMaps(); }
    ~CTempMapsLock() { YexUnlockTempMaps(TRUE); }
};

} // namespace

void COleControl::OnPaint()
{
    // ValidateRect empties the update region; without it Windows would go on sending WM_PAINT for
    // the paint skipped here.
    if (m_nState & ControlState::SkipNextPaint) {
        ::ValidateRect(m_hWnd, nullptr);
        m_nState &= ~ControlState::SkipNextPaint;
        return;
    }
    const CTempMapsLock maps;
    ::GetWindowRect(m_hWnd, &m_rcBounds);
    ::OffsetRect(&m_rcBounds, -m_rcBounds.left, -m_rcBounds.top);
    if (m_pRectTracker && !(m_nState & ControlState::Open)) {
        // Negative amounts make InflateRect shrink the bounds: a handle size of 4 gives an inset
        // of 3, so 200 by 100 becomes 194 by 94.
        const int inset = m_pRectTracker->GetHandleSize() - 1;
        ::InflateRect(&m_rcBounds, -inset, -inset);
    }
    RECT client{};
    GetClientRect(&client);
    const MSG* current = GetCurrentMessage();
    // A DC in wParam means that the sender wants the control drawn there: BeginPaint is left out,
    // the whole client area is drawn, and the DC gets its old state back.
    if (const auto given = reinterpret_cast<HDC>(current ? current->wParam : 0)) {
        CDC* dc = CDC::FromHandle(given);
        const int saved = dc->SaveDC();
        OnDraw(dc, client, client);
        dc->RestoreDC(saved);
        return;
    }
    CPaintDC dc(this);
    OnDraw(&dc, client, dc.m_paint.rcPaint);
}

BOOL COleControl::OnEraseBkgnd(CDC* /*dc*/)
{
    if (IsSubclassedControl())
        return static_cast<BOOL>(Default());
    // TRUE says that the background is done, so nothing is erased before OnDraw, which has to
    // cover its area itself.
    return TRUE;
}

void COleControl::DoSuperclassPaint(CDC* dc, const RECT& bounds)
{
    if (!m_hWnd)
        CreateWindowForSubclassedControl();
    // There is still no window if the control isn't subclassed or no parking window could be had.
    if (!m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    const SIZE clientSize{client.right - client.left, client.bottom - client.top};
    const SIZE boundsSize{bounds.right - bounds.left, bounds.bottom - bounds.top};
    if (clientSize.cx != boundsSize.cx || clientSize.cy != boundsSize.cy) {
        // Scales the client area to the bounds: a client of 200 by 100 drawn into 100 by 50 comes
        // out at half size. The mode is set first, as MM_TEXT ignores extents.
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(clientSize.cx, clientSize.cy);
        dc->SetViewportExt(boundsSize.cx, boundsSize.cy);
    }
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(bounds.left, bounds.top);
    // Calling the superclass procedure directly passes by this control's own message handlers,
    // OnPaint among them.
    const WNDPROC superclass = *GetOldWndProcAddr();
    const auto target = reinterpret_cast<WPARAM>(dc->m_hOutputDC);
    // WM_PRINT came with the version 4 systems; before it a subclassed control paints on
    // WM_PAINT.
    if (YexSystemData.m_bVersion4Shell)
        ::CallWindowProcW(superclass, m_hWnd, WM_PRINT, target, PRF_CLIENT | PRF_CHILDREN);
    else
        ::CallWindowProcW(superclass, m_hWnd, WM_PAINT, target, 0);
}

} // namespace Ryk
