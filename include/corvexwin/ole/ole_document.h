// Compound documents: documents that hold embedded and linked objects, and that may keep their
// data in a structured-storage file instead of a flat one.
#pragma once

#include <corvexwin/core/lists.h>
#include <corvexwin/docview/document.h>

#include <objidl.h>
#include <oleidl.h>

namespace Ryk {

class CCmdUI;
class CFrameWnd;
class COleClientItem;
class COleDocument;
class COleServerItem;
class CView;
class CWnd;

/// An element of a compound document's item list: an object that a container holds, or one
/// that a server offers.
class YEX_API CDocItem : public CCmdTarget {
    YEX_EXPORTED_CLASS(CDocItem, CCmdTarget)

public:
    CDocItem();
    ~CDocItem() override;

    /// Null until a document adds the item.
    COleDocument* GetDocument() const noexcept { return m_pDocument; }

    /// TRUE when the item has nothing to store, so that the document leaves it out.
    virtual BOOL IsBlank() const;

    /// A loading item joins the archive's document; nothing is read or written.
    void Serialize(CArchive& archive) override;

protected:
    /// Set by COleDocument::AddItem, cleared by COleDocument::RemoveItem. Not owned.
    COleDocument* m_pDocument = nullptr;

    friend class COleDocument;
};

/// A document with a list of items. With m_bCompoundFile set before it is created or opened,
/// it lives in a compound file: the stream "Contents" holds its archive and each embedded item
/// a storage of its own.
class YEX_API COleDocument : public CDocument {
    YEX_EXPORTED_CLASS(COleDocument, CDocument)

public:
    /// Adds one OLE lock to the module.
    COleDocument();
    /// Deletes the items still in the list and releases the storage and the lock.
    ~COleDocument() override;

    /// Writes the number of items that are not blank, then each of them; reads them back.
    void Serialize(CArchive& archive) override;
    /// The object-verb commands go to the item selected in the routing view.
    BOOL RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo) override;
    /// Also gives every embedded object the application's name and the document's title.
    void SetPathName(const wchar_t* path, BOOL addToRecentList = TRUE) override;
    /// Releases every client item that holds an object.
    void DeleteContents() override;
    /// A compound document that is not embedded gets a temporary storage.
    BOOL OnNewDocument() override;
    /// With a null path, the root storage is the one a container gave, and failures are thrown.
    BOOL OnOpenDocument(const wchar_t* path) override;
    /// With a null path, the root storage is the one a container gave, and failures are thrown.
    BOOL OnSaveDocument(const wchar_t* path) override;
    /// Releases the storage after the frames are gone.
    void OnCloseDocument() override;
    /// While Windows asks whether it may end, objects that cannot be saved are reported.
    BOOL SaveModified() override;
    /// Ends the in-place activation of the frame's item.
    void PreCloseFrame(CFrameWnd* frame) override;
    /// Tells OnShowViews when the views' visibility changed.
    void OnIdle() override;

    /// The item that is active in place in the window or its frame, or null.
    virtual COleClientItem* GetInPlaceActiveItem(CWnd* window);
    /// Null when the document has no items.
    virtual YEX_POSITION GetStartPosition() const;
    /// The item at the position, which moves on; null at the end or for a null position.
    virtual CDocItem* GetNextItem(YEX_POSITION& position) const;
    /// Appends the item, which takes this document as its own.
    virtual void AddItem(CDocItem* item);
    /// Takes the item out of the list; the item is not deleted.
    virtual void RemoveItem(CDocItem* item);
    /// Marks the document modified when one of its objects is.
    virtual void UpdateModifiedFlag();
    /// The only client item that the view shows selected; null when none or several are.
    virtual COleClientItem* GetPrimarySelectedItem(CView* view);
    /// Called at idle time when the views were shown or hidden.
    virtual void OnShowViews(BOOL visible);
    /// A file moniker of the path, which the caller releases; null without a path.
    virtual IMoniker* GetMoniker(OLEGETMONIKER assign);
    /// Null: the document names no items.
    virtual IOleItemContainer* GetContainer();
    /// Reads the document from the root storage. Raises.
    virtual void LoadFromStorage();
    /// Writes the object, or the document when it is null, to the root storage. Raises.
    virtual void SaveToStorage(CObject* object = nullptr);

    /// The next item of the class or of a class derived from it; null at the end.
    CDocItem* GetNextItemOfKind(YEX_POSITION& position, CRuntimeClass* itemClass) const;
    COleClientItem* GetNextClientItem(YEX_POSITION& position) const;
    COleServerItem* GetNextServerItem(YEX_POSITION& position) const;
    BOOL HasBlankItems() const;
    /// Ends a save for every client item: with `success` the items keep the storage written.
    void CommitItems(BOOL success);
    /// The parent frame of the first view; null without views.
    CFrameWnd* GetFirstFrame();
    /// The device for which the items cache their pictures; null for the screen. The device
    /// is copied. FALSE when there is no memory; nothing changed then.
    BOOL SetTargetDevice(DVTARGETDEVICE* device);
    BOOL SetTargetDevice(PRINTDLGW* printDialog);
    /// The cached pictures' device, or null for the screen. Owned by the document.
    DVTARGETDEVICE* GetTargetDevice() const noexcept { return m_ptd; }

    /// Sends the document by mail from a copy of its storage.
    void OnFileSendMail();

    // Commands of a container's Edit menu, which the application maps to its command ids.

    void OnUpdatePasteMenu(CCmdUI* item);
    void OnUpdatePasteLinkMenu(CCmdUI* item);
    void OnUpdateEditLinksMenu(CCmdUI* item);
    void OnEditLinks();
    void OnEditConvert();
    void OnUpdateEditChangeIcon(CCmdUI* item);
    void OnEditChangeIcon();
    /// Fills the menu entry with the verbs of the selected item.
    void OnUpdateObjectVerbMenu(CCmdUI* item);

    /// The items, in the order in which they were added. Not owned through the list: the
    /// document deletes what is left when it is destroyed.
    CObList m_docItemList{ItemBlockSize};
    /// The lowest number that a new client item may take.
    DWORD m_dwNextItemNumber = 1;
    /// Whether some view's frame was visible at the last idle check.
    BOOL m_bLastVisible = FALSE;
    /// Set by the application before the document is created or opened.
    BOOL m_bCompoundFile = FALSE;
    /// The compound file, a temporary one, or a container's storage; one reference owned.
    IStorage* m_lpRootStg = nullptr;
    /// During a save: TRUE when the target is the storage that the document was loaded from.
    BOOL m_bSameAsLoad = TRUE;
    /// During a save under another name: TRUE when the new storage becomes the document's.
    BOOL m_bRemember = TRUE;
    /// In task memory, owned; null for the screen.
    DVTARGETDEVICE* m_ptd = nullptr;

protected:
    static constexpr int ItemBlockSize = 10;

    /// TRUE when the document lives in storage rather than in a flat file.
    BOOL IsCompound() const noexcept { return m_bCompoundFile || m_lpRootStg; }

private:
    void ReleaseRootStorage() noexcept;
    /// The storage of the file at the path, converting a flat file. Raises.
    IStorage* OpenFileStorage(const wchar_t* path);
    BOOL OpenFromStorage(const wchar_t* path);
    BOOL SaveIntoStorage(const wchar_t* path);
    /// Whether some view's frame is visible.
    BOOL HasVisibleViews();
    /// The first item whose object is running and cannot bring itself up to date; null when none.
    COleClientItem* FirstUnsavableItem();
    /// TRUE when the user lets the changes go.
    BOOL AskToDiscardObjects();
};

} // namespace Ryk
