// The MDI frame: its client window, and the active child that gets commands, help and keys
// first.

#include "frame_peers.h"
#include "frame_texts.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/mdi.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/win_app.h>

namespace Ryk {

// Runs the MDI frame around one client window, whose handle is null until CreateClient has made
// it. Commands, help requests and messages to pre-translate go to the active child first, then to
// the frame's own handling, and some go on to the system or the application. MDIGetActive is the
// common source for "the active child" and leaves out a child that is hidden though still active
// for the client. The default menu is recorded once loading has finished and goes back on the bar
// when no child supplies one.
YEX_DEFINE_CREATABLE_CLASS(CMDIFrameWnd)

YEX_MESSAGE_MAP(CMDIFrameWnd, On::IdleUpdateCmdUI<&CMDIFrameWnd::OnIdleUpdateCmdUI>(),
                On::UpdateRange<&CMDIFrameWnd::OnUpdateMDIWindowCmd>(YEX_CMD_WINDOW_NEW,
                                                                     YEX_CMD_WINDOW_TILE_VERT),
                On::Size<&CMDIFrameWnd::OnSize>(),
                On::CommandRange<&CMDIFrameWnd::OnMDIWindowCmd>(YEX_CMD_WINDOW_ARRANGE,
                                                                YEX_CMD_WINDOW_TILE_VERT),
                On::Command<&CMDIFrameWnd::OnWindowNew>(YEX_CMD_WINDOW_NEW),
                On::Destroy<&CMDIFrameWnd::OnDestroy>(),
                On::Message<&CMDIFrameWnd::OnCommandHelp>(WM_YEX_COMMANDHELP),
                On::MenuChar<&CMDIFrameWnd::OnMenuChar>())

namespace {

/// Child, visible, clipping its siblings and children, with a border, and passing every style
/// on to its children.
constexpr DWORD ClientStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | MDIS_ALLCHILDSTYLES;
// CreateClient moves these styles from the frame to the client window.
constexpr DWORD ScrollBarStyles = WS_HSCROLL | WS_VSCROLL;
constexpr UINT RestyledQuietly = SWP_FRAMECHANGED | SWP_NOREDRAW;
// Tests for ids from 0xF000 to 0xFFFF: 0xFF01 & 0xF000 gives 0xF000 and passes, while 0xE130 gives
// 0xE000 and does not.
constexpr UINT AllCommandBits = 0xF000;

bool IsKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

bool IsWindowMenuCommand(UINT id)
{
    return id >= YEX_CMD_WINDOW_NEW && id <= YEX_CMD_WINDOW_LAST;
}

// Counts from the right, with 0 as the last item. On a bar of five items, a fromEnd of 1 gives
// position 3; on a bar of one item it gives null. The result is also null when the item there is
// not a popup.
HMENU LastPopupOf(HMENU bar, int fromEnd)
{
    const int count = bar ? GetMenuItemCount(bar) : 0;
    return count > fromEnd ? GetSubMenu(bar, count - 1 - fromEnd) : nullptr;
}

} // namespace

// A class name already given is left alone. The default class must be registered before its name
// is used, or the creation would fail.
BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCTW& create)
{
    if (!create.lpszClass) {
        if (!YexEnsureWndClassesRegistered(WndClass::MdiFrame))
            return FALSE;
        create.lpszClass = L"YexMDIFrame42u";
    }
    return TRUE;
}

BOOL CMDIFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent,
                             YEX_CREATE_CONTEXT* context)
{
    if (!CFrameWnd::LoadFrame(resourceId, style, parent, context))
        return FALSE;
    // Set after the base class has finished, so the member is still null while the frame and its
    // client are being created. OnCreateClient reads that null as a sign that loading is under
    // way.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(CREATESTRUCTW* create, YEX_CREATE_CONTEXT* /*context*/)
{
    CMenu* windowMenu = nullptr;
    if (!m_hMenuDefault) {
        // While the frame is being loaded, the Window menu is the one before the last.
        if (HMENU popup = LastPopupOf(::GetMenu(m_hWnd), 1))
            windowMenu = CMenu::FromHandle(popup);
    }
    // A null window menu is accepted: the client then starts without a popup for its window list,
    // and a later WM_MDISETMENU can name one.
    return CreateClient(create, windowMenu);
}

BOOL CMDIFrameWnd::CreateClient(CREATESTRUCTW* create, CMenu* windowMenu)
{
    CLIENTCREATESTRUCT client{windowMenu ? windowMenu->m_hMenuHandle : nullptr,
                              YEX_WND_FIRST_MDI_CHILD};
    DWORD style = ClientStyle;
    DWORD exStyle = 0;
    // The sunken client edge takes the place of the plain border, so the client does not get both.
    if (YexSystemData.m_bVersion4Shell) {
        style &= ~WS_BORDER;
        exStyle = WS_EX_CLIENTEDGE;
    }
    // Scroll bars asked of the frame belong on the client, which does the scrolling. They are
    // removed from the frame at the same time, or both windows would show them.
    if (create->style & ScrollBarStyles) {
        style |= create->style & ScrollBarStyles;
        ModifyStyle(ScrollBarStyles, 0, RestyledQuietly);
    }
    // The size is zero at this point and RecalcLayout gives the client its place. The creation
    // structure is a local, which is enough because WM_CREATE is handled before this call returns.
    m_hWndMDIClient = CreateWindowExW(exStyle, L"mdiclient", nullptr, style, 0, 0, 0, 0, m_hWnd,
                                      reinterpret_cast<HMENU>(YEX_WND_FIRST_PANE),
                                      YexGetInstanceHandle(), &client);
    if (!m_hWndMDIClient)
        return FALSE;
    BringWindowToTop(m_hWndMDIClient);
    return TRUE;
}

// DefFrameProcW needs the client's handle to carry out the frame's share of MDI work, such as the
// window-list commands that OnCommand forwards here.
LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

// Gives null when there is no client yet, no active child, or an active window without a
// CMDIChildWnd object. In each of these cases the maximized output, if asked for, is FALSE.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const
{
    BOOL isMaximized = FALSE;
    HWND active =
        m_hWndMDIClient
            ? reinterpret_cast<HWND>(::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0,
                                                    reinterpret_cast<LPARAM>(&isMaximized)))
            : nullptr;
    auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(active));
    // A child hidden while active counts as none: the system cannot deactivate the last one.
    if (child && child->m_bPseudoInactive && !child->IsWindowVisible()) {
        child = nullptr;
        isMaximized = FALSE;
    }
    if (maximized)
        *maximized = child ? isMaximized : FALSE;
    return child;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

// Tries the child, then the frame, then the client's window list. The child's window procedure is
// called directly, and a nonzero result means that the command is handled.
BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CMDIChildWnd* child = MDIGetActive()) {
        if (YexCallWndProc(child, child->m_hWnd, WM_COMMAND, wParam, lParam) != 0)
            return TRUE;
    }
    if (CFrameWnd::OnCommand(wParam, lParam))
        return TRUE;
    // The window-list entries of the client's Window menu.
    if (lParam == 0 && (LOWORD(wParam) & AllCommandBits) == AllCommandBits) {
        // A zero lParam rules out notifications from controls. DefFrameProcW turns the id into the
        // activation of the matching child.
        DefWindowProc(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

BOOL CMDIFrameWnd::RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo)
{
    if (CMDIChildWnd* child = MDIGetActive()) {
        // The scope object lasts for the child's turn and ends with the block, before the frame's
        // own routing below.
        const CRoutingFrameScope routing(this);
        if (child->RouteCommand(id, code, extra, handlerInfo))
            return TRUE;
    }
    return CFrameWnd::RouteCommand(id, code, extra, handlerInfo);
}

// The context is settled before it is offered around, so the child, the base class and the
// application see the same value. A context of 0 during menu tracking is replaced by one made from
// the tracked command's id. The application's help is the last resort and needs a context other
// than 0.
LRESULT CMDIFrameWnd::OnCommandHelp(WPARAM wParam, LPARAM lParam)
{
    auto context = static_cast<DWORD>(lParam);
    if (context == 0 && IsTrackingPrompt())
        context = m_nIDTracking + HelpContext::Command;
    if (CMDIChildWnd* child = MDIGetActive()) {
        if (YexCallWndProc(child, child->m_hWnd, WM_YEX_COMMANDHELP, wParam, context))
            return TRUE;
    }
    if (CFrameWnd::OnCommandHelp(wParam, context))
        return TRUE;
    CWinApp* application = YexGetModuleState()->m_pApplication;
    if (context == 0 || !application)
        return FALSE;
    application->WinHelp(context, HELP_CONTEXT);
    return TRUE;
}

// The order decides who wins a key: the frame's window-level handling, the notify hook, the active
// child with its own accelerators, the frame's table, and last the system's MDI keys. A key in
// both tables is therefore taken by the child's.
BOOL CMDIFrameWnd::PreTranslateMessage(MSG* message)
{
    if (FramePeers::PreTranslateAsWindow(this, message))
        return TRUE;
    if (m_pNotifyHook && FramePeers::HookPreTranslate(m_pNotifyHook, message))
        return TRUE;
    if (CMDIChildWnd* child = MDIGetActive()) {
        if (child->PreTranslateMessage(message))
            return TRUE;
    }
    if (IsKeyMessage(message->message) && m_hAccelTable &&
        TranslateAcceleratorW(m_hWnd, m_hAccelTable, message))
        return TRUE;
    // In print preview the frame has a view of its own, and the children's keys are off.
    const bool childKey = message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN;
    // TranslateMDISysAccel handles the standard MDI keys, such as Ctrl+F4 to close the active
    // child. It comes last, so the accelerator tables can claim the same keys.
    return !m_pViewActive && childKey && TranslateMDISysAccel(m_hWndMDIClient, message);
}

// With an active child the decision is the child's, which may put its document's menu or its
// shared menu in place of a null one. Without a child, null stands for the default menu.
void CMDIFrameWnd::OnUpdateFrameMenu(HMENU menu)
{
    if (CMDIChildWnd* child = MDIGetActive()) {
        child->OnUpdateFrameMenu(TRUE, child, menu);
        return;
    }
    ::SendMessageW(m_hWndMDIClient, WM_MDISETMENU,
                   reinterpret_cast<WPARAM>(menu ? menu : m_hMenuDefault), 0);
}

// The menu is exchanged at once but the bar is drawn at the next idle update, so several changes
// in a row cost one redraw.
void CMDIFrameWnd::DelayUpdateFrameMenu(HMENU menu)
{
    OnUpdateFrameMenu(menu);
    m_nIdleFlags |= IdleFlag::Menu;
}

void CMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    if (m_nIdleFlags & IdleFlag::Menu) {
        DrawMenuBar(m_hWnd);
        m_nIdleFlags &= ~IdleFlag::Menu;
    }
    CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    // CMDIChildWnd::DestroyWindow takes this style off for a while to keep the caption still, so
    // the test must stay ahead of the other work.
    if (!(GetStyle() & FRAME_ADDTOTITLE))
        return;
    if (m_pNotifyHook && FramePeers::HookUpdateFrameTitle(m_pNotifyHook))
        return;
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    // A maximized child is left out because the system itself adds that child's caption to the
    // frame's; the document's title would then appear twice.
    if (addToTitle && child && !maximized) {
        // A document of the frame's own goes before the child's.
        CDocument* document = GetActiveDocument();
        if (!document)
            document = child->GetActiveDocument();
        if (document) {
            UpdateFrameTitleForDocument(FramePeers::TitleOf(document));
            return;
        }
    }
    const CString childTitle = child ? child->GetTitle() : CString();
    UpdateFrameTitleForDocument(childTitle.IsEmpty() ? nullptr
                                                     : static_cast<const wchar_t*>(childTitle));
}

// Recognizes the Window menu by the commands in it, not by its text or place. The search runs from
// the right: with File, Edit, Window and Help, position 3 is searched in vain and position 2 is
// returned. Commands inside nested submenus are not looked at.
HMENU CMDIFrameWnd::FindWindowMenuPopup(HMENU menu)
{
    if (!menu)
        return nullptr;
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
        HMENU popup = GetSubMenu(menu, position);
        if (!popup)
            continue;
        const int count = GetMenuItemCount(popup);
        for (int item = 0; item < count; ++item) {
            if (IsWindowMenuCommand(GetMenuItemID(popup, item)))
                return popup;
        }
    }
    return nullptr;
}

void CMDIFrameWnd::OnSize(UINT type, int /*width*/, int /*height*/)
{
    // The layout places the client; the default processing would place it again.
    if (type != SIZE_MINIMIZED)
        RecalcLayout(TRUE);
}

void CMDIFrameWnd::OnDestroy()
{
    CFrameWnd::OnDestroy();
    // Destroying a window destroys the menu attached to it. A child's menu may be shared, so the
    // frame's own one is put back before the window goes.
    if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SendMessageW(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(m_hMenuDefault), 0);
}

LRESULT CMDIFrameWnd::OnMenuChar(UINT key, UINT /*flags*/, CMenu* /*menu*/)
{
    // Alt+minus would open a child's system menu behind the print preview.
    if (key == L'-' && m_lpfnCloseProc)
        return 0;
    return Default();
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* item)
{
    item->Enable(MDIGetActive() != nullptr);
}

// Ids from the mapped range that have no case here give FALSE, so they count as not handled.
// Cascading and arranging need no argument, so how stays 0 for them.
BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT id)
{
    UINT message = 0;
    WPARAM how = 0;
    switch (id) {
    case YEX_CMD_WINDOW_ARRANGE:
        message = WM_MDIICONARRANGE;
        break;
    case YEX_CMD_WINDOW_CASCADE:
        message = WM_MDICASCADE;
        break;
    case YEX_CMD_WINDOW_TILE_HORZ:
        message = WM_MDITILE;
        how = MDITILE_HORIZONTAL;
        break;
    case YEX_CMD_WINDOW_TILE_VERT:
        message = WM_MDITILE;
        how = MDITILE_VERTICAL;
        break;
    default:
        return FALSE;
    }
    ::SendMessageW(m_hWndMDIClient, message, how, 0);
    return TRUE;
}

// Opens another frame on the active child's document. A missing child, document or template leads
// to the same message, as without a template there is nothing to make the frame from.
void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* child = MDIGetActive();
    CDocument* document = child ? child->GetActiveDocument() : nullptr;
    CDocTemplate* docTemplate = document ? FramePeers::TemplateOf(document) : nullptr;
    if (!docTemplate) {
        YexMessageBoxById(YEX_STR_COMMAND_FAILED);
        return;
    }
    CFrameWnd* frame = FramePeers::CreateNewFrame(docTemplate, document, child);
    if (frame)
        FramePeers::InitialUpdateFrame(docTemplate, frame, document);
}

// The object is made from run-time class information, and ownership changes on the way. Until
// LoadFrame is called the object is deleted here if it has the wrong class; from then on a failed
// child disposes of itself. A null class gives null.
CMDIChildWnd* CMDIFrameWnd::CreateNewChild(CRuntimeClass* childClass, UINT resourceId, HMENU menu,
                                           HACCEL accelerators)
{
    CObject* object = childClass ? childClass->CreateObject() : nullptr;
    auto* child = dynamic_cast<CMDIChildWnd*>(object);
    if (!child) {
        delete object;
        return nullptr;
    }
    YEX_CREATE_CONTEXT context;
    context.m_pCurrentFrame = this;
    // A child that cannot be made has deleted itself.
    if (!child->LoadFrame(resourceId, WS_OVERLAPPEDWINDOW | FRAME_ADDTOTITLE, nullptr, &context))
        return nullptr;
    child->m_strTitle = FrameTexts::FieldOfString(resourceId, 1);
    child->SetHandles(menu, accelerators);
    // Comes after SetHandles, because the child's OnUpdateFrameMenu reads the shared menu when the
    // child is activated.
    child->InitialUpdateFrame(nullptr, TRUE);
    return child;
}

} // namespace Ryk
