/*
 * Moves bytes between a caller and a CFile through a buffer, in the direction the mode fixes.
 * Between m_pCurrent and m_pLimit lie the unread bytes when loading and the free room when
 * storing; MakeData and MakeRoom step in when that stretch is too short. The buffer is memory of
 * the caller or the archive, or else a window lent by the file, and then FetchWindow replaces all
 * three pointers. Read and Write pass large blocks by the buffer. Close has to run while the file
 * still exists, because it writes out held bytes or moves the file back over unread ones.
 */
#include <corvexwin/core/archive.h>

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/bridge.h>
#include <corvexwin/core/file.h>
#include <corvexwin/core/maps.h>
#include <corvexwin/core/scopes.h>

#include <corvex/memory.h>

#include "../files/destruction.h"

#include <algorithm>
#include <cstring>

namespace Ryk {
namespace {

constexpr UINT LoadGrowSize = 64;
constexpr UINT StoreBlockSize = 16;
constexpr UINT StoreHashSize = 137;
// A count of this or more is written as this WORD and a DWORD.
constexpr WORD LargeCount = 0xFFFF;

UINT BytesBetween(const BYTE* start, const BYTE* end)
{
    return static_cast<UINT>(end - start);
}

// Copies as much of the rest as the room allows, between the caller's bytes and the buffer, and
// moves both sides on.
template <class Source>
void CopyPart(BYTE*& to, Source*& from, UINT& rest, UINT room)
{
    const UINT part = std::min(rest, room);
    if (part == 0)
        return;
    std::memcpy(to, from, part);
    to += part;
    from += part;
    rest -= part;
}

// Reads on into the bytes after the held ones, offering all the room each time, until at least
// the wanted count is held, the room is full or the file ends. Answers how many are held.
UINT ReadUntil(CFile& file, BYTE* into, UINT held, UINT wanted, UINT room)
{
    // The wanted count decides when to stop, the room how much to ask for: with 2 held, 8 wanted
    // and room for 4096, the first call asks for 4094 bytes, and 6 of them are enough to end the
    // loop.
    while (held < wanted && held < room) {
        const UINT read = file.Read(into + held, room - held);
        if (read == 0)
            break;
        held += read;
    }
    return held;
}

} // namespace

// The file must not be null, since its path is read at once. m_bCallerBuffer starts as TRUE so
// that Abort frees nothing until the archive has allocated a buffer itself.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void* buffer)
    : m_pDocument(nullptr),
      m_bForceFlat(TRUE),
      m_bDirectBuffer(FALSE),
      m_nObjectSchema(NoSchema),
      m_strFileName(file->GetFilePath()),
      m_nMode(mode),
      m_bCallerBuffer(TRUE),
      m_nBufferSize(bufferSize),
      m_pFile(file),
      m_pCurrent(nullptr),
      m_pLimit(nullptr),
      m_pStart(nullptr),
      m_nMapCount(0),
      m_pLoadArray(nullptr),
      m_pSchemaMap(nullptr),
      m_nGrowSize(IsLoading() ? LoadGrowSize : StoreBlockSize),
      m_nHashSize(StoreHashSize),
      m_pLoadedClasses(nullptr)
{
    // A caller's buffer below the smallest size is dropped, because the enlarged size would run
    // past its end.
    if (m_nBufferSize < SmallestBuffer) {
        m_nBufferSize = SmallestBuffer;
        buffer = nullptr;
    }
    if (!buffer) {
        void* unused = nullptr;
        m_bDirectBuffer =
            file->GetDirectBuffer(DirectBuffer::IsSupported, 0, &unused, &unused) != 0;
        // The pointers stay null here, so the first access finds neither room nor data and fetches
        // a window.
        if (m_bDirectBuffer)
            return;
        buffer = YexAllocate(static_cast<size_t>(m_nBufferSize));
        m_bCallerBuffer = FALSE;
    }

    m_pStart = static_cast<BYTE*>(buffer);
    m_pLimit = m_pStart + m_nBufferSize;
    // Loading starts with nothing unread, so that the first read goes to the file; storing starts
    // with the whole buffer free.
    m_pCurrent = IsLoading() ? m_pLimit : m_pStart;
}

CArchive::~CArchive() noexcept(false)
{
    // Declared first so that it runs last: the buffer and the maps are released even when Close
    // throws.
    const CScopeExit abort([this] { Abort(); });
    if (m_pFile && !(m_nMode & NoFlushOnDelete))
        Detail::RunFromDestructor([this] { Close(); });
}

void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort() noexcept
{
    m_pFile = nullptr;
    // A window lent by the file is not freed, as the flag is still TRUE for it.
    if (!m_bCallerBuffer)
        Cvx::doFree(m_pStart);
    m_bCallerBuffer = TRUE;
    m_pStart = nullptr;
    m_pCurrent = nullptr;
    m_pLimit = nullptr;

    delete m_pSchemaMap;
    m_pSchemaMap = nullptr;
    delete m_pLoadedClasses;
    m_pLoadedClasses = nullptr;
    // The mode tells which of the two tables exists, so it must not have changed since they were
    // made.
    if (IsLoading())
        delete m_pLoadArray;
    else
        delete m_pStoreMap;
    m_pLoadArray = nullptr;
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;

    // With 4096 bytes buffered and 100 consumed, the file moves back by 3996.
    if (IsLoading()) {
        // The file goes back to just after the last byte consumed.
        if (m_pCurrent != m_pLimit)
            m_pFile->Seek(-static_cast<LONG>(BytesBetween(m_pCurrent, m_pLimit)),
                          FileSeek::FromCurrent);
        m_pCurrent = m_pLimit;
        return;
    }

    // Only the bytes used in the window are committed, then the next window is fetched, so
    // m_pStart may differ after every flush.
    if (m_bDirectBuffer) {
        if (m_pCurrent != m_pStart)
            m_pFile->GetDirectBuffer(DirectBuffer::Commit, BytesBetween(m_pStart, m_pCurrent),
                                     nullptr, nullptr);
        // What is committed must not be committed again, should the next window fail.
        m_pCurrent = m_pStart;
        m_pLimit = m_pStart;
        FetchWindow(DirectBuffer::WriteWindow);
        return;
    }
    if (m_pCurrent != m_pStart)
        m_pFile->Write(m_pStart, BytesBetween(m_pStart, m_pCurrent));
    m_pCurrent = m_pStart;
}

void CArchive::FetchWindow(UINT command)
{
    void* start = nullptr;
    void* end = nullptr;
    m_pFile->GetDirectBuffer(command, static_cast<UINT>(m_nBufferSize), &start, &end);
    m_pStart = static_cast<BYTE*>(start);
    m_pLimit = static_cast<BYTE*>(end);
    m_pCurrent = m_pStart;
}

// Files such as sockets may give fewer bytes than asked for, so reading goes on until the bytes
// are there, the buffer is full or the file gives nothing more.
void CArchive::FillBuffer(UINT needed)
{
    const UINT unread = BytesBetween(m_pCurrent, m_pLimit);
    // Summed in 64 bits so that a huge request cannot wrap round to a small one and pass the check
    // at the end.
    const unsigned long long total = static_cast<unsigned long long>(needed) + unread;

    if (m_bDirectBuffer) {
        // The next window has to begin with the unread bytes again, so the file first steps back
        // over them.
        if (unread != 0)
            m_pFile->Seek(-static_cast<LONG>(unread), FileSeek::FromCurrent);
        FetchWindow(DirectBuffer::ReadWindow);
    } else {
        // Unread bytes move to the front to make room behind them; the two ranges may overlap,
        // hence memmove.
        if (unread != 0 && m_pCurrent != m_pStart)
            std::memmove(m_pStart, m_pCurrent, unread);
        const UINT capacity = static_cast<UINT>(m_nBufferSize);
        const auto wanted = static_cast<UINT>(std::min<unsigned long long>(total, capacity));
        const UINT held = ReadUntil(*m_pFile, m_pStart, unread, wanted, capacity);
        m_pCurrent = m_pStart;
        m_pLimit = m_pStart + held;
    }

    // Also reached when the request is larger than the buffer: reading is capped at the capacity,
    // so the total cannot be met.
    if (BytesBetween(m_pCurrent, m_pLimit) < total)
        YexThrowArchiveError(ArchiveEndOfFile);
}

bool CArchive::MakeRoom(UINT bytes)
{
    if (IsLoading()) {
        YexThrowArchiveError(ArchiveReadOnly, m_strFileName);
        return false;
    }
    if (!m_pFile) {
        YexThrowArchiveError(ArchiveGeneric, m_strFileName);
        return false;
    }
    // A flush empties the buffer, but a request larger than the whole buffer or window still fails
    // below.
    Flush();
    if (BytesBetween(m_pCurrent, m_pLimit) >= bytes)
        return true;
    YexThrowArchiveError(ArchiveGeneric, m_strFileName);
    return false;
}

bool CArchive::MakeData(UINT bytes)
{
    if (IsStoring()) {
        YexThrowArchiveError(ArchiveWriteOnly, m_strFileName);
        return false;
    }
    if (!m_pFile) {
        YexThrowArchiveError(ArchiveEndOfFile);
        return false;
    }
    // FillBuffer expects the count missing beyond the unread bytes. The subtraction is unsigned,
    // so fewer than the requested bytes must be held on entry, as ReadUnit checks before it calls.
    FillBuffer(bytes - BytesBetween(m_pCurrent, m_pLimit));
    return BytesBetween(m_pCurrent, m_pLimit) >= bytes;
}

CArchive& CArchive::operator<<(double value)
{
    return Put(value);
}

CArchive& CArchive::operator>>(double& value)
{
    return Get(value);
}

// Answers the count really read. A file that ends early gives a short count and no exception, so
// callers compare it with what they asked for.
UINT CArchive::Read(void* buffer, UINT count)
{
    if (count == 0)
        return 0;
    if (IsStoring()) {
        YexThrowArchiveError(ArchiveWriteOnly, m_strFileName);
        return 0;
    }

    auto* out = static_cast<BYTE*>(buffer);
    UINT rest = count;
    const auto takeBuffered = [&] {
        CopyPart(out, m_pCurrent, rest, BytesBetween(m_pCurrent, m_pLimit));
    };

    takeBuffered();
    if (rest == 0 || !m_pFile)
        return count - rest;

    const UINT capacity = static_cast<UINT>(m_nBufferSize);
    // Whole multiples of the capacity go straight to the caller. With 10000 bytes left and a
    // capacity of 4096, 8192 are read directly and 1808 through the buffer.
    const UINT whole = rest - rest % capacity;
    const UINT readWhole = ReadUntil(*m_pFile, out, 0, whole, whole);
    out += readWhole;
    rest -= readWhole;
    if (readWhole < whole || rest == 0)
        return count - rest;

    RefillForRead(rest);
    takeBuffered();
    return count - rest;
}

// Reads ahead as far as the buffer holds, not only what the caller still needs.
void CArchive::RefillForRead(UINT wanted)
{
    // Everything buffered must have been consumed by now, because the new bytes replace it.
    if (m_bDirectBuffer) {
        FetchWindow(DirectBuffer::ReadWindow);
        return;
    }
    const UINT capacity = static_cast<UINT>(m_nBufferSize);
    const UINT held = ReadUntil(*m_pFile, m_pStart, 0, wanted, capacity);
    m_pCurrent = m_pStart;
    m_pLimit = m_pStart + held;
}

void CArchive::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    if (IsLoading()) {
        YexThrowArchiveError(ArchiveReadOnly, m_strFileName);
        return;
    }

    const auto* in = static_cast<const BYTE*>(buffer);
    UINT rest = count;
    const auto putBuffered = [&] {
        CopyPart(m_pCurrent, in, rest, BytesBetween(m_pCurrent, m_pLimit));
    };

    putBuffered();
    if (rest == 0 || !m_pFile)
        return;

    // Held bytes must reach the file before the block written directly below, or the order in the
    // file would change.
    Flush();
    const UINT capacity = static_cast<UINT>(m_nBufferSize);
    const UINT whole = rest - rest % capacity;
    if (whole != 0) {
        m_pFile->Write(in, whole);
        in += whole;
        rest -= whole;
        // The direct write moved the file on, so the window fetched by Flush no longer matches its
        // position.
        if (m_bDirectBuffer)
            FetchWindow(DirectBuffer::WriteWindow);
    }
    putBuffered();
    if (rest != 0)
        YexThrowArchiveError(ArchiveGeneric, m_strFileName);
}

void CArchive::WriteCount(DWORD count)
{
    // 65534 is written as one WORD; 65535 becomes 0xFFFF followed by the DWORD 65535, as the WORD
    // alone would announce a DWORD.
    if (count < LargeCount) {
        *this << static_cast<WORD>(count);
        return;
    }
    *this << LargeCount;
    *this << count;
}

DWORD CArchive::ReadCount()
{
    WORD small = 0;
    *this >> small;
    if (small != LargeCount)
        return small;
    DWORD count = 0;
    *this >> count;
    return count;
}

UINT CArchive::GetObjectSchema() noexcept
{
    // The schema can be taken once for each object: a second call gives NoSchema.
    return std::exchange(m_nObjectSchema, NoSchema);
}

} // namespace Ryk
