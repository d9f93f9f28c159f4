// MDI children: made through the client window, activated by it, and keeping the frame's menu
// bar, caption and client edge in step.

#include "frame_peers.h"
#include "frame_texts.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/mdi.h>
#include <corvexwin/framework/drawing.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/win_thread.h>

namespace Ryk {

// Creates MDI child windows by sending WM_MDICREATE to the client window of an MDI frame, then
// keeps that frame in step with whichever child is active. LoadFrame gathers the resources and
// hands over to Create, during which the window's first messages come back to OnNcCreate and
// OnCreate. Activation passes through OnMDIActivate, which updates the client edge, the view, the
// caption and the menu in that order. A child reaches its frame through two window parents, so the
// frame can be absent and is tested before use. A hidden child that the client still holds active
// is marked by m_bPseudoInactive, which the frame reads as well.
YEX_DEFINE_CREATABLE_CLASS(CMDIChildWnd)

YEX_MESSAGE_MAP(CMDIChildWnd, On::MouseActivate<&CMDIChildWnd::OnMouseActivate>(),
                On::NcActivate<&CMDIChildWnd::OnNcActivate>(),
                On::MDIActivate<&CMDIChildWnd::OnMDIActivate>(), On::Size<&CMDIChildWnd::OnSize>(),
                On::WindowPosChanging<&CMDIChildWnd::OnWindowPosChanging>(),
                On::NcCreate<&CMDIChildWnd::OnNcCreate>(), On::Create<&CMDIChildWnd::OnCreate>(),
                On::Destroy<&CMDIChildWnd::OnDestroy>(),
                On::NotifyRange<&CMDIChildWnd::OnToolTipText>(TTN_NEEDTEXTW, 0, 0xFFFF),
                On::NotifyRange<&CMDIChildWnd::OnToolTipText>(TTN_NEEDTEXTA, 0, 0xFFFF))

namespace {

/// WM_MDICREATE makes children invisible and restored; the frame shows them itself.
constexpr DWORD CreatedStyleMask = ~(WS_MAXIMIZE | WS_VISIBLE);
/// Redraws the client's frame and nothing else.
constexpr UINT EdgeChanged =
    SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOCOPYBITS;

bool IsKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

// The message's result is the active child's handle; the maximized state comes back through the
// pointer, which may be null when it is not wanted.
HWND ActiveChildOf(HWND client, BOOL* maximized)
{
    return reinterpret_cast<HWND>(
        ::SendMessageW(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
}

// The result is null when there is no current thread, no main window, or a main window that is not
// an MDI frame.
CMDIFrameWnd* MainMDIFrame()
{
    CWinThread* thread = YexGetThread();
    return dynamic_cast<CMDIFrameWnd*>(thread ? thread->m_pMainWindow : nullptr);
}

} // namespace

// A child's parent is the client window and the client's parent is the frame, hence the two steps.
// The permanent lookup finds a frame that already has an object, and the cast gives null for
// another class of window.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    HWND client = ::GetParent(m_hWnd);
    return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(client)));
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// The client has to do the destroying, because it keeps the list of children and must drop this
// one and choose the next active child.
void CMDIChildWnd::MDIDestroy()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// CreateNewChild calls this after LoadFrame, so these handles replace what LoadFrame may have
// taken from a document template.
void CMDIChildWnd::SetHandles(HMENU menu, HACCEL accelerators)
{
    m_hMenuShared = menu;
    m_hAccelTable = accelerators;
}

// WS_CHILD is added to whatever style the caller gives. A parent that is not an MDI frame becomes
// null in the cast, and Create then falls back on the thread's main window. After FALSE the caller
// must not touch the object, since Create has run PostNcDestroy by then.
BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent,
                             YEX_CREATE_CONTEXT* context)
{
    m_nIDHelp = resourceId;
    if (context && context->m_pNewDocTemplate)
        FramePeers::SharedHandlesOf(context->m_pNewDocTemplate, &m_hMenuShared, &m_hAccelTable);
    // Field 0 of the resource string is the window title; CreateNewChild takes field 1 for
    // m_strTitle.
    const CString title = FrameTexts::FieldOfString(resourceId, 0);
    const CString className = GetIconWndClass(style | WS_CHILD, resourceId);
    // The class name is passed as a pointer into the local string, which lives until Create
    // returns. An empty name becomes null, which leaves the choice of class to PreCreateWindow.
    return Create(className.IsEmpty() ? nullptr : static_cast<const wchar_t*>(className), title,
                  style | WS_CHILD, rectDefault, dynamic_cast<CMDIFrameWnd*>(parent), context);
}

// Each failure path ends with PostNcDestroy having run, so a caller that gets FALSE must treat the
// object as gone. The style has two uses: the full value decides how the window is shown at the
// end, while a masked copy goes into the creation request.
BOOL CMDIChildWnd::Create(const wchar_t* className, const wchar_t* title, DWORD style,
                          const RECT& rect, CMDIFrameWnd* frame, YEX_CREATE_CONTEXT* context)
{
    if (!frame)
        frame = MainMDIFrame();
    if (!frame || !frame->m_hWndMDIClient) {
        PostNcDestroy();
        return FALSE;
    }
    // The client is created with no size, so the layout is brought up to date before a child is
    // placed in it.
    frame->RecalcLayout(TRUE);

    CREATESTRUCTW create{};
    create.lpszClass = className;
    create.lpszName = title;
    create.style = style;
    create.x = rect.left;
    create.y = rect.top;
    create.cx = FrameTexts::ExtentOf(rect.left, rect.right);
    create.cy = FrameTexts::ExtentOf(rect.top, rect.bottom);
    // The frame stands as parent just for PreCreateWindow to see; MDICREATESTRUCTW has no parent
    // field, and the real parent is the client that receives the message.
    create.hwndParent = frame->m_hWnd;
    create.hInstance = YexGetInstanceHandle();
    create.lpCreateParams = context;
    if (!PreCreateWindow(create)) {
        PostNcDestroy();
        return FALSE;
    }

    // The fields are read from the structure after PreCreateWindow, so its changes to class,
    // position and style take effect. The context travels in lParam, where OnCreate picks it up.
    MDICREATESTRUCTW request{create.lpszClass,
                             create.lpszName,
                             create.hInstance,
                             create.x,
                             create.y,
                             create.cx,
                             create.cy,
                             create.style & CreatedStyleMask,
                             reinterpret_cast<LPARAM>(context)};
    const HWND client = frame->m_hWndMDIClient;
    // The hook must be in place before the send, because the window is created inside SendMessageW
    // and its first messages arrive before that call returns.
    YexHookWindowCreate(this);
    auto* window = reinterpret_cast<HWND>(
        ::SendMessageW(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&request)));
    // A window that never came leaves the object to delete; one whose creation failed has
    // deleted it already. Either way no member may be touched after this.
    if (!YexUnhookWindowCreate())
        PostNcDestroy();
    if (!window)
        return FALSE;

    // Tests the unmasked style. With WS_VISIBLE and WS_MAXIMIZE requested, the window was created
    // hidden and restored, and it is maximized here by SW_SHOWMAXIMIZED. Without WS_VISIBLE the
    // caller has to show the child later, as CreateNewChild does through InitialUpdateFrame.
    if (create.style & WS_VISIBLE) {
        BringWindowToTop(window);
        int show = SW_SHOWNORMAL;
        if (create.style & WS_MINIMIZE)
            show = SW_SHOWMINIMIZED;
        else if (create.style & WS_MAXIMIZE)
            show = SW_SHOWMAXIMIZED;
        ::ShowWindow(window, show);
        ::SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
        ::SendMessageW(client, WM_MDIREFRESHMENU, 0, 0);
    }
    return TRUE;
}

// PreCreateWindow runs a second time here, on a copy, to recover the extended style that Create
// could not send. An override must therefore give the same extended style on both calls and bear
// being called twice for one window.
BOOL CMDIChildWnd::OnNcCreate(CREATESTRUCTW* create)
{
    if (!Default())
        return FALSE;
    // The system drops the extended style on the way through WM_MDICREATE.
    CREATESTRUCTW again = *create;
    PreCreateWindow(again);
    SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(again.dwExStyle));
    return TRUE;
}

// For an MDI child, lpCreateParams points to the MDICREATESTRUCTW that was sent to the client, not
// to the creation context. The context is one step further, in the lParam that Create filled.
int CMDIChildWnd::OnCreate(CREATESTRUCTW* create)
{
    const auto* request = static_cast<const MDICREATESTRUCTW*>(create->lpCreateParams);
    return FinishCreate(create, reinterpret_cast<YEX_CREATE_CONTEXT*>(request->lParam));
}

// MDI children need this procedure in place of DefWindowProcW, since it cooperates with the client
// on activation, maximizing and the child's system menu.
LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* message)
{
    if (FramePeers::PreTranslateAsWindow(this, message))
        return TRUE;
    if (!IsKeyMessage(message->message))
        return FALSE;
    HACCEL accelerators = GetDefaultAccelerator();
    CMDIFrameWnd* frame = GetMDIFrame();
    // The accelerator is translated for the frame's window, so its WM_COMMAND reaches the frame's
    // OnCommand, which offers it to the active child first.
    return accelerators && frame && TranslateAcceleratorW(frame->m_hWnd, accelerators, message);
}

// MDIDestroy can end in the deletion of this object, so the frame, its handle and its style bit
// are held in locals and no member is read afterwards.
BOOL CMDIChildWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    CMDIFrameWnd* frame = GetMDIFrame();
    const HWND frameWindow = frame ? frame->m_hWnd : nullptr;
    const DWORD titled = frame ? frame->GetStyle() & FRAME_ADDTOTITLE : 0;
    // The frame's caption would flicker through every state of the child's end.
    if (frame)
        frame->ModifyStyle(FRAME_ADDTOTITLE, 0);
    MDIDestroy();
    // The frame itself may have gone while the child was being destroyed, so its handle is tested
    // before the object is used. The style bit is put back before the title update, because
    // OnUpdateFrameTitle does nothing without it.
    if (frameWindow && IsWindow(frameWindow)) {
        frame->ModifyStyle(0, titled);
        frame->OnUpdateFrameTitle(TRUE);
    }
    return TRUE;
}

// Shows the child, then makes up for what the client does not do when visibility changes. A
// showCommand of -1 means that the state is chosen here: a maximized active child makes this one
// maximized too, ahead of its own minimized style.
void CMDIChildWnd::ActivateFrame(int showCommand)
{
    CMDIFrameWnd* frame = GetMDIFrame();
    const HWND client = frame ? frame->m_hWndMDIClient : ::GetParent(m_hWnd);
    const BOOL wasVisible = IsWindowVisible();
    if (showCommand == -1) {
        BOOL previousMaximized = FALSE;
        ActiveChildOf(client, &previousMaximized);
        const DWORD style = GetStyle();
        if (previousMaximized || (style & WS_MAXIMIZE))
            showCommand = SW_SHOWMAXIMIZED;
        else if (style & WS_MINIMIZE)
            showCommand = SW_SHOWMINIMIZED;
    }
    CFrameWnd::ActivateFrame(showCommand);
    ::SendMessageW(client, WM_MDIREFRESHMENU, 0, 0);

    const BOOL visible = IsWindowVisible();
    if (visible == wasVisible)
        return;
    if (!visible) {
        if (ActiveChildOf(client, nullptr) == m_hWnd)
            ::SendMessageW(client, WM_MDINEXT, reinterpret_cast<WPARAM>(m_hWnd), 0);
        // The only child stays active whatever the client is told, so it is made inactive here.
        if (ActiveChildOf(client, nullptr) == m_hWnd) {
            // OnMDIActivate clears m_bPseudoInactive at its start, so the flag has to be set after
            // the call; in the other order it would be lost.
            OnMDIActivate(FALSE, nullptr, this);
            m_bPseudoInactive = TRUE;
        }
    } else if (m_bPseudoInactive) {
        // The client never saw this child as inactive and sends no activation when it reappears,
        // so the handler is called directly. That call also clears the flag.
        OnMDIActivate(TRUE, this, nullptr);
    }
}

// Order matters: the old view is deactivated before the title and menu change, and the new view is
// activated before the menu is switched. A notify hook that handles the change takes over both the
// title and the menu. When another child follows, activated is set and the title is still built
// with a document; when none follows, the title update gets FALSE.
void CMDIChildWnd::OnMDIActivate(BOOL activate, CWnd* activated, CWnd* /*deactivated*/)
{
    m_bPseudoInactive = FALSE;
    UpdateClientEdge(nullptr);
    if (!activate && m_pViewActive)
        FramePeers::ActivateView(m_pViewActive, FALSE, m_pViewActive, m_pViewActive);
    const BOOL hooked = m_pNotifyHook && FramePeers::HookDocActivate(m_pNotifyHook, activate);
    if (!hooked)
        OnUpdateFrameTitle(activate || activated != nullptr);
    CMDIFrameWnd* frame = GetMDIFrame();
    // The view is activated just when the frame is the active window; otherwise a change of child
    // in the background would activate a view while the user works elsewhere.
    if (activate && m_pViewActive && frame && GetActiveWindow() == frame->m_hWnd)
        FramePeers::ActivateView(m_pViewActive, TRUE, m_pViewActive, m_pViewActive);
    if (!hooked) {
        OnUpdateFrameMenu(activate, activated, nullptr);
        if (frame)
            DrawMenuBar(frame->m_hWnd);
    }
}

// Has three outcomes. An activated child with a menu installs it; a child that leaves with no
// successor restores the frame's default menu; in other cases the client is just told to refresh.
// When child A gives way to child B, A does not touch the bar, since B installs its own menu. The
// bar is not redrawn here: OnMDIActivate does that at once, and DelayUpdateFrameMenu leaves it for
// idle time.
void CMDIChildWnd::OnUpdateFrameMenu(BOOL activate, CWnd* activated, HMENU menu)
{
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame)
        return;
    const HWND client = frame->m_hWndMDIClient;
    if (!menu) {
        // A menu kept by the document goes before the child's shared one. On deactivation the
        // shared menu is never installed; it just shows that this child had a menu to take away.
        if (CDocument* document = activate ? GetActiveDocument() : nullptr)
            menu = FramePeers::MenuOf(document);
        if (!menu)
            menu = m_hMenuShared;
    }
    if (menu && activate) {
        ::SendMessageW(client, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
                       reinterpret_cast<LPARAM>(frame->FindWindowMenuPopup(menu)));
    } else if (menu && !activated) {
        ::SendMessageW(client, WM_MDISETMENU, reinterpret_cast<WPARAM>(frame->m_hMenuDefault), 0);
    } else {
        ::SendMessageW(client, WM_MDIREFRESHMENU, 0, 0);
    }
}

// The frame's title is refreshed even if the child's own caption stays as it is.
void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(addToTitle);
    if (!(GetStyle() & FRAME_ADDTOTITLE) || !addToTitle)
        return;
    CDocument* document = GetActiveDocument();
    CString caption = document ? FramePeers::TitleOf(document) : m_strTitle;
    // The number tells several windows on one document apart: the title "Report" with m_nWindow 2
    // becomes "Report:2", and with 0 it stays "Report".
    if (m_nWindow > 0) {
        CString number;
        number.Format(L":%d", m_nWindow);
        caption += number;
    }
    YexSetWindowTextIfChanged(m_hWnd, caption);
}

// Returns TRUE just when the client's style has changed, and clientRect is filled in that case
// alone. The client loses its sunken edge while the active child is maximized and has no edge of
// its own, and gets it back otherwise. A child that is not the active one leaves the matter to the
// active one.
BOOL CMDIChildWnd::UpdateClientEdge(RECT* clientRect)
{
    if (!YexSystemData.m_bVersion4Shell)
        return FALSE;
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame)
        return FALSE;
    BOOL maximized = FALSE;
    CMDIChildWnd* active = frame->MDIGetActive(&maximized);
    if (active && active != this)
        return FALSE;

    const HWND client = frame->m_hWndMDIClient;
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(client, GWL_EXSTYLE));
    const bool childHasEdge = active && (active->GetExStyle() & WS_EX_CLIENTEDGE);
    const DWORD wanted = (active && maximized && !childHasEdge) ? exStyle & ~WS_EX_CLIENTEDGE
                                                                : exStyle | WS_EX_CLIENTEDGE;
    if (wanted == exStyle)
        return FALSE;
    RedrawWindow(client, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    // A changed frame style has no visible effect until SetWindowPos is called with
    // SWP_FRAMECHANGED, so the two calls belong together. The new client size can be read after
    // that.
    SetWindowLongW(client, GWL_EXSTYLE, static_cast<LONG>(wanted));
    ::SetWindowPos(client, nullptr, 0, 0, 0, 0, EdgeChanged);
    if (clientRect)
        ::GetClientRect(client, clientRect);
    return TRUE;
}

void CMDIChildWnd::OnWindowPosChanging(WINDOWPOS* position)
{
    Cvx::CRect client;
    if (YexSystemData.m_bVersion4Shell && !(position->flags & SWP_NOSIZE) &&
        UpdateClientEdge(&client) && (GetStyle() & WS_MAXIMIZE)) {
        // Changing the edge changes the client area, so the position proposed for a maximized
        // child is out of date. The new one puts the child's borders outside the client: if they
        // take 8 pixels at each side, a client 800 wide gives x = -8 and cx = 816.
        AdjustWindowRectEx(&client, GetStyle(), FALSE, GetExStyle());
        position->x = client.left;
        position->y = client.top;
        position->cx = client.Width();
        position->cy = client.Height();
    }
    Default();
}

// Maximizing or restoring the child changes which text the frame's caption uses, so the title is
// rebuilt after a size change.
void CMDIChildWnd::OnSize(UINT type, int width, int height)
{
    CFrameWnd::OnSize(type, width, height);
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(TRUE);
}

// The edge is handled first, while the window still has its parents and the frame can be reached
// through them.
void CMDIChildWnd::OnDestroy()
{
    UpdateClientEdge(nullptr);
    CFrameWnd::OnDestroy();
}

int CMDIChildWnd::OnMouseActivate(CWnd* /*top*/, UINT /*hitTest*/, UINT /*message*/)
{
    const auto answer = static_cast<int>(Default());
    // A refusal from the default processing is respected; otherwise a click inside the child would
    // activate it against that answer.
    if (answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT)
        return answer;
    CMDIFrameWnd* frame = GetMDIFrame();
    if (frame && frame->MDIGetActive() != this)
        MDIActivate();
    return answer;
}

BOOL CMDIChildWnd::OnNcActivate(BOOL /*active*/)
{
    return static_cast<BOOL>(Default());
}

BOOL CMDIChildWnd::OnToolTipText(UINT id, NMHDR* header, LRESULT* result)
{
    MSG& current = YexGetThreadState()->m_lastSentMessage;
    current.time = GetMessageTime();
    const DWORD position = GetMessagePos();
    // The coordinates are signed, and the casts keep them so: on a monitor left of the primary
    // one, a low word of 0xFFF6 must become -10, not 65526.
    current.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    // Tips for the frame's own bars are the frame's to answer.
    if (current.hwnd != m_hWnd)
        return FALSE;
    return CFrameWnd::OnToolTipText(id, header, result);
}

CWnd* CMDIChildWnd::GetMessageBar()
{
    CMDIFrameWnd* frame = GetMDIFrame();
    return frame ? frame->GetMessageBar() : nullptr;
}

} // namespace Ryk
