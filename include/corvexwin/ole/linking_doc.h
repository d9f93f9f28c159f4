// Compound documents that other programs can link to: registered in the running object table
// while they are open under a path, and able to name their items.
#pragma once

#include <corvexwin/ole/interface_map.h>
#include <corvexwin/ole/ole_document.h>

#include <objidl.h>
#include <oleidl.h>

namespace Ryk {

class COleClientItem;
class COleObjectFactory;
class COleServerItem;

/// A compound document that containers can link to, as a whole through IPersistFile and by
/// item through IOleItemContainer. While it is open under a path it is registered in the
/// running object table under a file moniker of that path, so that links bind to it.
class YEX_API COleLinkingDoc : public COleDocument {
    YEX_EXPORTED_CLASS(COleLinkingDoc, COleDocument)
    YEX_HAS_INTERFACES

public:
    COleLinkingDoc();
    /// Revokes the registration and cuts off the clients that still hold the document.
    ~COleLinkingDoc() override;

    /// Registers the document under the factory's class and a file moniker of the path. FALSE
    /// when the moniker cannot be made, another object already runs under it, or the table
    /// refuses it. A null path only records the factory.
    BOOL RegisterRunning(COleObjectFactory* factory, const wchar_t* path);
    /// Withdraws the registration; nothing when the document is not registered.
    void RevokeRunning();

    /// Takes or releases the external lock that keeps a shown document alive.
    void SetVisibleLock(BOOL lock, BOOL lastUnlockReleases = TRUE);
    /// CoLockObjectExternal on the document; a lock also renews the registration under the path.
    HRESULT LockExternal(BOOL lock, BOOL lastUnlockReleases);

    /// While deferred, load and save failures are kept for the caller instead of shown.
    void DeferErrors() noexcept;
    /// Ends one deferral. An S_OK result becomes the status of the failure kept meanwhile;
    /// other results pass unchanged.
    HRESULT EndDeferredErrors(HRESULT result) noexcept;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const wchar_t* path) override;
    BOOL OnSaveDocument(const wchar_t* path) override;
    void OnCloseDocument() override;
    /// While errors are deferred, keeps the failure's status instead of showing it. The
    /// exception stays its catcher's.
    void ReportSaveLoadException(const wchar_t* path, CException* exception, BOOL saving,
                                 UINT defaultMessageId) override;
    /// Takes the visible lock when the views are shown.
    void OnShowViews(BOOL visible) override;
    /// A file moniker of the registered path, else of the document's path; null without either.
    IMoniker* GetMoniker(OLEGETMONIKER assign) override;
    /// The document's own item container, with a reference for the caller.
    IOleItemContainer* GetContainer() override;
    /// Writes the server factory's class id into the root storage first.
    void SaveToStorage(CObject* object = nullptr) override;

    /// The server item that links name `item`, or null. The base names none.
    virtual COleServerItem* OnGetLinkedItem(const wchar_t* item);
    /// The embedded object whose storage is named `item` ("Embedding n"), or null.
    virtual COleClientItem* OnFindEmbeddedItem(const wchar_t* item);
    /// Registers under the template's server factory, when it has one; TRUE when there is none.
    /// With `report`, a failure is shown.
    virtual BOOL RegisterIfServerAttached(const wchar_t* path, BOOL report);

    /// The class under which the document is registered; null when it is not. Not owned.
    COleObjectFactory* m_pFactory = nullptr;
    /// Above zero while load and save errors are kept for the caller.
    int m_nDeferErrors = 0;
    /// The status of the first failure kept while errors are deferred; S_OK when none was.
    HRESULT m_scDeferredError = S_OK;
    /// The running object table's cookie; 0 when not registered.
    DWORD m_dwRegister = 0;
    /// One reference; null when not registered.
    IMoniker* m_lpMonikerROT = nullptr;
    /// The path given at registration; empty when not registered.
    CString m_strMoniker;
    /// TRUE while the document holds an external lock on itself because it is shown.
    BOOL m_bVisibleLock = FALSE;

    struct YEX_API XPersistFile : CInterfacePart<COleLinkingDoc, IPersistFile> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetClassID(CLSID* classId) override;
        STDMETHODIMP IsDirty() override;
        STDMETHODIMP Load(LPCOLESTR fileName, DWORD mode) override;
        STDMETHODIMP Save(LPCOLESTR fileName, BOOL remember) override;
        STDMETHODIMP SaveCompleted(LPCOLESTR fileName) override;
        STDMETHODIMP GetCurFile(LPOLESTR* fileName) override;
    } m_xPersistFile{this};

    struct YEX_API XOleItemContainer : CInterfacePart<COleLinkingDoc, IOleItemContainer> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP ParseDisplayName(IBindCtx* context, LPOLESTR displayName, ULONG* eaten,
                                      IMoniker** moniker) override;
        STDMETHODIMP EnumObjects(DWORD flags, IEnumUnknown** enumerator) override;
        STDMETHODIMP LockContainer(BOOL lock) override;
        STDMETHODIMP GetObject(LPOLESTR item, DWORD speed, IBindCtx* context, REFIID iid,
                               void** object) override;
        STDMETHODIMP GetObjectStorage(LPOLESTR item, IBindCtx* context, REFIID iid,
                                      void** storage) override;
        STDMETHODIMP IsRunning(LPOLESTR item) override;
    } m_xOleItemContainer{this};

    /// The longest item name that a display name yields, and the delimiters around names.
    static constexpr ULONG MaxItemName = 255;
    static constexpr const wchar_t* ItemDelimiters = L"!/:[\\";

    /// Copies the item name that starts the display name, after any delimiters, into `item`,
    /// which holds MaxItemName + 1 characters. Returns the characters consumed.
    static ULONG ParseItemName(const wchar_t* displayName, wchar_t* item) noexcept;

private:
    /// Gives every client item that was named the registered moniker as its container's.
    void TellItemsContainerMoniker();
    /// RevokeRunning, then a silent registration under the path, when the document has one.
    void RenewRegistration();
};

} // namespace Ryk
