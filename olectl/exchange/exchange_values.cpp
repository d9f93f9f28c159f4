// What the property exchanges share.
#include "exchange_values.h"

#include <corvexwin/core/exception.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/core/string.h>

#include <cstring>
#include <limits>

#include "olectl/holders/font_description.h"

namespace Ryk::PropExchange {

namespace {

// Supplies the pieces that the property exchanges build on: default handling by VARTYPE, blobs,
// COM identity, memory streams and the making of stored fonts and pictures. A blob here is a
// movable block that starts with its DWORD count; AllocateBlob sets up that layout, and the other
// blob functions rely on it. LoadFontFromStream joins the class functions: it reads a class id,
// asks MayLoadNested, makes the object with CreateStoredClass and lets it load itself. Failures
// show as null, FALSE or a memory exception, depending on the function.
constexpr CLSID FontClass = {
    0x0BE35203, 0x8F91, 0x11CE, {0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
constexpr CLSID OldFontClass = {
    0xFB8F0823, 0x0164, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
constexpr CLSID PictureClass = {
    0x0BE35204, 0x8F91, 0x11CE, {0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
constexpr CLSID OldPictureClass = {
    0xFB8F0824, 0x0164, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};

constexpr DWORD CountSize = sizeof(DWORD);

const FONTDESC storedFont = FontDescriptions::Regular(L"Helv");

// False when either block cannot be locked.
bool CopyBlobBytes(HGLOBAL from, HGLOBAL to, DWORD count) noexcept
{
    const CGlobalMemoryView<const BYTE> source(from);
    const CGlobalMemoryView<BYTE> target(to);
    if (!source || !target)
        return false;
    // The sum cannot wrap: CopyBlob gets here only after AllocateBlob has accepted the same count.
    // The copy takes the leading count along with the bytes.
    memcpy(target.Get(), source.Get(), count + CountSize);
    return true;
}

} // namespace

// The string in OwnPropertySetClipboardFormat spells this same GUID, so a change to one needs the
// same change in the other.
const GUID OwnPropertySetFormat = {
    0xFB8F0821, 0x0164, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};

bool IsFontClass(REFCLSID classId) noexcept
{
    return IsEqualCLSID(classId, FontClass) || IsEqualCLSID(classId, OldFontClass);
}

bool IsPictureClass(REFCLSID classId) noexcept
{
    return IsEqualCLSID(classId, PictureClass) || IsEqualCLSID(classId, OldPictureClass);
}

bool MayLoadNested(REFCLSID classId, const CStoredClassLoadScope& nesting) noexcept
{
    return nesting.Entered() || IsFontClass(classId) || IsPictureClass(classId);
}

CLIPFORMAT OwnPropertySetClipboardFormat()
{
    // Registered on the first call and kept for the life of the process. Registered formats lie
    // between 0xC000 and 0xFFFF, so the narrowing to CLIPFORMAT loses nothing.
    static const CLIPFORMAT format = static_cast<CLIPFORMAT>(
        RegisterClipboardFormatW(L"{FB8F0821-0164-101B-84ED-08002B2EC713}"));
    return format;
}

const FONTDESC& StoredFontDescription() noexcept
{
    return storedFont;
}

UINT SimpleValueSize(VARTYPE type) noexcept
{
    switch (type) {
    case VT_UI1:
        return sizeof(BYTE);
    case VT_I2:
        return sizeof(short);
    case VT_I4:
    case VT_R4:
    // A BOOL variable takes four bytes in memory, unlike the two-byte VARIANT_BOOL that VT_BOOL
    // means inside a VARIANT.
    case VT_BOOL:
        return sizeof(LONG);
    case VT_R8:
    case VT_CY:
        return sizeof(double);
    default:
        return 0;
    }
}

// The type tells how to read both pointers. For VT_BSTR both point to a CString, not to a BSTR;
// for VT_LPSTR the value is a CString but the default is the bare text itself. Other types are
// copied as raw bytes, and a size of 0 marks an unsupported type.
BOOL CopyDefault(VARTYPE type, void* value, const void* defaultValue)
{
    if (!defaultValue)
        return FALSE;
    switch (type) {
    case VT_BSTR:
        *static_cast<CString*>(value) = *static_cast<const CString*>(defaultValue);
        return TRUE;
    case VT_LPSTR:
        *static_cast<CString*>(value) = static_cast<const wchar_t*>(defaultValue);
        return TRUE;
    default:
        if (const UINT size = SimpleValueSize(type)) {
            memcpy(value, defaultValue, size);
            return TRUE;
        }
        return FALSE;
    }
}

bool EqualsDefault(VARTYPE type, const void* value, const void* defaultValue)
{
    if (!defaultValue)
        return false;
    switch (type) {
    case VT_BSTR:
        return *static_cast<const CString*>(value) == *static_cast<const CString*>(defaultValue);
    case VT_LPSTR:
        return static_cast<const CString*>(value)->Compare(
                   static_cast<const wchar_t*>(defaultValue)) == 0;
    case VT_BOOL:
        // Compared as the 16 bits that the media store.
        return memcmp(value, defaultValue, sizeof(short)) == 0;
    default:
        if (const UINT size = SimpleValueSize(type))
            return memcmp(value, defaultValue, size) == 0;
        return false;
    }
}

void FreeBlob(HGLOBAL& blob) noexcept
{
    if (blob)
        GlobalFree(blob);
    blob = nullptr;
}

// Only the count is filled in. The bytes after it are undefined until the caller writes them: a
// count of 5 gives a 9-byte block with 5 bytes still to fill.
HGLOBAL AllocateBlob(DWORD count) noexcept
{
    if (count > std::numeric_limits<DWORD>::max() - CountSize)
        return nullptr;
    HGLOBAL blob = GlobalAlloc(GMEM_MOVEABLE, count + CountSize);
    if (!blob)
        return nullptr;
    void* bytes = GlobalLock(blob);
    if (!bytes) {
        GlobalFree(blob);
        return nullptr;
    }
    memcpy(bytes, &count, CountSize);
    GlobalUnlock(blob);
    return blob;
}

DWORD BlobCount(HGLOBAL blob)
{
    if (!blob)
        return 0;
    const CGlobalMemoryView<const BYTE> bytes(blob);
    if (!bytes)
        YexThrowMemoryException();
    DWORD count = 0;
    memcpy(&count, bytes.Get(), CountSize);
    return count;
}

HGLOBAL CopyBlob(HGLOBAL blob)
{
    const DWORD count = BlobCount(blob);
    if (count == 0)
        return nullptr;
    HGLOBAL copy = AllocateBlob(count);
    if (!copy)
        YexThrowMemoryException();
    if (!CopyBlobBytes(blob, copy, count)) {
        // The plain handle has no owner that would free it when the exception passes.
        GlobalFree(copy);
        YexThrowMemoryException();
    }
    return copy;
}

// The answer carries a reference that the caller must release. It is typed as IUnknown but is the
// pointer for `iid`, so it may be cast back to that interface.
IUnknown* QueryOrNull(IUnknown* object, REFIID iid) noexcept
{
    void* answer = nullptr;
    if (object && FAILED(object->QueryInterface(iid, &answer)))
        answer = nullptr;
    return static_cast<IUnknown*>(answer);
}

bool IsSameObject(IUnknown* first, IUnknown* second) noexcept
{
    if (!first || !second)
        return first == second;
    // COM lets one object hand out different pointers for different interfaces; only its answers
    // for IUnknown are sure to be equal, so those are compared.
    const auto firstIdentity = YexQuery<IUnknown>(first);
    const auto secondIdentity = YexQuery<IUnknown>(second);
    return firstIdentity.Get() == secondIdentity.Get();
}

CInterfacePtr<IStream> NewMemoryStream()
{
    CInterfacePtr<IStream> stream;
    // TRUE ties the global memory to the stream, which frees it on its last release.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive())))
        YexThrowMemoryException();
    return stream;
}

HGLOBAL BlobFromStream(IStream* stream)
{
    ULARGE_INTEGER end;
    // The 64-bit length is checked before it is narrowed: 0x100000005 would otherwise become a
    // count of 5 and pass for a short, complete blob.
    if (FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_END, &end)) ||
        end.QuadPart > std::numeric_limits<DWORD>::max() - CountSize ||
        FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr)))
        return nullptr;
    const DWORD count = static_cast<DWORD>(end.QuadPart);
    HGLOBAL blob = AllocateBlob(count);
    if (!blob)
        return nullptr;
    auto* bytes = static_cast<BYTE*>(GlobalLock(blob));
    ULONG read = 0;
    const bool complete =
        bytes && SUCCEEDED(stream->Read(bytes + CountSize, count, &read)) && read == count;
    if (bytes)
        GlobalUnlock(blob);
    // A failed or short read gives up the block. FreeBlob also sets `blob` to null, and that null
    // is the result below.
    if (!complete)
        FreeBlob(blob);
    return blob;
}

CInterfacePtr<IStream> StreamFromBytes(const void* bytes, DWORD count)
{
    CInterfacePtr<IStream> stream = NewMemoryStream();
    ULONG written = 0;
    if (FAILED(stream->Write(bytes, count, &written)) || written != count)
        YexThrowMemoryException();
    // Writing left the position at the end, where a reader would find nothing.
    stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    return stream;
}

IUnknown* CreateStoredClass(REFCLSID classId, REFIID iid)
{
    void* object = nullptr;
    HRESULT result = E_FAIL;
    if (IsFontClass(classId)) {
        // OleCreateFontIndirect takes a non-const pointer, hence the cast. The description is only
        // a starting point, as a stored font then loads its own attributes.
        result = OleCreateFontIndirect(const_cast<FONTDESC*>(&storedFont), iid, &object);
    } else if (IsPictureClass(classId)) {
        PICTDESC empty{};
        empty.cbSizeofstruct = sizeof empty;
        empty.picType = PICTYPE_NONE;
        result = OleCreatePictureIndirect(&empty, iid, FALSE, &object);
    } else {
        // The caller owns the returned reference in all three cases, and the pointer is the one
        // for `iid`.
        result = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, iid, &object);
    }
    return SUCCEEDED(result) ? static_cast<IUnknown*>(object) : nullptr;
}

CInterfacePtr<IFont> LoadFontFromStream(IStream* stream)
{
    CInterfacePtr<IFont> font;
    CLSID classId{};
    if (FAILED(ReadClassStm(stream, &classId)))
        return font;
    // The scope lives until the function returns, so it also spans the Load below and objects
    // loaded from within it. It is checked before anything is created, so a refused class is not
    // even instantiated.
    const CStoredClassLoadScope nesting;
    if (!MayLoadNested(classId, nesting))
        return font;
    CInterfacePtr<IUnknown> created;
    created.Attach(CreateStoredClass(classId, IID_IUnknown));
    const auto persist = YexQuery<IPersistStream>(created.Get());
    // ReadClassStm has moved past the class id, so the object starts at its own data. IFont is
    // asked for only after a successful load; an object without it leaves `font` empty.
    if (persist && SUCCEEDED(persist->Load(stream)))
        font.QueryFrom(created.Get(), IID_IFont);
    return font;
}

} // namespace Ryk::PropExchange
