// Control bars: set-up, registration with the frame, and the messages that a bar hands on to its
// owner.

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
// Added to the bar's control id to form the answer of OnHelpHitTest when no tool is hit: id 7
// gives 0x50007.
constexpr DWORD HelpHitBase = 0x50000;

/// The borders that replace a standard placement's border on a version 4 shell.
DWORD ModernBorders(DWORD placement)
{
    // The answer 0 means that the placement is none of the standard ones, and PreCreateWindow then
    // leaves the borders as they were set.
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

// These are the messages that controls send to their parent. For a control on a bar the parent is
// the bar, while the code that handles them usually sits in its owner, so WindowProc passes them
// on.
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
    // Only WM_NOTIFY carries an NMHDR in lParam, so the message has to be checked before the
    // pointer is read. The answer makes sense only after the owner has run, because the owner
    // writes its text into this same structure.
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

// Much of this repeats OnDestroy, for a bar that has no window and so never gets that message.
// Each pointer is cleared once it is dealt with, so the second pass finds nothing to do.
CControlBar::~CControlBar()
{
    // The window's end would otherwise delete the object a second time.
    m_bAutoDelete = FALSE;
    // The window goes first, while the dock site, dock bar and context that its destruction uses
    // still exist.
    CControlBar::DestroyWindow();
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
    LeaveDockBar();
    delete m_pDockContext;
    m_pDockContext = nullptr;
    std::free(m_pData);
    m_pData = nullptr;
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    // The thread state outlives the bar and must not keep a pointer to it.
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
    // Tool tips are set before the comparison, so calling this with an unchanged style still
    // applies them.
    EnableToolTips((style & BAR_TOOLTIPS) != 0);
    if (m_dwStyle == style)
        return;
    const DWORD old = m_dwStyle;
    m_dwStyle = style;
    // m_dwStyle already holds the new style here, so an override learns the former one only from
    // the first argument.
    OnBarStyleChange(old, style);
}

void CControlBar::OnBarStyleChange(DWORD /*oldStyle*/, DWORD /*newStyle*/) {}

// Replaces the bar's element block with a zeroed one; nothing is carried over from the old block.
// A count of 0 just frees it.
BOOL CControlBar::AllocElements(int count, int size)
{
    void* block = nullptr;
    if (count > 0) {
        block = std::calloc(static_cast<size_t>(count), static_cast<size_t>(size));
        // The old block is still in place at this point, so a failed allocation leaves both the
        // data and the count as they were.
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
    // Calling this again changes the allowed sides but keeps the existing context.
    if (!m_pDockContext)
        m_pDockContext = new CDockContext(this);
    // An owner that was set earlier is kept; otherwise the present parent becomes the owner, and
    // it stays so when docking later gives the bar another parent.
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
    // The cast depends on IsDockBar: only classes derived from CDockBar may answer TRUE there. Any
    // other bar floats when the dock bar that holds it does.
    if (IsDockBar())
        return static_cast<const CDockBar*>(this)->m_bFloating;
    return m_pDockBar && m_pDockBar->m_bFloating;
}

BOOL CControlBar::IsDockBar() const
{
    return FALSE;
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
    // An owner that is a frame takes precedence over the parent frame as the target of the update.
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
    // The casts to short keep the sign: on a monitor to the left of the primary one, 0xFFF6 has to
    // be read as -10, not 65526.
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
    // The control is offered the message first and may supply its own brush. Only if it declines
    // do the bar's button-face colours apply, and the default handling comes last.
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
    // A drag starts only on an empty part of a docked bar that has a context; a click on a tool
    // goes to the default handling. StartDrag is given screen coordinates, hence the conversion.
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
    // The top-level parent is activated instead of the floating frame. MA_NOACTIVATE still lets
    // the click through, so the tool under the mouse works.
    ActivateTopParent();
    return MA_NOACTIVATE;
}

int CControlBar::OnCreate(CREATESTRUCTW* /*create*/)
{
    // A failed creation ends here, before the bar is entered in the frame's list.
    if (Default() == -1)
        return -1;
    // The style may have been set before there was a window, so tool tips are turned on again now.
    if (m_dwStyle & BAR_TOOLTIPS)
        EnableToolTips(TRUE);
    CWnd* parent = GetParent();
    if (parent && parent->IsFrameWnd()) {
        m_pDockSite = static_cast<CFrameWnd*>(parent);
        // The frame's list holds a plain pointer to the bar, so OnDestroy and the destructor both
        // see to its removal.
        m_pDockSite->m_listControlBars.AddTail(this);
    }
    return 0;
}

void CControlBar::OnDestroy()
{
    // The status text is reset while the window still exists.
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
            // The standard border is taken away before the new ones are added. For
            // BAR_STANDARD_TOP, for example, just the top border and BAR_BORDER_3D remain. With
            // that last bit set, a later creation skips this block.
            m_dwStyle &= ~BAR_BORDER_ANY;
            m_dwStyle |= borders | BAR_BORDER_3D;
        }
    }
    return TRUE;
}

BOOL CControlBar::DestroyWindow()
{
    // A floating bar is destroyed through its frame, which takes the bar along as its descendant;
    // otherwise an empty floating frame would be left behind.
    if (m_hWnd && IsFloating()) {
        if (CFrameWnd* frame = GetDockingFrame())
            return frame->DestroyWindow();
    }
    return CWnd::DestroyWindow();
}

void CControlBar::PostNcDestroy()
{
    // Runs as the last step of the window's destruction, so the object must not be touched after
    // it. The destructor clears m_bAutoDelete to keep this from deleting it again.
    if (m_bAutoDelete)
        delete this;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsOwnerMessage(message))
        return CWnd::WindowProc(message, wParam, lParam);
    LRESULT result = 0;
    // The bar's own message map has the first say, and the owner sees only what it left unhandled.
    // Without an owner the result is 0.
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    CWnd* owner = GetOwner();
    result = owner ? owner->SendMessage(message, wParam, lParam) : 0;
    // If the owner supplied no tip text, the base class gets the request as well, and its result
    // replaces the owner's.
    if (IsUnansweredTipRequest(message, lParam))
        result = CWnd::WindowProc(message, wParam, lParam);
    return result;
}

void CControlBar::OnWindowPosChanging(WINDOWPOS* position)
{
    const MSG* current = GetCurrentMessage();
    ::DefWindowProcW(m_hWnd, current->message, current->wParam, current->lParam);
    // With SWP_NOSIZE the cx and cy fields carry no meaning, and unchanged borders need no
    // painting.
    if (position->flags & SWP_NOSIZE)
        return;
    Cvx::CRect window;
    // The message arrives before the change, so this still gives the old size.
    GetWindowRect(&window);
    const Cvx::CSize old(window.Width(), window.Height());
    if ((m_dwStyle & BAR_BORDER_RIGHT) && position->cx != old.cx) {
        const int width = YexSystemData.m_cxThinBorder;
        // Both the place where the border will be and the place where it was need painting. With a
        // border of 1, growing from 100 to 140 wide invalidates columns 139 and 99; without the
        // second, the old line would stay inside the bar.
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
