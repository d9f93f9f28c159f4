// The preview view's life: preparing the printing view, closing, and the bar's commands.
#include <corvexwin/docview/preview_view.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/docview/dialog_bar.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/preview_dc.h>
#include <corvexwin/docview/preview_state.h>
#include <corvexwin/docview/print_job_info.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/message_map.h>
#include <corvexwin/framework/print_dialogs.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/resource_ids.h>

#include <algorithm>

namespace Ryk {

// The class must be creatable at run time: MakePreviewView makes the view through CreateObject and
// then checks its type.
YEX_DEFINE_CREATABLE_CLASS(CPreviewView)

YEX_MESSAGE_MAP(CPreviewView, On::Size<&CPreviewView::OnSize>(),
                On::Create<&CPreviewView::OnCreate>(),
                On::Command<&CPreviewView::OnPreviewClose>(YEX_CMD_PREVIEW_CLOSE),
                On::Command<&CPreviewView::OnNumPageChange>(YEX_CMD_PREVIEW_NUM_PAGES),
                On::Command<&CPreviewView::OnNextPage>(YEX_CMD_PREVIEW_NEXT),
                On::Command<&CPreviewView::OnPrevPage>(YEX_CMD_PREVIEW_PREV),
                On::Command<&CPreviewView::OnPreviewPrint>(YEX_CMD_PREVIEW_PRINT),
                On::Command<&CPreviewView::OnZoomIn>(YEX_CMD_PREVIEW_ZOOM_IN),
                On::Command<&CPreviewView::OnZoomOut>(YEX_CMD_PREVIEW_ZOOM_OUT),
                On::Update<&CPreviewView::OnUpdateNumPageChange>(YEX_CMD_PREVIEW_NUM_PAGES),
                On::Update<&CPreviewView::OnUpdateNextPage>(YEX_CMD_PREVIEW_NEXT),
                On::Update<&CPreviewView::OnUpdatePrevPage>(YEX_CMD_PREVIEW_PREV),
                On::Update<&CPreviewView::OnUpdateZoomIn>(YEX_CMD_PREVIEW_ZOOM_IN),
                On::Update<&CPreviewView::OnUpdateZoomOut>(YEX_CMD_PREVIEW_ZOOM_OUT),
                On::VScroll<&CPreviewView::OnVScroll>(), On::HScroll<&CPreviewView::OnHScroll>(),
                On::LButtonDown<&CPreviewView::OnLButtonDown>(),
                On::EraseBkgnd<&CPreviewView::OnEraseBkgnd>(),
                On::SetCursor<&CPreviewView::OnSetCursor>())

namespace {

/// The print-setup help topic, which the preview's print dialog shows.
constexpr UINT PrintSetupHelpId = 0x7009;
/// The unit steps of the scroll views' defaults.
constexpr SIZE UnitSize{1, 1};
constexpr UINT OnePage = 1;
constexpr UINT TwoPages = 2;

CWinApp* Application()
{
    return YexGetModuleState()->m_pApplication;
}

} // namespace

// m_pPageInfo starts at the view's own array, and the zeroed records hold no ratio yet.
CPreviewView::CPreviewView() noexcept : m_pPageInfo(m_pageInfoArray), m_pageInfoArray{}
{
    m_nMapMode = MM_TEXT;
    m_bCenter = TRUE;
}

// Also runs for a view that never got as far as SetPrintView. The preview state is deleted here
// only once DoPrintPreview has handed it over; until then its caller owns it.
CPreviewView::~CPreviewView()
{
    // The printer DC belongs to the job record, so m_dcPrint lets go of the handle before the
    // record is deleted.
    m_dcPrint.Detach();
    delete m_pPreviewInfo;
    delete m_pPreviewState;
    if (m_pPreviewDC) {
        // The printer DC went with the job record: only the screen font is the preview DC's.
        m_pPreviewDC->ReleaseAttribDC();
        delete m_pPreviewDC;
    }
    if (m_hMagnifyCursor) {
        // A cursor should not be destroyed while it is showing, so the arrow takes its place
        // first.
        if (::GetCursor() == m_hMagnifyCursor)
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        ::DestroyCursor(m_hMagnifyCursor);
    }
}

// Returning -1 makes the creation of the window fail, which CreatePreviewWindow answers by
// removing the bar.
int CPreviewView::OnCreate(CREATESTRUCTW* create)
{
    if (CView::OnCreate(create) == -1)
        return -1;
    // Remembers the view that started the preview; OnPreviewClose ends the preview through it.
    if (const auto* context = static_cast<YEX_CREATE_CONTEXT*>(create->lpCreateParams))
        m_pOrigView = context->m_pLastView;
    return 0;
}

// Called once the window and the bar exist. After FALSE, DoPrintPreview calls OnPreviewClose,
// which uses the job record and passes on the preview DC, so both are made before
// OnPreparePrinting can refuse.
BOOL CPreviewView::SetPrintView(CView* printView)
{
    m_pPrintView = printView;
    m_pPreviewInfo = new CPrintJobInfo;
    m_pPreviewInfo->m_pPD->m_nIDHelp = PrintSetupHelpId;
    m_pPreviewInfo->m_pPD->m_pd.Flags |= PD_PRINTSETUP;
    m_pPreviewInfo->m_pPD->m_pd.Flags &= ~PD_RETURNDC;
    m_pPreviewInfo->m_bPreview = TRUE;
    m_pPreviewDC = new CPreviewDC;

    if (!printView->OnPreparePrinting(m_pPreviewInfo))
        return FALSE;

    if (HDC printer = m_pPreviewInfo->m_pPD->m_pd.hDC) {
        // Both DC objects share one printer handle: m_dcPrint for measuring and saving, the
        // preview DC as the source of the attributes it mirrors.
        m_dcPrint.Attach(printer);
        m_pPreviewDC->SetAttribDC(printer);
        m_pPreviewDC->m_bPrinting = TRUE;
        m_dcPrint.m_bPrinting = TRUE;
    }

    BeginPrinting();

    // PrinterToScreen divides by these values, so they must be set before a page is positioned.
    m_sizePrinterPPI.cx = ::GetDeviceCaps(m_dcPrint.m_hAttributeDC, LOGPIXELSX);
    m_sizePrinterPPI.cy = ::GetDeviceCaps(m_dcPrint.m_hAttributeDC, LOGPIXELSY);

    // A count of 0 becomes one page, and a count above m_nMaxPages is cut down to it.
    m_nPages = std::clamp(m_pPreviewInfo->m_nNumPreviewPages, OnePage, m_nMaxPages);
    // Kept apart from m_nPages, which drops to 1 while zoomed, so that zooming out can bring the
    // layout back.
    m_nZoomOutPages = m_nPages;
    SetScrollSizes(MM_TEXT, UnitSize);
    ShowPageBar();
    // Comes after ShowPageBar: the range must be in place before the position is set.
    SetCurrentPage(m_pPreviewInfo->m_nCurPage, TRUE);
    return TRUE;
}

// Lets the printed view prepare with a preview DC that draws on this window. The printer's state
// is saved around the call, so what the hook selects or sets there does not last.
void CPreviewView::BeginPrinting()
{
    const HDC window = ::GetDC(m_hWnd);
    BeginPreviewOutput(window);
    // The view's hook may raise: the window's DC goes back all the same.
    CScopeExit release([&] {
        EndPreviewOutput();
        ::ReleaseDC(m_hWnd, window);
    });
    m_pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
}

// Must be paired with EndPreviewOutput, which undoes the two steps in reverse order.
void CPreviewView::BeginPreviewOutput(HDC screen)
{
    m_dcPrint.SaveDC();
    m_pPreviewDC->SetOutputDC(screen);
}

void CPreviewView::EndPreviewOutput()
{
    m_pPreviewDC->ReleaseOutputDC();
    m_dcPrint.RestoreDC(-1);
}

// The single way out of the preview, for the close command, the print command, the frame's close
// and a failed start.
void CPreviewView::OnPreviewClose()
{
    // The missing bar marks a preview that is already closing, so a second call does nothing.
    if (!m_pToolBar)
        return;
    m_pToolBar->DestroyWindow();
    m_pToolBar = nullptr;
    // Lets the printed view's OnEndPrinting see which page was current at the end.
    m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    // Destroys this view: nothing may touch it afterwards.
    m_pOrigView->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, POINT{}, this);
}

// The page area changes with the count, so the ratios are cleared. The count also goes to the
// application object.
void CPreviewView::OnNumPageChange()
{
    // Swaps between the two layouts: 3 - 1 = 2 and 3 - 2 = 1.
    m_nPages = OnePage + TwoPages - m_nPages;
    Application()->m_nNumPreviewPages = m_nPages;
    m_nZoomOutPages = m_nPages;
    SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::OnNextPage()
{
    SetCurrentPage(m_nCurrentPage + 1, TRUE);
}

void CPreviewView::OnPrevPage()
{
    SetCurrentPage(PageBefore(1), TRUE);
}

void CPreviewView::OnPreviewPrint()
{
    // The main window outlives the preview, which closing deletes.
    CWnd* main = YexGetMainWnd();
    // Closing goes first, so the print command reaches the frame after its own views are back.
    // From here on only the local pointer may be used.
    OnPreviewClose();
    if (main)
        main->SendMessage(WM_COMMAND, YEX_CMD_FILE_PRINT);
}

// The state stops at ZoomIn. A command has no clicked point, so page index 0 and a zero point
// bring the top left corner of the first shown page into view.
void CPreviewView::OnZoomIn()
{
    if (m_nZoomState < ZoomIn)
        ++m_nZoomState;
    DoZoom(0, POINT{});
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState > ZoomOut)
        --m_nZoomState;
    DoZoom(0, POINT{});
}

// Asking for the present state returns early, without new layout or scrolling.
void CPreviewView::SetZoomState(UINT state, UINT page, POINT point)
{
    if (static_cast<int>(state) == m_nZoomState)
        return;
    m_nZoomState = static_cast<int>(state);
    DoZoom(page, point);
}

// The label names the layout that the button would switch to, not the present one. While zoomed
// m_nPages is 1, so the count kept for zooming out decides.
void CPreviewView::OnUpdateNumPageChange(CCmdUI* item)
{
    const UINT pages = IsZoomed() ? m_nZoomOutPages : m_nPages;
    CString text;
    text.LoadString(pages != OnePage ? YEX_STR_PREVIEW_ONE_PAGE : YEX_STR_PREVIEW_TWO_PAGES);
    item->SetText(text);
    // A pair on show can go back to one page even when the document has a single page.
    item->Enable(!IsZoomed() && m_nMaxPages != OnePage &&
                 (m_pPreviewInfo->GetMaxPage() > 1 || m_nPages > 1));
}

void CPreviewView::OnUpdateNextPage(CCmdUI* item)
{
    // Compares the last page on show: with pages 4 and 5 of 5 the button is off, while page 4
    // alone leaves it on.
    item->Enable(m_nPages + m_nCurrentPage - 1 < m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* item)
{
    item->Enable(m_pPreviewInfo->GetMinPage() < m_nCurrentPage);
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* item)
{
    item->Enable(m_nZoomState != ZoomIn);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* item)
{
    item->Enable(m_nZoomState != ZoomOut);
}

// Gives the keyboard to the preview's bar when the view becomes active. The bar may be gone
// already, because OnPreviewClose clears it before the frame's views change.
void CPreviewView::OnActivateView(BOOL activate, CView* /*activated*/, CView* /*deactivated*/)
{
    if (!activate || !m_pToolBar)
        return;
    // If the focus is already on the bar or one of its controls, it stays there.
    const HWND focus = ::GetFocus();
    if (focus == m_pToolBar->m_hWnd || ::IsChild(m_pToolBar->m_hWnd, focus))
        return;
    // A bar that hosts controls finds the button through its control container, and a button
    // that is a hosted control takes the focus through its site.
    if (CWnd* print = m_pToolBar->GetDlgItem(YEX_CMD_PREVIEW_PRINT))
        print->SetFocus();
}

} // namespace Ryk
