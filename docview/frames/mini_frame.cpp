// Mini frames where the system draws the small caption: a tool window with a few translations of
// styles and hit codes, and a caption that can follow the frame that owns it.

#include "frame_texts.h"

#include <corvex/exceptions.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/mini_frame.h>
#include <corvexwin/framework/sys_data.h>

#include <algorithm>

namespace Ryk {

// Adapts a small floating frame to two ways of drawing its caption. HasSystemSmallCaptions chooses
// between them: either the system keeps the text and draws the caption, or m_strCaption holds the
// text and the window paints itself on WM_NCPAINT. With MINIFRAME_SYNCACTIVE the caption's active
// look follows the owner through WM_YEX_FLOATSTATUS rather than the window's own activation,
// starting from the state that OnNcCreate works out. The remaining handlers translate styles, hit
// codes and system commands.
YEX_DEFINE_CREATABLE_CLASS(CMiniFrameWnd)

YEX_MESSAGE_MAP(CMiniFrameWnd, On::NcPaint<&CMiniFrameWnd::OnNcPaint>(),
                On::NcActivate<&CMiniFrameWnd::OnNcActivate>(),
                On::NcCalcSize<&CMiniFrameWnd::OnNcCalcSize>(),
                On::NcHitTest<&CMiniFrameWnd::OnNcHitTest>(),
                On::NcLButtonDown<&CMiniFrameWnd::OnNcLButtonDown>(),
                On::MouseMove<&CMiniFrameWnd::OnMouseMove>(),
                On::LButtonUp<&CMiniFrameWnd::OnLButtonUp>(),
                On::SysCommand<&CMiniFrameWnd::OnSysCommand>(),
                On::GetMinMaxInfo<&CMiniFrameWnd::OnGetMinMaxInfo>(),
                On::NcCreate<&CMiniFrameWnd::OnNcCreate>(),
                On::Message<&CMiniFrameWnd::OnGetText>(WM_GETTEXT),
                On::Message<&CMiniFrameWnd::OnGetTextLength>(WM_GETTEXTLENGTH),
                On::Message<&CMiniFrameWnd::OnSetText>(WM_SETTEXT),
                On::Message<&CMiniFrameWnd::OnFloatStatus>(WM_YEX_FLOATSTATUS),
                On::Message<&CMiniFrameWnd::OnQueryCenterWnd>(WM_YEX_QUERYCENTERWND))

namespace {

constexpr DWORD ThickStyles = MINIFRAME_THICKFRAME | MINIFRAME_4THICKFRAME;

// The flags of WM_YEX_FLOATSTATUS.
constexpr WPARAM FloatShow = 0x01;
constexpr WPARAM FloatHide = 0x02;
constexpr WPARAM FloatActivate = 0x04;
constexpr WPARAM FloatDeactivate = 0x08;
constexpr WPARAM FloatEnable = 0x10;
constexpr WPARAM FloatDisable = 0x20;
constexpr WPARAM FloatAskStayActive = 0x40;

constexpr UINT ShowQuietly = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
// The system uses the low four bits of a WM_SYSCOMMAND id for itself, so they are masked off
// before comparing: 0xF063 becomes 0xF060, which is SC_CLOSE.
constexpr UINT SystemCommandMask = 0xFFF0;

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Comparing with the whole value keeps a window
// with just a border from passing as one with a caption.
bool HasCaption(DWORD style)
{
    return (style & WS_CAPTION) == WS_CAPTION;
}

bool IsSizingCode(LRESULT code)
{
    return (code >= HTLEFT && code <= HTBOTTOMRIGHT) || code == HTSIZE;
}

// GetKeyState puts the "down" state in the top bit of a signed value, so a key held down gives a
// negative number.
bool IsKeyDown(int key)
{
    return GetKeyState(key) < 0;
}

} // namespace

CMiniFrameWnd::CMiniFrameWnd()
{
    Initialize();
}

CMiniFrameWnd::~CMiniFrameWnd()
{
    // Destroying the window leads to PostNcDestroy. The flag must be set first, so that the base
    // class's cleanup is not run on an object whose destructor is already at work.
    m_bDestroyingObject = TRUE;
    DestroyWindow();
}

void CMiniFrameWnd::PostNcDestroy()
{
    if (!m_bDestroyingObject)
        CFrameWnd::PostNcDestroy();
}

BOOL CMiniFrameWnd::HasSystemSmallCaptions() noexcept
{
    // Version 4 systems draw small captions themselves.
    return YexSystemData.m_bVersion4Shell;
}

BOOL CMiniFrameWnd::Create(const wchar_t* className, const wchar_t* title, DWORD style,
                           const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, className, title, style, rect, parent, id);
}

BOOL CMiniFrameWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title,
                             DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Stored before the window exists, so the text is there if a message asks for it during
    // creation.
    m_strCaption = title;
    CString registered;
    if (!className) {
        // The name is kept in a string outside this block because className points into it until
        // creation is done.
        registered = YexRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
        className = registered;
    }
    return CWnd::CreateEx(
        exStyle, className, title, style, rect.left, rect.top,
        FrameTexts::ExtentOf(rect.left, rect.right), FrameTexts::ExtentOf(rect.top, rect.bottom),
        parent ? parent->m_hWnd : nullptr, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

// The frame styles are translated before the base class sees them. The client edge is taken off
// after the base class has run, so one added there is removed too.
BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCTW& create)
{
    if (HasSystemSmallCaptions()) {
        if (create.style & ThickStyles)
            create.style |= WS_THICKFRAME;
        if (HasCaption(create.style))
            create.dwExStyle |= WS_EX_TOOLWINDOW;
    }
    if (!CFrameWnd::PreCreateWindow(create))
        return FALSE;
    create.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CMiniFrameWnd::OnNcCreate(CREATESTRUCTW* /*create*/)
{
    if (!Default())
        return FALSE;
    if (GetStyle() & MINIFRAME_SYNCACTIVE) {
        CWnd* top = GetTopLevelParent();
        const HWND topWindow = top ? top->m_hWnd : nullptr;
        const HWND foreground = GetForegroundWindow();
        // The caption starts active if the top-level parent is the foreground window. It also does
        // if that parent's last active popup is in front and answers FloatAskStayActive with a
        // nonzero value, as another synchronized mini frame would.
        const bool active =
            (topWindow && topWindow == foreground) ||
            (foreground && topWindow && foreground == GetLastActivePopup(topWindow) &&
             ::SendMessageW(foreground, WM_YEX_FLOATSTATUS, FloatAskStayActive, 0) != 0);
        SendMessage(WM_YEX_FLOATSTATUS, active ? FloatActivate : FloatDeactivate);
    }
    return TRUE;
}

// Several requests can be combined in one message: 0x05 shows the window and then makes its
// caption active. If both flags of a pair are set, showing, enabling and activating win. The
// result is nonzero just for FloatAskStayActive on a window with MINIFRAME_SYNCACTIVE.
LRESULT CMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM /*lParam*/)
{
    const DWORD style = GetStyle();
    if (wParam & (FloatShow | FloatHide))
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     ShowQuietly | ((wParam & FloatShow) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (wParam & (FloatEnable | FloatDisable))
        EnableWindow((wParam & FloatEnable) != 0);
    if ((wParam & (FloatActivate | FloatDeactivate)) && (style & MINIFRAME_SYNCACTIVE)) {
        // Without the style, the caption takes the state that the message gives.
        ModifyStyle(MINIFRAME_SYNCACTIVE, 0);
        // OnNcActivate ignores the change while MINIFRAME_SYNCACTIVE is set, so the style is off
        // around this call. It has to go back on afterwards, or the window would start to follow
        // its own activation.
        SendMessage(WM_NCACTIVATE, (wParam & FloatActivate) != 0);
        ModifyStyle(0, MINIFRAME_SYNCACTIVE);
    }
    return (style & MINIFRAME_SYNCACTIVE) && (wParam & FloatAskStayActive);
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL active)
{
    // Ordinary activation is answered without a redraw, since OnFloatStatus sets this caption. The
    // answer is FALSE while KeepCaptionActive is set, which refuses a change to the inactive look.
    if (GetStyle() & MINIFRAME_SYNCACTIVE)
        return !(m_nFlags & FrameFlag::KeepCaptionActive);
    if (HasSystemSmallCaptions())
        return static_cast<BOOL>(Default());
    // Painting is asked for when the state really changes, so repeated messages do not make the
    // caption flicker.
    if (m_bActive != active) {
        m_bActive = active;
        SendMessage(WM_NCPAINT);
    }
    return TRUE;
}

LRESULT CMiniFrameWnd::OnNcHitTest(Cvx::CPoint point)
{
    return HasSystemSmallCaptions() ? HitTestSmallCaption(point) : HitTestOwnFrame(point);
}

LRESULT CMiniFrameWnd::HitTestSmallCaption(Cvx::CPoint point)
{
    LRESULT code = Default();
    const DWORD style = GetStyle();
    // While the right button is held, the answer is HTNOWHERE. The system menu's place counts as
    // caption, so a click there drags the window and opens no menu.
    if (YexSystemData.m_bVersion4Shell && (style & MINIFRAME_BLOCKSYSMENU)) {
        if (IsKeyDown(VK_RBUTTON))
            return HTNOWHERE;
        if (code == HTSYSMENU)
            code = HTCAPTION;
    }
    if (!IsSizingCode(code))
        return code;
    // Sizing borders act as caption, so dragging one moves the window. This goes before the corner
    // handling, which therefore has no effect when both styles are set.
    if (style & MINIFRAME_MOVEFRAME)
        return HTCAPTION;
    if (!(style & MINIFRAME_4THICKFRAME))
        return code;

    // Corners become the edge that the point is nearer to.
    Cvx::CRect inner;
    // The vertical position decides. For a window from (100, 100) to (300, 200) with borders of 8,
    // inner runs from (108, 108) to (292, 192). A top-left hit at (102, 104) gives HTTOP because
    // 104 < 108; one at (102, 112) gives HTLEFT.
    GetWindowRect(&inner);
    inner.DeflateRect(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
    switch (code) {
    case HTTOPLEFT:
        return point.y < inner.top ? HTTOP : HTLEFT;
    case HTTOPRIGHT:
        return point.y < inner.top ? HTTOP : HTRIGHT;
    case HTBOTTOMLEFT:
        return point.y >= inner.bottom ? HTBOTTOM : HTLEFT;
    case HTBOTTOMRIGHT:
    case HTSIZE:
        return point.y >= inner.bottom ? HTBOTTOM : HTRIGHT;
    default:
        return code;
    }
}

// Lets the window shrink until its client area is empty: a window of 200 by 100 with a client area
// of 184 by 70 gets a minimum of 16 by 30. The default processing runs first, so it cannot
// overwrite these values.
void CMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* info)
{
    Default();
    Cvx::CRect window;
    Cvx::CRect client;
    GetWindowRect(&window);
    GetClientRect(&client);
    info->ptMinTrackSize.x = window.Width() - client.Width();
    info->ptMinTrackSize.y = window.Height() - client.Height();
}

LRESULT CMiniFrameWnd::OnGetText(WPARAM wParam, LPARAM lParam)
{
    if (HasSystemSmallCaptions())
        return Default();
    const auto capacity = static_cast<int>(wParam);
    // With no room in the buffer, lParam is not used at all. The capacity includes the terminating
    // null, for which lstrcpynW leaves space.
    if (capacity > 0)
        lstrcpynW(reinterpret_cast<wchar_t*>(lParam), m_strCaption, capacity);
    return std::min(m_strCaption.GetLength(), capacity);
}

LRESULT CMiniFrameWnd::OnGetTextLength(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (HasSystemSmallCaptions())
        return Default();
    return m_strCaption.GetLength();
}

LRESULT CMiniFrameWnd::OnSetText(WPARAM /*wParam*/, LPARAM lParam)
{
    if (HasSystemSmallCaptions())
        return Default();
    try {
        const auto* text = reinterpret_cast<const wchar_t*>(lParam);
        // A null text clears the caption.
        m_strCaption = text ? text : L"";
    } catch (Cvx::CException* exception) {
        // Assigning the string can throw, and the exception must not leave a message handler, so
        // it is released here and reported as FALSE.
        exception->Delete();
        return FALSE;
    }
    SendMessage(WM_NCPAINT);
    return TRUE;
}

void CMiniFrameWnd::OnSysCommand(UINT command, LPARAM lParam)
{
    const DWORD style = GetStyle();
    if (style & WS_POPUP) {
        // A plain close goes straight to the base class. Alt+F4 on a window with
        // MINIFRAME_SYNCACTIVE is the exception: it is offered to HandleFloatingSysCommand first,
        // like the other system commands of a popup.
        const bool closing = (command & SystemCommandMask) == SC_CLOSE;
        const bool altF4 = IsKeyDown(VK_MENU) && IsKeyDown(VK_F4);
        if (!closing || (altF4 && (style & MINIFRAME_SYNCACTIVE))) {
            if (HandleFloatingSysCommand(command, lParam))
                return;
        }
    }
    CFrameWnd::OnSysCommand(command, lParam);
}

// The question climbs the chain of parents. A parent with a better answer passes it back; if it
// answers 0, the parent itself is the window to center on. Without a parent the answer is 0.
LRESULT CMiniFrameWnd::OnQueryCenterWnd(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    CWnd* parent = GetParent();
    if (!parent)
        return 0;
    const LRESULT answer = parent->SendMessage(WM_YEX_QUERYCENTERWND);
    return answer ? answer : reinterpret_cast<LRESULT>(parent->m_hWnd);
}

} // namespace Ryk
