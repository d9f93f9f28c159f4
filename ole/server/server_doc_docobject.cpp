// A server document served as an active document: the container's document site, and the
// interfaces that the active-document server adds to the document's own.
#include <corvexwin/ole/server_doc.h>

#include <corvexwin/ole/doc_object_server.h>

namespace Ryk {

STDMETHODIMP COleServerDoc::XOleObject::SetClientSite(IOleClientSite* site)
{
    return ComMethod([&](COleServerDoc& document) {
        if (site)
            site->AddRef();
        if (IOleClientSite* old = std::exchange(document.m_lpClientSite, site))
            old->Release();
        if (document.m_pDocObjectServer)
            document.m_pDocObjectServer->ReleaseDocSite();
        CInterfacePtr<IOleDocumentSite> documentSite;
        documentSite.QueryFrom(site);
        if (!documentSite)
            return S_OK;
        if (document.m_pDocObjectServer) {
            document.m_pDocObjectServer->SetDocSite(documentSite.Detach());
        } else if (CDocObjectServer* server = document.GetDocObjectServer(documentSite.Get())) {
            // The server took the site's reference over.
            documentSite.Detach();
            document.m_pDocObjectServer = server;
        }
        return S_OK;
    });
}

IUnknown* COleServerDoc::GetInterfaceOverride(REFIID iid)
{
    if (!m_pDocObjectServer || iid == IID_IUnknown)
        return nullptr;
    // The server's parts count their references on this document.
    return m_pDocObjectServer->FindInterface(iid);
}

void COleServerDoc::ActivateDocObject()
{
    if (m_pDocObjectServer)
        m_pDocObjectServer->ActivateDocObject();
}

void COleServerDoc::DeleteDocObjectServer() noexcept
{
    delete std::exchange(m_pDocObjectServer, nullptr);
}

} // namespace Ryk
