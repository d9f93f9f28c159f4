// Entering and leaving print preview: the frame puts its own views and bars aside for the preview
// bar and the preview view, and gets them back when the preview ends.
#include <corvexwin/docview/preview_view.h>

#include <corvexwin/docview/dialog_bar.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/preview_dc.h>
#include <corvexwin/docview/preview_state.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {
namespace {

constexpr DWORD PreviewBarStyle = BAR_ALIGN_TOP | BAR_BORDER_BOTTOM;
constexpr DWORD PreviewViewStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;

CFrameWnd* MainFrame()
{
    return YexDynamicDownCast<CFrameWnd>(YexGetMainWnd());
}

CPreviewView* MakePreviewView(CRuntimeClass* previewClass)
{
    CObject* made = previewClass->CreateObject();
    auto* preview = YexDynamicDownCast<CPreviewView>(made);
    if (!preview)
        delete made;
    return preview;
}

/// Puts the preview's bar at the top of the frame; the bar deletes itself with its window.
bool CreatePreviewBar(CFrameWnd& frame, CPreviewView& preview, UINT templateId)
{
    auto* bar = new CDialogBar;
    if (!bar->Create(&frame, templateId, PreviewBarStyle, YEX_WND_PREVIEW_BAR)) {
        delete bar;
        return false;
    }
    bar->m_bAutoDelete = TRUE;
    preview.m_pToolBar = bar;
    return true;
}

/// Makes the preview's window in the main pane's place. A view whose window cannot be made
/// deletes itself, and its bar goes too, so that the frame gets back all that it had.
bool CreatePreviewWindow(CFrameWnd& frame, CPreviewView& preview, YEX_CREATE_CONTEXT& context)
{
    CDialogBar* bar = preview.m_pToolBar;
    if (preview.Create(nullptr, nullptr, PreviewViewStyle, Cvx::CRect(), &frame, YEX_WND_FIRST_PANE,
                       &context))
        return true;
    bar->DestroyWindow();
    return false;
}

/// Tells the frame's active view that it lost the frame to the preview.
void DeactivateActiveView(CFrameWnd& frame)
{
    CFrameWnd* active = frame.GetActiveFrame();
    if (CView* view = active ? active->GetActiveView() : nullptr)
        view->OnActivateView(FALSE, view, view);
}

/// Makes the preview the frame's active view, with its bar's buttons enabled at once.
void ShowPreview(CFrameWnd& frame, CPreviewView& preview)
{
    frame.SetActiveView(&preview, TRUE);
    preview.m_pToolBar->SendMessage(WM_YEX_IDLEUPDATECMDUI, TRUE);
    frame.RecalcLayout(TRUE);
    frame.UpdateWindow();
}

/// Makes the view that was active before the preview active again.
void RestoreActiveView(CFrameWnd& frame, CView* restored)
{
    CView* current = frame.GetActiveView();
    if (restored == current)
        return;
    if (current)
        current->OnActivateView(FALSE, restored, current);
    // The deactivated view may have chosen another active view itself.
    if (frame.GetActiveView() != current)
        return;
    frame.SetActiveView(restored, FALSE);
    if (restored)
        restored->OnActivateView(TRUE, restored, current);
}

} // namespace

BOOL YexPreviewCloseProc(CFrameWnd* frame)
{
    // A frame that hosts controls finds the preview through its control container.
    if (auto* preview = YexDynamicDownCast<CPreviewView>(frame->GetDlgItem(YEX_WND_FIRST_PANE)))
        preview->OnPreviewClose();
    return FALSE;
}

void CView::OnFilePrintPreview()
{
    auto* state = new CPreviewStateInfo;
    if (DoPrintPreview(YEX_DLG_PREVIEW_BAR, this, CPreviewView::GetThisClass(), state))
        return;
    YexMessageBoxById(YEX_STR_COMMAND_FAILED);
    delete state;
}

BOOL CView::DoPrintPreview(UINT barTemplateId, CView* printView, CRuntimeClass* previewClass,
                           CPreviewStateInfo* state)
{
    CFrameWnd* frame = MainFrame();
    if (!frame)
        return FALSE;
    YEX_CREATE_CONTEXT context;
    context.m_pCurrentDoc = GetDocument();
    context.m_pLastView = this;
    context.m_pCurrentFrame = frame;

    CPreviewView* preview = MakePreviewView(previewClass);
    if (!preview)
        return FALSE;
    frame->OnSetPreviewMode(TRUE, state);
    if (!CreatePreviewBar(*frame, *preview, barTemplateId)) {
        frame->OnSetPreviewMode(FALSE, state);
        delete preview;
        return FALSE;
    }
    if (!CreatePreviewWindow(*frame, *preview, context)) {
        frame->OnSetPreviewMode(FALSE, state);
        return FALSE;
    }
    // Taken only now: a view that failed to make its window is gone without it.
    preview->m_pPreviewState = state;

    state->pViewActiveOld = frame->GetActiveView();
    DeactivateActiveView(*frame);

    if (!preview->SetPrintView(printView)) {
        // Closing deletes the preview view, and with it the state.
        preview->OnPreviewClose();
        return TRUE;
    }
    ShowPreview(*frame, *preview);
    return TRUE;
}

void CView::OnEndPrintPreview(CDC* dc, CPrintJobInfo* job, POINT /*point*/, CPreviewView* preview)
{
    if (preview->m_pPrintView)
        preview->m_pPrintView->OnEndPrinting(dc, job);
    CFrameWnd* frame = MainFrame();
    if (!frame) {
        preview->DestroyWindow();
        return;
    }
    frame->OnSetPreviewMode(FALSE, preview->m_pPreviewState);
    RestoreActiveView(*frame, preview->m_pPreviewState->pViewActiveOld);
    if (frame != GetParentFrame())
        OnActivateView(TRUE, this, this);

    preview->DestroyWindow();
    frame->RecalcLayout(TRUE);
    frame->SendMessage(WM_YEX_SETMESSAGESTRING, YEX_STR_IDLE_MESSAGE);
    frame->UpdateWindow();
}

} // namespace Ryk
