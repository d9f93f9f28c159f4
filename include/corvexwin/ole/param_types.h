// Parameter-type strings: the types of a member's parameters, one code each, ended by 0. Dispatch
// maps derive them from the members; a client of automation writes them as YexParamTypes.
#pragma once

#include <corvexwin/core/api.h>

#include <cstddef>
#include <oaidl.h>

namespace Ryk {

/// In a parameter-type string: a parameter by reference has this bit instead of VT_BYREF.
inline constexpr BYTE ParamByRef = 0x40;
/// In a parameter-type string: what follows is the value of a property put.
inline constexpr BYTE ParamPutMarker = 0xFF;

/// The most parameters that a member call can take.
inline constexpr std::size_t MaxDispatchParameters = 32;

/// The code of a type in a parameter-type string.
constexpr BYTE YexParamCode(VARTYPE type) noexcept
{
    if (type & VT_BYREF)
        return static_cast<BYTE>((type & ~VT_BYREF) | ParamByRef);
    return static_cast<BYTE>(type);
}

/// The type that a code of a parameter-type string stands for.
constexpr VARTYPE YexParamType(BYTE code) noexcept
{
    if (code != ParamPutMarker && (code & ParamByRef))
        return static_cast<VARTYPE>(VT_BYREF | (code & ~ParamByRef));
    return code;
}

/// A parameter-type string, for the automation client: `YexParamTypes<VT_I4, VT_BSTR>`.
template <VARTYPE... Types>
inline constexpr BYTE YexParamTypes[] = {YexParamCode(Types)..., 0};

} // namespace Ryk
