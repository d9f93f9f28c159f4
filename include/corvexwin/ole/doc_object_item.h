// The container's side of an active document: a client item whose object shows itself as a
// whole document over the container's view.
#pragma once

#include <corvexwin/ole/client_item.h>

#include <docobj.h>

namespace Ryk {

class CMenu;
class CView;
struct CPrintJobInfo;

class YEX_API COleDocObjectItem : public COleClientItem {
    YEX_EXPORTED_CLASS(COleDocObjectItem, COleClientItem)
    YEX_HAS_INTERFACES

public:
    explicit COleDocObjectItem(COleDocument* container = nullptr);
    /// Destroys the help cascade, leaving the container's help popup in it alone.
    ~COleDocObjectItem() override;

    /// The object's view; no reference added. Null when none is shown.
    IOleDocumentView* GetActiveView() const noexcept { return m_pActiveView; }
    /// Whether the object prints through IPrint; it is run to find out when it must be.
    BOOL SupportsIPrint();
    /// The object's page numbers through IPrint; FALSE without it. Either pointer may be null.
    BOOL GetPageCount(LONG* firstPage, LONG* pageCount);
    /// IOleCommandTarget::Exec on the object; E_NOTIMPL when it has none.
    HRESULT ExecCommand(DWORD commandId, DWORD options = OLECMDEXECOPT_DONTPROMPTUSER,
                        const GUID* group = nullptr);

    /// For container views: adds the pages of the document's active documents (all of them, or
    /// only the one shown in the view) to the job. FALSE when the view's document is not a
    /// compound document.
    static BOOL OnPreparePrinting(CView* view, CPrintJobInfo* job, BOOL printAll = TRUE);
    /// Has those objects print themselves.
    static void OnPrint(CView* view, CPrintJobInfo* job, BOOL printAll = TRUE);

    void ReleaseObject(DWORD closeOption = OLECLOSE_NOSAVE) override;
    /// An active document fills its view.
    void OnGetItemPosition(RECT& position) override;
    /// The container's groups, and its help menu as a cascade that the object's help joins.
    void OnInsertMenus(CMenu* sharedMenu, OLEMENUGROUPWIDTHS* widths) override;
    void OnRemoveMenus(CMenu* sharedMenu) override;

    /// The menu of the view's top-level frame, and in `index` the place of its last popup;
    /// null when the frame has no menu. A temporary object.
    virtual CMenu* GetHelpMenu(UINT& index);

    /// Owned; holds the container's help popup as its first entry. Null until menus are first
    /// inserted.
    CMenu* m_pHelpPopupMenu = nullptr;
    /// One reference; null when no view is shown.
    IOleDocumentView* m_pActiveView = nullptr;
    /// One reference, null while nobody asked, or the value NoPrint once the object is known to
    /// have none.
    IPrint* m_pIPrint = nullptr;

    /// Stands in m_pIPrint for an object without IPrint.
    static constexpr INT_PTR NoPrint = -1;

    struct YEX_API XOleDocumentSite : CInterfacePart<COleDocObjectItem, IOleDocumentSite> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP ActivateMe(IOleDocumentView* view) override;
    } m_xOleDocumentSite{this};

    /// Set while the user is in the help cascade, whose commands belong to the object.
    BOOL m_bInHelpMenu = FALSE;

private:
    /// Hides, deactivates and releases the shown view, and makes `view` the shown one.
    void ReplaceActiveView(IOleDocumentView* view);
    /// Shows the view over the container's view.
    HRESULT ShowView(IOleDocumentView* view);
    void ReleasePrint() noexcept;
    BOOL IsKnownUnprintable() const noexcept
    {
        return reinterpret_cast<INT_PTR>(m_pIPrint) == NoPrint;
    }
};

} // namespace Ryk
