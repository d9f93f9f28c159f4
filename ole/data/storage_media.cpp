// Copying the storage media of data transfers.
#include <corvexwin/ole/data_helpers.h>

#include <corvexwin/core/scopes.h>
#include <corvexwin/ole/ole_module.h>

#include <cstring>

namespace Ryk {
namespace {

constexpr UINT ShareableMemory = GMEM_DDESHARE | GMEM_MOVEABLE;

BOOL CopyMetafilePicture(STGMEDIUM* destination, const STGMEDIUM* source)
{
    HGLOBAL block = YexCopyGlobalMemory(nullptr, source->hMetaFilePict);
    if (!block)
        return FALSE;
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(block));
    HMETAFILE copy = picture ? CopyMetaFileW(picture->hMF, nullptr) : nullptr;
    if (picture)
        picture->hMF = copy;
    GlobalUnlock(block);
    if (!copy) {
        GlobalFree(block);
        return FALSE;
    }
    destination->tymed = TYMED_MFPICT;
    destination->hMetaFilePict = block;
    return TRUE;
}

/// Media that are shared or copied whole. The others get only their type here, and are then
/// copied as into an existing destination.
enum class EmptyCopy { Done, Failed, CopyData };

EmptyCopy PrepareEmptyDestination(STGMEDIUM* destination, const STGMEDIUM* source)
{
    switch (source->tymed) {
    case TYMED_HGLOBAL:
    case TYMED_GDI:
    case TYMED_ENHMF:
        destination->tymed = source->tymed;
        destination->hGlobal = nullptr;
        return EmptyCopy::CopyData;
    case TYMED_FILE:
        destination->lpszFileName = YexCopyStringToTaskMem(source->lpszFileName);
        if (!destination->lpszFileName)
            return EmptyCopy::Failed;
        destination->tymed = TYMED_FILE;
        return EmptyCopy::Done;
    case TYMED_ISTREAM:
    case TYMED_ISTORAGE:
        destination->tymed = source->tymed;
        destination->pUnkForRelease = nullptr;
        destination->pstm = source->pstm;
        source->pstm->AddRef();
        return EmptyCopy::Done;
    case TYMED_MFPICT:
        return CopyMetafilePicture(destination, source) ? EmptyCopy::Done : EmptyCopy::Failed;
    default:
        return EmptyCopy::Failed;
    }
}

BOOL CopyStream(IStream* destination, IStream* source)
{
    STATSTG status{};
    if (FAILED(source->Stat(&status, STATFLAG_NONAME)))
        return FALSE;
    const LARGE_INTEGER start{};
    if (FAILED(source->Seek(start, STREAM_SEEK_SET, nullptr)) ||
        FAILED(destination->Seek(start, STREAM_SEEK_SET, nullptr)) ||
        FAILED(source->CopyTo(destination, status.cbSize, nullptr, nullptr)))
        return FALSE;
    source->Seek(start, STREAM_SEEK_SET, nullptr);
    destination->Seek(start, STREAM_SEEK_SET, nullptr);
    return TRUE;
}

BOOL CopyIntoDestination(CLIPFORMAT format, STGMEDIUM* destination, const STGMEDIUM* source)
{
    switch (source->tymed) {
    case TYMED_HGLOBAL: {
        HGLOBAL copy = YexCopyGlobalMemory(destination->hGlobal, source->hGlobal);
        if (!copy)
            return FALSE;
        destination->hGlobal = copy;
        return TRUE;
    }
    case TYMED_FILE:
        return CopyFileW(source->lpszFileName, destination->lpszFileName, FALSE);
    case TYMED_ISTREAM:
        return CopyStream(destination->pstm, source->pstm);
    case TYMED_ISTORAGE:
        return source->pstg->CopyTo(0, nullptr, nullptr, destination->pstg) == S_OK;
    case TYMED_GDI:
    case TYMED_ENHMF:
        if (destination->hGlobal)
            return FALSE;
        destination->hGlobal = OleDuplicateData(source->hGlobal, format, 0);
        return destination->hGlobal != nullptr;
    default:
        return FALSE;
    }
}

} // namespace

HGLOBAL YexCopyGlobalMemory(HGLOBAL destination, HGLOBAL source) noexcept
{
    const SIZE_T bytes = GlobalSize(source);
    HGLOBAL target = destination ? destination : GlobalAlloc(ShareableMemory, bytes);
    if (!target)
        return nullptr;
    if (GlobalSize(target) < bytes)
        return nullptr;

    void* to = GlobalLock(target);
    void* from = GlobalLock(source);
    if (to && from)
        std::memcpy(to, from, bytes);
    if (from)
        GlobalUnlock(source);
    if (to)
        GlobalUnlock(target);
    if (to && from)
        return target;
    if (!destination)
        GlobalFree(target);
    return nullptr;
}

BOOL YexCopyStgMedium(CLIPFORMAT format, STGMEDIUM* destination, const STGMEDIUM* source) noexcept
{
    if (destination->tymed == TYMED_NULL) {
        const EmptyCopy prepared = PrepareEmptyDestination(destination, source);
        if (prepared != EmptyCopy::CopyData)
            return prepared == EmptyCopy::Done;
    }
    return CopyIntoDestination(format, destination, source);
}

} // namespace Ryk
