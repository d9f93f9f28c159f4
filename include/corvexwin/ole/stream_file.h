// Files over COM streams, and a COM stream over an archive.
#pragma once

#include <corvexwin/core/archive.h>
#include <corvexwin/core/file.h>
#include <corvexwin/core/string.h>
#include <corvexwin/ole/interface_map.h>

#include <objidl.h>

namespace Ryk {

/// A file whose bytes are those of an IStream: a compound-document stream, a memory stream or
/// the stream of a moniker. Every failing stream call raises the file error.
class YEX_API COleStreamFile : public CFile {
    YEX_EXPORTED_CLASS(COleStreamFile, CFile)

public:
    /// Takes over the caller's reference, which the file releases on Close. On destruction it
    /// is released only for streams that the file opened or created itself.
    explicit COleStreamFile(IStream* stream = nullptr);
    ~COleStreamFile() override;

    /// Takes over the caller's reference, as the constructor does.
    void Attach(IStream* stream);
    /// Hands the stream, and its reference, to the caller.
    IStream* Detach();
    /// No reference is added. Null when there is none.
    IStream* GetStream() const noexcept { return m_lpStream; }

    // Each reports a failure through the record, when one is given, and FALSE.
    BOOL OpenStream(IStorage* storage, const wchar_t* name,
                    DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                    CFileException* error = nullptr);
    BOOL CreateStream(IStorage* storage, const wchar_t* name,
                      DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE,
                      CFileException* error = nullptr);
    /// A stream on memory of its own; it has no name.
    BOOL CreateMemoryStream(CFileException* error = nullptr);

    /// FALSE when the stream cannot tell.
    BOOL GetStatus(CFileStatus& status) const;

    DWORD GetPosition() const override;
    /// A clone of the stream, which shares its bytes. The caller owns the new file.
    CFile* Duplicate() const override;
    LONG Seek(LONG offset, UINT from) override;
    void SetLength(DWORD length) override;
    DWORD GetLength() const override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    void LockRange(DWORD position, DWORD count) override;
    void UnlockRange(DWORD position, DWORD count) override;
    /// Reverts and lets go of the stream, without raising.
    void Abort() override;
    /// Commits.
    void Flush() override;
    /// Commits and lets go of the stream.
    void Close() override;

    /// The full path of the stream or of its storage; empty for a memory stream.
    virtual CString GetStreamName() const;

protected:
    /// The stream's own name, as a full path; empty when it has none.
    void TakeNameFromStream();
    void ReleaseStream() noexcept;

    /// Owned, or null.
    IStream* m_lpStream;
    CString m_strStreamName;
};

/// The cause and system error of a failed stream or storage call.
YEX_API void YexFileCauseFromHResult(HRESULT result, CFileException* error);
/// Raises the file error for it. Returns only when a check handler takes it.
YEX_API void YexThrowFileExceptionFromHResult(HRESULT result);

/// The object's answer to the query, with a reference, or null.
YEX_API IUnknown* YexQueryInterfaceOrNull(IUnknown* object, REFIID iid) noexcept;

/// Releases what the holder points to, and empties it. Returns the count that Release gave.
template <class Interface>
ULONG YexReleaseAndNull(Interface*& holder) noexcept
{
    Interface* held = holder;
    holder = nullptr;
    return held ? held->Release() : 0;
}

/// An IStream over an archive, with which a COM object saves itself into the middle of an
/// archive or loads itself from there. It lives on the caller's stack around one Save or Load,
/// so it is not counted. Failures of the archive give E_UNEXPECTED.
class YEX_API CArchiveStream : public CCmdTarget {
    YEX_EXPORTED_CLASS(CArchiveStream, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    explicit CArchiveStream(CArchive* archive);
    CArchiveStream(const CArchiveStream&) = delete;
    CArchiveStream& operator=(const CArchiveStream&) = delete;

    /// No reference is added.
    IStream* GetStream() noexcept { return &m_xStream; }
    operator IStream*() noexcept { return GetStream(); }

protected:
    /// The object is not on the heap.
    void OnLastRelease() override {}

private:
    struct XStream : CInterfacePart<CArchiveStream, IStream> {
        using CInterfacePart::CInterfacePart;

        // The stream is not counted: a query adds no reference, AddRef gives 1 and Release 0.
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;

        STDMETHODIMP Read(void* buffer, ULONG count, ULONG* read) override;
        STDMETHODIMP Write(const void* buffer, ULONG count, ULONG* written) override;
        STDMETHODIMP Seek(LARGE_INTEGER offset, DWORD origin, ULARGE_INTEGER* position) override;
        STDMETHODIMP SetSize(ULARGE_INTEGER size) override;
        STDMETHODIMP CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                            ULARGE_INTEGER* written) override;
        STDMETHODIMP Commit(DWORD flags) override;
        STDMETHODIMP Revert() override;
        STDMETHODIMP LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
        STDMETHODIMP UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
        STDMETHODIMP Stat(STATSTG* status, DWORD flags) override;
        STDMETHODIMP Clone(IStream** copy) override;
    } m_xStream{this};

    CArchive* m_pArchive;
};

} // namespace Ryk
