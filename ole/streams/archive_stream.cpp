// The stream interface over an archive.
#include <corvexwin/core/archive.h>
#include <corvexwin/core/bridge.h>
#include <corvexwin/core/file.h>
#include <corvexwin/ole/archive_stream.h>

#include <corvex/exceptions.h>

#include <climits>

namespace Ryk {
namespace {

/// Runs an archive operation. Its callers are system code, so no exception may leave.
template <class Operation>
HRESULT Guarded(Operation&& operation) noexcept
{
    try {
        operation();
        return S_OK;
    } catch (Cvx::CException* exception) {
        exception->Delete();
        return E_UNEXPECTED;
    } catch (...) {
        return YexConsumeCurrentException();
    }
}

bool FitsInLong(LONGLONG value)
{
    return value >= LONG_MIN && value <= LONG_MAX;
}

} // namespace

STDMETHODIMP CArchiveStream::QueryInterface(REFIID iid, void** object)
{
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IStream)) {
        *object = static_cast<IStream*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CArchiveStream::AddRef()
{
    return 1;
}

STDMETHODIMP_(ULONG) CArchiveStream::Release()
{
    return 0;
}

STDMETHODIMP CArchiveStream::Read(void* buffer, ULONG count, ULONG* done)
{
    ULONG read = 0;
    const HRESULT result = Guarded([&] { read = m_pArchive->Read(buffer, count); });
    if (done)
        *done = read;
    return result;
}

STDMETHODIMP CArchiveStream::Write(const void* buffer, ULONG count, ULONG* done)
{
    const HRESULT result = Guarded([&] { m_pArchive->Write(buffer, count); });
    if (done)
        *done = SUCCEEDED(result) ? count : 0;
    return result;
}

STDMETHODIMP CArchiveStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position)
{
    if (!FitsInLong(move.QuadPart))
        return E_NOTIMPL;
    CFile* file = m_pArchive->GetFile();
    if (!file)
        return E_NOTIMPL;
    LONG reached = 0;
    const HRESULT result = Guarded([&] {
        m_pArchive->Flush();
        reached = file->Seek(static_cast<LONG>(move.QuadPart), origin);
    });
    if (SUCCEEDED(result) && position)
        position->QuadPart = static_cast<ULONG>(reached);
    return result;
}

STDMETHODIMP CArchiveStream::SetSize(ULARGE_INTEGER)
{
    return E_NOTIMPL;
}

STDMETHODIMP CArchiveStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CArchiveStream::Commit(DWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CArchiveStream::Revert()
{
    return E_NOTIMPL;
}

STDMETHODIMP CArchiveStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CArchiveStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CArchiveStream::Stat(STATSTG*, DWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CArchiveStream::Clone(IStream**)
{
    return E_NOTIMPL;
}

} // namespace Ryk
