// Files whose contents live in one growable block of memory. The archive uses the block in
// place.
#pragma once

#include <corvexwin/core/file.h>

namespace Ryk {

class YEX_API CMemFile : public CFile {
    YEX_EXPORTED_CLASS(CMemFile, CFile)

public:
    static constexpr UINT DefaultGrowStep = 1024;

    /// An empty file that owns the block it grows. A step of 0 lets it hold nothing.
    explicit CMemFile(UINT growStep = DefaultGrowStep);
    /// Uses the caller's block, which the file does not free. With a grow step of 0 the block is
    /// the file's contents and cannot grow; otherwise the file starts empty in it.
    CMemFile(BYTE* block, UINT size, UINT growStep = 0);
    ~CMemFile() noexcept(false) override;

    /// The same as the constructor over a block.
    void Attach(BYTE* block, UINT size, UINT growStep = 0);
    /// Gives up the block without freeing it; the caller owns it then.
    BYTE* Detach();

    DWORD GetPosition() const override;
    /// Not supported.
    CFile* Duplicate() const override;
    /// A position before the start raises a seek failure; one past the end is allowed.
    LONG Seek(LONG offset, UINT from) override;
    void SetLength(DWORD length) override;
    UINT Read(void* buffer, UINT count) override;
    /// Grows the block as needed; a block that cannot grow raises the memory exception.
    void Write(const void* buffer, UINT count) override;
    /// Not supported.
    void LockRange(DWORD position, DWORD count) override;
    /// Not supported.
    void UnlockRange(DWORD position, DWORD count) override;
    void Abort() override;
    void Flush() override;
    void Close() override;
    /// Windows into the block itself. A read window ends at the file size and moves the
    /// position to its end; a write window moves it only with the commit.
    UINT GetDirectBuffer(UINT command, UINT count, void** start, void** end) override;

    /// Times 0, no attributes and no name.
    BOOL GetStatus(CFileStatus& status) const;

    UINT m_nGrowStep;
    /// May lie beyond the file size after a seek.
    UINT m_nPosition;
    UINT m_nCapacity;
    UINT m_nFileSize;
    BYTE* m_pBlock;
    /// The file frees the block when it is closed or destroyed.
    BOOL m_bOwnsBlock;

protected:
    virtual BYTE* AllocMemory(UINT bytes);
    virtual BYTE* ReallocMemory(BYTE* block, UINT bytes);
    virtual BYTE* CopyBytes(BYTE* destination, const BYTE* source, UINT count);
    virtual void FreeMemory(BYTE* block);
    /// Makes the capacity reach the length in whole grow steps, or raises the memory exception.
    virtual void GrowFile(DWORD length);

private:
    void ForgetBlock() noexcept;
};

/// A memory file in a movable global block, which can be handed to the clipboard or to another
/// process by its handle.
class YEX_API CSharedFile : public CMemFile {
    YEX_EXPORTED_CLASS(CSharedFile, CMemFile)

public:
    static constexpr UINT DefaultGlobalFlags = GMEM_MOVEABLE;
    static constexpr UINT DefaultSharedGrowStep = 4096;

    explicit CSharedFile(UINT globalFlags = DefaultGlobalFlags,
                         UINT growStep = DefaultSharedGrowStep);
    ~CSharedFile() noexcept(false) override;

    /// Uses the block of the handle as the file's contents. The file frees it unless it is
    /// detached again.
    void AttachHandle(HGLOBAL memory, BOOL allowGrow = TRUE);
    /// Gives up the handle, which the caller owns then. Its block stays locked once.
    HGLOBAL Detach();

    UINT m_nGlobalFlags;
    HGLOBAL m_hGlobal;
    BOOL m_bMayGrow;

protected:
    BYTE* AllocMemory(UINT bytes) override;
    BYTE* ReallocMemory(BYTE* block, UINT bytes) override;
    void FreeMemory(BYTE* block) override;
};

} // namespace Ryk
