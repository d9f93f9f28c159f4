// The whole text, streamed in and read as UTF-16.
#include <corvexwin/ext/unicode_rich_edit.h>

#include <corvexwin/core/errors.h>

#include <cstring>

namespace {

constexpr UINT Utf16CodePage = 1200;
constexpr WPARAM StreamFormat = SF_TEXT | SF_UNICODE;
static_assert(StreamFormat == 0x11);
// A callback result other than zero stops the stream and ends up in dwError, which SetUnicodeText
// checks.
constexpr DWORD StreamFailed = 1;
constexpr long ToTheEnd = -1;

/// What the stream callback reads from.
struct CStreamSource {
    Cvx::CUnicodeString text;
    // Counted in bytes, not characters.
    LONG offset;
};

// The control calls this until it is given 0 bytes. For "abc", which is 6 bytes, and a buffer of
// 4, the calls give 4, 2 and 0.
DWORD CALLBACK ReadStreamSource(DWORD_PTR cookie, BYTE* buffer, LONG wanted, LONG* given)
{
    auto* source = reinterpret_cast<CStreamSource*>(cookie);
    if (!YEX_EXPECT(source && buffer && given))
        return StreamFailed;
    const LONG left = static_cast<LONG>(source->text.Length() * sizeof(wchar_t)) - source->offset;
    if (!YEX_EXPECT(left >= 0))
        return StreamFailed;
    const LONG count = left < wanted ? left : wanted;
    std::memcpy(buffer, reinterpret_cast<const BYTE*>(source->text.Ptr()) + source->offset,
                static_cast<size_t>(count));
    source->offset += count;
    *given = count;
    return 0;
}

/// The control's text in `length` characters at most, as `flags` ask for its line ends.
Cvx::CUnicodeString ReadText(HWND window, int length, DWORD flags)
{
    Cvx::CUnicodeString text;
    if (length <= 0)
        return text;
    wchar_t* buffer = text.GetBufferSetLength(length);
    GETTEXTEX request = {};
    // The size is in bytes and includes the terminator: 5 characters make 12. The buffer from
    // GetBufferSetLength must have room for that terminator.
    request.cb = static_cast<DWORD>(length) * sizeof(wchar_t) + sizeof(wchar_t);
    request.flags = flags;
    request.codepage = Utf16CodePage;
    const auto copied =
        static_cast<int>(::SendMessageW(window, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request),
                                        reinterpret_cast<LPARAM>(buffer)));
    if (!YEX_EXPECT(copied <= length)) {
        text.ReleaseBuffer(0);
        return text;
    }
    // A full buffer is released with its known length; a shorter text is measured up to its
    // terminator.
    if (copied == length)
        text.ReleaseBuffer(length);
    else
        text.ReleaseBuffer();
    return text;
}

/// The characters that the control will count for the text: a line end of carriage return and
/// line feed becomes one.
long LengthInPositions(const Cvx::CUnicodeString& text)
{
    constexpr std::wstring_view LineEnd = L"\r\n";
    // "a\r\nb" has 4 characters and one pair, so it counts as 3. A lone carriage return or line
    // feed still counts as one.
    long length = text.Length();
    const std::wstring_view view = text.View();
    for (size_t found = view.find(LineEnd); found != std::wstring_view::npos;
         found = view.find(LineEnd, found + LineEnd.size()))
        --length;
    return length;
}

} // namespace

int CUnicodeRichEdit::GetTextLength() const
{
    return static_cast<int>(Send(WM_GETTEXTLENGTH));
}

Cvx::CUnicodeString CUnicodeRichEdit::GetUnicodeText() const
{
    if (!HasWindow())
        return {};
    // Line ends come back as carriage return and line feed, unlike in GetTextInPositions, so
    // offsets into this text do not match selection positions.
    return ReadText(m_hWnd, GetTextLength(), GT_USECRLF);
}

Cvx::CUnicodeString CUnicodeRichEdit::GetTextInPositions() const
{
    GETTEXTLENGTHEX request = {GTL_NUMCHARS | GTL_PRECISE, Utf16CodePage};
    const auto length =
        static_cast<int>(Send(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request)));
    // GT_DEFAULT leaves a line end as one character, so an index into the result is also a
    // selection position.
    return ReadText(m_hWnd, length, GT_DEFAULT);
}

BOOL CUnicodeRichEdit::SetUnicodeText(const Cvx::CUnicodeString& text)
{
    if (!HasWindow())
        return FALSE;
    // The source lives on the stack; that is enough because Send returns only when the streaming
    // has ended.
    CStreamSource source{text, 0};
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = &ReadStreamSource;
    // Without SFF_SELECTION the stream replaces the whole content.
    Send(EM_STREAMIN, StreamFormat, reinterpret_cast<LPARAM>(&stream));
    return stream.dwError == 0;
}

void CUnicodeRichEdit::ReplaceSel(const Cvx::CUnicodeString& text)
{
    if (!HasWindow())
        return;
    // Selection positions count a line end as one character, so the text is cut in that form.
    const Cvx::CUnicodeString whole = GetTextInPositions();
    CHARRANGE selection = {};
    GetSel(selection);
    if (!YEX_EXPECT(selection.cpMax >= selection.cpMin || selection.cpMax == ToTheEnd))
        return;
    // A selection that starts past the end is moved back to the end, so the new text is appended.
    const long start = selection.cpMin < whole.Length() ? selection.cpMin : whole.Length();

    Cvx::CUnicodeString spliced = whole.Left(start) + text.View();
    CHARRANGE inserted = {start, ToTheEnd};
    // Replacing 2 to 4 of "abcdef" with "XY\r\n" gives "abXY\r\nef", and the inserted part is
    // selected as 2 to 5, its line end counting once. A selection that ran to the end has no tail
    // to add, and stays open-ended.
    if (selection.cpMax != ToTheEnd) {
        if (selection.cpMax < whole.Length())
            spliced += whole.Mid(selection.cpMax).View();
        inserted.cpMax = start + LengthInPositions(text);
    }
    SetUnicodeText(spliced);
    // Set last, because streaming in the whole text discards the earlier selection.
    SetSel(inserted);
}
