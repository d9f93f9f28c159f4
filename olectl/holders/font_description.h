// The descriptions of the fonts that the library makes when it is given none.
#pragma once

#include <olectl.h>

namespace Ryk::FontDescriptions {

/// Currency units in a point: the font sizes of OLE fonts are currency values.
constexpr LONGLONG CurrencyPerPoint = 10000;
constexpr LONGLONG DefaultPoints = 12;

/// A 12-point regular font of the face in the default character set.
inline FONTDESC Regular(const wchar_t* face) noexcept
{
    FONTDESC description{};
    description.cbSizeofstruct = sizeof description;
    description.lpstrName = const_cast<LPOLESTR>(face);
    description.cySize.int64 = DefaultPoints * CurrencyPerPoint;
    description.sWeight = FW_NORMAL;
    description.sCharset = DEFAULT_CHARSET;
    return description;
}

} // namespace Ryk::FontDescriptions
