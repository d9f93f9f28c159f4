// The rich-text document: a server document whose text and embedded objects live in the rich
// edit control of its view, with one client item for each object of the control.
#pragma once

#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/server_doc.h>

#include <richedit.h>
#include <richole.h>

namespace Ryk {

class CRichEditCntrItem;
class CRichEditView;

/// The control's record of one object. Every interface pointer that it holds carries one
/// reference, which the destructor releases, also for a record that the control filled.
class YEX_API CReObjectInfo : public REOBJECT {
public:
    /// An empty record.
    CReObjectInfo();
    /// The record of the item's object, for inserting it at character position 0: its user
    /// class, object, storage, the control's site, draw aspect and a resizable frame.
    explicit CReObjectInfo(CRichEditCntrItem* item);
    ~CReObjectInfo();

    CReObjectInfo(const CReObjectInfo&) = delete;
    CReObjectInfo& operator=(const CReObjectInfo&) = delete;
};
static_assert(sizeof(REOBJECT) == 56);

/// The document of a CRichEditView. The application derives from it and supplies its item
/// class in CreateClientItem. The control keeps the modified state; the item list follows the
/// control's objects, brought in step whenever the list is walked after a change.
class YEX_API CRichEditDoc : public COleServerDoc {
    YEX_EXPORTED_CLASS(CRichEditDoc, COleServerDoc)

public:
    CRichEditDoc();

    /// The view streams its text to the archive.
    void Serialize(CArchive& archive) override;
    /// Also gives the control's objects the application's name and the title.
    void SetTitle(const wchar_t* title) override;
    void SetPathName(const wchar_t* path, BOOL addToRecentList = TRUE) override;
    /// The control's modify flag; FALSE without a view.
    BOOL IsModified() override;
    void SetModified(BOOL modified = TRUE) override;
    /// Empties the control too, and clears its modify flag.
    void DeleteContents() override;
    /// Deactivates the control's active object and closes every object, saving what changed.
    void PreCloseFrame(CFrameWnd* frame) override;
    /// The view's active object; the window is not used.
    COleClientItem* GetInPlaceActiveItem(CWnd* window) override;
    /// Brings the item list in step with the control's objects first when they may differ.
    YEX_POSITION GetStartPosition() const override;
    /// Nothing: the control keeps the modified state.
    void UpdateModifiedFlag() override;
    /// The view's selected object; the view given is not used.
    COleClientItem* GetPrimarySelectedItem(CView* view) override;
    /// Null: the document is not served as a whole.
    COleServerItem* OnGetEmbeddedItem() override;

    /// A new item of the application's class, already in the document: for the control's
    /// object of the record, or an empty one for a null record.
    virtual CRichEditCntrItem* CreateClientItem(REOBJECT* object = nullptr) = 0;
    /// The first view that is a CRichEditView; null when there is none.
    virtual CRichEditView* GetView() const;

    /// The item whose object that is; null when none is.
    CRichEditCntrItem* FindItemByObject(IOleObject* object) const;
    /// A plain CRichEditCntrItem of this document, for the record as CreateClientItem.
    CRichEditCntrItem* CreateDefaultClientItem(REOBJECT* object = nullptr);
    /// Makes items for the control's new objects and deletes those of vanished ones, except
    /// items that are kept or have no object; then the cache is up to date.
    void UpdateObjectCache();
    /// Marks every item that has no object, so that only items of the control's objects and
    /// empty ones are left after DeleteUnmarkedItems.
    void MarkItems() const;
    /// Deletes every item that is neither marked nor kept.
    void DeleteUnmarkedItems() const;

    /// TRUE: the text is stored as rich text; FALSE: as plain text.
    BOOL m_bRichText = TRUE;
    /// Set when the control's objects may no longer match the item list.
    BOOL m_bUpdateObjectCache = FALSE;

private:
    /// The view's control interface, or null without a view or control.
    IRichEditOle* ControlOle() const;
};

/// The document's item for one object of the control. The control holds the object; the item
/// lets the container classes serve it.
class YEX_API CRichEditCntrItem : public COleClientItem {
    YEX_EXPORTED_CLASS(CRichEditCntrItem, COleClientItem)

public:
    /// With a record, takes one reference to its object, storage and site; joins the document
    /// when one is given.
    explicit CRichEditCntrItem(REOBJECT* object = nullptr, CRichEditDoc* document = nullptr);
    /// Releases the control's site, then the object as every client item does.
    ~CRichEditCntrItem() override;

    /// Takes the record's aspect without telling the control.
    void SyncToRichEditObject(REOBJECT& object);
    /// Showing the container's interface deactivates the item, hiding it activates it.
    /// E_NOTIMPL when the item cannot be activated.
    HRESULT ShowContainerUI(BOOL show);
    /// The frames of the item's in-place site; E_NOTIMPL when the item cannot be activated.
    HRESULT GetInPlaceContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** documentWindow,
                              OLEINPLACEFRAMEINFO* frameInfo);

    /// Tells the control the aspect of the selected object too.
    void SetDrawAspect(DVASPECT aspect) override;
    /// The control converts the selected object. TRUE when it did.
    BOOL ConvertTo(REFCLSID classId) override;
    /// The control treats objects of the old class as of the new one. TRUE when it does.
    BOOL ActivateAs(const wchar_t* userType, REFCLSID oldClassId, REFCLSID newClassId) override;
    /// Puts the idle prompt back in the frame's status bar.
    void OnDeactivateUI(BOOL undoable) override;
    /// FALSE while the document itself is active in place in a container.
    BOOL CanActivate() override;
    /// FALSE: the control places its objects.
    BOOL OnChangeItemPosition(const RECT& position) override;
    /// The control's site, fetched on first use; no reference is added. Null without a view.
    /// A control that refuses raises the OLE exception.
    IOleClientSite* GetClientSite() override;

    /// The control's site for the object; one reference.
    IOleClientSite* m_lpRichEditSite = nullptr;
    /// Set while the item list is brought in step: the item's object is still in the control.
    BOOL m_bMarked = FALSE;
    /// Set while the item is being inserted: bringing the list in step keeps it.
    BOOL m_bKept = FALSE;

private:
    /// The control of the document's view, or null.
    IRichEditOle* ControlOle() const;
};

} // namespace Ryk
