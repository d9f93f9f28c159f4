// A text read into a string's own buffer in pieces, as many as the input holds.
#pragma once

#include <corvexwin/core/string.h>

#include <corvex/exceptions.h>

#include <algorithm>
#include <climits>
#include <cwchar>

namespace Ryk::Detail {

/// Gathers pieces at the end of a string, which it empties first. A string grows to exactly what
/// it is asked, so this asks for more each time room runs out, as much again as it holds: a text
/// of any length is then copied a bounded number of times over. A reader may store NULs inside a
/// piece: the piece ends at the last NUL of its room, which is filled beforehand with a unit that
/// is not NUL, so its length is the count stored whatever the piece holds. When a reader raises,
/// the string keeps the pieces taken before.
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
        std::wmemset(room, RoomFiller, static_cast<size_t>(count) + 1);
        m_nPieceRoom = count;
        m_bPieceOpen = true;
        return room;
    }

    /// Takes the piece that the reader stored in the room and returns its length; a reader that
    /// gave nothing leaves an empty piece.
    int TakePiece(bool stored)
    {
        const int length = stored ? StoredLength() : 0;
        m_nLength += length;
        m_bPieceOpen = false;
        m_text.ReleaseBuffer(m_nLength);
        return length;
    }

    int Length() const noexcept { return m_nLength; }

private:
    static constexpr wchar_t RoomFiller = 0xFFFF;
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

    int StoredLength() const noexcept
    {
        const wchar_t* room = static_cast<const wchar_t*>(m_text) + m_nLength;
        int end = m_nPieceRoom;
        while (end > 0 && room[end] != L'\0')
            --end;
        return end;
    }

    CString& m_text;
    int m_nLength = 0;
    int m_nRoom = 0;
    int m_nPieceRoom = 0;
    bool m_bPieceOpen = false;
};

} // namespace Ryk::Detail
