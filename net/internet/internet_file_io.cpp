/*
 * Moves the bytes of an internet file through optional read and write buffers, and reads and
 * writes wide-character text on top of them. Reads end in ReadDirect and writes in WriteWhole,
 * where service failures become exceptions. The unread bytes lie between m_nReadBufferPosition and
 * m_nReadBufferFill, while m_nWriteBufferCount counts the bytes waiting to be written. Line
 * reading needs a read buffer and creates one when there is none; Read and Write work without.
 */
#include <corvexwin/net/internet_file.h>

#include <corvexwin/core/bridge.h>

#include "core/strings/growing_text.h"

#include <corvex/memory.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace Ryk {
namespace {

constexpr UINT KeepReadBufferSize = 0xFFFFFFFF;
/// The pieces in which a line is read into a string: up to 127 characters.
constexpr int LinePiece = 127;

BYTE* AllocateBuffer(UINT size)
{
    return static_cast<BYTE*>(YexAllocate(size));
}

} // namespace

BOOL CInternetFile::SetWriteBufferSize(UINT size)
{
    if (size == m_nWriteBufferSize)
        return TRUE;
    // Waiting bytes that would not fit are sent first: with 100 waiting, a size of 64 flushes,
    // whereas 200 carries them over into the new buffer.
    if (size < m_nWriteBufferCount)
        Flush();
    if (size == 0) {
        Cvx::doFree(std::exchange(m_pWriteBuffer, nullptr));
        m_nWriteBufferSize = 0;
        return TRUE;
    }
    BYTE* buffer = AllocateBuffer(size);
    if (m_nWriteBufferCount != 0)
        std::memcpy(buffer, m_pWriteBuffer, m_nWriteBufferCount);
    Cvx::doFree(std::exchange(m_pWriteBuffer, buffer));
    m_nWriteBufferSize = size;
    return TRUE;
}

BOOL CInternetFile::SetReadBufferSize(UINT size)
{
    if (size == KeepReadBufferSize || size == m_nReadBufferSize)
        return TRUE;
    const UINT unread = UnreadBytes();
    // Refused rather than losing data: with position 30 and fill 100, 70 bytes are unread, so a
    // size of 64 fails.
    if (size < m_nReadBufferPosition || size < unread)
        return FALSE;
    if (size == 0) {
        Cvx::doFree(std::exchange(m_pReadBuffer, nullptr));
        m_nReadBufferSize = 0;
        m_nReadBufferPosition = 0;
        m_nReadBufferFill = 0;
        return TRUE;
    }
    BYTE* buffer = AllocateBuffer(size);
    if (unread != 0)
        std::memcpy(buffer, m_pReadBuffer + m_nReadBufferPosition, unread);
    Cvx::doFree(std::exchange(m_pReadBuffer, buffer));
    m_nReadBufferSize = size;
    // Carried bytes now start at the front. With none, the position goes to the end and the fill
    // is 0, which UnreadBytes reports as empty.
    m_nReadBufferPosition = unread != 0 ? 0 : size;
    m_nReadBufferFill = unread;
    return TRUE;
}

UINT CInternetFile::UnreadBytes() const noexcept
{
    // The position may lie beyond the fill, where a plain unsigned subtraction would wrap to a
    // huge count.
    return m_nReadBufferFill > m_nReadBufferPosition ? m_nReadBufferFill - m_nReadBufferPosition
                                                     : 0;
}

UINT CInternetFile::ReadDirect(void* buffer, UINT count)
{
    DWORD read = 0;
    if (!InternetReadFile(m_hFile, buffer, count, &read))
        YexThrowInternetException(m_dwContext);
    m_nReceived += read;
    // Zero bytes for a nonzero request mean the end of the data. Only then can the total in
    // m_nReceived, already updated above, be compared with the announced length. A request for
    // nothing proves no end.
    if (read == 0 && count != 0)
        CheckWholeBody();
    return read;
}

// The caller must have moved the kept bytes to the front of the buffer already; new data is placed
// behind them.
UINT CInternetFile::Refill(UINT kept)
{
    const UINT read = ReadDirect(m_pReadBuffer + kept, m_nReadBufferSize - kept);
    m_nReadBufferPosition = 0;
    m_nReadBufferFill = kept + read;
    return read;
}

UINT CInternetFile::Read(void* buffer, UINT count)
{
    // The argument names the mode to refuse, not the one required. A closed file is refused as
    // well.
    CheckMode(ModeWrite);
    if (m_nReadBufferSize == 0)
        return ReadDirect(buffer, count);

    auto* out = static_cast<BYTE*>(buffer);
    const UINT unread = UnreadBytes();
    if (count < m_nReadBufferSize && unread > count) {
        std::memcpy(out, m_pReadBuffer + m_nReadBufferPosition, count);
        m_nReadBufferPosition += count;
        return count;
    }
    if (unread != 0)
        std::memcpy(out, m_pReadBuffer + m_nReadBufferPosition, unread);
    // A small request refills the buffer once. With a size of 4096, a count of 100 and 30 unread,
    // a refill of 500 supplies 70 more, and the position becomes 70. A short refill gives a short
    // result, which need not mean the end.
    if (count < m_nReadBufferSize) {
        const UINT read = Refill(0);
        const UINT taken = std::min(count - unread, read);
        std::memcpy(out + unread, m_pReadBuffer, taken);
        m_nReadBufferPosition = taken;
        return unread + taken;
    }
    // Marks the buffer as used up before the read, so the bytes just copied are not served again
    // even if the read throws.
    m_nReadBufferPosition = m_nReadBufferSize;
    return unread + ReadDirect(out + unread, count - unread);
}

void CInternetFile::WriteWhole(const void* buffer, UINT count)
{
    DWORD written = 0;
    if (!InternetWriteFile(m_hFile, buffer, count, &written))
        YexThrowInternetException(m_dwContext);
    if (written != count)
        YexThrowInternetException(m_dwContext, ERROR_WRITE_FAULT);
}

void CInternetFile::Write(const void* buffer, UINT count)
{
    CheckMode(ModeRead);
    if (m_nWriteBufferSize == 0) {
        WriteWhole(buffer, count);
        return;
    }
    // Waiting bytes go out before newer ones to keep their order. With a size of 100 and 60
    // waiting, a write of 50 sends the 60 and then buffers the 50; a write of 300 sends both at
    // once.
    if (count + m_nWriteBufferCount >= m_nWriteBufferSize && m_nWriteBufferCount != 0) {
        WriteWhole(m_pWriteBuffer, m_nWriteBufferCount);
        m_nWriteBufferCount = 0;
    }
    if (count < m_nWriteBufferSize) {
        std::memcpy(m_pWriteBuffer + m_nWriteBufferCount, buffer, count);
        m_nWriteBufferCount += count;
    } else {
        WriteWhole(buffer, count);
    }
}

void CInternetFile::Flush()
{
    if (!m_pWriteBuffer || m_nWriteBufferCount == 0)
        return;
    WriteWhole(m_pWriteBuffer, m_nWriteBufferCount);
    m_nWriteBufferCount = 0;
}

void CInternetFile::WriteString(const wchar_t* text)
{
    if (m_dwMode == ModeRead)
        YexThrowInternetException(m_dwContext, ERROR_INVALID_HANDLE);
    // The count is in bytes and leaves out the terminator: five characters make 10 bytes.
    Write(text, static_cast<UINT>(lstrlenW(text)) * sizeof(wchar_t));
}

// A refill may end inside a character: its first byte is kept for the next one. At the end of
// the data a byte without its pair stays unread.
BOOL CInternetFile::NextCharacter(wchar_t& character)
{
    // A loop, because one refill may bring a single byte, which is still half a character.
    while (UnreadBytes() < sizeof(wchar_t)) {
        const UINT kept = UnreadBytes();
        if (kept != 0)
            std::memmove(m_pReadBuffer, m_pReadBuffer + m_nReadBufferPosition, kept);
        if (Refill(kept) == 0)
            return FALSE;
    }
    // Copied bytewise, as the position may be odd after a Read of an odd count.
    std::memcpy(&character, m_pReadBuffer + m_nReadBufferPosition, sizeof(wchar_t));
    m_nReadBufferPosition += sizeof(wchar_t);
    return TRUE;
}

// A buffer with room for the terminator only reads nothing, and says so with an empty text
// rather than with the null that means the end. Data that end inside a character raise once the
// characters before them are read, and their last byte stays for Read.
int CInternetFile::ReadLinePiece(wchar_t* buffer, UINT capacity)
{
    if (!m_pReadBuffer) {
        if (!SetReadBufferSize(DefaultReadBuffer))
            return Detail::PieceAtEnd;
        Refill(0);
    }
    if (capacity == 0)
        YexThrowInternetException(m_dwContext, ERROR_INVALID_PARAMETER);

    UINT stored = 0;
    bool ended = false;
    wchar_t character = 0;
    while (stored + 1 < capacity) {
        if (!NextCharacter(character)) {
            ended = true;
            break;
        }
        // Every carriage return is dropped, not only one before a line feed. The line feed itself
        // is kept and ends the piece.
        if (character == L'\r')
            continue;
        buffer[stored++] = character;
        if (character == L'\n')
            break;
    }
    buffer[stored] = L'\0';
    // Characters found before the end are delivered first; the next call then reports the end.
    if (!ended || stored != 0)
        return static_cast<int>(stored);
    if (UnreadBytes() != 0)
        YexThrowInternetException(m_dwContext, ERROR_INVALID_DATA);
    return Detail::PieceAtEnd;
}

wchar_t* CInternetFile::ReadString(wchar_t* buffer, UINT capacity)
{
    return ReadLinePiece(buffer, capacity) == Detail::PieceAtEnd ? nullptr : buffer;
}

BOOL CInternetFile::ReadString(CString& line)
{
    return Detail::ReadLineInPieces(
        line, LinePiece, [this](wchar_t* room) { return ReadLinePiece(room, LinePiece + 1); });
}

} // namespace Ryk
