// Small helpers for the texts and rectangles that frames are made from.

#include "frame_texts.h"

namespace Ryk::FrameTexts {

CString FieldOf(const wchar_t* text, int field)
{
    const wchar_t* start = text;
    for (; field > 0; --field) {
        start = wcschr(start, L'\n');
        if (!start)
            return CString();
        ++start;
    }
    const wchar_t* end = wcschr(start, L'\n');
    return end ? CString(start, static_cast<int>(end - start)) : CString(start);
}

CString FieldOfString(UINT id, int field)
{
    CString text;
    if (!text.LoadString(id))
        return text;
    return FieldOf(text, field);
}

int ExtentOf(LONG low, LONG high)
{
    return static_cast<int>(static_cast<UINT>(high) - static_cast<UINT>(low));
}

} // namespace Ryk::FrameTexts
