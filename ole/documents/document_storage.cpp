// How a compound document is kept in storage: a "Contents" stream with the document's archive,
// beside the storages of its embedded items.

#include <corvexwin/ole/ole_document.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/stream_file.h>

#include <corvex/exceptions.h>
#include <corvex/message_box.h>

#include "docview/documents/file_replacement.h"

namespace Ryk {
namespace {

constexpr const wchar_t* ContentsStreamName = L"Contents";
constexpr int ArchiveBufferBytes = 4096;

constexpr DWORD NewTemporaryMode =
    STGM_DELETEONRELEASE | STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD ConvertMode =
    STGM_CONVERT | STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE;
constexpr DWORD ConvertReadOnlyMode = STGM_CONVERT | STGM_TRANSACTED;
constexpr DWORD OpenMode = STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE;
constexpr DWORD OpenReadOnlyMode = STGM_TRANSACTED;
constexpr DWORD NewFileMode =
    STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_DENY_WRITE | STGM_READWRITE;
constexpr DWORD ContentsWriteMode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD ContentsReadMode = STGM_SHARE_EXCLUSIVE | STGM_READ;
constexpr DWORD ContentsMakeForReadMode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READ;

/// The archive of one load or save of the "Contents" stream.
class CContentsArchive : public CArchive {
public:
    CContentsArchive(CFile* file, UINT mode, COleDocument* document)
        : CArchive(file, mode | NoFlushOnDelete, ArchiveBufferBytes)
    {
        m_pDocument = document;
        // Or the items would keep their objects inside the archive.
        m_bForceFlat = FALSE;
    }
};

/// A missing stream that cannot be made either means that the file is not one of ours.
void ThrowContentsError(const CFileException& error)
{
    if (error.m_nCause == FileNotFound)
        YexThrowArchiveError(ArchiveBadSchema);
    else
        YexThrowFileError(error.m_nCause, error.m_nOsError);
}

/// Whether the save or open was asked for by a container, which handles the failure itself.
bool ForContainer(const wchar_t* path)
{
    return path == nullptr;
}

/// Runs a load or a save. On a failure `undo` runs; then the failure goes back to a container,
/// which handles it itself, or is shown to the user and answered with FALSE.
template <class Step, class Undo>
BOOL RunStorageStep(const wchar_t* path, Step step, Undo undo)
{
    try {
        step();
        return TRUE;
    } catch (Cvx::CException* exception) {
        undo();
        if (ForContainer(path))
            throw;
        Cvx::Warning(exception);
        exception->Delete();
        return FALSE;
    } catch (CException*) {
        undo();
        throw;
    }
}

/// A new compound file at the path. The file that stood there steps aside until the new one is
/// whole, and comes back should it not be. Raises.
IStorage* CreateFileStorage(const wchar_t* path, Detail::COldFileAside& oldFile)
{
    if (const DWORD refusal = Detail::RefusalToReplace(path)) {
        Detail::ThrowFileError(refusal, path);
        return nullptr;
    }
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES)
        oldFile.SetAside(path);
    IStorage* storage = nullptr;
    const HRESULT result = StgCreateDocfile(path, NewFileMode, 0, &storage);
    if (result != S_OK)
        YexThrowOleException(result);
    return storage;
}

} // namespace

BOOL COleDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModified(FALSE);
    if (!m_bCompoundFile || m_bEmbedded)
        return TRUE;
    ReleaseRootStorage();
    IStorage* storage = nullptr;
    if (FAILED(StgCreateDocfile(nullptr, NewTemporaryMode, 0, &storage)) || !storage)
        return FALSE;
    m_lpRootStg = storage;
    return TRUE;
}

IStorage* COleDocument::OpenFileStorage(const wchar_t* path)
{
    IStorage* storage = nullptr;
    HRESULT result = S_OK;
    if (StgIsStorageFile(path) == S_FALSE) {
        result = StgCreateDocfile(path, ConvertMode, 0, &storage);
        if (FAILED(result) || !storage)
            result = StgCreateDocfile(path, ConvertReadOnlyMode, 0, &storage);
    } else {
        result = StgOpenStorage(path, nullptr, OpenMode, nullptr, 0, &storage);
        if (FAILED(result) || !storage)
            result = StgOpenStorage(path, nullptr, OpenReadOnlyMode, nullptr, 0, &storage);
    }
    if (FAILED(result))
        YexThrowOleException(result);
    return storage;
}

BOOL COleDocument::OnOpenDocument(const wchar_t* path)
{
    if (!IsCompound())
        return CDocument::OnOpenDocument(path);
    if (path) {
        DeleteContents();
        ReleaseRootStorage();
    }
    // The document counts as modified while it is being read.
    SetModified(TRUE);
    return OpenFromStorage(path);
}

BOOL COleDocument::OpenFromStorage(const wchar_t* path)
{
    const auto load = [&] {
        if (!m_lpRootStg)
            m_lpRootStg = OpenFileStorage(path);
        LoadFromStorage();
        SetModified(FALSE);
    };
    return RunStorageStep(path, load, [&] {
        DeleteContents();
        ReleaseRootStorage();
    });
}

BOOL COleDocument::OnSaveDocument(const wchar_t* path)
{
    if (!IsCompound())
        return CDocument::OnSaveDocument(path);
    if (path)
        m_bSameAsLoad = YexComparePath(m_strPathName, path);
    const BOOL saved = SaveIntoStorage(path);
    m_bSameAsLoad = TRUE;
    m_bRemember = TRUE;
    return saved;
}

BOOL COleDocument::SaveIntoStorage(const wchar_t* path)
{
    const bool newFile = path && !m_bSameAsLoad;
    IStorage* oldStorage = nullptr;
    Detail::COldFileAside oldFile;
    CCaught<Cvx::CException> leftover;
    const auto putOldStorageBack = [&] {
        if (!newFile)
            return;
        ReleaseRootStorage();
        m_lpRootStg = std::exchange(oldStorage, nullptr);
    };
    const auto save = [&] {
        if (newFile) {
            oldStorage = std::exchange(m_lpRootStg, nullptr);
            m_lpRootStg = CreateFileStorage(path, oldFile);
        }
        SaveToStorage(nullptr);
        if (!path)
            return;
        CommitItems(m_bRemember && !m_bSameAsLoad);
        if (m_bRemember)
            SetModified(FALSE);
        if (newFile && m_bRemember) {
            if (oldStorage)
                std::exchange(oldStorage, nullptr)->Release();
        } else {
            // A saved copy: the document stays with the storage that it had.
            putOldStorageBack();
        }
    };
    const auto undo = [&] {
        putOldStorageBack();
        leftover = Detail::LeftoverOf([&] { oldFile.Restore(); });
    };
    // Also when a framework exception passes on to the caller.
    const auto tellWhereOldFileLies =
        CScopeExit([&] { Detail::ReportLeftover(std::move(leftover)); });
    const BOOL saved = RunStorageStep(path, save, undo);
    if (saved)
        oldFile.Discard();
    return saved;
}

void COleDocument::OnCloseDocument()
{
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    CDocument::OnCloseDocument();
    ReleaseRootStorage();
    if (autoDelete)
        delete this;
}

void COleDocument::SaveToStorage(CObject* object)
{
    COleStreamFile file;
    CFileException error;
    if (!file.CreateStream(m_lpRootStg, ContentsStreamName, ContentsWriteMode, &error)) {
        ThrowContentsError(error);
        return;
    }
    try {
        {
            CContentsArchive archive(&file, CArchive::Store, this);
            if (object)
                object->Serialize(archive);
            else
                Serialize(archive);
            archive.Close();
        }
        file.Close();
        const HRESULT result = m_lpRootStg->Commit(STGC_ONLYIFCURRENT);
        if (result != S_OK)
            YexThrowOleException(result);
    } catch (...) {
        file.Abort();
        // Every item drops the storage that it was writing.
        CommitItems(FALSE);
        throw;
    }
}

void COleDocument::LoadFromStorage()
{
    COleStreamFile file;
    CFileException error;
    IStream* stream = nullptr;
    const HRESULT opened =
        m_lpRootStg->OpenStream(ContentsStreamName, nullptr, ContentsReadMode, 0, &stream);
    if (SUCCEEDED(opened) && stream) {
        file.Attach(stream);
    } else {
        YexFileCauseFromHResult(opened, &error);
        if (!file.CreateStream(m_lpRootStg, ContentsStreamName, ContentsMakeForReadMode, &error)) {
            ThrowContentsError(error);
            return;
        }
    }
    try {
        {
            CContentsArchive archive(&file, CArchive::Load, this);
            // An empty stream is an empty document.
            if (file.GetLength() != 0)
                Serialize(archive);
            archive.Close();
        }
        file.Close();
    } catch (...) {
        file.Abort();
        DeleteContents();
        throw;
    }
}

} // namespace Ryk
