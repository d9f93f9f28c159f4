// A server document active in place: its view moves into an in-place frame inside the
// container's window, and menus, tool bars and border space are shared with the container.
#include <corvexwin/ole/server_doc.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/splitter_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/handle_table.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/win_thread.h>
#include <corvexwin/ole/data_helpers.h>
#include <corvexwin/ole/ip_frame.h>
#include <corvexwin/ole/server_item.h>
#include <corvexwin/resource_ids.h>

#include "ole/server/server_steps.h"

namespace Ryk {
namespace {

/// Window handles below this came from a 16-bit container and need mapping to real windows.
constexpr UINT_PTR FirstFullHandle = 0x10000;
constexpr DWORD ScrollBarStyles = WS_HSCROLL | WS_VSCROLL;
constexpr UINT FrameChangeOnly =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;

/// A real window for a handle that a container gave.
HWND FullWindowHandle(HWND window)
{
    if (reinterpret_cast<UINT_PTR>(window) >= FirstFullHandle)
        return window;
    const HDC dc = ::GetDC(window);
    const HWND real = ::WindowFromDC(dc);
    ::ReleaseDC(window, dc);
    return real ? real : window;
}

CString ApplicationName()
{
    const wchar_t* name = YexGetModuleState()->m_pszApplicationName;
    return name ? name : L"";
}

} // namespace

BOOL COleServerDoc::ActivateInPlace()
{
    if (!IsEmbedded())
        return FALSE;
    if (IsInPlaceActive()) {
        if (m_pInPlaceFrame->m_bUIActive) {
            m_lpClientSite->ShowObject();
            return TRUE;
        }
        OnDeactivate();
    }
    if (CFrameWnd* frame = FirstViewFrame(); frame && frame->IsWindowVisible())
        return FALSE;

    CString type;
    if (!GetFileTypeString(type))
        return FALSE;
    CInterfacePtr<IOleInPlaceSite> site;
    site.QueryFrom(m_lpClientSite);
    if (!site)
        return FALSE;
    if (site->CanInPlaceActivate() != S_OK || site->OnInPlaceActivate() != S_OK)
        return FALSE;
    CString title;
    YexFormatString2(title, YEX_STR_IN_PLACE_TITLE, ApplicationName(), type);
    return StartInPlace(site.Get(), title);
}

BOOL COleServerDoc::StartInPlace(IOleInPlaceSite* site, const CString& title)
{
    HWND containerWindow = nullptr;
    site->GetWindow(&containerWindow);
    COleIPFrameWnd* frame =
        containerWindow ? CreateInPlaceFrame(CWnd::FromHandle(containerWindow)) : nullptr;
    if (!frame) {
        site->OnInPlaceDeactivate();
        return FALSE;
    }
    m_pInPlaceFrame = frame;

    bool uiActive = false;
    const auto undo = [&] {
        if (uiActive)
            site->OnUIDeactivate(FALSE);
        // The shared menu still holds both sides' popups, which are not the frame's to destroy.
        m_pInPlaceFrame->DestroySharedMenu();
        DestroyInPlaceFrame(m_pInPlaceFrame);
        m_pInPlaceFrame = nullptr;
        site->OnInPlaceDeactivate();
        return FALSE;
    };
    if (site->OnUIActivate() != S_OK)
        return undo();
    uiActive = true;
    RECT position{};
    RECT clip{};
    frame->m_frameInfo.cb = sizeof(OLEINPLACEFRAMEINFO);
    if (site->GetWindowContext(&frame->m_lpFrame, &frame->m_lpDocFrame, &position, &clip,
                               &frame->m_frameInfo) != S_OK ||
        !frame->m_lpFrame || !frame->BuildSharedMenu())
        return undo();

    AttachContainerFrames(frame);
    frame->m_rectPos = ::IsRectEmpty(&position) ? clip : position;
    frame->m_rectClip = clip;
    if (!frame->OnCreateControlBars(frame->m_pMainFrame, frame->m_pDocFrame))
        return undo();

    OnSetItemRects(&frame->m_rectPos, &frame->m_rectClip);
    frame->m_lpFrame->SetActiveObject(&m_xOleInPlaceActiveObject, title);
    if (frame->m_lpDocFrame)
        frame->m_lpDocFrame->SetActiveObject(&m_xOleInPlaceActiveObject, title);
    OnShowControlBars(frame->m_pMainFrame, TRUE);
    if (frame->m_pDocFrame)
        OnShowControlBars(frame->m_pDocFrame, TRUE);
    frame->ShowOwnedWindows(TRUE);
    OnResizeBorder(nullptr, frame->m_lpFrame, TRUE);
    if (frame->m_lpDocFrame)
        OnResizeBorder(nullptr, frame->m_lpDocFrame, FALSE);
    frame->m_lpFrame->SetMenu(frame->m_hSharedMenu, frame->m_hOleMenu, frame->GetSafeHwnd());
    m_lpClientSite->ShowObject();
    frame->ShowWindow(SW_SHOW);
    frame->SetFocus();
    frame->UpdateWindow();
    SetVisibleLock(TRUE);
    OnFrameWindowActivate(TRUE);
    frame->m_bUIActive = TRUE;
    return TRUE;
}

void COleServerDoc::AttachContainerFrames(COleIPFrameWnd* frame)
{
    HWND frameWindow = nullptr;
    frame->m_lpFrame->GetWindow(&frameWindow);
    frameWindow = FullWindowHandle(frameWindow);
    frame->m_pMainFrame = new COleCntrFrameWnd(frame);
    frame->m_pMainFrame->Attach(frameWindow);
    if (!frame->m_lpDocFrame)
        return;
    HWND documentWindow = nullptr;
    frame->m_lpDocFrame->GetWindow(&documentWindow);
    if (documentWindow == frameWindow) {
        // A single-document container: its frame is its document window.
        std::exchange(frame->m_lpDocFrame, nullptr)->Release();
        return;
    }
    frame->m_pDocFrame = new COleCntrFrameWnd(frame);
    frame->m_pDocFrame->Attach(documentWindow);
}

COleIPFrameWnd* COleServerDoc::CreateInPlaceFrame(CWnd* parent)
{
    CView* view = nullptr;
    if (CFrameWnd* own = FirstViewFrame())
        view = YexDynamicDownCast<CView>(own->GetDescendantWindow(YEX_WND_FIRST_PANE, TRUE));
    if (view) {
        m_pOrigParent = view->GetParent();
        m_dwOrigStyle = view->GetStyle();
        m_dwOrigStyleEx = view->GetExStyle();
    }
    if (!m_pDocTemplate)
        return nullptr;
    CFrameWnd* made = m_pDocTemplate->CreateInPlaceFrame(parent, this, view == nullptr);
    auto* frame = YexDynamicDownCast<COleIPFrameWnd>(made);
    if (!frame) {
        if (made)
            made->DestroyWindow();
        return nullptr;
    }
    if (view) {
        ConnectView(frame, view);
        view->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, FrameChangeOnly);
    } else {
        m_pDocTemplate->InitialUpdateFrame(frame, this, FALSE);
    }
    return frame;
}

void COleServerDoc::ConnectView(CWnd* frame, CView* view)
{
    ::SetParent(view->GetSafeHwnd(), frame->GetSafeHwnd());
    CFrameWnd* manager =
        frame->IsFrameWnd() ? static_cast<CFrameWnd*>(frame) : frame->GetParentFrame();
    if (!manager)
        return;
    CView* previous = manager->GetActiveView();
    manager->SetActiveView(view, FALSE);
    if (previous && previous != view)
        previous->OnActivateView(FALSE, view, previous);
    manager->RecalcLayout();
}

void COleServerDoc::DestroyInPlaceFrame(COleIPFrameWnd* frame)
{
    if (m_pOrigParent)
        RestoreView(frame);
    if (CView* active = frame->GetActiveView()) {
        active->OnActivateView(FALSE, nullptr, active);
        frame->SetActiveView(nullptr, FALSE);
    }
    frame->DestroyWindow();
}

void COleServerDoc::RestoreView(COleIPFrameWnd* frame)
{
    CWnd* parent = std::exchange(m_pOrigParent, nullptr);
    CView* view = YexDynamicDownCast<CView>(frame->GetDescendantWindow(YEX_WND_FIRST_PANE, TRUE));
    if (!view)
        return;
    if (CWnd::GetFocus() == view)
        ::SetFocus(::GetParent(frame->GetSafeHwnd()));
    ConnectView(parent, view);
    if (!(m_dwOrigStyle & ScrollBarStyles) && (view->GetStyle() & ScrollBarStyles)) {
        view->SetScrollRange(SB_HORZ, 0, 0, TRUE);
        view->SetScrollRange(SB_VERT, 0, 0, TRUE);
    }
    if (m_dwOrigStyleEx & WS_EX_CLIENTEDGE)
        view->ModifyStyleEx(0, WS_EX_CLIENTEDGE, FrameChangeOnly);
    if (CSplitterWnd* splitter = CView::GetParentSplitter(view, TRUE))
        splitter->RecalcLayout();
}

// Deactivation.

void COleServerDoc::OnDeactivateUI(BOOL undoable)
{
    COleIPFrameWnd* frame = m_pInPlaceFrame;
    if (!frame || !frame->m_bUIActive)
        return;
    frame->m_lpFrame->SetActiveObject(nullptr, nullptr);
    if (frame->m_lpDocFrame)
        frame->m_lpDocFrame->SetActiveObject(nullptr, nullptr);
    OnShowControlBars(frame->m_pMainFrame, FALSE);
    if (frame->m_pDocFrame)
        OnShowControlBars(frame->m_pDocFrame, FALSE);
    if (!m_pDocObjectServer) {
        frame->ShowOwnedWindows(FALSE);
        frame->ShowWindow(SW_HIDE);
        frame->m_nShowDelay = SW_HIDE;
        frame->m_pMainFrame->m_nShowDelay = SW_HIDE;
    }
    LeaveHandleMap(frame);
    frame->m_bUIActive = FALSE;
    if (CWinApp* application = YexGetModuleState()->m_pApplication;
        application && application->m_pActiveWindow == frame)
        application->m_pActiveWindow = nullptr;
    CInterfacePtr<IOleInPlaceSite> site;
    site.QueryFrom(m_lpClientSite);
    if (site)
        site->OnUIDeactivate(undoable);
}

void COleServerDoc::OnDeactivate()
{
    if (!m_pInPlaceFrame)
        return;
    if (m_pInPlaceFrame->m_bUIActive)
        OnDeactivateUI(FALSE);
    COleIPFrameWnd* frame = m_pInPlaceFrame;
    if (!frame)
        return;
    frame->DestroySharedMenu();
    if (IOleInPlaceFrame* container = std::exchange(frame->m_lpFrame, nullptr))
        container->Release();
    if (IOleInPlaceUIWindow* document = std::exchange(frame->m_lpDocFrame, nullptr))
        document->Release();
    DestroyInPlaceFrame(frame);
    m_pInPlaceFrame = nullptr;
    CInterfacePtr<IOleInPlaceSite> site;
    site.QueryFrom(m_lpClientSite);
    if (site)
        site->OnInPlaceDeactivate();
}

void COleServerDoc::LeaveHandleMap(COleIPFrameWnd* frame)
{
    // The wrappers keep their handles, so that reactivation can put them back.
    for (COleCntrFrameWnd* wrapper : {frame->m_pMainFrame, frame->m_pDocFrame}) {
        if (wrapper && wrapper->m_hWnd)
            YexGetWindowHandleTable(TRUE)->RemovePermanent(wrapper->m_hWnd);
    }
}

void COleServerDoc::EnterHandleMap(COleIPFrameWnd* frame)
{
    for (COleCntrFrameWnd* wrapper : {frame->m_pMainFrame, frame->m_pDocFrame}) {
        if (wrapper && wrapper->m_hWnd)
            YexGetWindowHandleTable(TRUE)->SetPermanent(wrapper->m_hWnd, wrapper);
    }
}

// Activation of the container's windows.

void COleServerDoc::OnFrameWindowActivate(BOOL activate)
{
    COleIPFrameWnd* frame = m_pInPlaceFrame;
    CWinThread* thread = YexGetThread();
    if (!frame || !thread)
        return;
    if (activate) {
        thread->m_pActiveWindow = frame;
        frame->SendMessage(WM_ACTIVATEAPP, TRUE);
        frame->SendMessage(WM_ACTIVATE, WA_ACTIVE);
        return;
    }
    if (thread->m_pActiveWindow != frame)
        return;
    frame->SendMessage(WM_ACTIVATEAPP, FALSE);
    frame->SendMessage(WM_ACTIVATE, WA_INACTIVE);
    if (CView* view = frame->GetActiveView())
        view->OnActivateView(FALSE, view, view);
    thread->m_pActiveWindow = nullptr;
}

void COleServerDoc::OnDocWindowActivate(BOOL activate)
{
    COleIPFrameWnd* frame = m_pInPlaceFrame;
    if (!frame)
        return;
    CWinApp* application = YexGetModuleState()->m_pApplication;
    if (activate) {
        EnterHandleMap(frame);
        if (application)
            application->m_pActiveWindow = frame;
        OnShowControlBars(frame->m_pMainFrame, TRUE);
        frame->ShowOwnedWindows(TRUE);
        OnResizeBorder(nullptr, frame->m_lpFrame, TRUE);
        frame->m_lpFrame->SetMenu(frame->m_hSharedMenu, frame->m_hOleMenu, frame->GetSafeHwnd());
        frame->SendMessage(WM_ACTIVATE, WA_ACTIVE);
        return;
    }
    if (application && application->m_pActiveWindow == frame)
        application->m_pActiveWindow = nullptr;
    frame->ShowOwnedWindows(FALSE);
    OnShowControlBars(frame->m_pMainFrame, FALSE);
    OnResizeBorder(nullptr, frame->m_lpFrame, TRUE);
    if (CView* view = frame->GetActiveView())
        view->OnActivateView(FALSE, view, view);
    frame->SendMessage(WM_ACTIVATE, WA_INACTIVE);
    LeaveHandleMap(frame);
}

// Position and scrolling requests to the container.

void COleServerDoc::OnSetItemRects(const RECT* position, const RECT* clip)
{
    if (m_pInPlaceFrame)
        m_pInPlaceFrame->RepositionFrame(position, clip);
}

void COleServerDoc::GetItemPosition(RECT* position) const
{
    *position = m_pInPlaceFrame->m_rectPos;
}

void COleServerDoc::GetItemClipRect(RECT* clip) const
{
    *clip = m_pInPlaceFrame->m_rectClip;
}

BOOL COleServerDoc::OnReactivateAndUndo()
{
    return FALSE;
}

void COleServerDoc::RequestPositionChange(const RECT* position)
{
    CInterfacePtr<IOleInPlaceSite> site;
    site.QueryFrom(m_lpClientSite);
    if (site)
        site->OnPosRectChange(position);
}

BOOL COleServerDoc::ScrollContainerBy(SIZE by)
{
    CInterfacePtr<IOleInPlaceSite> site;
    site.QueryFrom(m_lpClientSite);
    return site && site->Scroll(by) == S_OK;
}

BOOL COleServerDoc::DeactivateAndUndo()
{
    CInterfacePtr<IOleInPlaceSite> site;
    site.QueryFrom(m_lpClientSite);
    return site && site->DeactivateAndUndo() == S_OK;
}

BOOL COleServerDoc::DiscardUndoState()
{
    CInterfacePtr<IOleInPlaceSite> site;
    site.QueryFrom(m_lpClientSite);
    return site && site->DiscardUndoState() == S_OK;
}

BOOL COleServerDoc::GetZoomFactor(SIZE* numerator, SIZE* denominator, const RECT* position)
{
    SIZE shown{1, 1};
    SIZE natural{1, 1};
    if (m_pInPlaceFrame) {
        const RECT& rect =
            position ? *position : static_cast<const RECT&>(m_pInPlaceFrame->m_rectPos);
        shown = {rect.right - rect.left, rect.bottom - rect.top};
        SIZE extent{};
        if (COleServerItem* item = GetEmbeddedItem())
            item->OnGetExtent(DVASPECT_CONTENT, extent);
        SIZEL pixels{};
        const SIZEL himetric{extent.cx, extent.cy};
        YexHimetricToPixels(&pixels, &himetric);
        natural = pixels.cx == 0 || pixels.cy == 0 ? shown : SIZE{pixels.cx, pixels.cy};
    }
    if (numerator)
        *numerator = shown;
    if (denominator)
        *denominator = natural;
    return shown.cx != natural.cx || shown.cy != natural.cy;
}

} // namespace Ryk
