// A stream interface over a serialization archive, for system code that reads or writes streams.
#pragma once

#include <corvexwin/core/api.h>

#include <objidl.h>

namespace Ryk {

class CArchive;

/// Lives on the caller's stack, beside the archive: it counts no references. Reading and writing
/// go through the archive's buffer; seeking flushes the archive and moves its file.
class YEX_API CArchiveStream : public IStream {
public:
    explicit CArchiveStream(CArchive* archive) noexcept : m_pArchive(archive) {}
    CArchiveStream(const CArchiveStream&) = delete;
    CArchiveStream& operator=(const CArchiveStream&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    /// A failure of the archive is E_UNEXPECTED.
    STDMETHODIMP Read(void* buffer, ULONG count, ULONG* done) override;
    STDMETHODIMP Write(const void* buffer, ULONG count, ULONG* done) override;
    /// Only moves that fit in 32 bits; E_NOTIMPL for others, or when the archive has no file.
    STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;

    // The rest are not implemented.
    STDMETHODIMP SetSize(ULARGE_INTEGER size) override;
    STDMETHODIMP CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                        ULARGE_INTEGER* written) override;
    STDMETHODIMP Commit(DWORD flags) override;
    STDMETHODIMP Revert() override;
    STDMETHODIMP LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
    STDMETHODIMP Stat(STATSTG* status, DWORD flags) override;
    STDMETHODIMP Clone(IStream** copy) override;

private:
    CArchive* m_pArchive;
};

} // namespace Ryk
