// Loading and saving through an archive over a safe-save file, and telling the user why either
// failed.
#include <corvexwin/docview/document.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/docview/mirror_file.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/resource_ids.h>

#include <corvex/message_box.h>

#include "file_replacement.h"

#include <utility>

namespace Ryk {

namespace {

constexpr UINT OpenForLoading = FileOpen::Read | FileOpen::ShareReading;
// Create is what makes CMirrorFile::Open write to a mirror when the target already exists, so the
// old contents stay until the file is closed.
constexpr UINT OpenForSaving = FileOpen::Create | FileOpen::ReadWrite | FileOpen::ShareNothing;
constexpr int ArchiveBufferBytes = 4096;
constexpr UINT MessageCapacity = 256;
constexpr UINT NameCapacity = MAX_PATH;

/// The archive over the file for one load or save of the document.
class CDocumentArchive : public CArchive {
public:
    // With NoFlushOnDelete a transfer cut short by an exception is not flushed on unwinding, so a
    // successful one must call Close itself.
    CDocumentArchive(CFile* file, UINT mode, CDocument* document)
        : CArchive(file, mode | NoFlushOnDelete, ArchiveBufferBytes)
    {
        m_pDocument = document;
        m_bForceFlat = FALSE;
    }
};

bool IsFormatCause(int cause)
{
    return cause == ArchiveEndOfFile || cause == ArchiveBadIndex || cause == ArchiveBadClass ||
           cause == ArchiveBadSchema;
}

// Used only when the exception supplies no text of its own. For example, FileAccessDenied gives
// the "cannot be written" message when saving and the "cannot be read" one when loading.
UINT MessageForFileCause(int cause, BOOL saving, UINT fallback)
{
    switch (cause) {
    case FileNotFound:
    case FileBadPath:
        return YEX_STR_FILE_CANNOT_BE_FOUND;
    case FileAccessDenied:
        return saving ? YEX_STR_FILE_CANNOT_BE_WRITTEN : YEX_STR_FILE_CANNOT_BE_READ;
    case FileDiskFull:
        return YEX_STR_DESTINATION_DISK_FULL;
    default:
        return fallback;
    }
}

CString NameForMessage(const wchar_t* path)
{
    wchar_t name[NameCapacity] = L"";
    // A null path leaves the name empty. Without the new shell the path itself is shown, cut to
    // NameCapacity - 1 characters.
    if (YexSystemData.m_bNewShell && path)
        YexGetFileTitle(path, name, NameCapacity);
    else if (path)
        lstrcpynW(name, path, NameCapacity);
    return name;
}

} // namespace

// The caller owns the returned file and must hand it to ReleaseFile. Open can throw as well as
// fail, and then no caller has the pointer yet, so the object is deleted here.
CFile* CDocument::GetFile(const wchar_t* path, UINT openFlags, CFileException* error)
{
    auto* file = new CMirrorFile;
    BOOL opened = FALSE;
    try {
        opened = file->Open(path, openFlags, error);
    } catch (...) {
        delete file;
        throw;
    }
    if (opened)
        return file;
    delete file;
    return nullptr;
}

// For a CMirrorFile, Close puts the mirror in the target's place, while Abort deletes the mirror
// and leaves the target alone.
void CDocument::ReleaseFile(CFile* file, BOOL abort)
{
    if (abort) {
        // The object goes even when a file that it made stays behind.
        const auto deleteFile = CScopeExit([file] { delete file; });
        file->Abort();
        return;
    }
    // A failing close leaves the object for the caller to abort.
    file->Close();
    delete file;
}

BOOL CDocument::OnOpenDocument(const wchar_t* path)
{
    CFileException error;
    CFile* file = GetFile(path, OpenForLoading, &error);
    if (!file) {
        // The document is left as it was: the file could not even be opened.
        ReportSaveLoadException(path, &error, FALSE, YEX_STR_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    DeleteContents();
    // The flag stays set if the transfer fails; only a complete load clears it.
    SetModified(TRUE);
    if (!TransferThrough(file, CArchive::Load))
        return FALSE;
    SetModified(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const wchar_t* path)
{
    CFileException error;
    CFile* file = GetFile(path, OpenForSaving, &error);
    if (!file) {
        ReportSaveLoadException(path, &error, TRUE, YEX_STR_INVALID_FILENAME);
        return FALSE;
    }
    if (!TransferThrough(file, CArchive::Store))
        return FALSE;
    SetModified(FALSE);
    return TRUE;
}

// Takes over the file: it is released on every way out. Returns FALSE once an error has been shown
// here, and rethrows those that the caller is to report.
BOOL CDocument::TransferThrough(CFile* file, UINT mode)
{
    const bool loading = (mode & CArchive::Load) != 0;
    try {
        CWaitCursorScope waitCursor;
        CDocumentArchive archive(file, mode, this);
        // A file of zero length is not an error: Serialize is skipped and the document stays as
        // DeleteContents left it.
        if (!loading || file->GetLength() != 0)
            Serialize(archive);
        // The archive must be closed first, because its buffered bytes have to reach the file
        // before ReleaseFile closes it and the mirror replaces the target.
        archive.Close();
        ReleaseFile(file, FALSE);
    } catch (Cvx::CException* exception) {
        // The file is released before any message appears, but an error from that is held back so
        // that the user sees the original cause first.
        auto leftover = Detail::LeftoverOf([&] { ReleaseFile(file, TRUE); });
        if (loading)
            DeleteContents();
        Cvx::Warning(exception);
        exception->Delete();
        Detail::ReportLeftover(std::move(leftover));
        return FALSE;
    } catch (CException*) {
        // The caller reports it; the file and a half-loaded document must not outlive it.
        Detail::ReportLeftover(Detail::LeftoverOf([&] { ReleaseFile(file, TRUE); }));
        if (loading) {
            DeleteContents();
            // With no path, a later DoFileSave asks for a name instead of writing over the file
            // that failed to load.
            m_strPathName.Empty();
        }
        throw;
    }
    return TRUE;
}

void CDocument::ReportSaveLoadException(const wchar_t* path, CException* exception, BOOL saving,
                                        UINT defaultMessageId)
{
    UINT messageId = defaultMessageId;
    UINT helpId = defaultMessageId;
    CString prompt;

    if (exception) {
        // A user exception ends the operation without a message.
        if (exception->IsKindOf(CUserException::GetThisClass()))
            return;
        if (auto* archiveError = YexDynamicDownCast<CArchiveException>(exception)) {
            if (IsFormatCause(archiveError->m_nCause))
                messageId = YEX_STR_UNEXPECTED_FILE_FORMAT;
        } else if (auto* fileError = YexDynamicDownCast<CFileException>(exception)) {
            // The name is filled in before GetErrorMessage is asked for the text.
            if (fileError->m_strFileName.IsEmpty())
                fileError->m_strFileName = path;
            wchar_t text[MessageCapacity];
            if (fileError->GetErrorMessage(text, MessageCapacity, &helpId))
                prompt = text;
            else
                messageId = MessageForFileCause(fileError->m_nCause, saving, messageId);
        }
    }

    // Text from the exception wins. Otherwise the chosen message is formatted with the name: an
    // ArchiveBadSchema cause, say, gives YEX_STR_UNEXPECTED_FILE_FORMAT, while the help id stays
    // the default one.
    if (prompt.IsEmpty()) {
        const CString name = NameForMessage(path);
        YexFormatString1(prompt, messageId, name);
    }
    YexMessageBox(prompt, MB_ICONEXCLAMATION, helpId);
}

} // namespace Ryk
