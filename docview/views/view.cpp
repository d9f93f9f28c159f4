// A view's life: joining its document, painting, activation by its frame and destruction.
#include <corvexwin/docview/view.h>

#include <corvexwin/core/scopes.h>
#include <corvexwin/core/thread_state.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {
namespace {

/// The answers to WM_MOUSEACTIVATE that leave the activation as it is.
bool LeavesActivation(int answer)
{
    return answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT;
}

bool HoldsFocus(const CWnd& window)
{
    HWND focus = ::GetFocus();
    return focus == window.m_hWnd || ::IsChild(window.m_hWnd, focus);
}

} // namespace

YEX_DEFINE_CLASS(CView)

YEX_MESSAGE_MAP(CView, On::Paint<&CView::OnPaint>(), On::MouseActivate<&CView::OnMouseActivate>(),
                On::Create<&CView::OnCreate>(), On::Destroy<&CView::OnDestroy>(),
                On::Command<&CView::OnSplitCmd>(YEX_CMD_WINDOW_SPLIT),
                On::Update<&CView::OnUpdateSplitCmd>(YEX_CMD_WINDOW_SPLIT),
                On::Update<&CView::OnUpdateNextPaneMenu>(YEX_CMD_NEXT_PANE),
                On::Command<&CView::OnNextPaneCmd>(YEX_CMD_NEXT_PANE),
                On::Update<&CView::OnUpdateNextPaneMenu>(YEX_CMD_PREV_PANE),
                On::Command<&CView::OnNextPaneCmd>(YEX_CMD_PREV_PANE),
                On::InitialUpdate<&CView::OnInitialUpdate>())

CView::CView() noexcept = default;

CView::~CView()
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    if (thread->m_pViewRouting == this)
        thread->m_pViewRouting = nullptr;
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo)
{
    if (CWnd::RouteCommand(id, code, extra, handlerInfo))
        return TRUE;
    if (!m_pDocument)
        return FALSE;
    // The scope puts the routing view back also when a handler raises.
    const CScopedValue<CView*> routing(YexGetThreadState()->m_pViewRouting, this);
    return m_pDocument->RouteCommand(id, code, extra, handlerInfo);
}

int CView::OnCreate(CREATESTRUCTW* create)
{
    if (Default() == -1)
        return -1;
    auto* context = static_cast<YEX_CREATE_CONTEXT*>(create->lpCreateParams);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* /*top*/, UINT /*hitTest*/, UINT /*message*/)
{
    const int answer = static_cast<int>(Default());
    if (LeavesActivation(answer))
        return answer;
    if (CFrameWnd* frame = GetParentFrame()) {
        if (frame->GetActiveView() == this && !HoldsFocus(*this))
            OnActivateView(TRUE, this, this);
        else
            frame->SetActiveView(this);
    }
    return answer;
}

void CView::OnDestroy()
{
    CFrameWnd* frame = GetParentFrame();
    if (frame && frame->GetActiveView() == this) {
        frame->SetActiveView(nullptr);
        OnActivateView(FALSE, nullptr, this);
    }
    // The window's own handling deletes the control container.
    CWnd::OnDestroy();
}

void CView::PostNcDestroy()
{
    delete this;
}

BOOL CView::PreCreateWindow(CREATESTRUCTW& create)
{
    if (!create.lpszClass) {
        YexEnsureWndClassesRegistered(WndClass::FrameOrView);
        create.lpszClass = L"YexFrameOrView42u";
    }
    if (YexSystemData.m_bNewShell && (create.style & WS_BORDER)) {
        create.style &= ~WS_BORDER;
        create.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    return TRUE;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* /*hintObject*/)
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL activate, CView* /*activated*/, CView* /*deactivated*/)
{
    if (!activate || !IsTopParentActive())
        return;
    // A view that stands for a hosted control takes the focus through its site.
    SetFocus();
}

void CView::OnActivateFrame(UINT /*state*/, CFrameWnd* /*frame*/) {}

BOOL CView::IsSelected(const CObject* /*documentItem*/) const
{
    return FALSE;
}

} // namespace Ryk
