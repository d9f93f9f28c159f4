// Showing a server document in its own window or hiding it, and the tool bars that an in-place
// document places in the container's windows.
#include <corvexwin/ole/server_doc.h>

#include <corvexwin/core/arrays.h>
#include <corvexwin/docview/control_bar.h>
#include <corvexwin/docview/dock_bar.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/win_thread.h>
#include <corvexwin/ole/ip_frame.h>
#include <corvexwin/ole/ole_module.h>

namespace Ryk {
namespace {

/// Every bar id, for laying out all of a frame's bars.
constexpr UINT FirstBarId = 0;
constexpr UINT LastBarId = 0xFFFF;
constexpr UINT LayoutWork = IdleFlag::Layout | IdleFlag::Notify;

CFrameWnd* BarOwner(CControlBar* bar)
{
    CFrameWnd* frame = bar->GetParentFrame();
    return frame ? frame : bar->m_pDockSite;
}

void ActivateShown(CFrameWnd* frame)
{
    frame->ActivateFrame(-1);
}

} // namespace

void COleServerDoc::OnShowDocument(BOOL show)
{
    if (show) {
        if (IsInPlaceActive())
            OnDeactivate();
        ShowDocumentWindow();
    } else {
        if (IsInPlaceActive()) {
            if (m_pInPlaceFrame->m_bUIActive)
                OnDeactivateUI(FALSE);
            m_pInPlaceFrame->ActivateFrame(SW_HIDE);
            return;
        }
        HideDocumentWindow();
    }
    TellContainerVisible(show);
    if (show && !m_bVisibleLock)
        SetVisibleLock(TRUE);
}

void COleServerDoc::ShowDocumentWindow()
{
    YEX_POSITION position = GetFirstViewPosition();
    if (CView* view = GetNextView(position); view && view->GetParentFrame()) {
        CFrameWnd* frame = view->GetParentFrame();
        if (!frame->IsWindowVisible() && m_lpClientSite)
            m_lpClientSite->ShowObject();
        ActivateShown(frame);
        if (CFrameWnd* parent = frame->GetParentFrame()) {
            frame = parent;
            ActivateShown(frame);
        }
        ::SetForegroundWindow(::GetLastActivePopup(frame->GetSafeHwnd()));
        frame->OnUpdateFrameMenu(nullptr);
        frame->OnUpdateFrameTitle(TRUE);
    } else if (CWnd* main = YexGetMainWnd()) {
        if (!main->IsWindowVisible() && m_lpClientSite)
            m_lpClientSite->ShowObject();
        main->ShowWindow(SW_SHOW);
        ::SetActiveWindow(main->GetSafeHwnd());
        ::SetForegroundWindow(main->GetSafeHwnd());
    }
    // Showing a file document hands the application to the user.
    if (!m_bEmbedded)
        YexSetOleUserControl(TRUE);
}

void COleServerDoc::HideDocumentWindow()
{
    // The frames are gathered first: destroying one takes its views out of the list.
    CPtrArray frames;
    CFrameWnd* front = nullptr;
    YEX_POSITION position = GetFirstViewPosition();
    while (CView* view = GetNextView(position)) {
        CFrameWnd* frame = view->GetParentFrame();
        bool seen = !frame;
        for (int index = 0; !seen && index < frames.GetSize(); ++index)
            seen = frames.GetAt(index) == frame;
        if (seen)
            continue;
        CFrameWnd* parent = frame->GetParentFrame();
        if (parent && parent->GetActiveFrame() == frame && !front)
            front = frame;
        else
            frames.Add(frame);
    }
    if (front)
        frames.Add(front);

    CFrameWnd* first = GetFirstFrame();
    for (int index = 0; index < frames.GetSize(); ++index) {
        auto* frame = static_cast<CFrameWnd*>(frames.GetAt(index));
        PreCloseFrame(frame);
        if (frame == first)
            frame->ActivateFrame(SW_HIDE);
        else
            frame->DestroyWindow();
    }

    CWinApp* application = YexGetModuleState()->m_pApplication;
    CWnd* main = YexGetMainWnd();
    if (application && !YexGetOleUserControl() && main && main->IsWindowEnabled() &&
        main->IsFrameWnd() && static_cast<CFrameWnd*>(main)->GetActiveFrame() == main)
        application->HideApplication();
}

void COleServerDoc::TellContainerVisible(BOOL show)
{
    if (!IsEmbedded())
        return;
    if (show || m_bCntrVisible != show) {
        m_lpClientSite->OnShowWindow(show);
        m_bCntrVisible = show;
    }
}

// Tool bars in the container's windows.

void COleServerDoc::OnShowControlBars(CFrameWnd* frame, BOOL show)
{
    if (!frame)
        return;
    YEX_POSITION position = frame->m_listControlBars.GetHeadPosition();
    while (position) {
        auto* bar = static_cast<CControlBar*>(frame->m_listControlBars.GetNext(position));
        const bool hiddenByServer = (bar->m_nStateFlags & BarState::TempHide) != 0;
        if (show ? hiddenByServer : bar->IsVisible())
            ShowServerBar(bar, show);
    }
}

void COleServerDoc::ShowServerBar(CControlBar* bar, BOOL show)
{
    if (show)
        bar->m_nStateFlags &= ~BarState::TempHide;
    else
        bar->m_nStateFlags |= BarState::TempHide;
    bar->DelayShow(show);
    if (CFrameWnd* owner = BarOwner(bar))
        owner->RequestIdleWork(LayoutWork);
    if (!bar->IsFloating())
        return;
    CFrameWnd* floating = bar->GetParentFrame();
    if (!floating)
        return;
    CDockBar* dockBar = bar->m_pDockBar;
    const int shown = dockBar ? dockBar->GetDockedVisibleCount() : 0;
    if (!show) {
        if (dockBar && shown == 0)
            floating->m_nShowDelay = SW_HIDE;
        return;
    }
    if (!dockBar || shown == 1) {
        floating->m_nShowDelay = SW_SHOWNA;
        floating->RecalcLayout();
    }
}

void COleServerDoc::OnResizeBorder(const RECT* border, IOleInPlaceUIWindow* window, BOOL frame)
{
    COleIPFrameWnd* inPlace = m_pInPlaceFrame;
    if (!inPlace || !window)
        return;
    RECT area{};
    if (border) {
        area = *border;
    } else if (FAILED(window->GetBorder(&area))) {
        window->SetBorderSpace(nullptr);
        return;
    }
    CFrameWnd* bars = frame ? inPlace->m_pMainFrame : inPlace->m_pDocFrame;
    if (!bars)
        return;
    const CWinThread* thread = YexGetThread();
    if (thread && thread->m_pActiveWindow == inPlace)
        OnShowControlBars(bars, TRUE);

    RECT rest{};
    bars->RepositionBars(FirstBarId, LastBarId, 0, RepositionMode::Query, &rest, &area);
    BORDERWIDTHS widths{rest.left - area.left, rest.top - area.top, area.right - rest.right,
                        area.bottom - rest.bottom};
    const bool none =
        widths.left == 0 && widths.top == 0 && widths.right == 0 && widths.bottom == 0;
    if ((none && bars->m_listControlBars.IsEmpty()) ||
        window->RequestBorderSpace(&widths) != S_OK) {
        OnShowControlBars(bars, FALSE);
        const BORDERWIDTHS zero{};
        window->SetBorderSpace(&zero);
        return;
    }
    window->SetBorderSpace(&widths);
    bars->RepositionBars(FirstBarId, LastBarId, 0, RepositionMode::Normal, nullptr, &area);
    YEX_POSITION position = bars->m_listControlBars.GetHeadPosition();
    while (position) {
        auto* bar = static_cast<CControlBar*>(bars->m_listControlBars.GetNext(position));
        if (!bar->IsFloating())
            bar->UpdateWindow();
    }
}

} // namespace Ryk
