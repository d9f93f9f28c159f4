// The data source's IDataObject, and its rendering of data on request.
#include <corvexwin/ole/data_source.h>

#include "transfer_internal.h"

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/mem_file.h>
#include <corvexwin/ole/data_helpers.h>
#include <corvexwin/ole/stream_file.h>

#include <corvex/exceptions.h>

#include <memory>

namespace Ryk {
namespace {

constexpr UINT SharedMemoryFlags = GMEM_DDESHARE | GMEM_MOVEABLE;
constexpr UINT SharedGrowStep = 4096;

// A file over the caller's memory writes into it, and may not grow it.
std::unique_ptr<CSharedFile> MemoryFileFor(const STGMEDIUM& medium)
{
    auto file = std::make_unique<CSharedFile>(SharedMemoryFlags, SharedGrowStep);
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal)
        file->AttachHandle(medium.hGlobal, FALSE);
    return file;
}

// The file leaves its block locked and larger than what was written; a block of the file's own
// is cut to the bytes written, while the caller's keeps its size.
HGLOBAL DetachWrittenMemory(CSharedFile& file, bool callersMemory)
{
    const DWORD written = file.GetLength();
    HGLOBAL memory = file.Detach();
    if (!memory)
        return GlobalAlloc(SharedMemoryFlags, 0);
    GlobalUnlock(memory);
    if (callersMemory || written == GlobalSize(memory))
        return memory;
    if (written == 0) {
        GlobalFree(memory);
        return GlobalAlloc(SharedMemoryFlags, 0);
    }
    HGLOBAL resized = GlobalReAlloc(memory, written, GMEM_MOVEABLE);
    return resized ? resized : memory;
}

// The enumerator gets a target device of its own, as the entry keeps its one.
void AddFormatCopy(CEnumFormatEtc& formats, const FORMATETC& record)
{
    FORMATETC copy = record;
    copy.ptd = YexCopyTargetDeviceOrThrow(record.ptd);
    try {
        formats.AddFormat(&copy);
    } catch (...) {
        CoTaskMemFree(copy.ptd);
        throw;
    }
}

IStream* NewMemoryStream()
{
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)))
        Cvx::ThrowMemoryException();
    return stream;
}

} // namespace

BOOL COleDataSource::OnRenderToGlobal(FORMATETC* /*request*/, HGLOBAL* /*memory*/)
{
    return FALSE;
}

BOOL COleDataSource::OnRenderToFile(FORMATETC* /*request*/, CFile* /*file*/)
{
    return FALSE;
}

BOOL COleDataSource::OnAcceptData(FORMATETC* /*request*/, STGMEDIUM* /*medium*/, BOOL /*release*/)
{
    return FALSE;
}

BOOL COleDataSource::OnRenderToMedium(FORMATETC* request, STGMEDIUM* medium)
{
    if ((request->tymed & TYMED_HGLOBAL) && RenderToMemory(request, medium))
        return TRUE;
    if (request->tymed & TYMED_ISTREAM)
        return RenderToStream(request, medium);
    return FALSE;
}

BOOL COleDataSource::RenderToMemory(FORMATETC* request, STGMEDIUM* medium)
{
    const bool callersMemory = medium->tymed == TYMED_HGLOBAL && medium->hGlobal;
    HGLOBAL memory = callersMemory ? medium->hGlobal : nullptr;
    if (OnRenderToGlobal(request, &memory)) {
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = memory;
        return TRUE;
    }

    std::unique_ptr<CSharedFile> file = MemoryFileFor(*medium);
    if (!OnRenderToFile(request, file.get())) {
        if (callersMemory) {
            file->Detach();
            GlobalUnlock(medium->hGlobal);
        }
        return FALSE;
    }
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = DetachWrittenMemory(*file, callersMemory);
    return TRUE;
}

BOOL COleDataSource::RenderToStream(FORMATETC* request, STGMEDIUM* medium)
{
    const bool callersStream = medium->tymed == TYMED_ISTREAM && medium->pstm;
    COleStreamFile file(callersStream ? medium->pstm : NewMemoryStream());
    // A stream of the file's own goes when the file does, unless it is handed over.
    file.m_bOwnsHandle = callersStream ? FALSE : TRUE;
    if (!OnRenderToFile(request, &file)) {
        if (callersStream)
            file.Detach();
        return FALSE;
    }
    file.m_bOwnsHandle = FALSE;
    medium->tymed = TYMED_ISTREAM;
    medium->pstm = file.Detach();
    return TRUE;
}

// A file medium is the source's: the consumer's release must not delete the source's file.
HRESULT COleDataSource::CopyCachedMedium(const YEX_CACHE_ENTRY& entry, const FORMATETC& request,
                                         STGMEDIUM* medium)
{
    if (!YexCopyStgMedium(request.cfFormat, medium, &entry.m_medium))
        return DV_E_FORMATETC;
    if (medium->tymed == TYMED_FILE) {
        medium->pUnkForRelease = GetOuterUnknown();
        medium->pUnkForRelease->AddRef();
    }
    return S_OK;
}

STDMETHODIMP COleDataSource::XDataObject::GetData(FORMATETC* request, STGMEDIUM* medium)
{
    return ComMethodMapped([&](COleDataSource& source) {
        const YEX_CACHE_ENTRY* entry = source.Lookup(request, DATADIR_GET);
        if (!entry)
            return DV_E_FORMATETC;
        *medium = {};
        if (entry->m_medium.tymed != TYMED_NULL)
            return source.CopyCachedMedium(*entry, *request, medium);
        return source.OnRenderToMedium(request, medium) ? S_OK : DV_E_FORMATETC;
    });
}

STDMETHODIMP COleDataSource::XDataObject::GetDataHere(FORMATETC* request, STGMEDIUM* medium)
{
    return ComMethodMapped([&](COleDataSource& source) {
        request->tymed = medium->tymed;
        const YEX_CACHE_ENTRY* entry = source.Lookup(request, DATADIR_GET);
        if (!entry)
            return DV_E_FORMATETC;
        if (entry->m_medium.tymed != TYMED_NULL)
            return YexCopyStgMedium(request->cfFormat, medium, &entry->m_medium) ? S_OK
                                                                                 : DV_E_FORMATETC;
        return source.OnRenderToMedium(request, medium) ? S_OK : DV_E_FORMATETC;
    });
}

STDMETHODIMP COleDataSource::XDataObject::QueryGetData(FORMATETC* request)
{
    return Owner().Lookup(request, DATADIR_GET) ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP COleDataSource::XDataObject::GetCanonicalFormatEtc(FORMATETC* /*request*/,
                                                                FORMATETC* /*canonical*/)
{
    return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP COleDataSource::XDataObject::SetData(FORMATETC* request, STGMEDIUM* medium,
                                                  BOOL release)
{
    return ComMethodMapped([&](COleDataSource& source) {
        if (!source.Lookup(request, DATADIR_SET))
            return DV_E_FORMATETC;
        return source.OnAcceptData(request, medium, release) ? S_OK : E_UNEXPECTED;
    });
}

STDMETHODIMP COleDataSource::XDataObject::EnumFormatEtc(DWORD direction,
                                                        IEnumFORMATETC** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    return ComMethodMapped([&](COleDataSource& source) {
        auto* formats = new CEnumFormatEtc;
        try {
            for (UINT index = 0; index < source.m_nUsed; ++index) {
                const YEX_CACHE_ENTRY& entry = source.m_pCache[index];
                if ((entry.m_nDirection & direction) == 0)
                    continue;
                AddFormatCopy(*formats, entry.m_format);
            }
        } catch (...) {
            formats->ReleaseSelf();
            throw;
        }
        *enumerator = reinterpret_cast<IEnumFORMATETC*>(&formats->m_xEnumVOID);
        return S_OK;
    });
}

STDMETHODIMP COleDataSource::XDataObject::DAdvise(FORMATETC* /*request*/, DWORD /*flags*/,
                                                  IAdviseSink* /*sink*/, DWORD* connection)
{
    if (connection)
        *connection = 0;
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP COleDataSource::XDataObject::DUnadvise(DWORD /*connection*/)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP COleDataSource::XDataObject::EnumDAdvise(IEnumSTATDATA** enumerator)
{
    if (enumerator)
        *enumerator = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}

} // namespace Ryk
