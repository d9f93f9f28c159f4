// The property exchange through one section of a property set.
#include <corvexwin/ole/holders.h>
#include <corvexwin/ole/stream_file.h>
#include <corvexwin/olectl/font_holder.h>
#include <corvexwin/olectl/prop_exchange.h>
#include <corvexwin/olectl/prop_set.h>

#include "exchange_values.h"

#include <cstring>

namespace Ryk {

using namespace PropExchange;

namespace {

/// Ids below it are the set's own; stored properties take the ones above, in order.
constexpr DWORD LastReservedId = 255;
// A stored blob is a DWORD count followed by that many bytes; the count leaves out its own four
// bytes.
constexpr DWORD CountSize = sizeof(DWORD);
/// Where an embedded property set keeps the class id of its object.
constexpr DWORD SetClassIdOffset = 8;
// A stored boolean is 16 bits wide, and its true is -1 with all bits set, not the 1 of a BOOL.
constexpr short StoredTrue = -1;
constexpr short StoredFalse = 0;

// Tells which stored types may go into a variant conversion. VT_LPSTR and VT_LPWSTR are absent
// because StoredVariant turns them into a BSTR before it asks here.
bool IsConvertible(DWORD type) noexcept
{
    switch (type) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_BSTR:
    case VT_BOOL:
        return true;
    default:
        return false;
    }
}

// These are the types that FindBlob accepts. VT_BLOB_OBJECT passes as plain bytes for
// ExchangeBlobValue, but IsObjectType refuses it, so no object or font is made from it.
bool IsBlobType(DWORD type) noexcept
{
    return type == VT_BLOB || type == VT_BLOB_OBJECT || type == YexPropSetBlobType;
}

/// An object is stored as its stream or as its own property set; other blobs hold none.
bool IsObjectType(DWORD type) noexcept
{
    return type == VT_BLOB || type == YexPropSetBlobType;
}

/// The stored text of a property; empty when its value is no text.
bool StoredText(const CPropSetProperty& property, CString& text)
{
    const void* value = property.Get();
    switch (property.GetType()) {
    case VT_BSTR:
    case VT_LPWSTR:
        text = static_cast<const wchar_t*>(value);
        return true;
    case VT_LPSTR:
        text = static_cast<const char*>(value);
        return true;
    default:
        text.Empty();
        return false;
    }
}

/// The stored value as a variant of its own type. False for a type without a variant form.
bool StoredVariant(const CPropSetProperty& property, const CString& text, CVariantHolder& variant)
{
    const void* value = property.Get();
    const DWORD type = property.GetType();
    if (type == VT_BSTR || type == VT_LPWSTR || type == VT_LPSTR) {
        variant.vt = VT_BSTR;
        variant.bstrVal = text.AllocBstr();
        return true;
    }
    // A boolean is sized as VT_I2 because the set keeps it in two bytes, while a BOOL member takes
    // four.
    const UINT size = SimpleValueSize(static_cast<VARTYPE>(type == VT_BOOL ? DWORD{VT_I2} : type));
    if (!size || !IsConvertible(type))
        return false;
    variant.vt = static_cast<VARTYPE>(type);
    // The value members of the variant's union share one address, so a copy to iVal fills
    // whichever member vt selects: the eight bytes of a VT_R8 land in dblVal.
    memcpy(&variant.iVal, value, size);
    return true;
}

/// Stores a converted variant in the member by the requested type.
void StoreConverted(VARTYPE type, const VARIANT& variant, void* value)
{
    // boolVal is two bytes wide and a BOOL member four, so the member is assigned 0 or 1: a stored
    // -1 becomes 1. The default case can copy raw bytes because variant and member have the same
    // layout there.
    switch (type) {
    case VT_UI1:
        *static_cast<BYTE*>(value) = variant.bVal;
        break;
    case VT_BOOL:
        *static_cast<BOOL*>(value) = variant.boolVal != 0;
        break;
    default:
        memcpy(value, &variant.iVal, SimpleValueSize(type));
        break;
    }
}

/// An object as a stream holds it: its class id, then its data. Pictures are read by the
/// picture loader from behind the class id; every other class loads itself from the start.
IUnknown* LoadStreamedObject(IStream* stream, REFIID iid)
{
    CLSID classId{};
    if (FAILED(ReadClassStm(stream, &classId)))
        return nullptr;
    void* object = nullptr;
    HRESULT result = E_FAIL;
    // The scope lives until the function returns, so it spans the load itself and not only the
    // check that takes it.
    const CStoredClassLoadScope nesting;
    if (IsPictureClass(classId)) {
        result = OleLoadPicture(stream, 0, FALSE, iid, &object);
    } else if (MayLoadNested(classId, nesting)) {
        // ReadClassStm has moved the stream past the class id, and OleLoadFromStream reads that id
        // itself, so it has to begin at position 0 again.
        stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
        result = OleLoadFromStream(stream, iid, &object);
    }
    return SUCCEEDED(result) ? static_cast<IUnknown*>(object) : nullptr;
}

/// The class id that a property set names in its header. The stream stays at its start.
bool ReadSetClass(IStream* stream, CLSID& classId)
{
    LARGE_INTEGER offset;
    offset.QuadPart = SetClassIdOffset;
    ULONG read = 0;
    const bool found = SUCCEEDED(stream->Seek(offset, STREAM_SEEK_SET, nullptr)) &&
                       SUCCEEDED(stream->Read(&classId, sizeof classId, &read)) &&
                       read == sizeof classId;
    // The rewind is tried even after a failed read, and both have to succeed: LoadFromOwnSet hands
    // the same stream to the object, which must find the header of the set at its start.
    return SUCCEEDED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr)) && found;
}

/// An object made empty from the class that its own property set names, and given that set.
IUnknown* LoadFromOwnSet(IStream* stream, REFIID iid)
{
    CLSID classId{};
    if (!ReadSetClass(stream, classId))
        return nullptr;
    const CStoredClassLoadScope nesting;
    if (!MayLoadNested(classId, nesting))
        return nullptr;
    CInterfacePtr<IUnknown> created;
    created.Attach(CreateStoredClass(classId, IID_IUnknown));
    // The new object gets its state only through IDataObject, so a class without that interface
    // cannot be filled and counts as not loaded.
    const auto data = YexQuery<IDataObject>(created.Get());
    if (!data)
        return nullptr;
    FORMATETC format{OwnPropertySetClipboardFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
    STGMEDIUM medium{};
    medium.tymed = TYMED_ISTREAM;
    medium.pstm = stream;
    // FALSE leaves the medium with this side: the object must not release the stream, which the
    // caller's holder still owns.
    if (FAILED(data->SetData(&format, &medium, FALSE)))
        return nullptr;
    return QueryOrNull(created.Get(), iid);
}

/// The bytes of a stored object, rewound; empty when the blob holds none.
CInterfacePtr<IStream> StoredObjectStream(const BYTE* stored, DWORD type)
{
    DWORD count = 0;
    if (stored)
        memcpy(&count, stored, CountSize);
    if (!stored || count == 0 || !IsObjectType(type))
        return {};
    // The stream begins behind the count: with a count of 20 it covers the 20 bytes that follow
    // the first four.
    return StreamFromBytes(stored + CountSize, count);
}

} // namespace

// The counter is raised before each use, so the first stored property gets id 256. The section is
// kept by address and has to outlive the exchange.
CPropsetPropExchange::CPropsetPropExchange(CPropSetSection& section, IStorage* storage,
                                           BOOL loading) noexcept
    : CPropExchange(loading, FALSE, 0),
      m_pPropSection(&section),
      m_lpStorage(storage),
      m_dwPropID(LastReservedId)
{}

BOOL CPropsetPropExchange::ExchangeSimpleValue(const wchar_t* name, VARTYPE type, void* value,
                                               const void* defaultValue)
{
    return m_bLoading ? LoadSimpleValue(name, type, value, defaultValue)
                      : SaveSimpleValue(name, type, value, defaultValue);
}

// Finds the property by name, so the order of the ids does not matter when loading. Once a stored
// value is found, FALSE means that it cannot be turned into the requested type, and the member
// keeps its old value.
BOOL CPropsetPropExchange::LoadSimpleValue(const wchar_t* name, VARTYPE type, void* value,
                                           const void* defaultValue)
{
    DWORD id = 0;
    const CPropSetProperty* property =
        m_pPropSection->GetID(name, &id) ? m_pPropSection->GetProperty(id) : nullptr;
    // A value that SaveSimpleValue left out because it equalled the default comes back here.
    if (!property || !property->Get())
        return CopyDefault(type, value, defaultValue);
    CString text;
    const bool isText = StoredText(*property, text);
    switch (type) {
    // A text request does not fail on a stored value: one that is no text gives an empty string
    // and TRUE, not the default.
    case VT_BSTR:
    case VT_LPSTR:
        *static_cast<CString*>(value) = isText ? text : CString();
        return TRUE;
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
        // With equal types the bytes are copied as they are, so no conversion can round or refuse
        // the value.
        if (property->GetType() == type) {
            memcpy(value, property->Get(), SimpleValueSize(type));
            return TRUE;
        }
        if (!IsConvertible(property->GetType()))
            return FALSE;
        break;
    // Both go through a variant even when the stored type matches, because their 16-bit stored
    // form has another width than the member.
    case VT_BOOL:
    case VT_UI1:
        break;
    default:
        return FALSE;
    }
    CVariantHolder stored;
    CVariantHolder converted;
    // A value that does not fit is refused by the conversion: a stored VT_I2 of 200 loads as the
    // byte 200, while 300 overflows a byte and gives FALSE.
    if (!StoredVariant(*property, text, stored) ||
        FAILED(VariantChangeType(&converted, &stored, 0, type)))
        return FALSE;
    StoreConverted(type, converted, value);
    return TRUE;
}

BOOL CPropsetPropExchange::SaveSimpleValue(const wchar_t* name, VARTYPE type, const void* value,
                                           const void* defaultValue)
{
    // Nothing is written and no id is used up. Loading fills the gap from its own default, so both
    // directions need the same default to get the value back.
    if (EqualsDefault(type, value, defaultValue))
        return TRUE;
    switch (type) {
    case VT_BSTR:
    case VT_LPSTR:
        return StoreNamed(name, static_cast<const wchar_t*>(*static_cast<const CString*>(value)),
                          VT_BSTR);
    case VT_BOOL: {
        const short flag = *static_cast<const BOOL*>(value) ? StoredTrue : StoredFalse;
        return StoreNamed(name, &flag, VT_BOOL);
    }
    case VT_UI1: {
        // The format has no byte type: a byte is stored as a 16-bit integer.
        const short widened = *static_cast<const BYTE*>(value);
        return StoreNamed(name, &widened, VT_I2);
    }
    default:
        if (SimpleValueSize(type))
            return StoreNamed(name, value, type);
        return FALSE;
    }
}

// The id is raised even if a later step fails, so one exchange does not use an id twice. The name
// has to be set too, since loading finds the property through it.
BOOL CPropsetPropExchange::StoreNamed(const wchar_t* name, const void* value, DWORD type)
{
    ++m_dwPropID;
    return m_pPropSection->SetName(m_dwPropID, name) &&
           m_pPropSection->Set(m_dwPropID, value, type);
}

// Returns the property's value without copying it, starting at the count, so callers must not free
// it. On null the type is left unwritten.
const BYTE* CPropsetPropExchange::FindBlob(const wchar_t* name, DWORD* type) const
{
    DWORD id = 0;
    const CPropSetProperty* property =
        m_pPropSection->GetID(name, &id) ? m_pPropSection->GetProperty(id) : nullptr;
    if (!property || !IsBlobType(property->GetType()))
        return nullptr;
    if (type)
        *type = property->GetType();
    return static_cast<const BYTE*>(property->Get());
}

BOOL CPropsetPropExchange::ExchangeBlobValue(const wchar_t* name, HGLOBAL* blob,
                                             HGLOBAL defaultBlob)
{
    if (!m_bLoading) {
        // Always stored, whatever the default; a null blob as count 0.
        const DWORD empty = 0;
        // The memory of a blob already begins with its count, so it is stored as it stands; four
        // zero bytes take its place when the handle is null.
        const void* bytes = *blob ? GlobalLock(*blob) : &empty;
        const BOOL stored = bytes && StoreNamed(name, bytes, VT_BLOB);
        if (*blob)
            GlobalUnlock(*blob);
        return stored;
    }
    FreeBlob(*blob);
    DWORD id = 0;
    // Only a missing name brings in the default. A stored count of 0, or a value that is no blob,
    // loads no bytes and still returns TRUE.
    if (!m_pPropSection->GetID(name, &id)) {
        *blob = CopyBlob(defaultBlob);
        return TRUE;
    }
    const BYTE* stored = FindBlob(name, nullptr);
    DWORD count = 0;
    if (stored)
        memcpy(&count, stored, CountSize);
    if (count) {
        *blob = AllocateBlob(count);
        if (!*blob)
            YexThrowMemoryException();
        void* bytes = GlobalLock(*blob);
        if (!bytes) {
            FreeBlob(*blob);
            YexThrowMemoryException();
        }
        // The copy includes the count, which the blob in memory keeps in front of its data: a
        // count of 10 moves 14 bytes.
        memcpy(bytes, stored, count + CountSize);
        GlobalUnlock(*blob);
    }
    return TRUE;
}

BOOL CPropsetPropExchange::StoreObject(const wchar_t* name, IUnknown* object)
{
    ++m_dwPropID;
    if (!m_pPropSection->SetName(m_dwPropID, name))
        return FALSE;
    HGLOBAL blob = nullptr;
    DWORD type = VT_BLOB;
    // An object that renders its own property set is stored as that set.
    if (const auto data = YexQuery<IDataObject>(object)) {
        FORMATETC format{OwnPropertySetClipboardFormat(), nullptr, DVASPECT_CONTENT, -1,
                         TYMED_ISTREAM};
        STGMEDIUM medium{};
        if (SUCCEEDED(data->GetData(&format, &medium))) {
            if (medium.tymed == TYMED_ISTREAM && medium.pstm) {
                blob = BlobFromStream(medium.pstm);
                type = YexPropSetBlobType;
            }
            // After a successful GetData the medium belongs to the caller, so it is released even
            // if it is not the stream asked for, and only once the blob has been made from it.
            ReleaseStgMedium(&medium);
        }
    }
    if (!blob) {
        const auto persist = YexQuery<IPersistStream>(object);
        if (!persist)
            return FALSE;
        CInterfacePtr<IStream> stream = NewMemoryStream();
        if (FAILED(OleSaveToStream(persist.Get(), stream.Get())))
            return FALSE;
        blob = BlobFromStream(stream.Get());
        // Set again because the attempt above may have changed the type and yet produced no blob.
        // The type decides how LoadObject reads the bytes.
        type = VT_BLOB;
    }
    if (!blob)
        YexThrowMemoryException();
    const void* bytes = GlobalLock(blob);
    if (!bytes) {
        GlobalFree(blob);
        YexThrowMemoryException();
    }
    const BOOL stored = m_pPropSection->Set(m_dwPropID, bytes, type);
    GlobalUnlock(blob);
    GlobalFree(blob);
    return stored;
}

IUnknown* CPropsetPropExchange::LoadObject(const wchar_t* name, REFIID iid)
{
    DWORD type = 0;
    const BYTE* stored = FindBlob(name, &type);
    const CInterfacePtr<IStream> stream = StoredObjectStream(stored, type);
    if (!stream)
        return nullptr;
    return type == VT_BLOB ? LoadStreamedObject(stream.Get(), iid)
                           : LoadFromOwnSet(stream.Get(), iid);
}

BOOL CPropsetPropExchange::ExchangeObjectValue(const wchar_t* name, IUnknown** object, REFIID iid,
                                               IUnknown* defaultObject)
{
    if (!m_bLoading) {
        if (!*object || IsSameObject(*object, defaultObject))
            return TRUE;
        return StoreObject(name, *object);
    }
    // The old object is let go before the lookup, so it is gone even when neither a stored object
    // nor a default replaces it.
    YexReleaseAndNull(*object);
    *object = LoadObject(name, iid);
    if (!*object && defaultObject)
        *object = QueryOrNull(defaultObject, iid);
    return *object != nullptr;
}

BOOL CPropsetPropExchange::ExchangeFontValue(const wchar_t* name, CFontHolder& font,
                                             const FONTDESC* defaultDescription,
                                             IFontDisp* defaultDispatch)
{
    if (!m_bLoading) {
        if (!font.m_pFont || font.IsSameFont(defaultDescription, defaultDispatch))
            return TRUE;
        return StoreObject(name, font.m_pFont);
    }
    DWORD type = 0;
    const BYTE* stored = FindBlob(name, &type);
    const CInterfacePtr<IStream> stream = StoredObjectStream(stored, type);
    // The stored type picks the loader. LoadFromOwnSet is asked for IID_IFont, which is what makes
    // the cast of its IUnknown result to IFont valid.
    CInterfacePtr<IFont> loaded;
    if (stream && type == VT_BLOB)
        loaded = LoadFontFromStream(stream.Get());
    else if (stream)
        loaded.Attach(static_cast<IFont*>(LoadFromOwnSet(stream.Get(), IID_IFont)));
    if (loaded) {
        // Detach passes the reference on to the holder, which releases it later; `loaded` must not
        // release it as well.
        font.SetFont(loaded.Detach());
        return TRUE;
    }
    // FALSE reports that no stored font was used; the holder has then been set up from the
    // defaults.
    font.InitializeFont(defaultDescription, defaultDispatch);
    return FALSE;
}

} // namespace Ryk
