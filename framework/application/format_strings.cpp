// Texts put into prompts in place of %1 ... %9 and %A ... %Z.
#include <corvexwin/framework/message_boxes.h>

#include <corvexwin/core/resources.h>
#include <corvexwin/core/string.h>

#include <iterator>

namespace Ryk {
namespace {

constexpr int FormatLength = 256;
constexpr int FirstLetterIndex = 9;
constexpr wchar_t UnknownText[] = L"?";

/// The index of the text that a placeholder character names, or -1 for none, or -2 when the
/// character makes no placeholder.
int PlaceholderIndex(wchar_t character)
{
    if (character >= L'0' && character <= L'9')
        return character - L'1';
    if (character >= L'A' && character <= L'Z')
        return FirstLetterIndex + (character - L'A');
    return -2;
}

} // namespace

void YexFormatStrings(CString& out, const wchar_t* format, const wchar_t* const* texts, int count)
{
    CString result;
    for (const wchar_t* place = format; *place; ++place) {
        const int index = place[0] == L'%' ? PlaceholderIndex(place[1]) : -2;
        if (index == -2) {
            result += *place;
            continue;
        }
        ++place;
        if (index < 0 || index >= count)
            result += UnknownText;
        else if (texts[index])
            result += texts[index];
    }
    out = result;
}

BOOL YexFormatStringsById(CString& out, UINT formatId, const wchar_t* const* texts, int count)
{
    wchar_t format[FormatLength];
    if (YexLoadString(formatId, format, std::size(format)) == 0)
        return FALSE;
    YexFormatStrings(out, format, texts, count);
    return TRUE;
}

void YexFormatString1(CString& out, UINT formatId, const wchar_t* text)
{
    YexFormatStringsById(out, formatId, &text, 1);
}

void YexFormatString2(CString& out, UINT formatId, const wchar_t* text1, const wchar_t* text2)
{
    const wchar_t* texts[] = {text1, text2};
    YexFormatStringsById(out, formatId, texts, 2);
}

} // namespace Ryk
