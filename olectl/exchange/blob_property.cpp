// A blob that saves and loads itself through a stream, for property bags.
#include <corvexwin/olectl/blob_property.h>

#include "core/archive/reading_steps.h"

#include <corvexwin/core/bridge.h>

#include <cstring>
#include <limits>

namespace Ryk {

namespace {

// Presents a movable global block as an IPersistStream object, so that a blob can go wherever a
// saved object is expected. Block and stream share one layout, a DWORD count and then that many
// bytes, so Save writes the block in one piece and Load rebuilds it from the stream. A missing
// block stands for a count of 0. The object ends itself when Release drops the last reference.
constexpr CLSID BlobPropertyClass = {
    0xF6F07540, 0x42EC, 0x11CE, {0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
constexpr DWORD CountSize = sizeof(DWORD);

/// Reads the `count` bytes that the stream says follow as they arrive, so that a damaged count
/// costs no more memory than the stream holds. A read error is returned as is; a stream that ends
/// first gives E_FAIL.
HRESULT ReadCountedBytes(IStream* stream, DWORD count, CByteArray& bytes) noexcept
{
    HRESULT failure = S_OK;
    const auto read = [&](BYTE* into, UINT wanted) -> UINT {
        ULONG got = 0;
        failure = stream->Read(into, wanted, &got);
        return SUCCEEDED(failure) ? got : 0;
    };
    try {
        if (ReadBytesInSteps(count, bytes, read))
            return S_OK;
    } catch (...) {
        return YexConsumeCurrentException();
    }
    // A stream that merely ran out leaves `failure` at a success code, which the caller would take
    // for a full read, so it becomes E_FAIL.
    return FAILED(failure) ? failure : E_FAIL;
}

} // namespace

// The handle is kept, not copied, and a later successful Load frees it, so the caller must not use
// it after that.
CBlobProperty::CBlobProperty(HGLOBAL blob) noexcept : m_hBlob(blob) {}

STDMETHODIMP CBlobProperty::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPersist) ||
        IsEqualIID(iid, IID_IPersistStream)) {
        *object = static_cast<IPersistStream*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CBlobProperty::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_nRefCount));
}

STDMETHODIMP_(ULONG) CBlobProperty::Release()
{
    // The result comes from the decrement and not from m_nRefCount, which no longer exists once
    // the object has deleted itself.
    const LONG count = InterlockedDecrement(&m_nRefCount);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

STDMETHODIMP CBlobProperty::GetClassID(CLSID* classId)
{
    if (!classId)
        return E_POINTER;
    *classId = BlobPropertyClass;
    return S_OK;
}

STDMETHODIMP CBlobProperty::IsDirty()
{
    // S_OK means changed since the last save; S_FALSE would let a container skip saving the blob.
    return S_OK;
}

STDMETHODIMP CBlobProperty::Load(IStream* stream)
{
    DWORD count = 0;
    ULONG read = 0;
    HRESULT result = stream->Read(&count, CountSize, &read);
    if (FAILED(result))
        return result;
    if (read != CountSize)
        return E_FAIL;
    // The block needs four bytes more than the count. 0xFFFFFFFB still fits, but 0xFFFFFFFC + 4
    // would wrap to 0 and the copy below would run past the block.
    if (count > std::numeric_limits<DWORD>::max() - CountSize)
        return E_OUTOFMEMORY;
    CByteArray stored;
    result = ReadCountedBytes(stream, count, stored);
    if (FAILED(result))
        return result;
    HGLOBAL loaded = GlobalAlloc(GMEM_MOVEABLE, count + CountSize);
    if (!loaded)
        return E_OUTOFMEMORY;
    auto* bytes = static_cast<BYTE*>(GlobalLock(loaded));
    if (!bytes) {
        GlobalFree(loaded);
        return E_OUTOFMEMORY;
    }
    memcpy(bytes, &count, CountSize);
    if (count != 0)
        memcpy(bytes + CountSize, stored.GetData(), count);
    GlobalUnlock(loaded);
    // The old block goes only once the new one is filled, so a failed read or allocation above
    // leaves the former blob in place.
    if (m_hBlob)
        GlobalFree(m_hBlob);
    m_hBlob = loaded;
    return S_OK;
}

STDMETHODIMP CBlobProperty::Save(IStream* stream, BOOL /*clearDirty*/)
{
    const DWORD empty = 0;
    // Without a block the four bytes of a zero count are written, which Load reads back as an
    // empty blob.
    const void* bytes = m_hBlob ? GlobalLock(m_hBlob) : &empty;
    if (!bytes)
        return E_OUTOFMEMORY;
    DWORD count = 0;
    memcpy(&count, bytes, CountSize);
    ULONG written = 0;
    const HRESULT result = stream->Write(bytes, count + CountSize, &written);
    if (m_hBlob)
        GlobalUnlock(m_hBlob);
    if (FAILED(result))
        return result;
    return written == count + CountSize ? S_OK : E_FAIL;
}

STDMETHODIMP CBlobProperty::GetSizeMax(ULARGE_INTEGER* size)
{
    if (!size)
        return E_POINTER;
    DWORD count = 0;
    if (m_hBlob) {
        const void* bytes = GlobalLock(m_hBlob);
        if (!bytes)
            return E_OUTOFMEMORY;
        memcpy(&count, bytes, CountSize);
        GlobalUnlock(m_hBlob);
    }
    // Widened to 64 bits before the addition, so the sum cannot wrap. A count of 5 gives 9, the
    // number of bytes that Save writes.
    size->QuadPart = ULONGLONG{count} + CountSize;
    return S_OK;
}

} // namespace Ryk
