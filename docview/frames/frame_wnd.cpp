// The frame's life, its map, and command routing through the active view.

#include "frame_peers.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/win_app.h>

namespace Ryk {

YEX_DEFINE_CREATABLE_CLASS(CFrameWnd)

YEX_MESSAGE_MAP(
    CFrameWnd, On::InitMenu<&CFrameWnd::OnInitMenu>(),
    On::InitMenuPopup<&CFrameWnd::OnInitMenuPopup>(), On::MenuSelect<&CFrameWnd::OnMenuSelect>(),
    On::Message<&CFrameWnd::OnPopMessageString>(WM_YEX_POPMESSAGESTRING),
    On::Message<&CFrameWnd::OnSetMessageString>(WM_YEX_SETMESSAGESTRING),
    On::Message<&CFrameWnd::OnHelpPromptAddr>(WM_YEX_HELPPROMPTADDR),
    On::IdleUpdateCmdUI<&CFrameWnd::OnIdleUpdateCmdUI>(), On::EnterIdle<&CFrameWnd::OnEnterIdle>(),
    On::HScroll<&CFrameWnd::OnHScroll>(), On::VScroll<&CFrameWnd::OnVScroll>(),
    On::SetFocus<&CFrameWnd::OnSetFocus>(), On::Create<&CFrameWnd::OnCreate>(),
    On::Destroy<&CFrameWnd::OnDestroy>(), On::Close<&CFrameWnd::OnClose>(),
    On::Size<&CFrameWnd::OnSize>(), On::EraseBkgnd<&CFrameWnd::OnEraseBkgnd>(),
    On::Activate<&CFrameWnd::OnActivate>(), On::NcActivate<&CFrameWnd::OnNcActivate>(),
    On::SysCommand<&CFrameWnd::OnSysCommand>(), On::DropFiles<&CFrameWnd::OnDropFiles>(),
    On::QueryEndSession<&CFrameWnd::OnQueryEndSession>(),
    On::EndSession<&CFrameWnd::OnEndSession>(), On::SetCursor<&CFrameWnd::OnSetCursor>(),
    On::Enable<&CFrameWnd::OnEnable>(), On::QueryNewPalette<&CFrameWnd::OnQueryNewPalette>(),
    On::PaletteChanged<&CFrameWnd::OnPaletteChanged>(),
    On::Message<&CFrameWnd::OnCommandHelp>(WM_YEX_COMMANDHELP),
    On::Message<&CFrameWnd::OnHelpHitTest>(WM_YEX_HELPHITTEST),
    On::ActivateTopLevel<&CFrameWnd::OnActivateTopLevel>(),
    On::Update<&CFrameWnd::OnUpdateControlBarMenu>(YEX_CMD_VIEW_STATUS_BAR),
    On::Command<&CFrameWnd::OnToggleControlBar>(YEX_CMD_VIEW_STATUS_BAR),
    On::Update<&CFrameWnd::OnUpdateControlBarMenu>(YEX_CMD_VIEW_TOOLBAR),
    On::Command<&CFrameWnd::OnToggleControlBar>(YEX_CMD_VIEW_TOOLBAR),
    On::Update<&CFrameWnd::OnUpdateControlBarMenu>(YEX_CMD_VIEW_REBAR),
    On::Command<&CFrameWnd::OnToggleControlBar>(YEX_CMD_VIEW_REBAR),
    On::Update<&CFrameWnd::OnUpdateKeyIndicator>(YEX_CMD_INDICATOR_CAPS),
    On::Update<&CFrameWnd::OnUpdateKeyIndicator>(YEX_CMD_INDICATOR_NUM),
    On::Update<&CFrameWnd::OnUpdateKeyIndicator>(YEX_CMD_INDICATOR_SCRL),
    On::Update<&CFrameWnd::OnUpdateKeyIndicator>(YEX_CMD_INDICATOR_KANA),
    On::Update<&CFrameWnd::OnUpdateContextHelp>(YEX_CMD_CONTEXT_HELP),
    On::NotifyRange<&CFrameWnd::OnToolTipText>(TTN_NEEDTEXTW, 0, 0xFFFF),
    On::NotifyRange<&CFrameWnd::OnToolTipText>(TTN_NEEDTEXTA, 0, 0xFFFF),
    On::Message<&CFrameWnd::OnDDEInitiate>(WM_DDE_INITIATE),
    On::Message<&CFrameWnd::OnDDEExecute>(WM_DDE_EXECUTE),
    On::Message<&CFrameWnd::OnDDETerminate>(WM_DDE_TERMINATE),
    On::RegisteredMessage<&CFrameWnd::OnRegisteredMouseWheel>(YexWheelRollMessage))

const RECT CFrameWnd::rectDefault = {static_cast<LONG>(CW_USEDEFAULT),
                                     static_cast<LONG>(CW_USEDEFAULT), 0, 0};

CRoutingFrameScope::CRoutingFrameScope(CFrameWnd* frame)
    : m_pSaved(std::exchange(YexGetThreadState()->m_pFrameRouting, frame))
{}

CRoutingFrameScope::~CRoutingFrameScope()
{
    YexGetThreadState()->m_pFrameRouting = m_pSaved;
}

CFrameWnd::CFrameWnd()
{
    AddFrameWnd();
}

CFrameWnd::~CFrameWnd()
{
    RemoveFrameWnd();
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    if (thread->m_pFrameRouting == this)
        thread->m_pFrameRouting = nullptr;
    delete[] m_phWndDisable;
}

void CFrameWnd::AddFrameWnd()
{
    YexGetModuleThreadState()->m_frames.AddHead(this);
}

void CFrameWnd::RemoveFrameWnd()
{
    YexGetModuleThreadState()->m_frames.Remove(this);
}

BOOL CFrameWnd::IsFrameWnd() const
{
    return TRUE;
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? FramePeers::DocumentOf(m_pViewActive) : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* old = m_pViewActive;
    if (view == old)
        return;
    m_pViewActive = nullptr;
    if (old) {
        FramePeers::ActivateView(old, FALSE, view, old);
        // The old view may have made another view active meanwhile; that one stays.
        if (m_pViewActive)
            return;
    }
    m_pViewActive = view;
    if (notify && view)
        FramePeers::ActivateView(view, TRUE, view, old);
}

BOOL CFrameWnd::RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo)
{
    const CRoutingFrameScope routing(this);
    if (m_pViewActive && FramePeers::RouteToView(m_pViewActive, id, code, extra, handlerInfo))
        return TRUE;
    if (CCmdTarget::RouteCommand(id, code, extra, handlerInfo))
        return TRUE;
    CWinApp* application = YexGetModuleState()->m_pApplication;
    return application && application->RouteCommand(id, code, extra, handlerInfo);
}

CString CFrameWnd::GetTitle() const
{
    return m_strTitle;
}

void CFrameWnd::SetTitle(const wchar_t* title)
{
    m_strTitle = title;
}

void CFrameWnd::SetMessageText(const wchar_t* text)
{
    SendMessage(WM_YEX_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text));
}

void CFrameWnd::SetMessageText(UINT id)
{
    SendMessage(WM_YEX_SETMESSAGESTRING, id);
}

BOOL CFrameWnd::IsTrackingPrompt() const noexcept
{
    return m_nIDTracking != 0 && m_nIDTracking != YEX_STR_IDLE_MESSAGE &&
           m_nIDTracking != YEX_STR_HELP_MODE_MESSAGE;
}

BOOL CFrameWnd::IsDescendantOrOwned(HWND window, HWND handle) const
{
    for (HWND walk = handle; walk; walk = YexGetParentOrOwner(walk)) {
        if (walk == window)
            return TRUE;
    }
    return FALSE;
}

} // namespace Ryk
