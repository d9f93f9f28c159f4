// An IStream that reads and writes through an archive's buffer.
#include <corvexwin/ole/stream_file.h>

#include <limits>

namespace Ryk {

YEX_DEFINE_CLASS(CArchiveStream)

YEX_INTERFACE_MAP(CArchiveStream, Answer::With<&CArchiveStream::m_xStream>(IID_IStream))

namespace {

/// What the uncounted stream answers to AddRef and Release.
constexpr ULONG ReferencesWhileAdded = 1;
constexpr ULONG ReferencesWhileReleased = 0;

} // namespace

CArchiveStream::CArchiveStream(CArchive* archive) : m_pArchive(archive) {}

STDMETHODIMP CArchiveStream::XStream::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    const bool answered = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IStream);
    *object = answered ? static_cast<IStream*>(this) : nullptr;
    return answered ? S_OK : E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CArchiveStream::XStream::AddRef()
{
    return ReferencesWhileAdded;
}

STDMETHODIMP_(ULONG) CArchiveStream::XStream::Release()
{
    return ReferencesWhileReleased;
}

STDMETHODIMP CArchiveStream::XStream::Read(void* buffer, ULONG count, ULONG* read)
{
    return ComMethod([&](CArchiveStream& stream) {
        // A short count is the end of the data, which the reader judges itself.
        const UINT got = stream.m_pArchive->Read(buffer, count);
        if (read)
            *read = got;
        return S_OK;
    });
}

STDMETHODIMP CArchiveStream::XStream::Write(const void* buffer, ULONG count, ULONG* written)
{
    return ComMethod([&](CArchiveStream& stream) {
        stream.m_pArchive->Write(buffer, count);
        if (written)
            *written = count;
        return S_OK;
    });
}

// Only moves that the file's 32-bit seek can make are served.
STDMETHODIMP CArchiveStream::XStream::Seek(LARGE_INTEGER offset, DWORD origin,
                                           ULARGE_INTEGER* position)
{
    return ComMethod([&](CArchiveStream& stream) {
        if (offset.QuadPart < std::numeric_limits<LONG>::min() ||
            offset.QuadPart > std::numeric_limits<LONG>::max())
            return E_NOTIMPL;
        CFile* file = stream.m_pArchive->GetFile();
        if (!file)
            return E_NOTIMPL;
        stream.m_pArchive->Flush();
        const LONG reached = file->Seek(static_cast<LONG>(offset.QuadPart), origin);
        if (position)
            position->QuadPart = static_cast<DWORD>(reached);
        return S_OK;
    });
}

STDMETHODIMP CArchiveStream::XStream::SetSize(ULARGE_INTEGER /*size*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP CArchiveStream::XStream::CopyTo(IStream* /*target*/, ULARGE_INTEGER /*count*/,
                                             ULARGE_INTEGER* /*read*/, ULARGE_INTEGER* /*written*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP CArchiveStream::XStream::Commit(DWORD /*flags*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP CArchiveStream::XStream::Revert()
{
    return E_NOTIMPL;
}

STDMETHODIMP CArchiveStream::XStream::LockRegion(ULARGE_INTEGER /*offset*/,
                                                 ULARGE_INTEGER /*count*/, DWORD /*type*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP CArchiveStream::XStream::UnlockRegion(ULARGE_INTEGER /*offset*/,
                                                   ULARGE_INTEGER /*count*/, DWORD /*type*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP CArchiveStream::XStream::Stat(STATSTG* /*status*/, DWORD /*flags*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP CArchiveStream::XStream::Clone(IStream** /*copy*/)
{
    return E_NOTIMPL;
}

} // namespace Ryk
