/*
 * Formats a span of seconds by walking a format string and replacing %D, %H, %M and %S with days
 * and the hours, minutes and seconds left over. The text gathers in a fixed buffer inside
 * CSpanText, which becomes a CString at the end. The narrow and resource overloads first obtain a
 * wide format and then call the wide one.
 */
#include <corvexwin/core/time_value.h>

#include <corvexwin/core/string.h>

#include <cwchar>

namespace Ryk {
namespace {

constexpr int FormattedLength = 128;
constexpr int NumberLength = 32;
constexpr __time64_t SecondsPerMinute = 60;
constexpr __time64_t SecondsPerHour = 3600;
constexpr __time64_t SecondsPerDay = 86400;
constexpr __time64_t HoursPerDay = 24;
constexpr __time64_t MinutesPerHour = 60;

// Collects the formatted text; what does not fit is left out.
class CSpanText {
public:
    void Append(wchar_t character)
    {
        // The last element stays free for the terminator that Text writes, so at most 127
        // characters are kept.
        if (m_nUsed < FormattedLength - 1)
            m_szText[m_nUsed++] = character;
    }

    void Append(const wchar_t* text)
    {
        while (*text)
            Append(*text++);
    }

    template <class... Values>
    void AppendNumber(const wchar_t* format, Values... values)
    {
        wchar_t number[NumberLength];
        _snwprintf(number, NumberLength, format, values...);
        // _snwprintf writes no terminator when the result fills the buffer.
        number[NumberLength - 1] = L'\0';
        Append(number);
    }

    CString Text()
    {
        m_szText[m_nUsed] = L'\0';
        return CString(m_szText);
    }

private:
    wchar_t m_szText[FormattedLength];
    int m_nUsed = 0;
};

void AppendPart(CSpanText& text, wchar_t code, __time64_t span)
{
    // Each part is the whole count of its unit minus what the next larger unit covers. For 93784
    // seconds, hours are 26 - 1 * 24 = 2, minutes 1563 - 26 * 60 = 3 and seconds 93784 - 1563 * 60
    // = 4. Division truncates toward zero, so the parts of a negative span carry their own minus
    // signs: -90 gives -1 minute and -30 seconds.
    switch (code) {
    case L'D':
        text.AppendNumber(L"%ld", static_cast<long>(span / SecondsPerDay));
        break;
    case L'H':
        text.AppendNumber(
            L"%02d", static_cast<int>(span / SecondsPerHour - span / SecondsPerDay * HoursPerDay));
        break;
    case L'M':
        text.AppendNumber(L"%02d", static_cast<int>(span / SecondsPerMinute -
                                                    span / SecondsPerHour * MinutesPerHour));
        break;
    case L'S':
        text.AppendNumber(L"%02d",
                          static_cast<int>(span - span / SecondsPerMinute * SecondsPerMinute));
        break;
    default:
        // An unknown code stands for itself, which is also how %% yields a percent sign.
        text.Append(code);
        break;
    }
}

} // namespace

// A % at the very end of the format has no code after it and is left out.
CString CTimeValueSpan::Format(const wchar_t* format) const
{
    CSpanText text;
    // A null format gives an empty text.
    for (const wchar_t* character = format; character && *character; ++character) {
        if (*character != L'%') {
            text.Append(*character);
            continue;
        }
        if (!*++character)
            break;
        AppendPart(text, *character, m_span);
    }
    return text.Text();
}

CString CTimeValueSpan::Format(const char* format) const
{
    return Format(static_cast<const wchar_t*>(CString(format)));
}

CString CTimeValueSpan::Format(UINT formatId) const
{
    CString format;
    format.LoadString(formatId);
    return Format(static_cast<const wchar_t*>(format));
}

} // namespace Ryk
