#include "failure_message.h"

#include <corvexwin/core/resources.h>
#include <corvexwin/resource_ids.h>

#include <cwchar>
#include <string_view>

namespace Ryk::Detail {
namespace {

constexpr UINT ResourceTextLength = 256;
constexpr std::wstring_view NamePlace = L"%1";

// TODO(framework): put the name in with YexFormatStrings. Meanwhile each %1 is replaced, and
// the text is cut where the buffer ends.
void PutNameIn(const wchar_t* format, const wchar_t* name, wchar_t* text, UINT capacity)
{
    UINT used = 0;
    const auto append = [&](std::wstring_view piece) {
        const size_t room = capacity - 1 - used;
        const size_t count = piece.size() < room ? piece.size() : room;
        wmemcpy(text + used, piece.data(), count);
        used += static_cast<UINT>(count);
    };

    for (std::wstring_view rest = format; !rest.empty();) {
        const size_t place = rest.find(NamePlace);
        append(rest.substr(0, place));
        if (place == std::wstring_view::npos)
            break;
        append(name);
        rest.remove_prefix(place + NamePlace.size());
    }
    text[used] = L'\0';
}

} // namespace

void FormatFailureMessage(UINT stringId, const wchar_t* fileName, wchar_t* text, UINT capacity)
{
    if (!text || capacity == 0)
        return;

    wchar_t unnamed[ResourceTextLength];
    if (!fileName || !*fileName) {
        YexLoadString(YEX_STR_UNNAMED_FILE, unnamed, ResourceTextLength);
        fileName = unnamed;
    }

    wchar_t format[ResourceTextLength];
    if (YexLoadString(stringId, format, ResourceTextLength) == 0) {
        text[0] = L'\0';
        return;
    }
    PutNameIn(format, fileName, text, capacity);
}

} // namespace Ryk::Detail
