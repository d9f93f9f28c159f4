#include "failure_message.h"

#include <corvexwin/core/resources.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/resource_ids.h>

namespace Ryk::Detail {

constexpr UINT ResourceTextLength = 256;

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
    CString message;
    YexFormatStrings(message, format, &fileName, 1);
    lstrcpynW(text, message, static_cast<int>(capacity));
}

} // namespace Ryk::Detail
