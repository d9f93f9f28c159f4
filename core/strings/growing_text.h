// A line read into a string's own buffer in pieces, as many as the input holds.
#pragma once

#include <corvexwin/core/string.h>

#include <corvex/exceptions.h>

#include <algorithm>
#include <climits>

namespace Ryk::Detail {

/// What a piece reader returns when the data ended before it stored anything.
constexpr int PieceAtEnd = -1;

/// Gathers pieces at the end of a string, which it empties first. A string grows to exactly what
/// it is asked, so this asks for more each time room runs out, as much again as it holds: a text
/// of any length is then copied a bounded number of times over. When a reader raises, the string
/// keeps the pieces taken before.
class CGrowingText {
public:
    explicit CGrowingText(CString& text) : m_text(text) { m_text.Empty(); }
    ~CGrowingText()
    {
        if (m_bPieceOpen)
            m_text.ReleaseBuffer(m_nLength);
    }
    CGrowingText(const CGrowingText&) = delete;
    CGrowingText& operator=(const CGrowingText&) = delete;

    /// Room for a piece of up to `count` characters and its terminator, after what is held.
    wchar_t* PieceRoom(int count)
    {
        Reserve(count);
        wchar_t* room = m_text.GetBuffer(m_nRoom) + m_nLength;
        m_bPieceOpen = true;
        return room;
    }

    /// Keeps the first `length` characters that the reader stored in the room.
    void TakePiece(int length)
    {
        m_nLength += length;
        m_bPieceOpen = false;
        m_text.ReleaseBuffer(m_nLength);
    }

    bool EndsWith(wchar_t character) const noexcept
    {
        return m_nLength > 0 && m_text[m_nLength - 1] == character;
    }

    void DropLast()
    {
        m_text.GetBuffer(m_nLength);
        --m_nLength;
        m_text.ReleaseBuffer(m_nLength);
    }

private:
    static constexpr long long Largest = INT_MAX - 1;

    void Reserve(int count)
    {
        const long long wanted = static_cast<long long>(m_nLength) + count;
        if (wanted <= m_nRoom)
            return;
        if (wanted > Largest)
            Cvx::ThrowMemoryException();
        const long long doubled = static_cast<long long>(m_nRoom) * 2;
        m_nRoom = static_cast<int>(std::min(Largest, std::max(wanted, doubled)));
    }

    CString& m_text;
    int m_nLength = 0;
    int m_nRoom = 0;
    bool m_bPieceOpen = false;
};

/// Reads a line into `line` in pieces of up to `piece` characters: `readPiece(room)` stores up to
/// that many, with a line feed kept, and returns their count, or `PieceAtEnd`. The line ends at a
/// line feed, which is dropped, at a shorter piece, or at the end. FALSE when nothing was read.
template <class ReadPiece>
BOOL ReadLineInPieces(CString& line, int piece, ReadPiece&& readPiece)
{
    CGrowingText text(line);
    BOOL readAny = FALSE;
    for (;;) {
        const int length = readPiece(text.PieceRoom(piece));
        if (length == PieceAtEnd) {
            text.TakePiece(0);
            break;
        }
        readAny = TRUE;
        text.TakePiece(length);
        if (length < piece || text.EndsWith(L'\n'))
            break;
    }
    if (text.EndsWith(L'\n'))
        text.DropLast();
    return readAny;
}

} // namespace Ryk::Detail
