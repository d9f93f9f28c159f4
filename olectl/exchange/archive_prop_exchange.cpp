// The property exchange through the serialization archive.
#include <corvexwin/core/archive.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/ole/stream_file.h>
#include <corvexwin/olectl/font_holder.h>
#include <corvexwin/olectl/prop_exchange.h>

#include "exchange_values.h"

#include "core/archive/reading_steps.h"

#include <optional>

namespace Ryk {

using namespace PropExchange;

namespace {

/// Marks an object or font that is the default, or a font that is not stored.
constexpr BYTE DefaultMarker = 0xFF;
constexpr BYTE StoredMarker = 0;
constexpr DWORD CountSize = sizeof(DWORD);

/// Returns only when a check handler takes the failure.
void FailObject()
{
    YexThrowArchiveError(ArchiveGeneric);
}

/// The object's class id and data, as a stream's object is saved.
void SaveToStream(IUnknown* object, IStream* stream)
{
    if (const auto persist = YexQuery<IPersistStream>(object)) {
        if (FAILED(OleSaveToStream(persist.Get(), stream)))
            FailObject();
        return;
    }
    const auto persistInit = YexQuery<IPersistStreamInit>(object);
    CLSID classId{};
    if (!persistInit || FAILED(persistInit->GetClassID(&classId)) ||
        FAILED(WriteClassStm(stream, classId)) || FAILED(persistInit->Save(stream, TRUE)))
        FailObject();
}

IUnknown* CreateForLoading(REFCLSID classId)
{
    IUnknown* object = nullptr;
    // Remote servers first; when those cannot be had, only what runs on this machine.
    if (FAILED(CoCreateInstance(classId, nullptr,
                                CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
                                IID_IUnknown, reinterpret_cast<void**>(&object))) &&
        FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                IID_IUnknown, reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

HRESULT LoadFromStream(IUnknown* object, IStream* stream)
{
    if (const auto persist = YexQuery<IPersistStream>(object))
        return persist->Load(stream);
    if (const auto persistInit = YexQuery<IPersistStreamInit>(object))
        return persistInit->Load(stream);
    return E_NOINTERFACE;
}

} // namespace

CArchivePropExchange::CArchivePropExchange(CArchive& archive)
    : CPropExchange(archive.IsLoading(), FALSE, 0), m_ar(archive)
{}

BOOL CArchivePropExchange::ExchangeSimpleValue(const wchar_t* /*name*/, VARTYPE type, void* value,
                                               const void* /*defaultValue*/)
{
    switch (type) {
    case VT_BSTR:
    case VT_LPSTR:
        if (m_bLoading)
            m_ar >> *static_cast<CString*>(value);
        else
            m_ar << *static_cast<const CString*>(value);
        return TRUE;
    case VT_BOOL: {
        // One byte: the low byte of the BOOL.
        BOOL& flag = *static_cast<BOOL*>(value);
        if (m_bLoading) {
            BYTE stored = 0;
            m_ar >> stored;
            flag = stored;
        } else {
            m_ar << static_cast<BYTE>(flag);
        }
        return TRUE;
    }
    case VT_CY: {
        // The low half, then the high half.
        CY& amount = *static_cast<CY*>(value);
        if (m_bLoading)
            m_ar >> amount.Lo >> reinterpret_cast<LONG&>(amount.Hi);
        else
            m_ar << amount.Lo << static_cast<LONG>(amount.Hi);
        return TRUE;
    }
    default:
        if (const UINT size = SimpleValueSize(type)) {
            if (m_bLoading) {
                if (m_ar.Read(value, size) != size) {
                    YexThrowArchiveError(ArchiveEndOfFile);
                    return FALSE;
                }
            } else {
                m_ar.Write(value, size);
            }
        }
        return TRUE;
    }
}

BOOL CArchivePropExchange::ExchangeBlobValue(const wchar_t* /*name*/, HGLOBAL* blob,
                                             HGLOBAL /*defaultBlob*/)
{
    if (!m_bLoading) {
        const DWORD count = BlobCount(*blob);
        const CGlobalMemoryView<const BYTE> bytes(count ? *blob : nullptr);
        if (count && !bytes)
            YexThrowMemoryException();
        m_ar << count;
        if (count)
            m_ar.Write(bytes.Get() + CountSize, count);
        return TRUE;
    }
    FreeBlob(*blob);
    DWORD count = 0;
    m_ar >> count;
    // The bytes are taken as they arrive, so that a damaged count costs no more than the data.
    CByteArray stored;
    if (!ReadStoredBytes(m_ar, count, stored)) {
        YexThrowArchiveError(ArchiveEndOfFile);
        return FALSE;
    }
    // A count that no block can hold is a failed allocation too; the member stays null.
    HGLOBAL loaded = AllocateBlob(count);
    if (!loaded)
        YexThrowMemoryException();
    auto* bytes = static_cast<BYTE*>(GlobalLock(loaded));
    if (!bytes) {
        GlobalFree(loaded);
        YexThrowMemoryException();
    }
    if (count != 0)
        std::memcpy(bytes + CountSize, stored.GetData(), count);
    GlobalUnlock(loaded);
    *blob = loaded;
    return TRUE;
}

IStream* CArchivePropExchange::PrepareStream()
{
    m_ar.Flush();
    if (auto* file = dynamic_cast<COleStreamFile*>(m_ar.GetFile()))
        if (IStream* own = file->GetStream())
            return own;
    return nullptr;
}

BOOL CArchivePropExchange::ExchangeObjectValue(const wchar_t* /*name*/, IUnknown** object,
                                               REFIID iid, IUnknown* defaultObject)
{
    if (!m_bLoading) {
        const bool isDefault = IsSameObject(*object, defaultObject);
        m_ar << (isDefault ? DefaultMarker : StoredMarker);
        if (!isDefault)
            SaveObject(*object);
        return TRUE;
    }
    YexReleaseAndNull(*object);
    BYTE marker = 0;
    m_ar >> marker;
    *object = marker == DefaultMarker ? QueryOrNull(defaultObject, iid) : LoadObject(iid);
    return TRUE;
}

void CArchivePropExchange::SaveObject(IUnknown* object)
{
    if (!object) {
        const CLSID none{};
        m_ar.Write(&none, sizeof none);
        return;
    }
    std::optional<CArchiveStream> overArchive;
    IStream* stream = PrepareStream();
    if (!stream)
        stream = overArchive.emplace(&m_ar).GetStream();
    SaveToStream(object, stream);
}

IUnknown* CArchivePropExchange::LoadObject(REFIID iid)
{
    std::optional<CArchiveStream> overArchive;
    IStream* stream = PrepareStream();
    if (!stream)
        stream = overArchive.emplace(&m_ar).GetStream();
    CLSID classId{};
    if (FAILED(ReadClassStm(stream, &classId))) {
        FailObject();
        return nullptr;
    }
    if (IsEqualCLSID(classId, CLSID_NULL))
        return nullptr;
    void* loaded = nullptr;
    if (IsPictureClass(classId)) {
        if (FAILED(OleLoadPicture(stream, 0, FALSE, iid, &loaded))) {
            FailObject();
            return nullptr;
        }
        return static_cast<IUnknown*>(loaded);
    }
    // The object reads its class id again, as it was written.
    LARGE_INTEGER back;
    back.QuadPart = -static_cast<LONGLONG>(sizeof classId);
    if (FAILED(stream->Seek(back, STREAM_SEEK_CUR, nullptr)) ||
        FAILED(ReadClassStm(stream, &classId))) {
        FailObject();
        return nullptr;
    }
    const CStoredClassLoadScope nesting;
    if (!MayLoadNested(classId, nesting)) {
        FailObject();
        return nullptr;
    }
    CInterfacePtr<IUnknown> created;
    created.Attach(CreateForLoading(classId));
    IUnknown* answer = nullptr;
    if (created && SUCCEEDED(LoadFromStream(created.Get(), stream)))
        answer = QueryOrNull(created.Get(), iid);
    if (!answer)
        FailObject();
    return answer;
}

BOOL CArchivePropExchange::ExchangeFontValue(const wchar_t* /*name*/, CFontHolder& font,
                                             const FONTDESC* defaultDescription,
                                             IFontDisp* defaultDispatch)
{
    if (m_bLoading)
        LoadFont(font, defaultDescription, defaultDispatch);
    else
        SaveFont(font, defaultDescription, defaultDispatch);
    return TRUE;
}

void CArchivePropExchange::SaveFont(CFontHolder& font, const FONTDESC* defaultDescription,
                                    IFontDisp* defaultDispatch)
{
    const auto persist = YexQuery<IPersistStream>(font.m_pFont);
    if (!font.m_pFont || font.IsSameFont(defaultDescription, defaultDispatch) || !persist) {
        m_ar << DefaultMarker;
        return;
    }
    m_ar << StoredMarker;
    std::optional<CArchiveStream> overArchive;
    IStream* stream = PrepareStream();
    if (!stream)
        stream = overArchive.emplace(&m_ar).GetStream();
    if (FAILED(OleSaveToStream(persist.Get(), stream)))
        FailObject();
}

void CArchivePropExchange::LoadFont(CFontHolder& font, const FONTDESC* defaultDescription,
                                    IFontDisp* defaultDispatch)
{
    BYTE marker = 0;
    m_ar >> marker;
    if (marker == DefaultMarker) {
        font.InitializeFont(defaultDescription, defaultDispatch);
        return;
    }
    std::optional<CArchiveStream> overArchive;
    IStream* stream = PrepareStream();
    if (!stream)
        stream = overArchive.emplace(&m_ar).GetStream();
    CInterfacePtr<IFont> loaded = LoadFontFromStream(stream);
    if (loaded)
        font.SetFont(loaded.Detach());
    else
        font.InitializeFont(defaultDescription, defaultDispatch);
}

} // namespace Ryk
