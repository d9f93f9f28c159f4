// Making a client item's object: from data, the clipboard, a file, a class or another item.

#include <corvexwin/ole/client_item.h>

#include "item_internals.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/ole_exception.h>

namespace Ryk {
namespace {

// Gives a client item its object, whatever the source. The public methods pack their source into
// an untyped argument and hand it with a matching creation function to CreateWith, which numbers
// the item, gets its storage and makes the call. Cloning and loading use OleLoad instead. These
// ways meet in FinishCreate, which swaps the raw IUnknown for IOleObject, sets the item type and
// connects the notifications. If a step there fails, the item is emptied, the answer is FALSE and
// m_scLast holds the reason.
void** ObjectOut(COleClientItem& item)
{
    // The creation functions answer an IUnknown, which FinishCreate exchanges for IOleObject.
    return reinterpret_cast<void**>(&item.m_lpObject);
}

// Carries the arguments of the two file functions through the untyped pointer. It only borrows
// both pointers, so they must stay valid until the creation call returns.
struct FileRequest {
    const wchar_t* path;
    const CLSID* classId;
};

/// The data object that the reader holds, fetched from the clipboard in clipboard mode.
IDataObject* DataObjectOf(void* argument)
{
    auto* data = static_cast<COleDataReader*>(argument);
    // Has to come first: in clipboard mode the reader may not hold a data object before this.
    data->EnsureClipboardObject();
    return data->GetIDataObject(FALSE);
}

// Shares its signature with the other creation functions so that CreateWith can call any of them.
// The argument must be a COleDataReader, since the cast in DataObjectOf is unchecked.
HRESULT CreateFromDataObject(COleClientItem& item, FORMATETC* record, OLERENDER render,
                             void* argument)
{
    return OleCreateFromData(DataObjectOf(argument), IID_IUnknown, render, record,
                             item.GetClientSite(), item.m_lpStorage, ObjectOut(item));
}

HRESULT CreateLinkFromDataObject(COleClientItem& item, FORMATETC* record, OLERENDER render,
                                 void* argument)
{
    return OleCreateLinkFromData(DataObjectOf(argument), IID_IUnknown, render, record,
                                 item.GetClientSite(), item.m_lpStorage, ObjectOut(item));
}

// The result is a static picture of the data, which cannot be activated; UpdateItemType later
// marks such an item as Static.
HRESULT CreateStaticFromDataObject(COleClientItem& item, FORMATETC* record, OLERENDER render,
                                   void* argument)
{
    return OleCreateStaticFromData(DataObjectOf(argument), IID_IUnknown, render, record,
                                   item.GetClientSite(), item.m_lpStorage, ObjectOut(item));
}

HRESULT CreateFromFileName(COleClientItem& item, FORMATETC* record, OLERENDER render,
                           void* argument)
{
    // The argument must be a FileRequest with both fields set, because the class id is
    // dereferenced.
    const auto* request = static_cast<const FileRequest*>(argument);
    return OleCreateFromFile(*request->classId, request->path, IID_IUnknown, render, record,
                             item.GetClientSite(), item.m_lpStorage, ObjectOut(item));
}

HRESULT CreateLinkToFileName(COleClientItem& item, FORMATETC* record, OLERENDER render,
                             void* argument)
{
    // Reads only the path; a link takes no class id.
    const auto* request = static_cast<const FileRequest*>(argument);
    return OleCreateLinkToFile(request->path, IID_IUnknown, render, record, item.GetClientSite(),
                               item.m_lpStorage, ObjectOut(item));
}

HRESULT CreateOfClass(COleClientItem& item, FORMATETC* record, OLERENDER render, void* argument)
{
    // The argument is the class id itself, passed by address from CreateNewItem.
    return OleCreate(*static_cast<const CLSID*>(argument), IID_IUnknown, render, record,
                     item.GetClientSite(), item.m_lpStorage, ObjectOut(item));
}

const wchar_t* ApplicationName()
{
    const wchar_t* name = YexGetModuleState()->m_pszApplicationName;
    // An empty string replaces a missing name, so SetHostNames is not handed null.
    return name ? name : L"";
}

/// Exchanges the IUnknown that a creation call left in the object field for the object's
/// IOleObject. Raises when the object has none.
void TakeOleObject(COleClientItem& item)
{
    // Empty after a failed creation. FinishCreate reports that case from the creation result.
    if (!item.m_lpObject)
        return;
    // The field is emptied before the query, so a failed query does not leave an IUnknown there
    // under the type IOleObject. The item ends with one reference, the one from QueryInterface.
    auto* unknown = reinterpret_cast<IUnknown*>(std::exchange(item.m_lpObject, nullptr));
    const HRESULT queried =
        unknown->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&item.m_lpObject));
    unknown->Release();
    if (FAILED(queried))
        YexThrowOleException(E_OUTOFMEMORY);
}

/// Has the object tell the item of its changes, and gives it the names of its container.
void ConnectToObject(COleClientItem& item)
{
    // A failed Advise raises an exception and so undoes the creation. The cookie lands in
    // m_dwConnection, which ReleaseObject needs to end the connection.
    item.CheckStatus(item.m_lpObject->Advise(&item.m_xAdviseSink, &item.m_dwConnection));
    // The view object must already be there; FinishCreate queries it before calling this.
    item.m_lpViewObject->SetAdvise(DVASPECT_CONTENT, 0, &item.m_xAdviseSink);
    COleDocument* document = item.GetDocument();
    item.m_lpObject->SetHostNames(
        ApplicationName(), document ? static_cast<const wchar_t*>(document->m_strTitle) : L"");
}

} // namespace

BOOL COleClientItem::CreateWith(HRESULT (*create)(COleClientItem& item, FORMATETC* record,
                                                  OLERENDER render, void* argument),
                                void* argument, OLERENDER render, CLIPFORMAT format,
                                FORMATETC* record)
{
    // The number comes before the storage, because an item's storage element is named after its
    // number.
    m_dwItemNumber = GetNewItemNumber();
    GetItemStorage();
    // Describes the whole content (index -1) in the given format for no particular device. It is
    // used only when the caller passes no record and a format other than 0; with format 0 and no
    // record, OLE gets null.
    FORMATETC defaultRecord{format, nullptr, DVASPECT_CONTENT, -1, ItemInternals::AnyMedium};
    if (!record && format != 0)
        record = &defaultRecord;
    return FinishCreate(create(*this, record, render, argument));
}

BOOL COleClientItem::CreateFromData(COleDataReader* data, OLERENDER render, CLIPFORMAT format,
                                    FORMATETC* record)
{
    return CreateWith(&CreateFromDataObject, data, render, format, record);
}

BOOL COleClientItem::CreateLinkFromData(COleDataReader* data, OLERENDER render, CLIPFORMAT format,
                                        FORMATETC* record)
{
    return CreateWith(&CreateLinkFromDataObject, data, render, format, record);
}

BOOL COleClientItem::CreateStaticFromData(COleDataReader* data, OLERENDER render, CLIPFORMAT format,
                                          FORMATETC* record)
{
    return CreateWith(&CreateStaticFromDataObject, data, render, format, record);
}

BOOL COleClientItem::CreateFromClipboard(OLERENDER render, CLIPFORMAT format, FORMATETC* record)
{
    // The reader lives until the creation call has returned, so the data object it holds stays
    // available throughout.
    COleDataReader clipboard;
    clipboard.AttachClipboard();
    return CreateFromData(&clipboard, render, format, record);
}

BOOL COleClientItem::CreateLinkFromClipboard(OLERENDER render, CLIPFORMAT format, FORMATETC* record)
{
    COleDataReader clipboard;
    clipboard.AttachClipboard();
    return CreateLinkFromData(&clipboard, render, format, record);
}

BOOL COleClientItem::CreateStaticFromClipboard(OLERENDER render, CLIPFORMAT format,
                                               FORMATETC* record)
{
    COleDataReader clipboard;
    clipboard.AttachClipboard();
    return CreateStaticFromData(&clipboard, render, format, record);
}

BOOL COleClientItem::CreateFromFile(const wchar_t* path, REFCLSID classId, OLERENDER render,
                                    CLIPFORMAT format, FORMATETC* record)
{
    // Holds the address of the caller's class id, which outlives the call.
    FileRequest request{path, &classId};
    return CreateWith(&CreateFromFileName, &request, render, format, record);
}

BOOL COleClientItem::CreateLinkFromFile(const wchar_t* path, OLERENDER render, CLIPFORMAT format,
                                        FORMATETC* record)
{
    // The null class id only fills the field, since CreateLinkToFileName does not read it.
    FileRequest request{path, &CLSID_NULL};
    return CreateWith(&CreateLinkToFileName, &request, render, format, record);
}

BOOL COleClientItem::CreateNewItem(REFCLSID classId, OLERENDER render, CLIPFORMAT format,
                                   FORMATETC* record)
{
    // The constness is cast away only to fit the untyped argument; CreateOfClass reads the id as
    // const again.
    return CreateWith(&CreateOfClass, const_cast<CLSID*>(&classId), render, format, record);
}

BOOL COleClientItem::CreateCloneFrom(COleClientItem* source)
{
    m_dwItemNumber = GetNewItemNumber();
    GetItemStorage();
    const CInterfacePtr<IPersistStorage> persist = YexQuery<IPersistStorage>(source->m_lpObject);
    HRESULT result = E_NOINTERFACE;
    if (persist) {
        // The source is written into the new item's storage, and the clone is then loaded from
        // there, so the two share no data. FALSE says that this is not the storage from which the
        // source was loaded.
        result = OleSave(persist.Get(), m_lpStorage, FALSE);
        // Ends the source's save mode, whether or not the save succeeded. Null means that it keeps
        // its own storage.
        persist->SaveCompleted(nullptr);
    }
    if (result != S_OK) {
        // E_NOINTERFACE stays as the status when the source object cannot persist to a storage.
        m_scLast = result;
        return FALSE;
    }
    return FinishCreate(OleLoad(m_lpStorage, IID_IUnknown, GetClientSite(), ObjectOut(*this)));
}

BOOL COleClientItem::LoadFromItemStorage()
{
    // m_lpStorage must already be open and hold a saved object.
    return FinishCreate(OleLoad(m_lpStorage, IID_IUnknown, GetClientSite(), ObjectOut(*this)));
}

BOOL COleClientItem::FinishCreate(HRESULT result)
{
    try {
        // Runs before the result is checked. If creation failed but left a pointer, the cleanup
        // below calls IOleObject methods on it, so the exchange must have happened by then.
        TakeOleObject(*this);
        CheckStatus(result);
        // Catches a creation that reported success without delivering an object.
        if (!m_lpObject)
            YexThrowOleException(E_UNEXPECTED);
        // Has to precede the connection step, which static objects skip because their content does
        // not change.
        UpdateItemType();
        if (FAILED(m_lpObject->QueryInterface(IID_IViewObject2,
                                              reinterpret_cast<void**>(&m_lpViewObject))))
            CheckStatus(E_NOINTERFACE);
        if (m_nItemType != ClientItemType::Static)
            ConnectToObject(*this);
        // Tells the object that it is embedded in a container, which affects how long it keeps
        // running.
        OleSetContainedObject(m_lpObject, TRUE);
        m_nItemState = ClientItemState::Loaded;
        return TRUE;
    } catch (...) {
        const HRESULT failure = YexConsumeCurrentException();
        // The failure stays readable after the object is gone.
        const SCODE status = m_scLast != S_OK ? m_scLast : failure;
        // ReleaseObject resets m_scLast, so the status is picked before it and written back after.
        // After a creation that failed with E_FAIL, CheckStatus had already stored that code and
        // it is the one kept; the exception's own code serves only when m_scLast was still S_OK.
        ReleaseObject(OLECLOSE_NOSAVE);
        m_scLast = status;
        return FALSE;
    }
}

void COleClientItem::UpdateItemType()
{
    // Links are tested first, so an object with IOleLink counts as a link whatever its status bits
    // say.
    if (YexQuery<IOleLink>(m_lpObject)) {
        m_nItemType = ClientItemType::Link;
        return;
    }
    DWORD status = 0;
    // An object that cannot give its status is treated as static too, and FinishCreate then asks
    // it for no notifications. S_OK with status 0 gives Embedded.
    if (m_lpObject->GetMiscStatus(DVASPECT_CONTENT, &status) != S_OK ||
        (status & OLEMISC_STATIC) != 0)
        m_nItemType = ClientItemType::Static;
    else
        m_nItemType = ClientItemType::Embedded;
}

} // namespace Ryk
