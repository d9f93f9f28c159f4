/*
 * Keeps the contents of a file in one memory block and offers the reading, writing and seeking of
 * a CFile on it. Data ends at the file size, and the room from there to the capacity is spare.
 * Write, SetLength and the write window call GrowFile when the block is too small; growing may
 * move the block, so pointers into it last only until then. m_bOwnsBlock tells whether the file
 * frees the block or merely borrows it from a caller.
 */
#include <corvexwin/core/mem_file.h>

#include <cstdlib>
#include <cstring>

namespace Ryk {

YEX_DEFINE_CLASS(CMemFile)

namespace {

// As the count of a read window, this asks for everything from the position to the end of the
// data.
constexpr UINT WholeRest = 0xFFFFFFFF;
constexpr unsigned long long LargestSize = 0xFFFFFFFF;

// Positions and sizes are 32-bit; a sum beyond them is no size at all.
UINT CheckedSum(UINT first, UINT second)
{
    const unsigned long long sum = static_cast<unsigned long long>(first) + second;
    if (sum > LargestSize)
        Cvx::ThrowMemoryException();
    return static_cast<UINT>(sum);
}

} // namespace

CMemFile::CMemFile(UINT growStep)
    : m_nGrowStep(growStep),
      m_nPosition(0),
      m_nCapacity(0),
      m_nFileSize(0),
      m_pBlock(nullptr),
      m_bOwnsBlock(TRUE)
{}

CMemFile::CMemFile(BYTE* block, UINT size, UINT growStep) : CMemFile(growStep)
{
    Attach(block, size, growStep);
}

CMemFile::~CMemFile() noexcept(false)
{
    // The call names this class's own FreeMemory, so a derived class that allocates differently
    // has to release its block and clear m_pBlock in its own destructor, as CSharedFile does.
    if (m_pBlock && m_bOwnsBlock)
        CMemFile::FreeMemory(m_pBlock);
    ForgetBlock();
}

void CMemFile::ForgetBlock() noexcept
{
    // With a grow step of 0 the file cannot grow again, so a write after Close throws until a new
    // block is attached.
    m_nGrowStep = 0;
    m_nPosition = 0;
    m_nCapacity = 0;
    m_nFileSize = 0;
    m_pBlock = nullptr;
}

void CMemFile::Attach(BYTE* block, UINT size, UINT growStep)
{
    m_nGrowStep = growStep;
    m_nPosition = 0;
    m_nCapacity = size;
    // A block that cannot grow is taken as existing data, one that can as empty room. With 100
    // bytes, a step of 0 gives 100 readable bytes, while a step of 16 gives none and 100 bytes to
    // write into.
    m_nFileSize = growStep == 0 ? size : 0;
    m_pBlock = block;
    m_bOwnsBlock = FALSE;
}

BYTE* CMemFile::Detach()
{
    // The caller takes over the block and has to free it with whatever matches its allocation.
    BYTE* block = m_pBlock;
    m_nPosition = 0;
    m_nCapacity = 0;
    m_nFileSize = 0;
    m_pBlock = nullptr;
    return block;
}

BYTE* CMemFile::AllocMemory(UINT bytes)
{
    return static_cast<BYTE*>(std::malloc(bytes));
}

BYTE* CMemFile::ReallocMemory(BYTE* block, UINT bytes)
{
    return static_cast<BYTE*>(std::realloc(block, bytes));
}

BYTE* CMemFile::CopyBytes(BYTE* destination, const BYTE* source, UINT count)
{
    return static_cast<BYTE*>(std::memcpy(destination, source, count));
}

void CMemFile::FreeMemory(BYTE* block)
{
    std::free(block);
}

void CMemFile::GrowFile(DWORD length)
{
    if (m_nCapacity >= length)
        return;
    if (m_nGrowStep == 0)
        Cvx::ThrowMemoryException();

    // The capacity grows by whole steps, rounded up. From 0 with a step of 1024, a length of 1500
    // needs (1500 + 1023) / 1024 = 2 steps, so the block gets 2048 bytes.
    const unsigned long long steps = (length - m_nCapacity + m_nGrowStep - 1ULL) / m_nGrowStep;
    const unsigned long long capacity = m_nCapacity + steps * m_nGrowStep;
    if (capacity > LargestSize)
        Cvx::ThrowMemoryException();

    const UINT bytes = static_cast<UINT>(capacity);
    BYTE* block = m_pBlock && m_bOwnsBlock ? ReallocMemory(m_pBlock, bytes) : AllocMemory(bytes);
    // The members are still unchanged here, so after a failed allocation the file keeps its old
    // capacity and data.
    if (!block)
        Cvx::ThrowMemoryException();
    // The caller's block may not come from our allocator at all, so it is copied and left alone;
    // the file owns the new one.
    if (m_pBlock && !m_bOwnsBlock) {
        CopyBytes(block, m_pBlock, m_nCapacity);
        m_bOwnsBlock = TRUE;
    }
    m_pBlock = block;
    m_nCapacity = bytes;
}

DWORD CMemFile::GetPosition() const
{
    return m_nPosition;
}

LONG CMemFile::Seek(LONG offset, UINT from)
{
    // The sum is done in 64 bits, so that a negative or too large result can be seen before it is
    // stored. From the end of a 10-byte file, an offset of -4 gives 6. A position past the end is
    // allowed.
    long long position = offset;
    if (from == FileSeek::FromCurrent)
        position += m_nPosition;
    else if (from == FileSeek::FromEnd)
        position += m_nFileSize;
    else if (from != FileSeek::FromStart)
        return -1;

    if (position < 0 || position > static_cast<long long>(LargestSize)) {
        YexThrowFileError(FileBadSeek);
        return -1;
    }
    m_nPosition = static_cast<UINT>(position);
    return static_cast<LONG>(m_nPosition);
}

void CMemFile::SetLength(DWORD length)
{
    if (m_nCapacity < length)
        GrowFile(length);
    // Shortening keeps the capacity; only the size changes, and a position beyond the new end is
    // pulled back to it.
    m_nFileSize = length;
    if (m_nPosition > length)
        m_nPosition = length;
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    // Seek may have left the position past the data, and the subtraction below would then wrap
    // around.
    if (count == 0 || m_nPosition >= m_nFileSize)
        return 0;

    const UINT available = m_nFileSize - m_nPosition;
    const UINT read = count < available ? count : available;
    CopyBytes(static_cast<BYTE*>(buffer), m_pBlock + m_nPosition, read);
    m_nPosition += read;
    return read;
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;

    const UINT end = CheckedSum(m_nPosition, count);
    if (end > m_nCapacity)
        GrowFile(end);
    // The target address is worked out only now, since GrowFile may have replaced the block.
    CopyBytes(m_pBlock + m_nPosition, static_cast<const BYTE*>(buffer), count);
    m_nPosition = end;
    // Overwriting inside the data leaves the size alone: 4 bytes at position 8 of a 10-byte file
    // end at 12 and extend it, 2 bytes do not.
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

// Lets a caller work in the block itself instead of copying. Writing takes two calls: WriteWindow
// makes room and returns the range without moving the position, then Commit advances it by the
// bytes really written. ReadWindow advances the position at once and needs no Commit.
UINT CMemFile::GetDirectBuffer(UINT command, UINT count, void** start, void** end)
{
    switch (command) {
    case DirectBuffer::IsSupported:
        return 1;
    case DirectBuffer::Commit: {
        // No commit reaches beyond the block, whatever the caller claims to have written.
        const unsigned long long position = static_cast<unsigned long long>(m_nPosition) + count;
        m_nPosition = position < m_nCapacity ? static_cast<UINT>(position) : m_nCapacity;
        if (m_nPosition > m_nFileSize)
            m_nFileSize = m_nPosition;
        return 0;
    }
    case DirectBuffer::WriteWindow: {
        const UINT wanted = CheckedSum(m_nPosition, count);
        if (wanted > m_nCapacity)
            GrowFile(wanted);
        const UINT windowEnd = wanted < m_nCapacity ? wanted : m_nCapacity;
        *start = m_pBlock + m_nPosition;
        *end = m_pBlock + windowEnd;
        return windowEnd - m_nPosition;
    }
    case DirectBuffer::ReadWindow: {
        // A position past the data gives an empty window and stays where it is.
        if (m_nPosition >= m_nFileSize) {
            *start = m_pBlock + m_nFileSize;
            *end = *start;
            return 0;
        }
        const UINT available = m_nFileSize - m_nPosition;
        const UINT window = count == WholeRest || count > available ? available : count;
        *start = m_pBlock + m_nPosition;
        m_nPosition += window;
        *end = m_pBlock + m_nPosition;
        return window;
    }
    default:
        return 0;
    }
}

void CMemFile::Flush() {}

void CMemFile::Close()
{
    if (m_pBlock && m_bOwnsBlock)
        FreeMemory(m_pBlock);
    ForgetBlock();
}

void CMemFile::Abort()
{
    Close();
}

CFile* CMemFile::Duplicate() const
{
    YexThrowNotSupportedException();
    return nullptr;
}

void CMemFile::LockRange(DWORD /*position*/, DWORD /*count*/)
{
    YexThrowNotSupportedException();
}

void CMemFile::UnlockRange(DWORD /*position*/, DWORD /*count*/)
{
    YexThrowNotSupportedException();
}

BOOL CMemFile::GetStatus(CFileStatus& status) const
{
    std::memset(&status, 0, sizeof(status));
    status.m_nSize = static_cast<LONG>(m_nFileSize);
    return TRUE;
}

} // namespace Ryk
