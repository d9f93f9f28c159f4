// The container's side of one embedded, linked or static object in a compound document.
#pragma once

#include <corvexwin/ole/interface_map.h>
#include <corvexwin/ole/interface_methods.h>
#include <corvexwin/ole/ole_document.h>

#include <commdlg.h>
#include <objidl.h>
#include <ole2.h>
#include <oleidl.h>

namespace Ryk {

class CDC;
class CMenu;
class COleDataReader;
class COleDataSource;
class COleFrameHook;

/// The states of COleClientItem::GetItemState.
namespace ClientItemState {

inline constexpr UINT Empty = 0;
inline constexpr UINT Loaded = 1;
/// The object shows its own window.
inline constexpr UINT Open = 2;
/// Active in place.
inline constexpr UINT Active = 3;
/// Active in place with its menus and tools.
inline constexpr UINT ActiveUI = 4;

} // namespace ClientItemState

/// The kinds of COleClientItem::GetType.
namespace ClientItemType {

inline constexpr UINT None = 0;
inline constexpr UINT Link = 1;
inline constexpr UINT Embedded = 2;
inline constexpr UINT Static = 3;

} // namespace ClientItemType

/// The notifications of COleClientItem::OnChange.
namespace ItemChange {

inline constexpr UINT Changed = 0;
inline constexpr UINT Saved = 1;
inline constexpr UINT Closed = 2;
inline constexpr UINT Renamed = 3;
/// The parameter is the new ClientItemState.
inline constexpr UINT State = 4;

} // namespace ItemChange

/// Lives in its document's item list from construction to destruction. The application derives
/// from it, gives the item its position and drawing, and makes the derived class serializable
/// so that documents can load it. Creation functions answer FALSE on failure; most others
/// raise the OLE exception.
class YEX_API COleClientItem : public CDocItem {
    YEX_EXPORTED_CLASS(COleClientItem, CDocItem)
    YEX_HAS_INTERFACES

public:
    /// Joins the document when one is given. Adds one OLE lock to the module.
    explicit COleClientItem(COleDocument* document = nullptr);
    /// Releases the object and cuts off the clients that still hold the item.
    ~COleClientItem() override;

    /// Releases the object and destroys its storage; with `autoDelete` the item leaves the
    /// document and drops its own reference.
    void Delete(BOOL autoDelete = TRUE);

    // Creation. A null record with a format stands for that format's content on any medium.

    BOOL CreateFromClipboard(OLERENDER render = OLERENDER_DRAW, CLIPFORMAT format = 0,
                             FORMATETC* record = nullptr);
    BOOL CreateLinkFromClipboard(OLERENDER render = OLERENDER_DRAW, CLIPFORMAT format = 0,
                                 FORMATETC* record = nullptr);
    BOOL CreateStaticFromClipboard(OLERENDER render = OLERENDER_DRAW, CLIPFORMAT format = 0,
                                   FORMATETC* record = nullptr);
    BOOL CreateFromData(COleDataReader* data, OLERENDER render = OLERENDER_DRAW,
                        CLIPFORMAT format = 0, FORMATETC* record = nullptr);
    BOOL CreateLinkFromData(COleDataReader* data, OLERENDER render = OLERENDER_DRAW,
                            CLIPFORMAT format = 0, FORMATETC* record = nullptr);
    BOOL CreateStaticFromData(COleDataReader* data, OLERENDER render = OLERENDER_DRAW,
                              CLIPFORMAT format = 0, FORMATETC* record = nullptr);
    BOOL CreateFromFile(const wchar_t* path, REFCLSID classId = CLSID_NULL,
                        OLERENDER render = OLERENDER_DRAW, CLIPFORMAT format = 0,
                        FORMATETC* record = nullptr);
    BOOL CreateLinkFromFile(const wchar_t* path, OLERENDER render = OLERENDER_DRAW,
                            CLIPFORMAT format = 0, FORMATETC* record = nullptr);
    BOOL CreateNewItem(REFCLSID classId, OLERENDER render = OLERENDER_DRAW, CLIPFORMAT format = 0,
                       FORMATETC* record = nullptr);
    /// A copy of another item's object in a storage of its own.
    BOOL CreateCloneFrom(COleClientItem* source);

    // Identity and queries.

    /// The lowest number that no client item of the document uses.
    DWORD GetNewItemNumber();
    /// "Embedding " and the item number, into a buffer of at least ItemNameLength characters.
    void GetItemName(wchar_t* name) const;
    static constexpr int ItemNameLength = 64;

    UINT GetItemState() const noexcept { return m_nItemState; }
    UINT GetType() const noexcept { return m_nItemType; }
    DVASPECT GetDrawAspect() const noexcept { return m_nDrawAspect; }
    SCODE GetLastStatus() const noexcept { return m_scLast; }
    DWORD GetItemNumber() const noexcept { return m_dwItemNumber; }

    /// A zero class id when the object does not say.
    void GetClassID(CLSID* classId) const;
    /// -1 stands for the draw aspect. FALSE when the object gives no extent.
    BOOL GetExtent(SIZE* size, DVASPECT aspect = static_cast<DVASPECT>(-1));
    BOOL GetCachedExtent(SIZE* size, DVASPECT aspect = static_cast<DVASPECT>(-1));
    void SetExtent(const SIZE& size, DVASPECT aspect = DVASPECT_CONTENT);
    void SetHostNames(const wchar_t* application, const wchar_t* object);
    void GetUserType(USERCLASSTYPE form, CString& type);
    /// TRUE also when the object cannot tell.
    BOOL IsModified() const;
    void UpdateItemType();
    /// A copy of the icon picture, which the caller releases; null when there is none.
    HGLOBAL GetIconicMetafile();
    /// Null prepares the icon cache without a picture.
    BOOL SetIconicMetafile(HGLOBAL metafilePicture);
    HICON GetIconFromRegistry() const;
    /// The class's "DefaultIcon", else the document shortcut's; null when there is none.
    static HICON GetIconFromRegistry(CLSID& classId);
    OLEUPDATE GetLinkUpdateOptions();
    void SetLinkUpdateOptions(OLEUPDATE options);
    /// TRUE when the link is up to date afterwards.
    BOOL UpdateLink();

    // Running.

    void Run();
    /// Raises the OLE exception when the object refuses the verb.
    void Activate(LONG verb, CView* view, MSG* message = nullptr);
    void Close(OLECLOSE option = OLECLOSE_SAVEIFDIRTY);
    /// Loads the object again from its storage.
    BOOL Reload();
    /// -1 stands for the draw aspect. FALSE without object or without a picture.
    BOOL Draw(CDC* dc, const RECT* bounds, DVASPECT aspect = static_cast<DVASPECT>(-1));

    // In place.

    void Deactivate();
    void DeactivateUI();
    /// Null rectangles come from OnGetItemPosition and OnGetClipRect.
    BOOL SetItemRects(const RECT* position = nullptr, const RECT* clip = nullptr);
    BOOL ReactivateAndUndo();
    /// The object's window while it is UI-active, else null.
    CWnd* GetInPlaceWindow();

    // Data transfer.

    void GetClipboardData(COleDataSource* source, BOOL includeLink = FALSE, POINT* offset = nullptr,
                          SIZE* size = nullptr);
    void CopyToClipboard(BOOL includeLink = FALSE);
    DWORD DoDragDrop(RECT* itemRect, POINT offset, BOOL includeLink = FALSE,
                     DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE, RECT* startRect = nullptr);
    static BOOL CanPaste();
    static BOOL CanPasteLink();
    static BOOL CanCreateFromData(COleDataReader* data);
    static BOOL CanCreateLinkFromData(COleDataReader* data);
    /// The reader holds the object's data object from now on.
    void AttachDataObject(COleDataReader& data) const;
    /// The device for which the object caches a picture besides the screen's; null removes it.
    BOOL SetPrintDevice(const DVTARGETDEVICE* device);
    BOOL SetPrintDevice(const PRINTDLGW* printDialog);

    // Overridables.

    virtual void SetDrawAspect(DVASPECT aspect);
    virtual void ReleaseObject(DWORD closeOption = OLECLOSE_NOSAVE);
    /// Reports failures to the user; never raises. FALSE when the verb failed.
    virtual BOOL DoVerb(LONG verb, CView* view, MSG* message = nullptr);
    /// A new source with the item's formats, whose reference the caller owns.
    virtual COleDataSource* CreateDataSource(BOOL includeLink = FALSE, POINT* offset = nullptr,
                                             SIZE* size = nullptr);
    virtual BOOL ConvertTo(REFCLSID classId);
    virtual BOOL ActivateAs(const wchar_t* userType, REFCLSID oldClassId, REFCLSID newClassId);
    /// Marks the document modified for ItemChange::Changed and ItemChange::Saved.
    virtual void OnChange(UINT notification, DWORD parameter);
    /// The item's rectangle in the view's client coordinates; the base leaves it unchanged.
    virtual void OnGetItemPosition(RECT& position);
    virtual BOOL OnScrollBy(SIZE by);
    virtual void OnDiscardUndoState();
    virtual void OnDeactivateAndUndo();
    virtual void OnDeactivateUI(BOOL undoable);
    virtual void OnShowItem();
    virtual void OnGetClipRect(RECT& clip);
    virtual BOOL CanActivate();
    virtual void OnActivate();
    virtual void OnActivateUI();
    virtual void OnDeactivate();
    /// The frames that the object's tools and menus go to. The document frame is null in a
    /// single-document application; `info` may be null.
    virtual BOOL OnGetWindowContext(CFrameWnd** mainFrame, CFrameWnd** documentFrame,
                                    OLEINPLACEFRAMEINFO* info);
    virtual BOOL OnChangeItemPosition(const RECT& position);
    virtual void OnInsertMenus(CMenu* sharedMenu, OLEMENUGROUPWIDTHS* widths);
    virtual void OnSetMenu(CMenu* sharedMenu, HOLEMENU descriptor, HWND objectWindow);
    virtual void OnRemoveMenus(CMenu* sharedMenu);
    /// TRUE when the item set the frame's title itself.
    virtual BOOL OnUpdateFrameTitle();
    /// TRUE when a bar was shown or hidden.
    virtual BOOL OnShowControlBars(CFrameWnd* frame, BOOL show);
    /// Shows a message for the codes that it knows and answers whether it did.
    virtual BOOL ReportError(SCODE code) const;
    virtual BOOL ConvertToStatic();
    /// No reference is added.
    virtual IOleClientSite* GetClientSite();
    /// Completes a creation that gave the result: FALSE leaves the item without object.
    virtual BOOL FinishCreate(HRESULT result);
    /// Keeps the result; a failure raises the OLE exception.
    virtual void CheckStatus(HRESULT result) const;
    virtual void OnDataChange(FORMATETC* format, STGMEDIUM* medium);
    virtual void GetItemStorage();
    virtual void ReadItem(CArchive& archive);
    virtual void WriteItem(CArchive& archive);
    /// Ends a save: with `success` a storage written under a new root replaces the old one.
    virtual void CommitItem(BOOL success);

    /// Stores the item's record; the object goes into its storage, or into the archive when the
    /// document is flat.
    void Serialize(CArchive& archive) override;

    // The storage forms.

    void GetItemStorageFlat();
    void GetItemStorageCompound();
    void ReadItemFlat(CArchive& archive);
    void ReadItemCompound(CArchive& archive);
    void WriteItemFlat(CArchive& archive);
    void WriteItemCompound(CArchive& archive);

    // The formats that the item offers.

    void GetEmbeddedItemData(STGMEDIUM* medium);
    void AddCachedData(COleDataSource* source);
    /// FALSE when the object cannot be named.
    BOOL GetLinkSourceData(STGMEDIUM* medium);
    void GetObjectDescriptorData(POINT* offset, SIZE* size, STGMEDIUM* medium);

    /// The object, view and storage that the item owns. Null while the item is empty.
    IOleObject* m_lpObject = nullptr;
    IViewObject2* m_lpViewObject = nullptr;
    DWORD m_dwItemNumber = 0;
    DVASPECT m_nDrawAspect = DVASPECT_CONTENT;
    mutable SCODE m_scLast = S_OK;
    IStorage* m_lpStorage = nullptr;
    /// The memory under the storage while the document is flat.
    ILockBytes* m_lpLockBytes = nullptr;
    DWORD m_dwConnection = 0;
    /// Set when the last verb failed: a link whose source is unavailable.
    BYTE m_bLinkUnavail = FALSE;
    BYTE m_bMoniker = FALSE;
    BYTE m_bLocked = FALSE;
    BYTE m_bNeedCommit = FALSE;
    BYTE m_bClosing = FALSE;
    /// The storage written under a new root during a save under another name.
    IStorage* m_lpNewStorage = nullptr;
    UINT m_nItemState = ClientItemState::Empty;
    UINT m_nItemType = ClientItemType::None;
    /// Not owned.
    CView* m_pView = nullptr;
    /// The container view's style before UI activation.
    DWORD m_dwContainerStyle = 0;
    /// One reference each; the document hook only in a multiple-document application.
    COleFrameHook* m_pInPlaceFrame = nullptr;
    COleFrameHook* m_pInPlaceDoc = nullptr;
    HWND m_hWndServer = nullptr;

    struct YEX_API XOleClientSite : CInterfacePart<COleClientItem, IOleClientSite> {
        using CInterfacePart::CInterfacePart;

        YEX_CLIENT_SITE_METHODS
    } m_xOleClientSite{this};

    struct YEX_API XAdviseSink : CInterfacePart<COleClientItem, IAdviseSink> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP_(void) OnDataChange(FORMATETC* format, STGMEDIUM* medium) override;
        STDMETHODIMP_(void) OnViewChange(DWORD aspect, LONG index) override;
        STDMETHODIMP_(void) OnRename(IMoniker* moniker) override;
        STDMETHODIMP_(void) OnSave() override;
        STDMETHODIMP_(void) OnClose() override;
    } m_xAdviseSink{this};

    struct YEX_API XOleIPSite : CInterfacePart<COleClientItem, IOleInPlaceSite> {
        using CInterfacePart::CInterfacePart;

        YEX_IN_PLACE_SITE_METHODS
    } m_xOleIPSite{this};

protected:
    /// The container view's window style: its control site's when it stands for a control.
    DWORD GetContainerStyle() const;

private:
    /// The common end of the creation functions.
    BOOL CreateWith(HRESULT (*create)(COleClientItem& item, FORMATETC* record, OLERENDER render,
                                      void* argument),
                    void* argument, OLERENDER render, CLIPFORMAT format, FORMATETC* record);
    /// Loads the object from the item's storage with the item as its site, and completes it.
    BOOL LoadFromItemStorage();
    /// Cancels the view advise and releases the view object.
    void DropViewObject() noexcept;
    /// Releases the object and view and cancels the advises, keeping the storage.
    void DropObject() noexcept;
    /// The cache entry for a printer, with its device and connection; FALSE without a cache.
    BOOL GetPrintDeviceCache(IOleCache** cache, DVTARGETDEVICE** device, DWORD* connection);
    BOOL ShowControlBarsHidden(CFrameWnd* frame);
    BOOL ShowControlBarsAgain(CFrameWnd* frame);
    void RestoreContainerStyle();
    /// Drops the item's references to its frame hooks.
    void ReleaseFrameHooks();

    friend class COleFrameHook;
};

} // namespace Ryk
