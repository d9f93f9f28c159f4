// How an automation call reaches a member function: its arguments are converted to the member's
// parameter types and laid out in a block of words, which the entry's thunk hands to the member.
// Everything lives on the caller's stack.
#include <corvexwin/ole/dispatch_map.h>

#include <corvexwin/core/module_state.h>

#include <array>
#include <bit>
#include <cstring>

namespace Ryk {
namespace {

constexpr UINT WordBytes = sizeof(DWORD);
/// A double, currency or date takes two words.
constexpr UINT WideWords = 2;
/// The codes of a put: the parameters, the marker and the value.
constexpr std::size_t MaxCodes = MaxDispatchParameters + 2;
/// The object, the result buffer, and two words for each parameter and the value.
constexpr std::size_t MaxBlockWords = 2 + 2 * (MaxDispatchParameters + 1);

/// Passed for an optional VARIANT parameter that the client left out.
VARIANT missingArgument;

const VARIANT* MissingArgument() noexcept
{
    V_VT(&missingArgument) = VT_ERROR;
    V_ERROR(&missingArgument) = DISP_E_PARAMNOTFOUND;
    return &missingArgument;
}

bool UsesResultBuffer(VARTYPE resultType)
{
    return resultType == VT_CY || resultType == VT_VARIANT;
}

/// The bytes that a parameter takes in the block; 0 for a code that calls do not support.
UINT ParameterBytes(BYTE code)
{
    if (code == ParamPutMarker)
        return 0;
    const VARTYPE type = YexParamType(code);
    if (type & VT_BYREF)
        return type == (VT_UI1 | VT_BYREF) || (type & ~VT_BYREF) > VT_UNKNOWN ? 0 : WordBytes;
    switch (type) {
    case VT_R8:
    case VT_CY:
    case VT_DATE:
        return WideWords * WordBytes;
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_BOOL:
    case VT_VARIANT:
    case VT_UNKNOWN:
    case VT_UI1:
        return WordBytes;
    default:
        return 0;
    }
}

bool IsSupported(VARTYPE type)
{
    return type == VT_EMPTY || type == VT_NULL || ParameterBytes(YexParamCode(type)) != 0;
}

/// Writes the value of a VARIANT of that type at the cursor, and moves it on.
void WriteArgument(DWORD*& cursor, VARTYPE type, VARIANT* argument)
{
    const auto put = [&](DWORD word) { *cursor++ = word; };
    const auto putWide = [&](auto value) {
        const auto words = std::bit_cast<std::array<DWORD, WideWords>>(value);
        put(words[0]);
        put(words[1]);
    };
    if (type & VT_BYREF) {
        put(std::bit_cast<DWORD>(V_BYREF(argument)));
        return;
    }
    switch (type) {
    case VT_I2:
        put(static_cast<DWORD>(static_cast<LONG>(V_I2(argument))));
        break;
    case VT_BOOL:
        put(V_BOOL(argument) ? 1 : 0);
        break;
    case VT_UI1:
        put(V_UI1(argument));
        break;
    case VT_R4:
        put(std::bit_cast<DWORD>(V_R4(argument)));
        break;
    case VT_R8:
    case VT_DATE:
        putWide(V_R8(argument));
        break;
    case VT_CY:
        putWide(V_CY(argument));
        break;
    case VT_VARIANT:
        put(std::bit_cast<DWORD>(argument));
        break;
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
        put(std::bit_cast<DWORD>(V_BYREF(argument)));
        break;
    case VT_I4:
    case VT_ERROR:
        put(static_cast<DWORD>(V_I4(argument)));
        break;
    default:
        break;
    }
}

/// Writes the argument at the cursor, changed into `converted` where its type is not the
/// parameter's.
HRESULT PushArgument(DWORD*& cursor, VARTYPE type, VARIANT* argument, VARIANT* converted)
{
    if (!IsSupported(type))
        return DISP_E_BADVARTYPE;
    if (type != VT_VARIANT && V_VT(argument) != type) {
        const HRESULT changed = VariantChangeType(converted, argument, 0, type);
        if (FAILED(changed))
            return changed;
        argument = converted;
    }
    WriteArgument(cursor, type, argument);
    return S_OK;
}

/// Stores what the member gave back into the client's VARIANT, or frees it.
void StoreResult(VARTYPE type, DWORDLONG raw, VARIANT* buffer, VARIANT* result)
{
    const auto word = static_cast<DWORD>(raw);
    if (!result) {
        if (type == VT_BSTR)
            SysFreeString(std::bit_cast<BSTR>(word));
        else if ((type == VT_DISPATCH || type == VT_UNKNOWN) && word)
            std::bit_cast<IUnknown*>(word)->Release();
        else if (type == VT_VARIANT)
            VariantClear(buffer);
        return;
    }
    if (type == VT_VARIANT) {
        *result = *buffer;
        return;
    }
    V_VT(result) = type;
    switch (type) {
    case VT_I2:
        V_I2(result) = static_cast<SHORT>(word);
        break;
    case VT_R4:
        V_R4(result) = std::bit_cast<float>(word);
        break;
    case VT_R8:
    case VT_DATE:
        V_R8(result) = std::bit_cast<double>(raw);
        break;
    case VT_CY:
        // The member writes its amount at the start of the buffer.
        std::memcpy(&V_CY(result), buffer, sizeof(CY));
        break;
    case VT_BOOL:
        V_BOOL(result) = word ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_UI1:
        V_UI1(result) = static_cast<BYTE>(word);
        break;
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
        V_BYREF(result) = std::bit_cast<void*>(word);
        break;
    case VT_I4:
    case VT_ERROR:
        V_I4(result) = static_cast<LONG>(word);
        break;
    default:
        break;
    }
}

std::size_t CodeCount(const BYTE* paramTypes) noexcept
{
    return std::strlen(reinterpret_cast<const char*>(paramTypes));
}

/// The codes of a put: the index parameters, the marker and the property's type.
class CPutCodes {
public:
    /// For at most MaxDispatchParameters parameters.
    const BYTE* Of(const BYTE* paramTypes, VARTYPE propertyType) noexcept
    {
        const std::size_t count = CodeCount(paramTypes);
        std::memcpy(m_codes.data(), paramTypes, count);
        m_codes[count] = ParamPutMarker;
        m_codes[count + 1] = YexParamCode(propertyType);
        m_codes[count + 2] = 0;
        return m_codes.data();
    }

private:
    std::array<BYTE, MaxCodes + 1> m_codes;
};

/// Clears the converted arguments at the end of a call, also when the member raises. Only the
/// places that the call uses are touched.
class CConvertedArguments : CNonCopyable {
public:
    explicit CConvertedArguments(std::size_t count) noexcept : m_nCount(count)
    {
        for (std::size_t index = 0; index < count; ++index)
            VariantInit(&m_values[index]);
    }

    ~CConvertedArguments()
    {
        for (std::size_t index = 0; index < m_nCount; ++index) {
            if (V_VT(&m_values[index]) != VT_EMPTY)
                VariantClear(&m_values[index]);
        }
    }

    VARIANT* Get() noexcept { return m_values; }

private:
    std::size_t m_nCount;
    VARIANT m_values[MaxCodes];
};

} // namespace

UINT CCmdTarget::GetArgumentStackSize(const BYTE* paramTypes, VARTYPE resultType)
{
    UINT bytes = WordBytes + (UsesResultBuffer(resultType) ? WordBytes : 0);
    for (const BYTE* code = paramTypes; code && *code; ++code)
        bytes += ParameterBytes(*code);
    return bytes;
}

HRESULT CCmdTarget::PushDispatchArguments(DWORD* block, const BYTE* paramTypes, void* resultBuffer,
                                          VARTYPE resultType, DISPPARAMS* parameters,
                                          UINT* argumentError, VARIANT* converted)
{
    DWORD* cursor = block;
    *cursor++ = std::bit_cast<DWORD>(this);
    if (UsesResultBuffer(resultType))
        *cursor++ = std::bit_cast<DWORD>(resultBuffer);

    // The array holds the positional arguments last first, after the named ones. Once the marker
    // is passed, the value of the put is the next argument, although it is a named one.
    int next = static_cast<int>(parameters->cArgs);
    int positionalEnd = static_cast<int>(parameters->cNamedArgs);
    bool afterMarker = false;
    std::size_t position = 0;
    for (; paramTypes[position]; ++position) {
        const BYTE code = paramTypes[position];
        const VARTYPE type = YexParamType(code);
        --next;
        if (next < positionalEnd) {
            if (code == ParamPutMarker) {
                next = positionalEnd;
                positionalEnd = 0;
                afterMarker = true;
                continue;
            }
            if (afterMarker || type != VT_VARIANT)
                break;
            *cursor++ = std::bit_cast<DWORD>(MissingArgument());
            continue;
        }
        if (code == ParamPutMarker)
            break;
        const HRESULT pushed =
            PushArgument(cursor, type, &parameters->rgvarg[next], &converted[position]);
        if (FAILED(pushed)) {
            *argumentError = static_cast<UINT>(next);
            return pushed;
        }
    }

    if (next > 0) {
        *argumentError = static_cast<UINT>(next);
        return DISP_E_BADPARAMCOUNT;
    }
    if (paramTypes[position]) {
        *argumentError = parameters->cArgs;
        return DISP_E_PARAMNOTOPTIONAL;
    }
    return S_OK;
}

HRESULT CCmdTarget::InvokeDispatchMember(const YEX_DISPATCH_MAP_ENTRY* entry, WORD flags,
                                         VARIANT* result, DISPPARAMS* parameters,
                                         UINT* argumentError)
{
    const YEX_MODULE_STATE_GUARD guard(m_pOwnModule);

    static constexpr BYTE noParameters[] = {0};
    const BYTE* paramTypes = entry->m_pbParams ? entry->m_pbParams : noParameters;
    auto resultType = static_cast<VARTYPE>(entry->m_vt);
    YEX_DISPATCH_THUNK member = entry->m_pfnMember;

    if (CodeCount(paramTypes) > MaxDispatchParameters)
        return E_OUTOFMEMORY;
    CPutCodes putTypes;
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        paramTypes = putTypes.Of(paramTypes, resultType);
        member = entry->m_pfnSetMember;
        resultType = VT_EMPTY;
    }
    if (!member)
        return DISP_E_MEMBERNOTFOUND;
    if (!IsSupported(resultType))
        return DISP_E_BADVARTYPE;
    // The block lives on the stack, which has room for a block of so many words only.
    if (GetArgumentStackSize(paramTypes, resultType) > MaxBlockWords * WordBytes)
        return E_OUTOFMEMORY;

    std::array<DWORD, MaxBlockWords> block;
    VARIANT resultBuffer{};
    CConvertedArguments converted(CodeCount(paramTypes));
    const HRESULT pushed =
        PushDispatchArguments(block.data(), paramTypes, &resultBuffer, resultType, parameters,
                              argumentError, converted.Get());
    if (FAILED(pushed))
        return pushed;

    const DWORDLONG raw = member(block.data());
    StoreResult(resultType, raw, &resultBuffer, result);
    return S_OK;
}

} // namespace Ryk
