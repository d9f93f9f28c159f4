// Control bars: set-up, the layout answer, delayed showing, registration with the frame, and the
// messages that a bar hands on to its owner.

#include "bar_steps.h"

#include <corvexwin/core/thread_state.h>
#include <corvexwin/docview/dock_bar.h>
#include <corvexwin/docview/dock_context.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/olectl/control_container.h>

#include <cstdlib>
#include <utility>

namespace Ryk {

YEX_DEFINE_CLASS(CControlBar)

YEX_MESSAGE_MAP(CControlBar, On::Timer<&CControlBar::OnTimer>(), On::Paint<&CControlBar::OnPaint>(),
                On::CtlColor<&CControlBar::OnCtlColor>(),
                On::Message<&CControlBar::OnIdleUpdateCmdUI>(WM_YEX_IDLEUPDATECMDUI),
                On::Message<&CControlBar::OnSizeParent>(WM_YEX_SIZEPARENT),
                On::WindowPosChanging<&CControlBar::OnWindowPosChanging>(),
                On::LButtonDown<&CControlBar::OnLButtonDown>(),
                On::LButtonDblClk<&CControlBar::OnLButtonDblClk>(),
                On::MouseActivate<&CControlBar::OnMouseActivate>(),
                On::Create<&CControlBar::OnCreate>(), On::Destroy<&CControlBar::OnDestroy>(),
                On::Message<&CControlBar::OnInitialUpdate>(WM_YEX_INITIALUPDATE),
                On::Message<&CControlBar::OnHelpHitTest>(WM_YEX_HELPHITTEST),
                On::Message<&CControlBar::OnQuery3dControls>(WM_YEX_QUERY3DCONTROLS))

namespace {

/// What a bar answers when asked whether it wants three-dimensional controls.
constexpr LRESULT AllControls3d = 0xFFFF;
constexpr DWORD HelpHitBase = 0x50000;

/// The borders that replace a standard placement's border on a version 4 shell.
DWORD ModernBorders(DWORD placement)
{
    switch (placement) {
    case BAR_STANDARD_LEFT:
    case BAR_STANDARD_RIGHT:
        return BAR_BORDER_TOP | BAR_BORDER_BOTTOM;
    case BAR_STANDARD_TOP:
        return BAR_BORDER_TOP;
    case BAR_STANDARD_BOTTOM:
        return BAR_BORDER_BOTTOM;
    default:
        return 0;
    }
}

bool IsOwnerMessage(UINT message)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return true;
    default:
        return false;
    }
}

/// A tool-tip text request that the owner left unanswered.
bool IsUnansweredTipRequest(UINT message, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return false;
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code == TTN_GETDISPINFOW) {
        const auto* info = reinterpret_cast<const NMTTDISPINFOW*>(lParam);
        return !info->lpszText || !*info->lpszText;
    }
    if (header->code == TTN_GETDISPINFOA) {
        const auto* info = reinterpret_cast<const NMTTDISPINFOA*>(lParam);
        return !info->lpszText || !*info->lpszText;
    }
    return false;
}

} // namespace

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    // The window's end would otherwise delete the object a second time.
    m_bAutoDelete = FALSE;
    DestroyWindow();
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
    LeaveDockBar();
    delete m_pDockContext;
    m_pDockContext = nullptr;
    std::free(m_pData);
    m_pData = nullptr;
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    if (thread->m_pLastStatusBar == this) {
        thread->m_pLastStatusBar = nullptr;
        thread->m_nLastStatusCode = -1;
    }
}

void CControlBar::LeaveDockBar()
{
    // A bar may be docked without a dock context; it must not stay in its dock bar's rows.
    if (!m_pDockBar || m_pDockBar->FindBar(this) < 0) {
        m_pDockBar = nullptr;
        return;
    }
    if (m_pDockBar->m_bFloating && m_hWnd) {
        // The floating frame is going away with this window, or the bar alone is; either way
        // the frame must not be destroyed from inside a destruction.
        CDockContext* context = std::exchange(m_pDockContext, nullptr);
        m_pDockBar->RemoveControlBar(this, -1, 0);
        m_pDockContext = context;
    } else {
        m_pDockBar->RemoveControlBar(this, -1, 0);
    }
    m_pDockBar = nullptr;
}

void CControlBar::SetBorders(int left, int top, int right, int bottom)
{
    m_cxLeftBorder = left;
    m_cyTopBorder = top;
    m_cxRightBorder = right;
    m_cyBottomBorder = bottom;
}

void CControlBar::SetBarStyle(DWORD style)
{
    EnableToolTips((style & BAR_TOOLTIPS) != 0);
    if (m_dwStyle == style)
        return;
    const DWORD old = m_dwStyle;
    m_dwStyle = style;
    OnBarStyleChange(old, style);
}

void CControlBar::OnBarStyleChange(DWORD /*oldStyle*/, DWORD /*newStyle*/) {}

BOOL CControlBar::AllocElements(int count, int size)
{
    void* block = nullptr;
    if (count > 0) {
        block = std::calloc(static_cast<size_t>(count), static_cast<size_t>(size));
        if (!block)
            return FALSE;
    }
    std::free(m_pData);
    m_pData = block;
    m_nCount = count;
    return TRUE;
}

void CControlBar::EnableDocking(DWORD dockStyle)
{
    m_dwDockStyle = dockStyle;
    if (!m_pDockContext)
        m_pDockContext = new CDockContext(this);
    if (!m_hWndOwner)
        m_hWndOwner = ::GetParent(m_hWnd);
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    CFrameWnd* frame = GetParentFrame();
    return frame ? frame : m_pDockSite;
}

BOOL CControlBar::IsFloating() const
{
    if (IsDockBar())
        return static_cast<const CDockBar*>(this)->m_bFloating;
    return m_pDockBar && m_pDockBar->m_bFloating;
}

BOOL CControlBar::IsDockBar() const
{
    return FALSE;
}

Cvx::CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    return {stretch && horz ? StretchLength : 0, stretch && !horz ? StretchLength : 0};
}

Cvx::CSize CControlBar::CalcDynamicLayout(int /*length*/, DWORD mode)
{
    return CalcFixedLayout((mode & LAYOUT_STRETCH) != 0, (mode & LAYOUT_HORZ) != 0);
}

void CControlBar::CalcInsideRect(RECT& rect, BOOL horz) const
{
    const DWORD style = m_dwStyle;
    if (style & BAR_BORDER_LEFT)
        rect.left += YexSystemData.m_cxThinBorder;
    if (style & BAR_BORDER_TOP)
        rect.top += YexSystemData.m_cyThinBorder;
    if (style & BAR_BORDER_RIGHT)
        rect.right -= YexSystemData.m_cxThinBorder;
    if (style & BAR_BORDER_BOTTOM)
        rect.bottom -= YexSystemData.m_cyThinBorder;
    if (horz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
    if ((style & BAR_GRIPPER) && !(style & BAR_FLOATING)) {
        if (horz)
            rect.left += GripperSpace;
        else
            rect.top += GripperSpace;
    }
}

void CControlBar::DelayShow(BOOL show)
{
    m_nStateFlags &= ~(BarState::DelayHide | BarState::DelayShow);
    const BOOL visible = (GetStyle() & WS_VISIBLE) != 0;
    if (show && !visible)
        m_nStateFlags |= BarState::DelayShow;
    else if (!show && visible)
        m_nStateFlags |= BarState::DelayHide;
}

BOOL CControlBar::IsVisible() const
{
    if (m_nStateFlags & BarState::DelayHide)
        return FALSE;
    return (m_nStateFlags & BarState::DelayShow) || (GetStyle() & WS_VISIBLE);
}

DWORD CControlBar::RecalcDelayShow(YEX_BAR_LAYOUT* layout)
{
    const DWORD visible = GetStyle() & WS_VISIBLE;
    DWORD style = (m_dwStyle & BAR_PLACEMENT) | visible;
    const UINT pending = m_nStateFlags & (BarState::DelayHide | BarState::DelayShow);
    if (!pending)
        return style;
    const bool change = ((pending & BarState::DelayHide) && visible) ||
                        ((pending & BarState::DelayShow) && !visible);
    if (!change) {
        m_nStateFlags &= ~pending;
        return style;
    }
    style ^= WS_VISIBLE;
    if (layout->m_hDeferredPositions) {
        m_nStateFlags &= ~pending;
        const UINT show = (style & WS_VISIBLE) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
        layout->m_hDeferredPositions = ::DeferWindowPos(
            layout->m_hDeferredPositions, m_hWnd, nullptr, 0, 0, 0, 0, BarSteps::QuietFlags | show);
    }
    return style;
}

LRESULT CControlBar::OnSizeParent(WPARAM /*wParam*/, LPARAM lParam)
{
    auto* layout = reinterpret_cast<YEX_BAR_LAYOUT*>(lParam);
    const DWORD style = RecalcDelayShow(layout);
    if ((style & WS_VISIBLE) && (style & BAR_ALIGN_ANY))
        TakeLayoutSpace(layout, style);
    return 0;
}

void CControlBar::TakeLayoutSpace(YEX_BAR_LAYOUT* layout, DWORD style)
{
    Cvx::CRect& remaining = layout->m_remaining;
    const Cvx::CSize available(remaining.Width(), remaining.Height());
    DWORD mode = layout->m_bStretch ? LAYOUT_STRETCH : 0;
    if ((m_dwStyle & BAR_SIZE_DYNAMIC) && (m_dwStyle & BAR_FLOATING))
        mode |= LAYOUT_HORZ | LAYOUT_MRUWIDTH;
    else if (style & BAR_ORIENT_HORZ)
        mode |= LAYOUT_HORZ | LAYOUT_HORZDOCK;
    else
        mode |= LAYOUT_VERTDOCK;
    Cvx::CSize size = CalcDynamicLayout(-1, mode);
    size.cx = std::min(size.cx, available.cx);
    size.cy = std::min(size.cy, available.cy);

    Cvx::CRect rect(remaining.left, remaining.top, remaining.left + size.cx,
                    remaining.top + size.cy);
    if (style & BAR_ORIENT_HORZ) {
        layout->m_taken.cy += size.cy;
        layout->m_taken.cx = std::max(layout->m_taken.cx, size.cx);
        if (style & BAR_ALIGN_TOP) {
            remaining.top += size.cy;
        } else {
            rect.top = remaining.bottom - size.cy;
            rect.bottom = remaining.bottom;
            remaining.bottom -= size.cy;
        }
    } else {
        layout->m_taken.cx += size.cx;
        layout->m_taken.cy = std::max(layout->m_taken.cy, size.cy);
        if (style & BAR_ALIGN_LEFT) {
            remaining.left += size.cx;
        } else {
            rect.left = remaining.right - size.cx;
            rect.right = remaining.right;
            remaining.right -= size.cx;
        }
    }
    if (layout->m_hDeferredPositions)
        YexRepositionWindow(layout, m_hWnd, rect);
}

void CControlBar::CarryOutDelayedShow()
{
    const UINT pending = m_nStateFlags & (BarState::DelayHide | BarState::DelayShow);
    const BOOL visible = (GetStyle() & WS_VISIBLE) != 0;
    m_nStateFlags &= ~pending;
    if ((pending & BarState::DelayHide) && visible)
        SetWindowPos(nullptr, 0, 0, 0, 0, BarSteps::QuietFlags | SWP_HIDEWINDOW);
    else if ((pending & BarState::DelayShow) && !visible)
        SetWindowPos(nullptr, 0, 0, 0, 0, BarSteps::QuietFlags | SWP_SHOWWINDOW);
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM /*lParam*/)
{
    // SetWindowPos goes through the control site when the bar stands for a hosted control.
    CarryOutDelayedShow();
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    if (m_pDockBar && !(m_pDockBar->GetStyle() & WS_VISIBLE))
        return 0;
    CWnd* owner = GetOwner();
    CFrameWnd* target =
        owner && owner->IsFrameWnd() ? static_cast<CFrameWnd*>(owner) : GetParentFrame();
    if (target)
        OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    return 0;
}

LRESULT CControlBar::OnInitialUpdate(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return OnIdleUpdateCmdUI(TRUE, 0);
}

LRESULT CControlBar::OnQuery3dControls(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return AllControls3d;
}

LRESULT CControlBar::OnHelpHitTest(WPARAM /*wParam*/, LPARAM lParam)
{
    const Cvx::CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    const INT_PTR hit = ToolHitTest(point, nullptr);
    if (hit != -1)
        return HelpContext::Command + hit;
    const int id = GetDlgCtrlID();
    return id ? HelpHitBase + id : 0;
}

HBRUSH CControlBar::OnCtlColor(CDC* dc, CWnd* control, UINT type)
{
    LRESULT result = 0;
    const MSG* current = GetCurrentMessage();
    if (control &&
        control->OnChildNotify(current->message, current->wParam, current->lParam, &result))
        return reinterpret_cast<HBRUSH>(result);
    if (YexSetControlColors(dc->GetSafeHdc(), control ? control->m_hWnd : nullptr, type,
                            YexSystemData.m_hButtonFaceBrush, YexSystemData.m_clrButtonText))
        return YexSystemData.m_hButtonFaceBrush;
    return reinterpret_cast<HBRUSH>(Default());
}

void CControlBar::OnLButtonDown(UINT /*keys*/, Cvx::CPoint point)
{
    if (m_pDockBar && m_pDockContext && ToolHitTest(point, nullptr) == -1) {
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return;
    }
    Default();
}

void CControlBar::OnLButtonDblClk(UINT /*keys*/, Cvx::CPoint point)
{
    if (m_pDockBar && m_pDockContext && ToolHitTest(point, nullptr) == -1) {
        m_pDockContext->ToggleDocking();
        return;
    }
    Default();
}

int CControlBar::OnMouseActivate(CWnd* /*top*/, UINT /*hitTest*/, UINT /*message*/)
{
    if (!IsFloating())
        return static_cast<int>(Default());
    ActivateTopParent();
    return MA_NOACTIVATE;
}

int CControlBar::OnCreate(CREATESTRUCTW* /*create*/)
{
    if (Default() == -1)
        return -1;
    if (m_dwStyle & BAR_TOOLTIPS)
        EnableToolTips(TRUE);
    CWnd* parent = GetParent();
    if (parent && parent->IsFrameWnd()) {
        m_pDockSite = static_cast<CFrameWnd*>(parent);
        m_pDockSite->m_listControlBars.AddTail(this);
    }
    return 0;
}

void CControlBar::OnDestroy()
{
    if (YexGetThreadState()->m_pLastStatusBar == this)
        SetStatusText(-1);
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
    // A destroyed bar leaves its dock bar at once, whether or not it can drag.
    LeaveDockBar();
    delete m_pControlContainer;
    m_pControlContainer = nullptr;
    Default();
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCTW& create)
{
    if (!create.lpszClass) {
        YexEnsureWndClassesRegistered(WndClass::Plain);
        create.lpszClass = BarSteps::PlainClassName;
    }
    create.style |= WS_CLIPSIBLINGS;
    if (YexSystemData.m_bVersion4Shell && !(m_dwStyle & BAR_BORDER_3D)) {
        const DWORD borders = ModernBorders(m_dwStyle & BAR_PLACEMENT);
        if (borders) {
            m_dwStyle &= ~BAR_BORDER_ANY;
            m_dwStyle |= borders | BAR_BORDER_3D;
        }
    }
    return TRUE;
}

BOOL CControlBar::DestroyWindow()
{
    if (m_hWnd && IsFloating()) {
        if (CFrameWnd* frame = GetDockingFrame())
            return frame->DestroyWindow();
    }
    return CWnd::DestroyWindow();
}

void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsOwnerMessage(message))
        return CWnd::WindowProc(message, wParam, lParam);
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    CWnd* owner = GetOwner();
    result = owner ? owner->SendMessage(message, wParam, lParam) : 0;
    if (IsUnansweredTipRequest(message, lParam))
        result = CWnd::WindowProc(message, wParam, lParam);
    return result;
}

void CControlBar::OnWindowPosChanging(WINDOWPOS* position)
{
    const MSG* current = GetCurrentMessage();
    ::DefWindowProcW(m_hWnd, current->message, current->wParam, current->lParam);
    if (position->flags & SWP_NOSIZE)
        return;
    Cvx::CRect window;
    GetWindowRect(&window);
    const Cvx::CSize old(window.Width(), window.Height());
    if ((m_dwStyle & BAR_BORDER_RIGHT) && position->cx != old.cx) {
        const int width = YexSystemData.m_cxThinBorder;
        Cvx::CRect strip(position->cx - width, 0, position->cx, position->cy);
        ::InvalidateRect(m_hWnd, &strip, TRUE);
        strip = Cvx::CRect(old.cx - width, 0, old.cx, position->cy);
        ::InvalidateRect(m_hWnd, &strip, TRUE);
    }
    if ((m_dwStyle & BAR_BORDER_BOTTOM) && position->cy != old.cy) {
        const int height = YexSystemData.m_cyThinBorder;
        Cvx::CRect strip(0, position->cy - height, position->cx, position->cy);
        ::InvalidateRect(m_hWnd, &strip, TRUE);
        strip = Cvx::CRect(0, old.cy - height, position->cx, old.cy);
        ::InvalidateRect(m_hWnd, &strip, TRUE);
    }
}

} // namespace Ryk
