// Streaming a rich edit view's text through an archive, as rich text or as plain text.
#include <corvexwin/docview/rich_edit_view.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/bridge.h>
#include <corvexwin/core/file.h>

#include <corvex/exceptions.h>

#include "rich_edit_peers.h"

namespace Ryk {
namespace {

/// The control's stream cookie. The control may put the callback's answer in place of the
/// record's error, so the cause of a failure is kept here.
struct CStreamCookie {
    CArchive* m_pArchive;
    int m_nCause = FileNone;
};

/// The callback's answer that stops the control's transfer.
constexpr DWORD StopTransfer = 1;

int CauseOf(const Cvx::CFileException& exception)
{
    const int cause = CFileException::CauseFromOsError(exception.ErrorCode());
    // A failure must never read as success.
    return cause == FileNone ? FileGeneric : cause;
}

void Transfer(CArchive& archive, BYTE* buffer, LONG count, LONG* done)
{
    // The file's position must match what the archive has consumed or produced.
    archive.Flush();
    CFile* file = archive.GetFile();
    *done = count;
    if (archive.IsLoading())
        *done = static_cast<LONG>(file->Read(buffer, static_cast<UINT>(count)));
    else
        file->Write(buffer, static_cast<UINT>(count));
}

} // namespace

void CRichEditView::Stream(CArchive& archive, BOOL selectionOnly)
{
    int format = Detail::StreamsRichText(*this) ? SF_RTF : SF_TEXT;
    if (selectionOnly)
        format |= SFF_SELECTION;
    CStreamCookie cookie{&archive};
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&cookie);
    stream.pfnCallback = &StreamCallback;
    if (archive.IsLoading()) {
        SendMessage(EM_STREAMIN, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&stream));
        Invalidate(TRUE);
    } else {
        SendMessage(EM_STREAMOUT, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&stream));
    }
    if (cookie.m_nCause != FileNone)
        YexThrowFileError(cookie.m_nCause);
    else if (stream.dwError != 0)
        YexThrowFileError(FileGeneric);
    // The callback moved the file on: the archive goes on from there, and no window it lent
    // before still points into the file's memory.
    archive.Flush();
}

DWORD CALLBACK CRichEditView::StreamCallback(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done)
{
    // No exception may unwind through the control.
    auto& stream = *reinterpret_cast<CStreamCookie*>(cookie);
    try {
        Transfer(*stream.m_pArchive, buffer, count, done);
        return 0;
    } catch (Cvx::CFileException* exception) {
        stream.m_nCause = CauseOf(*exception);
        exception->Delete();
    } catch (...) {
        // The library's own file errors arrive as check exceptions.
        YexConsumeCurrentException();
        stream.m_nCause = FileGeneric;
    }
    *done = 0;
    return StopTransfer;
}

} // namespace Ryk
