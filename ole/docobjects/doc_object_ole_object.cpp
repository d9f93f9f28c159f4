// The active-document server's IOleObject: the document's own, except where an active
// document behaves otherwise.
#include <corvexwin/ole/doc_object_server.h>

#include <corvexwin/ole/server_doc.h>

namespace Ryk {
namespace {

// Answers the container's IOleObject calls for an active-document server by forwarding them to the
// IOleObject of the document that owns the server. DocumentObject is the path every forwarded call
// takes, and it reads the owner without a test, so the server must be attached to a document. Two
// calls do more than forward: SetClientSite also keeps the container's document site up to date,
// and SetExtent refuses while the document has an active-document server. State such as the client
// site and the advise connections is therefore reached through the document, not held here.
IOleObject& DocumentObject(CDocObjectServer& server)
{
    return server.m_pOwner->m_xOleObject;
}

} // namespace

// The document must accept the site first; if it refuses, the document site held so far is left
// alone. A null site detaches: the old document site is released and nothing is queried.
STDMETHODIMP CDocObjectServer::XOleObject::SetClientSite(IOleClientSite* site)
{
    return ComMethod([&](CDocObjectServer& server) {
        const HRESULT result = DocumentObject(server).SetClientSite(site);
        if (FAILED(result))
            return result;
        // The old pointer has to go before the query below writes over the member, or its
        // reference would be lost.
        server.ReleaseDocSite();
        if (!site)
            return S_OK;
        // The query's result is the method's result. A container without IOleDocumentSite
        // therefore gets a failure and a null document site here, although the document has
        // already taken the client site.
        return site->QueryInterface(IID_IOleDocumentSite,
                                    reinterpret_cast<void**>(&server.m_pDocSite));
    });
}

STDMETHODIMP CDocObjectServer::XOleObject::GetClientSite(IOleClientSite** site)
{
    return DocumentObject(Owner()).GetClientSite(site);
}

STDMETHODIMP CDocObjectServer::XOleObject::SetHostNames(LPCOLESTR application, LPCOLESTR object)
{
    return DocumentObject(Owner()).SetHostNames(application, object);
}

STDMETHODIMP CDocObjectServer::XOleObject::Close(DWORD option)
{
    return DocumentObject(Owner()).Close(option);
}

STDMETHODIMP CDocObjectServer::XOleObject::SetMoniker(DWORD which, IMoniker* moniker)
{
    return DocumentObject(Owner()).SetMoniker(which, moniker);
}

STDMETHODIMP CDocObjectServer::XOleObject::GetMoniker(DWORD assign, DWORD which, IMoniker** moniker)
{
    return DocumentObject(Owner()).GetMoniker(assign, which, moniker);
}

STDMETHODIMP CDocObjectServer::XOleObject::InitFromData(IDataObject* data, BOOL creation,
                                                        DWORD reserved)
{
    return DocumentObject(Owner()).InitFromData(data, creation, reserved);
}

STDMETHODIMP CDocObjectServer::XOleObject::GetClipboardData(DWORD reserved, IDataObject** data)
{
    return DocumentObject(Owner()).GetClipboardData(reserved, data);
}

STDMETHODIMP CDocObjectServer::XOleObject::DoVerb(LONG verb, LPMSG message, IOleClientSite* site,
                                                  LONG index, HWND parent, LPCRECT position)
{
    return DocumentObject(Owner()).DoVerb(verb, message, site, index, parent, position);
}

STDMETHODIMP CDocObjectServer::XOleObject::EnumVerbs(IEnumOLEVERB** verbs)
{
    return DocumentObject(Owner()).EnumVerbs(verbs);
}

STDMETHODIMP CDocObjectServer::XOleObject::Update()
{
    return DocumentObject(Owner()).Update();
}

STDMETHODIMP CDocObjectServer::XOleObject::IsUpToDate()
{
    return DocumentObject(Owner()).IsUpToDate();
}

STDMETHODIMP CDocObjectServer::XOleObject::GetUserClassID(CLSID* classId)
{
    return DocumentObject(Owner()).GetUserClassID(classId);
}

STDMETHODIMP CDocObjectServer::XOleObject::GetUserType(DWORD form, LPOLESTR* type)
{
    return DocumentObject(Owner()).GetUserType(form, type);
}

STDMETHODIMP CDocObjectServer::XOleObject::SetExtent(DWORD aspect, SIZEL* size)
{
    // An active document takes the size of the container's window, not an extent.
    if (Owner().m_pOwner->m_pDocObjectServer)
        return E_FAIL;
    // Reached when the document has no active-document server; its extent is then set as for an
    // ordinary embedded object.
    return DocumentObject(Owner()).SetExtent(aspect, size);
}

STDMETHODIMP CDocObjectServer::XOleObject::GetExtent(DWORD aspect, SIZEL* size)
{
    return DocumentObject(Owner()).GetExtent(aspect, size);
}

STDMETHODIMP CDocObjectServer::XOleObject::Advise(IAdviseSink* sink, DWORD* connection)
{
    return DocumentObject(Owner()).Advise(sink, connection);
}

STDMETHODIMP CDocObjectServer::XOleObject::Unadvise(DWORD connection)
{
    return DocumentObject(Owner()).Unadvise(connection);
}

STDMETHODIMP CDocObjectServer::XOleObject::EnumAdvise(IEnumSTATDATA** advises)
{
    return DocumentObject(Owner()).EnumAdvise(advises);
}

STDMETHODIMP CDocObjectServer::XOleObject::GetMiscStatus(DWORD aspect, DWORD* status)
{
    return DocumentObject(Owner()).GetMiscStatus(aspect, status);
}

STDMETHODIMP CDocObjectServer::XOleObject::SetColorScheme(LOGPALETTE* palette)
{
    return DocumentObject(Owner()).SetColorScheme(palette);
}

} // namespace Ryk
