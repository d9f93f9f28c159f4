// A file whose bytes are those of a COM stream.
#include <corvexwin/ole/stream_file.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/file_paths.h>

#include "ole/data/task_memory.h"

namespace Ryk {
namespace {

void CheckStreamResult(HRESULT result)
{
    if (FAILED(result))
        YexThrowFileExceptionFromHResult(result);
}

/// Reports a failed open or create through the caller's record.
BOOL ReportFailure(HRESULT result, CFileException* error)
{
    if (error)
        YexFileCauseFromHResult(result, error);
    return FALSE;
}

ULARGE_INTEGER Unsigned(DWORD value)
{
    ULARGE_INTEGER wide;
    wide.QuadPart = value;
    return wide;
}

CString FullPath(const wchar_t* name)
{
    wchar_t path[MAX_PATH];
    YexGetFullPath(path, name);
    return CString(path);
}

} // namespace

YEX_DEFINE_CLASS(COleStreamFile)

COleStreamFile::COleStreamFile(IStream* stream) : m_lpStream(stream)
{
    if (m_lpStream)
        TakeNameFromStream();
}

COleStreamFile::~COleStreamFile()
{
    if (m_lpStream && m_bOwnsHandle) {
        try {
            COleStreamFile::Flush();
        } catch (...) {
            YexConsumeCurrentException();
        }
        ReleaseStream();
    }
    m_bOwnsHandle = FALSE;
}

void COleStreamFile::TakeNameFromStream()
{
    STATSTG status{};
    if (FAILED(m_lpStream->Stat(&status, STATFLAG_DEFAULT)))
        return;
    const CTaskMemText name(status.pwcsName);
    if (name.Get())
        m_strStreamName = FullPath(name.Get());
}

void COleStreamFile::ReleaseStream() noexcept
{
    YexReleaseAndNull(m_lpStream);
    m_strStreamName.Empty();
}

void COleStreamFile::Attach(IStream* stream)
{
    m_lpStream = stream;
    m_bOwnsHandle = FALSE;
}

IStream* COleStreamFile::Detach()
{
    IStream* stream = m_lpStream;
    m_lpStream = nullptr;
    return stream;
}

BOOL COleStreamFile::OpenStream(IStorage* storage, const wchar_t* name, DWORD mode,
                                CFileException* error)
{
    IStream* stream = nullptr;
    const HRESULT result = storage->OpenStream(name, nullptr, mode, 0, &stream);
    if (FAILED(result))
        return ReportFailure(result, error);
    m_lpStream = stream;
    m_bOwnsHandle = TRUE;
    return TRUE;
}

BOOL COleStreamFile::CreateStream(IStorage* storage, const wchar_t* name, DWORD mode,
                                  CFileException* error)
{
    STATSTG status{};
    if (SUCCEEDED(storage->Stat(&status, STATFLAG_DEFAULT))) {
        const CTaskMemText storageName(status.pwcsName);
        if (storageName.Get())
            m_strStreamName = FullPath(storageName.Get());
    }
    IStream* stream = nullptr;
    const HRESULT result = storage->CreateStream(name, mode, 0, 0, &stream);
    if (FAILED(result))
        return ReportFailure(result, error);
    m_lpStream = stream;
    m_bOwnsHandle = TRUE;
    return TRUE;
}

BOOL COleStreamFile::CreateMemoryStream(CFileException* error)
{
    IStream* stream = nullptr;
    const HRESULT result = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    if (FAILED(result))
        return ReportFailure(result, error);
    m_lpStream = stream;
    m_bOwnsHandle = TRUE;
    return TRUE;
}

BOOL COleStreamFile::GetStatus(CFileStatus& status) const
{
    STATSTG stat{};
    if (FAILED(m_lpStream->Stat(&stat, STATFLAG_DEFAULT)))
        return FALSE;
    const CTaskMemText name(stat.pwcsName);
    status.m_lastWriteTime = CTimeValue(stat.mtime, DaylightSavingUnknown);
    status.m_creationTime = CTimeValue(stat.ctime, DaylightSavingUnknown);
    status.m_lastAccessTime = CTimeValue(stat.atime, DaylightSavingUnknown);
    status.m_nSize = static_cast<LONG>(stat.cbSize.LowPart);
    status.m_nAttributes = 0;
    status.m_szFullName[0] = L'\0';
    if (name.Get())
        YexGetFullPath(status.m_szFullName, name.Get());
    return TRUE;
}

CString COleStreamFile::GetStreamName() const
{
    return m_strStreamName;
}

DWORD COleStreamFile::GetPosition() const
{
    ULARGE_INTEGER position{};
    CheckStreamResult(m_lpStream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &position));
    return position.LowPart;
}

CFile* COleStreamFile::Duplicate() const
{
    IStream* clone = nullptr;
    CheckStreamResult(m_lpStream->Clone(&clone));
    COleStreamFile* copy = nullptr;
    try {
        copy = new COleStreamFile(clone);
    } catch (...) {
        clone->Release();
        throw;
    }
    copy->m_bOwnsHandle = m_bOwnsHandle;
    return copy;
}

LONG COleStreamFile::Seek(LONG offset, UINT from)
{
    LARGE_INTEGER move;
    move.QuadPart = offset;
    ULARGE_INTEGER position{};
    CheckStreamResult(m_lpStream->Seek(move, from, &position));
    return static_cast<LONG>(position.LowPart);
}

void COleStreamFile::SetLength(DWORD length)
{
    CheckStreamResult(m_lpStream->SetSize(Unsigned(length)));
}

DWORD COleStreamFile::GetLength() const
{
    STATSTG status{};
    CheckStreamResult(m_lpStream->Stat(&status, STATFLAG_NONAME));
    return status.cbSize.LowPart;
}

UINT COleStreamFile::Read(void* buffer, UINT count)
{
    if (count == 0)
        return 0;
    ULONG read = 0;
    CheckStreamResult(m_lpStream->Read(buffer, count, &read));
    return read;
}

void COleStreamFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    ULONG written = 0;
    CheckStreamResult(m_lpStream->Write(buffer, count, &written));
}

void COleStreamFile::LockRange(DWORD position, DWORD count)
{
    CheckStreamResult(m_lpStream->LockRegion(Unsigned(position), Unsigned(count), LOCK_EXCLUSIVE));
}

void COleStreamFile::UnlockRange(DWORD position, DWORD count)
{
    CheckStreamResult(
        m_lpStream->UnlockRegion(Unsigned(position), Unsigned(count), LOCK_EXCLUSIVE));
}

void COleStreamFile::Abort()
{
    if (m_lpStream)
        m_lpStream->Revert();
    ReleaseStream();
}

void COleStreamFile::Flush()
{
    if (m_lpStream)
        CheckStreamResult(m_lpStream->Commit(STGC_DEFAULT));
}

void COleStreamFile::Close()
{
    Flush();
    ReleaseStream();
}

} // namespace Ryk
