// The embedded item of a document that a container shows as an active document.
#include <corvexwin/ole/doc_object_server.h>

#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/server_doc.h>

namespace Ryk {

YEX_DEFINE_CLASS(CDocObjectServerItem)

CDocObjectServerItem::CDocObjectServerItem(COleServerDoc* document, BOOL autoDelete)
    : COleServerItem(document, autoDelete)
{}

CDocObjectServerItem::~CDocObjectServerItem() = default;

// Null also for an item without a document. The overrides below ask this to choose between the
// container's document site and ordinary embedding.
CDocObjectServer* CDocObjectServerItem::ActiveServer() const
{
    COleServerDoc* document = GetDocument();
    CDocObjectServer* server = document ? document->m_pDocObjectServer : nullptr;
    // A server whose site the container took back serves nothing.
    return server && server->m_pDocSite ? server : nullptr;
}

void CDocObjectServerItem::OnDoVerb(LONG verb)
{
    // Only these two verbs are diverted; OLEIVERB_OPEN, for one, goes to the base class even while
    // a server is active.
    if (ActiveServer() && (verb == OLEIVERB_SHOW || verb == UIActivateVerb))
        OnShow();
    else
        COleServerItem::OnDoVerb(verb);
}

void CDocObjectServerItem::OnShow()
{
    if (CDocObjectServer* server = ActiveServer()) {
        server->ActivateDocObject();
        return;
    }
    // A failed in-place activation falls back to OnOpen, which without an active server shows the
    // document through OnShowDocument.
    if (!GetDocument()->ActivateInPlace())
        OnOpen();
}

void CDocObjectServerItem::OnOpen()
{
    if (CDocObjectServer* server = ActiveServer())
        server->ActivateDocObject();
    else
        GetDocument()->OnShowDocument(TRUE);
}

void CDocObjectServerItem::OnHide()
{
    // An active document cannot be hidden this way, so the exception leaves before the document is
    // touched.
    if (ActiveServer())
        YexThrowOleException(OLEOBJ_E_INVALIDVERB);
    GetDocument()->OnShowDocument(FALSE);
}

} // namespace Ryk
