// The server's side of an active document: the interfaces through which a container asks a
// server document for its view, shows it, prints it and saves the view's state.
//
//     Ryk::CDocObjectServer* CSketchDoc::GetDocObjectServer(IOleDocumentSite* site)
//     {
//         return new Ryk::CDocObjectServer(this, site);
//     }
#pragma once

#include <corvexwin/ole/interface_map.h>
#include <corvexwin/ole/interface_methods.h>
#include <corvexwin/ole/server_item.h>

#include <docobj.h>

namespace Ryk {

class CArchive;
class CDC;
class COleDocIPFrameWnd;
class COleServerDoc;
class CView;
struct CPrintJobInfo;

/// Returned by IPrint::Print when the container's callback stopped the job.
inline constexpr HRESULT YexPrintCancelled = static_cast<HRESULT>(0x80040160);

class CDocObjectServer;

/// A part of the server. Its IUnknown is the owner document's, which answers the server's
/// interfaces as its own.
template <class Interface>
class CDocObjectPart : public CInterfacePart<CDocObjectServer, Interface> {
public:
    using CInterfacePart<CDocObjectServer, Interface>::CInterfacePart;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

protected:
    ~CDocObjectPart() = default;
};

/// Owned by its document, which answers the interfaces of the server next to its own.
class YEX_API CDocObjectServer : public CCmdTarget {
    YEX_EXPORTED_CLASS(CDocObjectServer, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    /// Takes over the site's reference.
    CDocObjectServer(COleServerDoc* owner, IOleDocumentSite* site);
    ~CDocObjectServer() override;

    void ReleaseDocSite();
    /// Takes over the site's reference.
    void SetDocSite(IOleDocumentSite* site);
    /// Asks the container to show the document as an active document.
    void ActivateDocObject();
    /// The frame of the owner's first view when it is an active-document frame, else null.
    COleDocIPFrameWnd* GetDocIPFrame();

    HRESULT OnExecOleCmd(const GUID* group, DWORD command, DWORD options, VARIANT* input,
                         VARIANT* output);
    void OnSetItemRects(const RECT* position, const RECT* clip);

    // For derived servers: the view's printing hooks.

    static BOOL OnPreparePrinting(CView* view, CPrintJobInfo* job);
    static void OnPrepareDC(CView* view, CDC* dc, CPrintJobInfo* job);
    static void OnPrint(CView* view, CDC* dc, CPrintJobInfo* job);
    static void OnBeginPrinting(CView* view, CDC* dc, CPrintJobInfo* job);
    static void OnEndPrinting(CView* view, CDC* dc, CPrintJobInfo* job);

    // Overridables, in this order.

    /// Reads what OnSaveViewState wrote. The base reads nothing.
    virtual void OnApplyViewState(CArchive& archive);
    virtual void OnSaveViewState(CArchive& archive);
    /// UI activation of the view: builds the in-place frame in the container's window.
    virtual HRESULT OnActivateView();
    /// Releases the site, then closes the owner.
    virtual void OnCloseDocument();

    /// One reference; null once released.
    IOleDocumentSite* m_pDocSite;
    COleServerDoc* m_pOwner;
    /// -1 until the container sets it.
    LONG m_nFirstPage = -1;
    /// The site of the single view; one reference. Null while there is no view.
    IOleInPlaceSite* m_pViewSite = nullptr;

    struct YEX_API XOleObject : CDocObjectPart<IOleObject> {
        using CDocObjectPart::CDocObjectPart;

        YEX_OLE_OBJECT_METHODS
    } m_xOleObject{this};

    struct YEX_API XOleDocument : CDocObjectPart<IOleDocument> {
        using CDocObjectPart::CDocObjectPart;

        STDMETHODIMP CreateView(IOleInPlaceSite* site, IStream* stream, DWORD reserved,
                                IOleDocumentView** view) override;
        STDMETHODIMP GetDocMiscStatus(DWORD* status) override;
        STDMETHODIMP EnumViews(IEnumOleDocumentViews** views, IOleDocumentView** view) override;
    } m_xOleDocument{this};

    struct YEX_API XOleDocumentView : CDocObjectPart<IOleDocumentView> {
        using CDocObjectPart::CDocObjectPart;

        STDMETHODIMP SetInPlaceSite(IOleInPlaceSite* site) override;
        STDMETHODIMP GetInPlaceSite(IOleInPlaceSite** site) override;
        STDMETHODIMP GetDocument(IUnknown** document) override;
        STDMETHODIMP SetRect(LPRECT view) override;
        STDMETHODIMP GetRect(LPRECT view) override;
        STDMETHODIMP SetRectComplex(LPRECT view, LPRECT horizontal, LPRECT vertical,
                                    LPRECT box) override;
        STDMETHODIMP Show(BOOL show) override;
        STDMETHODIMP UIActivate(BOOL activate) override;
        STDMETHODIMP Open() override;
        STDMETHODIMP CloseView(DWORD reserved) override;
        STDMETHODIMP SaveViewState(IStream* stream) override;
        STDMETHODIMP ApplyViewState(IStream* stream) override;
        STDMETHODIMP Clone(IOleInPlaceSite* site, IOleDocumentView** view) override;
    } m_xOleDocumentView{this};

    struct YEX_API XOleCommandTarget : CDocObjectPart<IOleCommandTarget> {
        using CDocObjectPart::CDocObjectPart;

        STDMETHODIMP QueryStatus(const GUID* group, ULONG count, OLECMD* commands,
                                 OLECMDTEXT* text) override;
        STDMETHODIMP Exec(const GUID* group, DWORD commandId, DWORD option, VARIANT* in,
                          VARIANT* out) override;
    } m_xOleCommandTarget{this};

    struct YEX_API XPrint : CDocObjectPart<IPrint> {
        using CDocObjectPart::CDocObjectPart;

        STDMETHODIMP SetInitialPageNum(LONG firstPage) override;
        STDMETHODIMP GetPageInfo(LONG* firstPage, LONG* pageCount) override;
        STDMETHODIMP Print(DWORD flags, DVTARGETDEVICE** device, PAGESET** pages,
                           STGMEDIUM* options, IContinueCallback* callback, LONG firstPage,
                           LONG* printed, LONG* lastPage) override;
    } m_xPrint{this};

    /// The first view of the owner, or null.
    CView* GetFirstView() const;

    // The owner's IUnknown, which the parts use.
    HRESULT QueryOwner(REFIID iid, void** object);
    ULONG AddRefOwner() noexcept;
    ULONG ReleaseOwner();

private:
    /// The in-place activation of the view through its site, from its second step.
    HRESULT BuildFrame(IOleInPlaceSite* site, HWND parent);
    HRESULT ShowFrame(const CString& title);
};

template <class Interface>
STDMETHODIMP CDocObjectPart<Interface>::QueryInterface(REFIID iid, void** object)
{
    return this->ComMethod(
        [&](CDocObjectServer& server) { return server.QueryOwner(iid, object); });
}

template <class Interface>
STDMETHODIMP_(ULONG)
CDocObjectPart<Interface>::AddRef()
{
    return this->Owner().AddRefOwner();
}

template <class Interface>
STDMETHODIMP_(ULONG)
CDocObjectPart<Interface>::Release()
{
    return this->ComMethodOr(ULONG{0},
                             [](CDocObjectServer& server) { return server.ReleaseOwner(); });
}

/// The embedded item of a document served as an active document: its show and open verbs go
/// to the container's document site.
class YEX_API CDocObjectServerItem : public COleServerItem {
    YEX_EXPORTED_CLASS(CDocObjectServerItem, COleServerItem)

public:
    explicit CDocObjectServerItem(COleServerDoc* document = nullptr, BOOL autoDelete = TRUE);
    ~CDocObjectServerItem() override;

    void OnDoVerb(LONG verb) override;
    void OnShow() override;
    void OnOpen() override;
    /// Raises COleException OLEOBJ_E_INVALIDVERB for an active document.
    void OnHide() override;

    /// OLEIVERB_UIACTIVATE, as active-document containers send it.
    static constexpr LONG UIActivateVerb = -5;

private:
    /// The active-document server of the document, while it still has a site.
    CDocObjectServer* ActiveServer() const;
};

} // namespace Ryk
