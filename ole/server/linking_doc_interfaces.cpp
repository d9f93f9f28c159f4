// What a linking document answers to links: IPersistFile for the whole file, and
// IOleItemContainer for the items in it.
#include <corvexwin/ole/linking_doc.h>

#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/server_item.h>

namespace Ryk {

STDMETHODIMP COleLinkingDoc::XPersistFile::GetClassID(CLSID* classId)
{
    return ComMethod([&](COleLinkingDoc& document) {
        if (!classId)
            return E_POINTER;
        if (!document.m_pFactory) {
            *classId = CLSID_NULL;
            return E_FAIL;
        }
        *classId = document.m_pFactory->GetClassID();
        return S_OK;
    });
}

STDMETHODIMP COleLinkingDoc::XPersistFile::IsDirty()
{
    return ComMethod(
        [](COleLinkingDoc& document) { return document.IsModified() ? S_OK : S_FALSE; });
}

STDMETHODIMP COleLinkingDoc::XPersistFile::Load(LPCOLESTR fileName, DWORD /*mode*/)
{
    return ComMethod([&](COleLinkingDoc& document) {
        document.DeferErrors();
        const BOOL userControl = YexGetOleUserControl();
        HRESULT result = E_FAIL;
        try {
            if (document.OnOpenDocument(fileName)) {
                document.SendInitialUpdate();
                document.SetPathName(fileName, FALSE);
                result = S_OK;
            }
        } catch (...) {
            YexConsumeCurrentException();
        }
        // A file that a link opens does not hand the application to the user.
        YexSetOleUserControl(userControl);
        return document.EndDeferredErrors(result);
    });
}

STDMETHODIMP COleLinkingDoc::XPersistFile::Save(LPCOLESTR fileName, BOOL remember)
{
    return ComMethod([&](COleLinkingDoc& document) {
        document.DeferErrors();
        document.m_bRemember = remember;
        HRESULT result = E_FAIL;
        try {
            // A refused save tells the caller what failed, when the failure was kept.
            if (document.OnSaveDocument(fileName))
                result = S_OK;
            else if (FAILED(document.m_scDeferredError))
                result = document.m_scDeferredError;
        } catch (...) {
            YexConsumeCurrentException();
        }
        // A flat document's save leaves the flag as it finds it; later saves must not count as
        // copies.
        document.m_bRemember = TRUE;
        return document.EndDeferredErrors(result);
    });
}

STDMETHODIMP COleLinkingDoc::XPersistFile::SaveCompleted(LPCOLESTR fileName)
{
    return ComMethod([&](COleLinkingDoc& document) {
        try {
            document.SetPathName(fileName, FALSE);
        } catch (...) {
            YexConsumeCurrentException();
        }
        return S_OK;
    });
}

STDMETHODIMP COleLinkingDoc::XPersistFile::GetCurFile(LPOLESTR* fileName)
{
    return ComMethod([&](COleLinkingDoc& document) {
        if (!fileName)
            return E_POINTER;
        const CString& name =
            document.m_strPathName.IsEmpty() ? document.m_strTitle : document.m_strPathName;
        *fileName = YexCopyStringToTaskMem(name);
        return *fileName ? S_OK : E_OUTOFMEMORY;
    });
}

ULONG COleLinkingDoc::ParseItemName(const wchar_t* displayName, wchar_t* item) noexcept
{
    const auto isDelimiter = [](wchar_t character) {
        return character != L'\0' && wcschr(ItemDelimiters, character) != nullptr;
    };
    ULONG eaten = 0;
    while (eaten < MaxItemName && isDelimiter(displayName[eaten]))
        ++eaten;
    ULONG length = 0;
    while (eaten < MaxItemName && displayName[eaten] != L'\0' && !isDelimiter(displayName[eaten]))
        item[length++] = displayName[eaten++];
    item[length] = L'\0';
    return eaten;
}

STDMETHODIMP COleLinkingDoc::XOleItemContainer::ParseDisplayName(IBindCtx* context,
                                                                 LPOLESTR displayName, ULONG* eaten,
                                                                 IMoniker** moniker)
{
    return ComMethod([&](COleLinkingDoc& document) {
        if (!displayName || !eaten || !moniker)
            return E_POINTER;
        *moniker = nullptr;
        wchar_t item[MaxItemName + 1];
        *eaten = ParseItemName(displayName, item);

        CInterfacePtr<IUnknown> object;
        const HRESULT found = document.m_xOleItemContainer.GetObject(
            item, BINDSPEED_INDEFINITE, context, IID_IUnknown, object.ReceiveVoid());
        if (FAILED(found))
            return found;
        object.Reset();
        return CreateItemMoniker(L"\\", item, moniker);
    });
}

STDMETHODIMP COleLinkingDoc::XOleItemContainer::EnumObjects(DWORD /*flags*/,
                                                            IEnumUnknown** enumerator)
{
    if (enumerator)
        *enumerator = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleLinkingDoc::XOleItemContainer::LockContainer(BOOL lock)
{
    return ComMethod([&](COleLinkingDoc& document) {
        CoLockObjectExternal(document.GetOuterUnknown(), lock, TRUE);
        if (lock)
            document.RenewRegistration();
        return S_OK;
    });
}

namespace {

/// The interface of an embedded object, run first when the caller may wait for that.
HRESULT EmbeddedObjectInterface(COleClientItem& item, DWORD speed, REFIID iid, void** object)
{
    if (!item.m_lpObject)
        return MK_E_NOOBJECT;
    if (!OleIsRunning(item.m_lpObject)) {
        if (speed != BINDSPEED_INDEFINITE)
            return MK_E_EXCEEDEDDEADLINE;
        const HRESULT ran = OleRun(item.m_lpObject);
        if (FAILED(ran))
            return ran;
    }
    return item.m_lpObject->QueryInterface(iid, object);
}

} // namespace

STDMETHODIMP COleLinkingDoc::XOleItemContainer::GetObject(LPOLESTR item, DWORD speed,
                                                          IBindCtx* /*context*/, REFIID iid,
                                                          void** object)
{
    const HRESULT result = ComMethodOr(MK_E_NOOBJECT, [&](COleLinkingDoc& document) {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (!item)
            return MK_E_NOOBJECT;
        if (COleClientItem* embedded = document.OnFindEmbeddedItem(item))
            return EmbeddedObjectInterface(*embedded, speed, iid, object);

        COleServerItem* linked = document.OnGetLinkedItem(item);
        if (!linked)
            return MK_E_NOOBJECT;
        if (!linked->m_bNeedUnlock) {
            // While a link holds the item, the item keeps its document alive.
            CoLockObjectExternal(document.GetOuterUnknown(), TRUE, FALSE);
            document.RenewRegistration();
            linked->m_bNeedUnlock = TRUE;
        }
        return linked->QueryOuter(iid, object);
    });
    return result;
}

STDMETHODIMP COleLinkingDoc::XOleItemContainer::GetObjectStorage(LPOLESTR item,
                                                                 IBindCtx* /*context*/, REFIID iid,
                                                                 void** storage)
{
    return ComMethodOr(MK_E_NOSTORAGE, [&](COleLinkingDoc& document) {
        if (!storage)
            return E_POINTER;
        *storage = nullptr;
        if (iid != IID_IStorage)
            return E_UNEXPECTED;
        COleClientItem* embedded = item ? document.OnFindEmbeddedItem(item) : nullptr;
        if (!embedded || !embedded->m_lpStorage)
            return MK_E_NOSTORAGE;
        embedded->m_lpStorage->AddRef();
        *storage = embedded->m_lpStorage;
        return S_OK;
    });
}

STDMETHODIMP COleLinkingDoc::XOleItemContainer::IsRunning(LPOLESTR item)
{
    return ComMethodOr(MK_E_NOOBJECT, [&](COleLinkingDoc& document) {
        if (!item)
            return MK_E_NOOBJECT;
        if (COleClientItem* embedded = document.OnFindEmbeddedItem(item))
            return embedded->m_lpObject && OleIsRunning(embedded->m_lpObject) ? S_OK : S_FALSE;
        return document.OnGetLinkedItem(item) ? S_OK : MK_E_NOOBJECT;
    });
}

} // namespace Ryk
