// The documents of an application that serves objects to containers: a file document that can
// also be embedded, shown in its own window, activated in place or served as an active document.
#pragma once

#include <corvexwin/ole/interface_methods.h>
#include <corvexwin/ole/linking_doc.h>

#include <docobj.h>
#include <oleidl.h>

namespace Ryk {

class CCmdUI;
class CControlBar;
class CDocObjectServer;
class CFrameWnd;
class COleCntrFrameWnd;
class COleIPFrameWnd;
class COleServerItem;
class CView;
class CWnd;

/// An application derives its document class from this one and gives it an embedded item in
/// OnGetEmbeddedItem. "Embedded" means that a container gave the document a client site.
class YEX_API COleServerDoc : public COleLinkingDoc {
    YEX_EXPORTED_CLASS(COleServerDoc, COleLinkingDoc)
    YEX_HAS_INTERFACES
    YEX_HANDLES_MESSAGES

public:
    COleServerDoc();
    /// Deletes the auto-deleting items and takes the others out of the document.
    ~COleServerDoc() override;

    BOOL IsEmbedded() const noexcept { return m_lpClientSite != nullptr; }
    BOOL IsInPlaceActive() const noexcept { return m_pInPlaceFrame != nullptr; }

    /// The item that stands for the whole document, made by OnGetEmbeddedItem on first use and
    /// held with one external reference.
    COleServerItem* GetEmbeddedItem();

    // Telling the containers.

    /// Sends a ServerNotify event to every server item.
    void NotifyAllItems(UINT notification, DWORD_PTR parameter);
    /// Calls OnUpdate of every server item but the sender, which may be null.
    void UpdateAllItems(COleServerItem* sender, LPARAM hint = 0, CObject* hintObject = nullptr,
                        DVASPECT aspect = DVASPECT_CONTENT);
    /// Registers under the new path and tells the items' containers their new monikers.
    void NotifyRename(const wchar_t* newPath);
    /// Asks the container to save the object now. Raises COleException when it refuses.
    void SaveEmbedding();

    // In place.

    /// Activates the object in place in the container's window. FALSE when the container or
    /// the document cannot, with every step undone.
    BOOL ActivateInPlace();
    /// Asks the active-document site to show the object as a whole document.
    void ActivateDocObject();
    /// The position and clip rectangles in the container window's coordinates; only in place.
    void GetItemPosition(RECT* position) const;
    void GetItemClipRect(RECT* clip) const;
    /// How the container scales the object: the item's size in pixels against its shown size.
    /// TRUE when they differ.
    BOOL GetZoomFactor(SIZE* numerator = nullptr, SIZE* denominator = nullptr,
                       const RECT* position = nullptr);
    void RequestPositionChange(const RECT* position);
    BOOL ScrollContainerBy(SIZE by);
    BOOL DeactivateAndUndo();
    BOOL DiscardUndoState();
    /// Moves the view into the frame and makes it the frame's active view.
    void ConnectView(CWnd* frame, CView* view);

    // Commands.

    /// Saves the embedded object into its container.
    void OnFileUpdate();
    /// Saves a copy under a name that the user chooses, leaving the document as it is.
    void OnFileSaveCopyAs();
    void OnUpdateFileExit(CCmdUI* item);
    void OnUpdateFileUpdate(CCmdUI* item);

    // Overrides.

    IUnknown* GetInterfaceOverride(REFIID iid) override;
    void DeleteContents() override;
    BOOL OnSaveDocument(const wchar_t* path) override;
    void OnCloseDocument() override;
    BOOL CanCloseFrame(CFrameWnd* frame) override;
    /// An embedded document updates its container instead of asking.
    BOOL SaveModified() override;
    /// The template's in-place server or embedding menu while in place or embedded.
    HMENU GetDefaultMenu() override;
    HACCEL GetDefaultAccelerator() override;
    /// Embedded: the container's full moniker of the object.
    IMoniker* GetMoniker(OLEGETMONIKER assign) override;
    /// The server item of that name.
    COleServerItem* OnGetLinkedItem(const wchar_t* item) override;

    // Overridables.

    /// Saves the object into its container when it is modified. FALSE, after telling the user,
    /// when the container refused.
    virtual BOOL OnUpdateDocument();
    /// The item that stands for the whole document; the document keeps it.
    virtual COleServerItem* OnGetEmbeddedItem() = 0;
    /// IOleObject::Close. Raises COleException OLE_E_PROMPTSAVECANCELLED when the user
    /// cancels the prompt to update the container.
    virtual void OnClose(OLECLOSE option);
    virtual void OnSetHostNames(const wchar_t* application, const wchar_t* object);
    /// An active document's command; the base gives E_NOTIMPL.
    virtual HRESULT OnExecOleCmd(const GUID* group, DWORD command, DWORD options, VARIANT* input,
                                 VARIANT* output);
    /// A new active-document server over the site, owned by the document; the base gives null.
    virtual CDocObjectServer* GetDocObjectServer(IOleDocumentSite* site);
    /// Shows the document in its own window, or hides it.
    virtual void OnShowDocument(BOOL show);
    virtual void OnDeactivate();
    virtual void OnDeactivateUI(BOOL undoable);
    virtual void OnSetItemRects(const RECT* position, const RECT* clip);
    virtual BOOL OnReactivateAndUndo();
    virtual void OnFrameWindowActivate(BOOL activate);
    virtual void OnDocWindowActivate(BOOL activate);
    virtual void OnShowControlBars(CFrameWnd* frame, BOOL show);
    /// The template's in-place frame in the container's window, with the document's view moved
    /// into it; null on failure.
    virtual COleIPFrameWnd* CreateInPlaceFrame(CWnd* parent);
    /// Gives the view back to its own frame and destroys the in-place frame.
    virtual void DestroyInPlaceFrame(COleIPFrameWnd* frame);
    /// Lays the bars out in the container's border; a null rectangle asks the window for it.
    virtual void OnResizeBorder(const RECT* border, IOleInPlaceUIWindow* window, BOOL frame);
    /// The template's file-new name; FALSE when it has none.
    virtual BOOL GetFileTypeString(CString& type);
    /// IPersistStorage::InitNew, Load and Save. Raise.
    virtual void OnNewEmbedding(IStorage* storage);
    virtual void OnOpenEmbedding(IStorage* storage);
    virtual void OnSaveEmbedding(IStorage* storage);

    /// The container's site; one reference. Null while the document is not embedded.
    IOleClientSite* m_lpClientSite = nullptr;
    /// The container's name for the object.
    CString m_strHostObj;
    /// The last visibility that the container was told.
    BOOL m_bCntrVisible = FALSE;
    /// TRUE while a frame's closing is decided and after it was agreed.
    BOOL m_bClosing = FALSE;
    /// Held with one external reference; null until GetEmbeddedItem.
    COleServerItem* m_pEmbeddedItem = nullptr;
    /// Set exactly while the document is active in place.
    COleIPFrameWnd* m_pInPlaceFrame = nullptr;
    /// The view's parent and styles before it moved into the in-place frame.
    CWnd* m_pOrigParent = nullptr;
    DWORD m_dwOrigStyle = 0;
    DWORD m_dwOrigStyleEx = 0;
    /// Owned; null unless the container's site is an active-document site.
    CDocObjectServer* m_pDocObjectServer = nullptr;

    struct YEX_API XPersistStorage : CInterfacePart<COleServerDoc, IPersistStorage> {
        using CInterfacePart::CInterfacePart;

        YEX_PERSIST_STORAGE_METHODS
    } m_xPersistStorage{this};

    struct YEX_API XOleObject : CInterfacePart<COleServerDoc, IOleObject> {
        using CInterfacePart::CInterfacePart;

        YEX_OLE_OBJECT_METHODS
    } m_xOleObject{this};

    struct YEX_API XDataObject : CInterfacePart<COleServerDoc, IDataObject> {
        using CInterfacePart::CInterfacePart;

        YEX_DATA_OBJECT_METHODS
    } m_xDataObject{this};

    struct YEX_API XOleInPlaceObject : CInterfacePart<COleServerDoc, IOleInPlaceObject> {
        using CInterfacePart::CInterfacePart;

        YEX_IN_PLACE_OBJECT_METHODS
    } m_xOleInPlaceObject{this};

    struct YEX_API XOleInPlaceActiveObject
        : CInterfacePart<COleServerDoc, IOleInPlaceActiveObject> {
        using CInterfacePart::CInterfacePart;

        YEX_IN_PLACE_ACTIVE_OBJECT_METHODS
    } m_xOleInPlaceActiveObject{this};

private:
    /// The prompt of OnClose: FALSE when the user cancelled.
    BOOL PromptToUpdate();
    /// The frame of the first view, or null.
    CFrameWnd* FirstViewFrame();
    void ShowDocumentWindow();
    void HideDocumentWindow();
    /// Tells the container of the object's visibility when it changed (always when shown).
    void TellContainerVisible(BOOL show);
    /// The in-place activation from its first real step; FALSE with everything undone.
    BOOL StartInPlace(IOleInPlaceSite* site, const CString& title);
    /// Shows or hides one bar for the in-place session, marking what the server hid.
    static void ShowServerBar(CControlBar* bar, BOOL show);
    /// Wraps the container's frame and document windows for the in-place frame.
    void AttachContainerFrames(COleIPFrameWnd* frame);
    /// Takes the wrappers of the container's windows out of the handle map, or puts them back.
    static void LeaveHandleMap(COleIPFrameWnd* frame);
    static void EnterHandleMap(COleIPFrameWnd* frame);
    /// Gives the view back after an in-place session and restores its styles.
    void RestoreView(COleIPFrameWnd* frame);
    /// Updates the menu item's text from the string with the host's name, while embedded.
    void SetHostMenuText(CCmdUI* item, UINT stringId);
    /// Deletes the active-document server, when there is one.
    void DeleteDocObjectServer() noexcept;
    /// Runs the embedding step with the user-control flag kept as it was.
    template <class Step>
    void RunEmbeddingStep(Step step);
};

} // namespace Ryk
