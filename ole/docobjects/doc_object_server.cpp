// An active-document server's life, its forwarders, and the parts through which a container
// reaches the document as an object and as a document of views.
#include <corvexwin/ole/doc_object_server.h>

#include <corvexwin/docview/view.h>
#include <corvexwin/ole/ip_frame.h>
#include <corvexwin/ole/ole_cmd_ui.h>
#include <corvexwin/ole/server_doc.h>

namespace Ryk {

YEX_DEFINE_CLASS(CDocObjectServer)

YEX_INTERFACE_MAP(CDocObjectServer, Answer::With<&CDocObjectServer::m_xOleObject>(IID_IOleObject),
                  Answer::With<&CDocObjectServer::m_xOleDocument>(IID_IOleDocument),
                  Answer::With<&CDocObjectServer::m_xOleDocumentView>(IID_IOleDocumentView),
                  Answer::With<&CDocObjectServer::m_xOleCommandTarget>(IID_IOleCommandTarget),
                  Answer::With<&CDocObjectServer::m_xPrint>(IID_IPrint))

CDocObjectServer::CDocObjectServer(COleServerDoc* owner, IOleDocumentSite* site)
    : m_pDocSite(site), m_pOwner(owner)
{
    owner->m_bCompoundFile = TRUE;
}

// Neither the constructor nor SetDocSite adds a reference to the document site, so the server owns
// the one it was handed and gives it back here.
CDocObjectServer::~CDocObjectServer()
{
    ReleaseDocSite();
    if (m_pViewSite)
        std::exchange(m_pViewSite, nullptr)->Release();
}

void CDocObjectServer::ReleaseDocSite()
{
    // The member is empty before Release runs, so a call that comes back from the container
    // meanwhile finds no site.
    if (m_pDocSite)
        std::exchange(m_pDocSite, nullptr)->Release();
}

// Takes over the caller's reference. The old site is let go first, so a caller that passes the
// same site again must bring a further reference with it.
void CDocObjectServer::SetDocSite(IOleDocumentSite* site)
{
    ReleaseDocSite();
    m_pDocSite = site;
}

void CDocObjectServer::ActivateDocObject()
{
    // Without a site this does nothing and reports nothing. The null view asks the container to
    // make one itself, which brings it to CreateView.
    if (m_pOwner->m_pDocObjectServer && m_pDocSite)
        m_pDocSite->ActivateMe(nullptr);
}

HRESULT CDocObjectServer::QueryOwner(REFIID iid, void** object)
{
    // The document answers the server's interfaces before its own, and is the one identity.
    return m_pOwner->QueryOuter(iid, object);
}

// Counting on the document means that a pointer to one of the server's interfaces keeps the whole
// document alive.
ULONG CDocObjectServer::AddRefOwner() noexcept
{
    return m_pOwner->AddRefOuter();
}

ULONG CDocObjectServer::ReleaseOwner()
{
    return m_pOwner->ReleaseOuter();
}

CView* CDocObjectServer::GetFirstView() const
{
    YEX_POSITION position = m_pOwner->GetFirstViewPosition();
    return position ? m_pOwner->GetNextView(position) : nullptr;
}

// Null when the document has no view or its frame is of another class; both command methods pass
// that null on.
COleDocIPFrameWnd* CDocObjectServer::GetDocIPFrame()
{
    CView* view = GetFirstView();
    return view ? YexDynamicDownCast<COleDocIPFrameWnd>(view->GetParentFrame()) : nullptr;
}

HRESULT CDocObjectServer::OnExecOleCmd(const GUID* group, DWORD command, DWORD options,
                                       VARIANT* input, VARIANT* output)
{
    if (!m_pOwner)
        return E_NOTIMPL;
    return m_pOwner->OnExecOleCmd(group, command, options, input, output);
}

void CDocObjectServer::OnSetItemRects(const RECT* position, const RECT* clip)
{
    m_pOwner->OnSetItemRects(position, clip);
}

void CDocObjectServer::OnApplyViewState(CArchive& /*archive*/) {}

void CDocObjectServer::OnSaveViewState(CArchive& /*archive*/) {}

void CDocObjectServer::OnCloseDocument()
{
    // With the site gone first, ActivateDocObject and the item's ActiveServer treat the server as
    // inactive while the document closes.
    ReleaseDocSite();
    m_pOwner->OnCloseDocument();
}

BOOL CDocObjectServer::OnPreparePrinting(CView* view, CPrintJobInfo* job)
{
    return view->OnPreparePrinting(job);
}

void CDocObjectServer::OnPrepareDC(CView* view, CDC* dc, CPrintJobInfo* job)
{
    view->OnPrepareDC(dc, job);
}

void CDocObjectServer::OnPrint(CView* view, CDC* dc, CPrintJobInfo* job)
{
    view->OnPrint(dc, job);
}

void CDocObjectServer::OnBeginPrinting(CView* view, CDC* dc, CPrintJobInfo* job)
{
    view->OnBeginPrinting(dc, job);
}

void CDocObjectServer::OnEndPrinting(CView* view, CDC* dc, CPrintJobInfo* job)
{
    view->OnEndPrinting(dc, job);
}

// IOleDocument

STDMETHODIMP CDocObjectServer::XOleDocument::CreateView(IOleInPlaceSite* site, IStream* stream,
                                                        DWORD reserved, IOleDocumentView** view)
{
    if (!view)
        return E_POINTER;
    *view = nullptr;
    return ComMethod([&](CDocObjectServer& server) {
        // One view at a time: while a view site is set, a second call gets E_FAIL. CloseView
        // clears the site, after which a view can be made again.
        if (reserved != 0 || !server.m_pDocSite || server.m_pViewSite)
            return E_FAIL;
        HRESULT result = server.m_xOleDocumentView.SetInPlaceSite(site);
        if (result != S_OK)
            return result;
        *view = server.m_xOleDocumentView.NewReference();
        if (stream)
            result = server.m_xOleDocumentView.ApplyViewState(stream);
        return result;
    });
}

STDMETHODIMP CDocObjectServer::XOleDocument::GetDocMiscStatus(DWORD* status)
{
    if (!status)
        return E_POINTER;
    *status = 0;
    // No status bit is set, so the container is not told that several views can be made, which
    // agrees with CreateView.
    return S_OK;
}

STDMETHODIMP CDocObjectServer::XOleDocument::EnumViews(IEnumOleDocumentViews** views,
                                                       IOleDocumentView** view)
{
    if (views)
        *views = nullptr;
    // The one view is handed over directly and the enumerator stays null; the caller owns the
    // reference that comes with it.
    return QueryInterface(IID_IOleDocumentView, reinterpret_cast<void**>(view));
}

// IOleCommandTarget

STDMETHODIMP CDocObjectServer::XOleCommandTarget::QueryStatus(const GUID* group, ULONG count,
                                                              OLECMD* commands, OLECMDTEXT* text)
{
    return ComMethod([&](CDocObjectServer& server) {
        return YexQueryOleCommandStatus(commands, count, server.GetDocIPFrame(), group, text);
    });
}

STDMETHODIMP CDocObjectServer::XOleCommandTarget::Exec(const GUID* group, DWORD commandId,
                                                       DWORD option, VARIANT* in, VARIANT* out)
{
    return ComMethod([&](CDocObjectServer& server) {
        // The document has the first say. Its S_OK or E_FAIL, for example, ends the call; only
        // E_NOTIMPL sends the command on to the frame, and then without the two variants.
        const HRESULT own = server.OnExecOleCmd(group, commandId, option, in, out);
        if (own != E_NOTIMPL)
            return own;
        return YexExecOleCommand(commandId, server.GetDocIPFrame(), group, option);
    });
}

} // namespace Ryk
