// What a container sees of a server document: the whole of it when it is embedded, or a part
// that a container links to or that the server copies or drags.
#pragma once

#include <corvexwin/ole/data_source.h>
#include <corvexwin/ole/interface_map.h>
#include <corvexwin/ole/interface_methods.h>
#include <corvexwin/ole/ole_document.h>

#include <objidl.h>
#include <oleidl.h>

namespace Ryk {

class CDC;
class COleDataReader;
class COleServerDoc;

/// The notifications that a server document sends to its items' containers.
namespace ServerNotify {

inline constexpr UINT Changed = 0;
inline constexpr UINT Saved = 1;
inline constexpr UINT Closed = 2;
/// The parameter is the new moniker.
inline constexpr UINT Renamed = 3;

} // namespace ServerNotify

/// One object that a server document offers. It starts without references and lives in its
/// document's item list; an auto-deleting item deletes itself when its last reference goes and
/// when its document discards its contents. The application derives from it and draws in OnDraw.
class YEX_API COleServerItem : public CDocItem {
    YEX_EXPORTED_CLASS(COleServerItem, CDocItem)
    YEX_HAS_INTERFACES

public:
    /// Joins the document when one is given. Adds one OLE lock to the module.
    explicit COleServerItem(COleServerDoc* document = nullptr, BOOL autoDelete = TRUE);
    /// Cuts off the clients that still hold the item and leaves the document.
    ~COleServerItem() override;

    /// Null until a document adds the item.
    COleServerDoc* GetDocument() const noexcept;

    /// The name by which links find the item; empty for the embedded item.
    const CString& GetItemName() const noexcept { return m_strItemName; }
    void SetItemName(const wchar_t* name);

    /// TRUE while some client holds the item, or while it is the embedded item of a document
    /// that a container holds.
    BOOL IsConnected() const;
    /// TRUE when the item is the one that stands for its whole embedded document.
    BOOL IsEmbeddedItem() const;

    /// No reference is added.
    IDataObject* GetDataObject() noexcept { return &m_xDataObject; }
    IOleObject* GetOleObject() noexcept { return &m_xOleObject; }
    /// The item's full moniker, which the caller releases; null when it has none.
    IMoniker* GetMoniker(OLEGETMONIKER assign);

    /// Tells the item's containers of a ServerNotify event.
    void NotifyClient(UINT notification, DWORD_PTR parameter);
    /// Tells the containers that the item's data changed (DVASPECT_CONTENT by default).
    void NotifyChanged(DVASPECT aspect = DVASPECT_CONTENT);

    /// Fills a data source with the item's data: its embedding, its descriptor, every format it
    /// offers and, with `includeLink`, its link. `offset` and `size` are in pixels. Raises.
    void FillDataSource(COleDataSource* source, BOOL includeLink = FALSE, POINT* offset = nullptr,
                        SIZE* size = nullptr);
    /// Puts the item's data on the clipboard. Raises COleException.
    void CopyToClipboard(BOOL includeLink = FALSE);
    /// Drags the item's data; the result is the drop effect. Raises.
    DWORD DoDragDrop(RECT* itemRect, POINT offset, BOOL includeLink = FALSE,
                     DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE, RECT* startRect = nullptr);

    /// Server items are never stored with their document.
    BOOL IsBlank() const override;
    /// The last reference went: releases the lock on the document and deletes an auto-deleting
    /// item.
    void OnLastRelease() override;

    // Overridables.

    /// Draws the content into the context and may give its size in HIMETRIC. FALSE on failure.
    virtual BOOL OnDraw(CDC* dc, SIZE& size) = 0;
    /// The document's data changed; the base tells the data advise sinks.
    virtual void OnUpdate(COleServerItem* sender, LPARAM hint, CObject* hintObject,
                          DVASPECT aspect);
    /// The content aspect goes to OnDraw; others give FALSE.
    virtual BOOL OnDrawEx(CDC* dc, DVASPECT aspect, SIZE& size);
    /// Stores the content extent; FALSE for other aspects.
    virtual BOOL OnSetExtent(DVASPECT aspect, const SIZE& size);
    /// The item's size in HIMETRIC; the base gives 0 by 0 and FALSE.
    virtual BOOL OnGetExtent(DVASPECT aspect, SIZE& size);
    /// Raises COleException for an unknown verb (OLEOBJ_S_INVALIDVERB after the primary verb
    /// for a positive one, E_NOTIMPL for a negative one).
    virtual void OnDoVerb(LONG verb);
    virtual BOOL OnSetColorScheme(const LOGPALETTE* palette);
    /// A new source with the item's data, whose reference the caller owns. Raises.
    virtual COleDataSource* CreateDataSource(BOOL includeLink = FALSE, POINT* offset = nullptr,
                                             SIZE* size = nullptr);
    /// TRUE when some object embedded in the document is out of date.
    virtual BOOL OnQueryUpdateItems();
    /// Brings every object embedded in the document up to date.
    virtual void OnUpdateItems();
    /// Activates in place, or else opens the document in its own window.
    virtual void OnShow();
    virtual void OnOpen();
    virtual void OnHide();
    /// Initializes the item from data; the base raises E_NOTIMPL.
    virtual BOOL OnInitFromData(COleDataReader* data, BOOL creation);
    virtual BOOL OnRenderGlobalData(FORMATETC* request, HGLOBAL* memory);
    virtual BOOL OnRenderFileData(FORMATETC* request, CFile* file);
    /// Renders the metafile picture; other formats give FALSE.
    virtual BOOL OnRenderData(FORMATETC* request, STGMEDIUM* medium);
    virtual BOOL OnSetData(FORMATETC* request, STGMEDIUM* medium, BOOL release);
    /// Draws the item into a metafile picture for the request's device and aspect. FALSE when
    /// the request is not for one, or it cannot be made.
    virtual BOOL GetMetafileData(FORMATETC* request, STGMEDIUM* medium);
    /// Saves the document with this item into the storage. Raises.
    virtual void OnSaveEmbedding(IStorage* storage);

    /// The data source inside an item: it renders through the item.
    class YEX_API CItemDataSource : public COleDataSource {
    public:
        /// An item's source holds few formats, so its cache grows one entry at a time.
        explicit CItemDataSource(COleServerItem* item) noexcept : m_pItem(item)
        {
            m_nGrowBy = ItemGrowBy;
        }

        /// The source lives and dies with its item, whatever COM's count says.
        void OnLastRelease() override;

    protected:
        BOOL OnRenderToGlobal(FORMATETC* request, HGLOBAL* memory) override;
        BOOL OnRenderToFile(FORMATETC* request, CFile* file) override;
        BOOL OnRenderToMedium(FORMATETC* request, STGMEDIUM* medium) override;
        BOOL OnAcceptData(FORMATETC* request, STGMEDIUM* medium, BOOL release) override;

    private:
        static constexpr UINT ItemGrowBy = 1;

        COleServerItem* m_pItem;
    };

    /// The content extent in HIMETRIC, as the container last set it.
    SIZE m_sizeExtent{};
    /// TRUE while the item holds an external lock on its document, for a link that bound to it.
    BOOL m_bNeedUnlock = FALSE;
    BOOL m_bAutoDelete;
    CString m_strItemName;
    /// Made by the first Advise and DAdvise; one reference each.
    IOleAdviseHolder* m_lpOleAdviseHolder = nullptr;
    IDataAdviseHolder* m_lpDataAdviseHolder = nullptr;
    CItemDataSource m_dataSource{this};

    struct YEX_API XOleObject : CInterfacePart<COleServerItem, IOleObject> {
        using CInterfacePart::CInterfacePart;

        YEX_OLE_OBJECT_METHODS
    } m_xOleObject{this};

    struct YEX_API XDataObject : CInterfacePart<COleServerItem, IDataObject> {
        using CInterfacePart::CInterfacePart;

        YEX_DATA_OBJECT_METHODS
    } m_xDataObject{this};

private:
    /// The document with this item, saved into a storage on memory.
    void CacheEmbedding(COleDataSource* source);
    /// The item's object descriptor, in HIMETRIC. Raises Cvx::CMemoryException.
    HGLOBAL DescribeObject(POINTL position, SIZEL extent);
    /// The formats of the item's own data that the source can keep.
    void CacheOwnFormats(COleDataSource* source);
    /// The moniker and class of the item and their descriptor; nothing without a moniker.
    void CacheLinkSource(COleDataSource* source, POINTL position, SIZEL extent);
    /// Gives back the external lock that a link's binding took on the document.
    void ReleaseDocumentLock() noexcept;
    /// The data source's IDataObject, to which the item's forwards.
    IDataObject* SourceData() noexcept;
};

} // namespace Ryk
