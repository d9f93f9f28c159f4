// The class of the box server program, which registers itself as an insertable server.
#pragma once

#include <objbase.h>

namespace Boxes {

// {9D4C2B17-6E3A-4F85-B1D0-2A7C5E8F3B64}
inline constexpr CLSID BoxId = {
    0x9d4c2b17, 0x6e3a, 0x4f85, {0xb1, 0xd0, 0x2a, 0x7c, 0x5e, 0x8f, 0x3b, 0x64}};
inline constexpr const wchar_t* BoxClassKey = L"CLSID\\{9D4C2B17-6E3A-4F85-B1D0-2A7C5E8F3B64}";
inline constexpr const wchar_t* BoxProgId = L"Corvex.BoxServer";

} // namespace Boxes
