// The single view of an active document, and its activation in the container's window.
#include <corvexwin/ole/doc_object_server.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/ole/ip_frame.h>
#include <corvexwin/ole/server_doc.h>
#include <corvexwin/ole/stream_file.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {
namespace {

constexpr int ViewStateBuffer = 4096;

/// Runs `step` with an archive over the caller's stream; the stream is neither released nor
/// left attached.
template <class Step>
void WithViewStateArchive(IStream* stream, UINT mode, Step step)
{
    COleStreamFile file;
    file.Attach(stream);
    // Declared between file and archive, so that on an exception too the archive is destroyed
    // first, the stream is detached next and the file goes last.
    const auto detach = CScopeExit([&] { file.Detach(); });
    // NoFlushOnDelete keeps the destructor from writing what a failed step left in the buffer; the
    // price is that success needs the explicit Flush.
    CArchive archive(&file, mode | CArchive::NoFlushOnDelete, ViewStateBuffer);
    step(archive);
    archive.Flush();
    archive.Abort();
}

/// A wrapper of the container's window, for the server's tool bars. Each interface gets its own,
/// even when the container's document window is its frame.
COleCntrFrameWnd* WrapContainerWindow(COleIPFrameWnd* frame, IOleWindow* window)
{
    HWND handle = nullptr;
    window->GetWindow(&handle);
    auto* wrapper = new COleCntrFrameWnd(frame);
    wrapper->Attach(handle);
    return wrapper;
}

} // namespace

HRESULT CDocObjectServer::OnActivateView()
{
    COleServerDoc* owner = m_pOwner;
    if (!owner->m_lpClientSite)
        return S_OK;
    CString type;
    // The type and the title are settled before the container is called, so a failure here has
    // nothing to undo.
    if (!owner->GetFileTypeString(type))
        return E_FAIL;
    CString title;
    YexFormatString2(title, YEX_STR_IN_PLACE_TITLE, YexGetAppName(), type);
    if (!m_pViewSite)
        return E_FAIL;

    // The steps below keep to this one site even if a call into the container replaces
    // m_pViewSite.
    const CInterfacePtr<IOleInPlaceSite> site(m_pViewSite);
    HRESULT result = site->OnInPlaceActivate();
    if (result != S_OK)
        return result;
    HWND parent = nullptr;
    site->GetWindow(&parent);
    // A frame that is already there is kept: a later activation skips BuildFrame and its
    // negotiation and goes straight to ShowFrame.
    if (!owner->m_pInPlaceFrame) {
        result = BuildFrame(site.Get(), parent);
        if (result != S_OK)
            return result;
    }
    return ShowFrame(title);
}

HRESULT CDocObjectServer::BuildFrame(IOleInPlaceSite* site, HWND parent)
{
    COleServerDoc* owner = m_pOwner;
    COleIPFrameWnd* frame = owner->CreateInPlaceFrame(CWnd::FromHandle(parent));
    if (!frame) {
        site->OnInPlaceDeactivate();
        return E_FAIL;
    }
    owner->m_pInPlaceFrame = frame;

    bool uiActive = false;
    // Undoes what has been done so far. The container hears OnUIDeactivate only if its
    // OnUIActivate had succeeded, and OnInPlaceDeactivate last, as the counterpart of the
    // OnInPlaceActivate that OnActivateView made.
    const auto fail = [&](HRESULT result) {
        if (uiActive)
            site->OnUIDeactivate(FALSE);
        frame->DestroySharedMenu();
        owner->DestroyInPlaceFrame(frame);
        // Cleared so that the next activation builds a new frame instead of showing the destroyed
        // one.
        owner->m_pInPlaceFrame = nullptr;
        site->OnInPlaceDeactivate();
        return result;
    };

    Cvx::CRect position;
    Cvx::CRect clip;
    HRESULT result = site->GetWindowContext(&frame->m_lpFrame, &frame->m_lpDocFrame, &position,
                                            &clip, &frame->m_frameInfo);
    // A success code other than S_OK is refused as well. S_FALSE, for example, becomes E_FAIL, or
    // the container would read success after the frame was destroyed.
    if (result != S_OK)
        return fail(FAILED(result) ? result : E_FAIL);
    result = site->OnUIActivate();
    if (result != S_OK)
        return fail(FAILED(result) ? result : E_FAIL);
    uiActive = true;
    if (!frame->BuildSharedMenu())
        return fail(E_FAIL);

    frame->m_pMainFrame = WrapContainerWindow(frame, frame->m_lpFrame);
    // Null when the container's document window is the frame window itself, so ShowFrame tests for
    // it before each use.
    if (frame->m_lpDocFrame)
        frame->m_pDocFrame = WrapContainerWindow(frame, frame->m_lpDocFrame);
    frame->m_rectPos = position;
    frame->m_rectClip = clip;
    if (!frame->OnCreateControlBars(frame->m_pMainFrame, frame->m_pDocFrame))
        return fail(E_FAIL);
    return S_OK;
}

HRESULT CDocObjectServer::ShowFrame(const CString& title)
{
    COleServerDoc* owner = m_pOwner;
    COleIPFrameWnd* frame = owner->m_pInPlaceFrame;
    IOleInPlaceActiveObject* active = &owner->m_xOleInPlaceActiveObject;
    frame->m_lpFrame->SetActiveObject(active, title);
    if (frame->m_lpDocFrame)
        frame->m_lpDocFrame->SetActiveObject(active, title);
    owner->OnShowControlBars(frame->m_pMainFrame, TRUE);
    if (frame->m_pDocFrame)
        owner->OnShowControlBars(frame->m_pDocFrame, TRUE);
    frame->ShowOwnedWindows(TRUE);
    owner->OnResizeBorder(nullptr, frame->m_lpFrame, TRUE);
    if (frame->m_lpDocFrame)
        owner->OnResizeBorder(nullptr, frame->m_lpDocFrame, FALSE);
    // Needs the shared menu that BuildFrame put together; the descriptor beside it tells OLE which
    // menu messages go to the frame's window.
    frame->m_lpFrame->SetMenu(frame->m_hSharedMenu, frame->m_hOleMenu, frame->m_hWnd);
    frame->ShowWindow(SW_SHOW);
    frame->SetFocus();
    frame->UpdateWindow();
    owner->OnFrameWindowActivate(TRUE);
    frame->m_bUIActive = TRUE;
    return S_OK;
}

STDMETHODIMP CDocObjectServer::XOleDocumentView::SetInPlaceSite(IOleInPlaceSite* site)
{
    return ComMethod([&](CDocObjectServer& server) {
        COleServerDoc* owner = server.m_pOwner;
        // Deactivation comes first, while the site that the activation was made with is still
        // held.
        if (owner->IsInPlaceActive())
            owner->m_xOleInPlaceObject.InPlaceDeactivate();
        // AddRef before Release keeps a site alive that is passed again: with a count of one it
        // goes to two and back, never to zero.
        if (site)
            site->AddRef();
        if (server.m_pViewSite)
            server.m_pViewSite->Release();
        server.m_pViewSite = site;
        return S_OK;
    });
}

// S_OK with a null pointer means that no site is set; otherwise the caller owns the added
// reference.
STDMETHODIMP CDocObjectServer::XOleDocumentView::GetInPlaceSite(IOleInPlaceSite** site)
{
    if (!site)
        return E_POINTER;
    *site = Owner().m_pViewSite;
    if (*site)
        (*site)->AddRef();
    return S_OK;
}

STDMETHODIMP CDocObjectServer::XOleDocumentView::GetDocument(IUnknown** document)
{
    return Owner().m_xOleDocument.QueryInterface(IID_IUnknown, reinterpret_cast<void**>(document));
}

STDMETHODIMP CDocObjectServer::XOleDocumentView::SetRect(LPRECT view)
{
    return ComMethod([&](CDocObjectServer& server) {
        // One rectangle serves as position and as clip, so the view fills the area it is given and
        // is not clipped inside it.
        server.OnSetItemRects(view, view);
        return S_OK;
    });
}

STDMETHODIMP CDocObjectServer::XOleDocumentView::GetRect(LPRECT view)
{
    if (!view)
        return E_POINTER;
    COleIPFrameWnd* frame = Owner().m_pOwner->m_pInPlaceFrame;
    // Only an object that is active in place has a place in the container.
    if (!frame)
        return E_UNEXPECTED;
    *view = frame->m_rectPos;
    return S_OK;
}

STDMETHODIMP CDocObjectServer::XOleDocumentView::SetRectComplex(LPRECT /*view*/,
                                                                LPRECT /*horizontal*/,
                                                                LPRECT /*vertical*/, LPRECT /*box*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP CDocObjectServer::XOleDocumentView::Show(BOOL show)
{
    return ComMethod([&](CDocObjectServer& server) -> HRESULT {
        if (show)
            return server.m_pOwner->ActivateInPlace() ? S_OK : E_FAIL;
        // Hiding ends the whole in-place activation, while UIActivate(FALSE) gives up only the
        // user interface.
        return server.m_pOwner->m_xOleInPlaceObject.InPlaceDeactivate();
    });
}

STDMETHODIMP CDocObjectServer::XOleDocumentView::UIActivate(BOOL activate)
{
    return ComMethod([&](CDocObjectServer& server) {
        if (activate)
            return server.OnActivateView();
        return server.m_pOwner->m_xOleInPlaceObject.UIDeactivate();
    });
}

STDMETHODIMP CDocObjectServer::XOleDocumentView::Open()
{
    return Owner().m_pOwner->m_xOleObject.DoVerb(OLEIVERB_OPEN, nullptr, nullptr, 0, nullptr,
                                                 nullptr);
}

STDMETHODIMP CDocObjectServer::XOleDocumentView::CloseView(DWORD /*reserved*/)
{
    // The view is deactivated while its site is still set. Clearing the site then releases it and
    // lets CreateView make a view again; the result of Show does not stop the close.
    Show(FALSE);
    return SetInPlaceSite(nullptr);
}

STDMETHODIMP CDocObjectServer::XOleDocumentView::SaveViewState(IStream* stream)
{
    return ComMethodPassingComResult([&](CDocObjectServer& server) {
        WithViewStateArchive(stream, CArchive::Store,
                             [&](CArchive& archive) { server.OnSaveViewState(archive); });
        return S_OK;
    });
}

STDMETHODIMP CDocObjectServer::XOleDocumentView::ApplyViewState(IStream* stream)
{
    return ComMethodPassingComResult([&](CDocObjectServer& server) {
        WithViewStateArchive(stream, CArchive::Load,
                             [&](CArchive& archive) { server.OnApplyViewState(archive); });
        return S_OK;
    });
}

STDMETHODIMP CDocObjectServer::XOleDocumentView::Clone(IOleInPlaceSite* /*site*/,
                                                       IOleDocumentView** view)
{
    // Cleared even though no clone is made, so the caller finds no stray pointer; a second view
    // would break the one-view rule of CreateView.
    if (view)
        *view = nullptr;
    return E_NOTIMPL;
}

} // namespace Ryk
