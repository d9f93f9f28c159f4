// The in-place frame's life, its messages, its accelerators and its status text.
#include <corvexwin/ole/ip_frame.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/ole/resize_bar.h>
#include <corvexwin/ole/server_doc.h>

namespace Ryk {
namespace {

// Runs the child window in which an object is edited inside its container. LoadFrame creates the
// window and loads its accelerators; OnDestroy closes the active document and takes down the dock
// bars. Key messages are offered to the frame's own handling first and to the container last,
// while status texts and context help are passed on through m_lpFrame and m_lpDocFrame. Bar
// commands and idle updates also cover the two wrapper frames, m_pMainFrame and m_pDocFrame. The
// destructor gives up the wrappers, what is left of the shared menu, and both interface pointers.
constexpr UINT LastKeyMessage = 0x0108;

// Both ends count: 0x0100 (WM_KEYFIRST) and 0x0108 pass, 0x0109 does not.
bool IsKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= LastKeyMessage;
}

BOOL HasAccelerator(HACCEL table, MSG* message)
{
    // Without a destination buffer the call copies nothing and answers the number of entries,
    // which IsAccelerator needs.
    const int entries = CopyAcceleratorTableW(table, nullptr, 0);
    return IsAccelerator(table, entries, message, nullptr);
}

void DestroyDockBarsOf(CFrameWnd* frame)
{
    if (frame)
        frame->DestroyDockBars();
}

} // namespace

YEX_DEFINE_CREATABLE_CLASS(COleIPFrameWnd)

YEX_MESSAGE_MAP(COleIPFrameWnd, On::Size<&COleIPFrameWnd::OnSize>(),
                On::Message<&COleIPFrameWnd::OnRecalcParent>(WM_YEX_RECALCPARENT),
                On::IdleUpdateCmdUI<&COleIPFrameWnd::OnIdleUpdateCmdUI>(),
                On::WindowPosChanging<&COleIPFrameWnd::OnWindowPosChanging>(),
                On::Create<&COleIPFrameWnd::OnCreate>(), On::Destroy<&COleIPFrameWnd::OnDestroy>(),
                On::Message<&COleIPFrameWnd::OnResizeChild>(WM_YEX_SIZECHILD),
                On::Message<&COleIPFrameWnd::OnSetMessageString>(WM_YEX_SETMESSAGESTRING),
                On::Update<&COleIPFrameWnd::OnUpdateBarMenu>(YEX_WND_STATUS_BAR),
                On::Command<&COleIPFrameWnd::OnToggleBar>(YEX_WND_STATUS_BAR),
                On::Update<&COleIPFrameWnd::OnUpdateBarMenu>(YEX_WND_TOOLBAR),
                On::Command<&COleIPFrameWnd::OnToggleBar>(YEX_WND_TOOLBAR))

COleIPFrameWnd::COleIPFrameWnd() = default;

COleIPFrameWnd::~COleIPFrameWnd()
{
    delete m_pMainFrame;
    delete m_pDocFrame;
    if (m_hSharedMenu) {
        // What is left in the shared menu belongs to the container and to our template.
        if (m_lpFrame)
            m_lpFrame->RemoveMenus(m_hSharedMenu);
        // Runs backwards so that a removal does not shift the positions still to come. RemoveMenu
        // detaches a popup without destroying it; DestroyMenu would destroy the popups still
        // attached, and those have other owners.
        for (int position = GetMenuItemCount(m_hSharedMenu) - 1; position >= 0; --position)
            RemoveMenu(m_hSharedMenu, position, MF_BYPOSITION);
        DestroyMenu(m_hSharedMenu);
    }
    if (m_hOleMenu)
        OleDestroyMenuDescriptor(m_hOleMenu);
    // Released only now because RemoveMenus above still calls through m_lpFrame.
    if (m_lpFrame)
        m_lpFrame->Release();
    if (m_lpDocFrame)
        m_lpDocFrame->Release();
}

BOOL COleIPFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent,
                               YEX_CREATE_CONTEXT* context)
{
    m_nIDHelp = resourceId;
    // The resource id serves as the child window's id here and names the accelerator table below.
    if (!CreateEx(0, nullptr, nullptr, style | WS_CHILD, Cvx::CRect(), parent, resourceId, context))
        return FALSE;
    // The result is not checked, so a frame without an accelerator table still loads.
    LoadAccelTable(MAKEINTRESOURCEW(resourceId));
    return TRUE;
}

COleServerDoc* COleIPFrameWnd::GetServerDocument()
{
    // Null when the active document is of another kind, so callers test the answer.
    return YexDynamicDownCast<COleServerDoc>(GetActiveDocument());
}

BOOL COleIPFrameWnd::OnCreateControlBars(CWnd* frame, CWnd* documentFrame)
{
    // The casts are unchecked: callers must pass CFrameWnd objects or null.
    return OnCreateControlBars(static_cast<CFrameWnd*>(frame),
                               static_cast<CFrameWnd*>(documentFrame));
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd* /*frame*/, CFrameWnd* /*documentFrame*/)
{
    // Makes no bars, which counts as success.
    return TRUE;
}

int COleIPFrameWnd::OnCreate(CREATESTRUCTW* create)
{
    if (CFrameWnd::OnCreate(create) == -1)
        return -1;
    // SWP_FRAMECHANGED has the system work out the window's border again; without it the removed
    // edge would stay in the cached frame.
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    // The status text belongs to the container's status line from now on.
    MSG pending;
    // Takes at most one queued message, for this window only, and does not wait. Its contents are
    // dropped.
    PeekMessageW(&pending, m_hWnd, WM_YEX_SETMESSAGESTRING, WM_YEX_SETMESSAGESTRING, PM_REMOVE);
    return 0;
}

void COleIPFrameWnd::OnDestroy()
{
    if (CDocument* document = GetActiveDocument()) {
        // The views are disconnected before the document closes, and both happen before the base
        // class handles the destruction.
        document->DisconnectViews();
        document->OnCloseDocument();
    }
    // Their dock bars live in the container's windows.
    DestroyDockBarsOf(m_pMainFrame);
    DestroyDockBarsOf(m_pDocFrame);
    CFrameWnd::OnDestroy();
}

void COleIPFrameWnd::OnSize(UINT /*type*/, int /*width*/, int /*height*/)
{
    // The layout follows RepositionFrame only.
}

void COleIPFrameWnd::OnWindowPosChanging(WINDOWPOS* /*position*/)
{
    MSG waiting;
    // Looks without removing, and posts only when no such message is queued. A drag that moves the
    // window many times therefore leaves one idle kick waiting, not one for each move.
    if (!PeekMessageW(&waiting, nullptr, WM_YEX_KICKIDLE, WM_YEX_KICKIDLE, PM_NOREMOVE))
        PostThreadMessageW(GetCurrentThreadId(), WM_YEX_KICKIDLE, 0, 0);
    Default();
}

void COleIPFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    for (COleCntrFrameWnd* wrapper : {m_pMainFrame, m_pDocFrame}) {
        if (!wrapper)
            continue;
        // A pending layout is carried out before the bars update. The Notify flag is read before
        // RecalcLayout is entered, so it still holds the value that came with the request.
        if (wrapper->m_nIdleFlags & IdleFlag::Layout)
            wrapper->RecalcLayout((wrapper->m_nIdleFlags & IdleFlag::Notify) != 0);
        for (YEX_POSITION position = wrapper->m_listControlBars.GetHeadPosition(); position;) {
            auto* bar = static_cast<CControlBar*>(wrapper->m_listControlBars.GetNext(position));
            if (bar->m_hWnd)
                bar->SendMessage(WM_YEX_IDLEUPDATECMDUI, TRUE);
        }
    }
    CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

CFrameWnd* COleIPFrameWnd::FindBarFrame(UINT id)
{
    // The frame itself comes first, then the main wrapper, then the document wrapper, and the
    // first one holding the bar wins. Null wrappers are skipped.
    for (CFrameWnd* frame : {static_cast<CFrameWnd*>(this), static_cast<CFrameWnd*>(m_pMainFrame),
                             static_cast<CFrameWnd*>(m_pDocFrame)}) {
        if (frame && frame->GetControlBar(id))
            return frame;
    }
    return nullptr;
}

void COleIPFrameWnd::OnUpdateBarMenu(CCmdUI* item)
{
    if (CFrameWnd* frame = FindBarFrame(item->m_nId))
        frame->OnUpdateControlBarMenu(item);
    else
        item->m_bContinueRouting = TRUE;
}

BOOL COleIPFrameWnd::OnToggleBar(UINT id)
{
    // FALSE when none of the three frames has the bar, so the command counts as not handled.
    CFrameWnd* frame = FindBarFrame(id);
    return frame && frame->OnToggleControlBar(id);
}

BOOL COleIPFrameWnd::PreTranslateMessage(MSG* message)
{
    if (CFrameWnd::PreTranslateMessage(message))
        return TRUE;
    if (!IsKeyMessage(message->message))
        return FALSE;
    // A key listed in our table stops here even if the base class did not translate it, so the
    // container never gets to use it for a command of its own.
    if (HACCEL table = GetDefaultAccelerator(); table && HasAccelerator(table, message))
        return TRUE;
    if (!m_lpFrame)
        return FALSE;
    // The call takes a pointer to non-const data, so it gets a copy. S_OK means that the container
    // used the key; other answers let the message go on to normal dispatch.
    OLEINPLACEFRAMEINFO info = m_frameInfo;
    return OleTranslateAccelerator(m_lpFrame, &info, message) == S_OK;
}

LRESULT COleIPFrameWnd::OnSetMessageString(WPARAM id, LPARAM text)
{
    const auto shownId = static_cast<UINT>(id);
    // A given text wins over the id. With neither (id 0, text 0) the string stays empty, which
    // clears the container's status line.
    if (m_lpFrame) {
        CString shown;
        if (text)
            shown = reinterpret_cast<const wchar_t*>(text);
        else if (shownId != 0)
            GetMessageString(shownId, shown);
        m_lpFrame->SetStatusText(shown);
    }
    // The ids are recorded even without a container frame, and the sender gets the id that was
    // shown before.
    const UINT previous = m_nIDLastMessage;
    m_nIDTracking = shownId;
    m_nIDLastMessage = shownId;
    return static_cast<LRESULT>(previous);
}

void COleIPFrameWnd::OnContextHelp()
{
    if (m_bHelpMode != HelpModeOff || !CanEnterHelpMode())
        return;

    m_bHelpMode = HelpModeEntering;
    // The container's frame is asked first; if it refuses, the document frame is not asked. The
    // mode is set to HelpModeEntering only while these calls run.
    const bool refused = (m_lpFrame && m_lpFrame->ContextSensitiveHelp(TRUE) != S_OK) ||
                         (m_lpDocFrame && m_lpDocFrame->ContextSensitiveHelp(TRUE) != S_OK);
    m_bHelpMode = HelpModeOff;
    if (refused)
        return;

    // The top-level frame carries the same mode as this one: entering before the call, and
    // afterwards whatever EnterContextHelpMode left behind.
    CFrameWnd* top = GetTopLevelFrame();
    if (top && top != this)
        top->m_bHelpMode = HelpModeEntering;
    EnterContextHelpMode();
    if (top && top != this)
        top->m_bHelpMode = m_bHelpMode;
    // The container is told to leave help mode only if the mode has ended by now.
    if (m_bHelpMode == HelpModeOff) {
        if (m_lpFrame)
            m_lpFrame->ContextSensitiveHelp(FALSE);
        if (m_lpDocFrame)
            m_lpDocFrame->ContextSensitiveHelp(FALSE);
    }
}

} // namespace Ryk
