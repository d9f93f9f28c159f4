// Dispatch maps: constant tables of the methods and properties that a command target offers to
// automation clients.
//
//     class CGauge : public Ryk::CCmdTarget {
//         YEX_CREATABLE_CLASS(CGauge, CCmdTarget)
//         YEX_HAS_DISPATCH
//
//         double Scale(double factor, long steps);
//         short GetLimit(long index);
//         void SetLimit(long index, short limit);
//         void OnLabelChanged();
//         CString m_strLabel;
//         long m_nTicks;
//     };
//
//     YEX_DISPATCH_MAP(CGauge,
//         Dispatch::Method<&CGauge::Scale>(L"Scale"),
//         Dispatch::Property<&CGauge::GetLimit, &CGauge::SetLimit>(L"Limit"),
//         Dispatch::Variable<&CGauge::m_strLabel, &CGauge::OnLabelChanged>(L"Label"),
//         Dispatch::Variable<&CGauge::m_nTicks>(L"Ticks", 7),
//         Dispatch::DefaultValue(L"Scale"))
//
// The automation types come from the C++ types: short VT_I2, long VT_I4, float VT_R4, double VT_R8,
// CY VT_CY, BSTR or const wchar_t* VT_BSTR (a CString for a variable), IDispatch* VT_DISPATCH,
// BOOL VT_BOOL, VARIANT* or const VARIANT& VT_VARIANT (a VARIANT for a result or a variable),
// IUnknown* VT_UNKNOWN, BYTE VT_UI1 (for calls) and char VT_I1 (for variables); a pointer to one
// of them is the type by reference. Where DATE or SCODE is meant, say so after the members: first
// the type of the result or property, then that of each parameter, as in
// `Dispatch::Method<&CClock::Later, VT_DATE, VT_DATE, VT_R8>(L"Later")`.
#pragma once

#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/ole/dispatch_exception.h>
#include <corvexwin/ole/param_types.h>

#include <array>
#include <bit>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace Ryk {

/// Calls one particular member with an argument block: the object, for a VT_CY or VT_VARIANT
/// result the address of a buffer that receives it, then each parameter in its words. The result
/// comes back by the entry's type: VT_R4 as the bits of a float, VT_R8 and VT_DATE as those of a
/// double, the other types in the low word.
using YEX_DISPATCH_THUNK = DWORDLONG (*)(const DWORD* block);

/// Finds a member variable in an object.
using YEX_DISPATCH_VARIABLE = void* (*)(CCmdTarget* object);

struct YEX_DISPATCH_MAP_ENTRY {
    const wchar_t* m_pszName;
    /// DISPID_UNKNOWN: the id follows from the entry's place in the maps.
    DISPID m_dispid;
    /// Zero-terminated codes, one for each parameter; null when there are none.
    const BYTE* m_pbParams;
    /// Of the result or the property; DispatchAliasType for the default-value alias.
    UINT m_vt;
    /// The method, or the get member of a property. Null for a variable.
    YEX_DISPATCH_THUNK m_pfnMember;
    /// The set member of a property, or the member that a variable's write notifies.
    YEX_DISPATCH_THUNK m_pfnSetMember;
    /// A pointer to a member gives no constant offset, so a variable's place is found by a
    /// function that takes the same word.
    YEX_DISPATCH_VARIABLE m_pfnVariable;
    UINT m_nFlags;
};

static_assert(sizeof(YEX_DISPATCH_MAP_ENTRY) == 8 * sizeof(DWORD));

/// The type of the entry that says which member stands for DISPID_VALUE.
inline constexpr UINT DispatchAliasType = 0x0FFF;

namespace Detail {

/// Nothing serves the type.
inline constexpr VARTYPE NoVarType = VT_ILLEGAL;

/// The types that serve as parameters, results and variables alike.
template <class Type>
inline constexpr VARTYPE ValueTypeOf = NoVarType;
template <>
inline constexpr VARTYPE ValueTypeOf<short> = VT_I2;
template <>
inline constexpr VARTYPE ValueTypeOf<long> = VT_I4;
template <>
inline constexpr VARTYPE ValueTypeOf<float> = VT_R4;
template <>
inline constexpr VARTYPE ValueTypeOf<double> = VT_R8;
template <>
inline constexpr VARTYPE ValueTypeOf<CY> = VT_CY;
template <>
inline constexpr VARTYPE ValueTypeOf<IDispatch*> = VT_DISPATCH;
template <>
inline constexpr VARTYPE ValueTypeOf<BOOL> = VT_BOOL;
template <>
inline constexpr VARTYPE ValueTypeOf<IUnknown*> = VT_UNKNOWN;

/// Calls, as parameters and results, also pass BSTR and BYTE.
template <class Type>
inline constexpr VARTYPE CallTypeOf = ValueTypeOf<Type>;
template <>
inline constexpr VARTYPE CallTypeOf<BSTR> = VT_BSTR;
template <>
inline constexpr VARTYPE CallTypeOf<BYTE> = VT_UI1;

/// A parameter that points to a value type or a BSTR passes it by reference; a BYTE goes only by
/// value.
template <class Type>
inline constexpr VARTYPE ByReferenceTypeOf = NoVarType;
template <class Type>
inline constexpr VARTYPE ByReferenceTypeOf<Type*> = (std::is_same_v<Type, BYTE> ||
                                                     CallTypeOf<Type> == NoVarType)
                                                        ? NoVarType
                                                        : (CallTypeOf<Type> | VT_BYREF);

template <class Type>
inline constexpr VARTYPE ParameterTypeOf =
    ByReferenceTypeOf<Type> != NoVarType ? ByReferenceTypeOf<Type> : CallTypeOf<Type>;
template <>
inline constexpr VARTYPE ParameterTypeOf<const wchar_t*> = VT_BSTR;
template <>
inline constexpr VARTYPE ParameterTypeOf<VARIANT*> = VT_VARIANT;
template <>
inline constexpr VARTYPE ParameterTypeOf<const VARIANT&> = VT_VARIANT;

template <class Type>
inline constexpr VARTYPE ResultTypeOf =
    std::is_base_of_v<VARIANT, Type> ? VT_VARIANT : CallTypeOf<Type>;
template <>
inline constexpr VARTYPE ResultTypeOf<void> = VT_EMPTY;

template <class Type>
inline constexpr VARTYPE VariableTypeOf =
    std::is_base_of_v<VARIANT, Type> ? VT_VARIANT : ValueTypeOf<Type>;
template <>
inline constexpr VARTYPE VariableTypeOf<CString> = VT_BSTR;
template <>
inline constexpr VARTYPE VariableTypeOf<char> = VT_I1;

template <class Type>
consteval VARTYPE ParameterType()
{
    static_assert(ParameterTypeOf<Type> != NoVarType,
                  "No automation type serves the member's parameter type.");
    return ParameterTypeOf<Type>;
}

template <class Type>
consteval VARTYPE ResultType()
{
    static_assert(ResultTypeOf<Type> != NoVarType,
                  "No automation type serves the member's result type.");
    return ResultTypeOf<Type>;
}

template <class Type>
consteval VARTYPE VariableType()
{
    static_assert(VariableTypeOf<Type> != NoVarType,
                  "No automation type serves the member variable's type.");
    return VariableTypeOf<Type>;
}

/// DATE and SCODE are only double and long; a type given for them must have their storage.
constexpr bool Fits(VARTYPE given, VARTYPE derived)
{
    const VARTYPE byRef = derived & VT_BYREF;
    return given == derived || (given == (VT_DATE | byRef) && derived == (VT_R8 | byRef)) ||
           (given == (VT_ERROR | byRef) && derived == (VT_I4 | byRef));
}

template <std::size_t Count>
constexpr bool AllFit(const std::array<VARTYPE, Count>& given,
                      const std::array<VARTYPE, Count>& derived)
{
    for (std::size_t index = 0; index < Count; ++index) {
        if (!Fits(given[index], derived[index]))
            return false;
    }
    return true;
}

/// The derived types, or those given in their place, which must fit them.
template <std::size_t Count, VARTYPE... Given>
struct CChosenTypes {
    static_assert(sizeof...(Given) == 0 || sizeof...(Given) == Count,
                  "Give the type of the result or property, then one for each parameter.");

    static constexpr std::array<VARTYPE, Count> Of(const std::array<VARTYPE, Count>& derived)
    {
        if constexpr (sizeof...(Given) == 0)
            return derived;
        else
            return {Given...};
    }

    static constexpr bool FitsOf(const std::array<VARTYPE, Count>& derived)
    {
        if constexpr (sizeof...(Given) == 0)
            return true;
        else
            return AllFit<Count>({Given...}, derived);
    }
};

/// The types of a function: the result first, then each parameter.
template <class Function, VARTYPE... Given>
struct CSignature;

template <class Result, class... Parameters, VARTYPE... Given>
struct CSignature<Result(Parameters...), Given...> {
    static constexpr std::size_t Count = 1 + sizeof...(Parameters);
    static_assert(sizeof...(Parameters) <= MaxDispatchParameters,
                  "An automation member takes at most MaxDispatchParameters parameters.");

    static constexpr std::array<VARTYPE, Count> derived{ResultType<Result>(),
                                                        ParameterType<Parameters>()...};
    using Chosen = CChosenTypes<Count, Given...>;
    static_assert(Chosen::FitsOf(derived),
                  "The given automation type does not fit the member's type.");
    static constexpr std::array<VARTYPE, Count> types = Chosen::Of(derived);
};

/// A parameter-type string with its terminator, in static storage.
template <std::size_t Count>
struct CParamString {
    std::array<BYTE, Count + 1> codes{};

    constexpr const BYTE* Get() const { return Count ? codes.data() : nullptr; }
};

template <std::size_t First, std::size_t Count, std::size_t Total>
consteval CParamString<Count> ParamStringOf(const std::array<VARTYPE, Total>& types)
{
    CParamString<Count> made;
    for (std::size_t index = 0; index < Count; ++index)
        made.codes[index] = YexParamCode(types[First + index]);
    return made;
}

template <class Parameter>
inline constexpr std::size_t WordsOf = sizeof(Parameter) > sizeof(DWORD) ? 2 : 1;
template <>
inline constexpr std::size_t WordsOf<const VARIANT&> = 1;

template <class... Parameters>
consteval std::array<std::size_t, sizeof...(Parameters)> WordOffsets()
{
    std::array<std::size_t, sizeof...(Parameters)> offsets{};
    const std::array<std::size_t, sizeof...(Parameters)> words{WordsOf<Parameters>...};
    std::size_t next = 0;
    for (std::size_t index = 0; index < offsets.size(); ++index) {
        offsets[index] = next;
        next += words[index];
    }
    return offsets;
}

template <class Parameter>
Parameter FromBlock(const DWORD* words) noexcept
{
    using Wide = std::array<DWORD, 2>;
    if constexpr (std::is_same_v<Parameter, const VARIANT&>)
        return *std::bit_cast<const VARIANT*>(words[0]);
    else if constexpr (WordsOf<Parameter> == 2)
        return std::bit_cast<Parameter>(Wide{words[0], words[1]});
    else if constexpr (std::is_pointer_v<Parameter> || std::is_floating_point_v<Parameter>)
        return std::bit_cast<Parameter>(words[0]);
    else
        return static_cast<Parameter>(words[0]);
}

template <class Result>
inline constexpr bool UsesResultBuffer =
    ResultTypeOf<Result> == VT_CY || ResultTypeOf<Result> == VT_VARIANT;

template <class Result>
DWORDLONG ToResult(Result&& value, const DWORD* block) noexcept
{
    using Plain = std::remove_cvref_t<Result>;
    if constexpr (std::is_same_v<Plain, CY>) {
        *std::bit_cast<CY*>(block[1]) = value;
        return 0;
    } else if constexpr (UsesResultBuffer<Plain>) {
        // The buffer takes over what the value owns.
        VARIANT& moved = value;
        *std::bit_cast<VARIANT*>(block[1]) = moved;
        moved = VARIANT{};
        return 0;
    } else if constexpr (std::is_same_v<Plain, double>) {
        return std::bit_cast<DWORDLONG>(value);
    } else if constexpr (std::is_same_v<Plain, float> || std::is_pointer_v<Plain>) {
        return std::bit_cast<DWORD>(value);
    } else {
        return static_cast<DWORD>(value);
    }
}

template <auto Member, class Type = TypeOf<Member>>
struct CDispatchThunk;

template <auto Member, class Result, class... Parameters>
struct CDispatchThunk<Member, Result(Parameters...)> {
    static DWORDLONG Call(const DWORD* block)
    {
        auto* object = static_cast<ClassOf<Member>*>(std::bit_cast<CCmdTarget*>(block[0]));
        const DWORD* parameters = block + 1 + (UsesResultBuffer<Result> ? 1 : 0);
        return Unpack(object, block, parameters, std::index_sequence_for<Parameters...>{});
    }

    template <std::size_t... Index>
    static DWORDLONG Unpack([[maybe_unused]] ClassOf<Member>* object,
                            [[maybe_unused]] const DWORD* block,
                            [[maybe_unused]] const DWORD* parameters, std::index_sequence<Index...>)
    {
        constexpr auto offsets = WordOffsets<Parameters...>();
        if constexpr (std::is_void_v<Result>) {
            (object->*Member)(FromBlock<Parameters>(parameters + offsets[Index])...);
            return 0;
        } else {
            return ToResult(
                (object->*Member)(FromBlock<Parameters>(parameters + offsets[Index])...), block);
        }
    }
};

/// One of the throwers that stand for a member that a property lacks.
template <auto Function>
inline constexpr bool IsThrower = std::is_same_v<decltype(Function), void (*)()>;

template <auto Function>
DWORDLONG CallThrower(const DWORD* /*block*/)
{
    Function();
    return 0;
}

template <auto Member>
constexpr YEX_DISPATCH_THUNK ThunkOf()
{
    if constexpr (IsThrower<Member>)
        return &CallThrower<Member>;
    else
        return &CDispatchThunk<Member>::Call;
}

template <auto Variable>
void* FindVariable(CCmdTarget* object)
{
    return &(static_cast<ClassOf<Variable>*>(object)->*Variable);
}

template <class Owner>
using CDispatchEntryOf = CEntryOf<YEX_DISPATCH_MAP_ENTRY, Owner>;

/// The class whose member it is; a thrower belongs to no class of its own.
template <auto Member>
struct COwner {
    using Type = ClassOf<Member>;
};

template <auto Member>
requires IsThrower<Member>
struct COwner<Member> {
    using Type = CCmdTarget;
};

/// A property's class: that of its get member, or of the set member when that is all it has.
template <auto Get, auto Set>
struct CPropertyOwnerOf {
    using Type = typename COwner<Get>::Type;
};

template <auto Get, auto Set>
requires IsThrower<Get>
struct CPropertyOwnerOf<Get, Set> {
    using Type = typename COwner<Set>::Type;
};

template <auto Get, auto Set>
using CPropertyOwner = typename CPropertyOwnerOf<Get, Set>::Type;

template <auto Member>
consteval void CheckMethod()
{
    static_assert(std::is_member_function_pointer_v<decltype(Member)>,
                  "An automation method is a member function.");
}

/// The types of a get member: its result, then its index parameters.
template <auto Get>
struct CGetTypes {
    static constexpr auto types = CSignature<TypeOf<Get>>::types;
};

/// The types of a set member: its last parameter, then the ones before it.
template <class Function>
struct CSetTypesOf;

template <class Result, class... Parameters>
struct CSetTypesOf<Result(Parameters...)> {
    static_assert(std::is_void_v<Result>, "A set member returns nothing.");
    static_assert(sizeof...(Parameters) >= 1, "A set member takes the new value last.");
    static constexpr std::array<VARTYPE, sizeof...(Parameters)> all{ParameterType<Parameters>()...};
    static constexpr std::array<VARTYPE, sizeof...(Parameters)> types = [] {
        std::array<VARTYPE, sizeof...(Parameters)> moved{};
        moved[0] = all.back();
        for (std::size_t index = 1; index < moved.size(); ++index)
            moved[index] = all[index - 1];
        return moved;
    }();
};

template <auto Get, auto Set>
consteval auto PropertyTypes()
{
    static_assert(!(IsThrower<Get> && IsThrower<Set>), "A property needs a get or a set member.");
    if constexpr (IsThrower<Get>) {
        return CSetTypesOf<TypeOf<Set>>::types;
    } else {
        CheckMethod<Get>();
        if constexpr (!IsThrower<Set>) {
            CheckMethod<Set>();
            static_assert(CSetTypesOf<TypeOf<Set>>::types == CGetTypes<Get>::types,
                          "The set member must take the get member's parameters, then a value of "
                          "its result's type.");
        }
        return CGetTypes<Get>::types;
    }
}

template <auto Member, VARTYPE... Given>
struct CMethodTraits {
    using Signature = CSignature<TypeOf<Member>, Given...>;
    static constexpr auto types = Signature::types;
    static constexpr auto params = ParamStringOf<1, Signature::Count - 1>(types);
};

template <auto Get, auto Set, VARTYPE... Given>
struct CPropertyTraits {
    static constexpr auto derived = PropertyTypes<Get, Set>();
    static constexpr std::size_t Count = derived.size();
    using Chosen = CChosenTypes<Count, Given...>;
    static_assert(Chosen::FitsOf(derived),
                  "The given automation type does not fit the member's type.");
    static constexpr auto types = Chosen::Of(derived);
    static constexpr auto params = ParamStringOf<1, Count - 1>(types);
};

} // namespace Detail

/// The makers of the entries of YEX_DISPATCH_MAP. An id of DISPID_UNKNOWN is implicit: the map's
/// depth below the object's class in the high word, the entry's place from 1 in the low word.
namespace Dispatch {

template <auto Member, VARTYPE... Given>
constexpr Detail::CDispatchEntryOf<Detail::ClassOf<Member>> Method(const wchar_t* name,
                                                                   DISPID id = DISPID_UNKNOWN)
{
    Detail::CheckMethod<Member>();
    using Traits = Detail::CMethodTraits<Member, Given...>;
    return {{name, id, Traits::params.Get(), Traits::types[0], Detail::ThunkOf<Member>(), nullptr,
             nullptr, 0}};
}

/// A property of a get and a set member, either of which may be YexThrowGetNotSupported or
/// YexThrowSetNotSupported. The set member takes the get member's parameters, then the value.
template <auto Get, auto Set, VARTYPE... Given>
constexpr auto Property(const wchar_t* name, DISPID id = DISPID_UNKNOWN)
{
    using Traits = Detail::CPropertyTraits<Get, Set, Given...>;
    using Owner = Detail::CPropertyOwner<Get, Set>;
    return Detail::CDispatchEntryOf<Owner>{{name, id, Traits::params.Get(), Traits::types[0],
                                            Detail::ThunkOf<Get>(), Detail::ThunkOf<Set>(), nullptr,
                                            0}};
}

/// A member variable that clients read and write.
template <auto Member, VARTYPE... Given>
constexpr Detail::CDispatchEntryOf<Detail::ClassOf<Member>> Variable(const wchar_t* name,
                                                                     DISPID id = DISPID_UNKNOWN)
{
    static_assert(std::is_member_object_pointer_v<decltype(Member)>,
                  "A variable property names a member variable.");
    constexpr std::array<VARTYPE, 1> derived{Detail::VariableType<Detail::TypeOf<Member>>()};
    using Chosen = Detail::CChosenTypes<1, Given...>;
    static_assert(Chosen::FitsOf(derived),
                  "The given automation type does not fit the member's type.");
    return {{name, id, nullptr, Chosen::Of(derived)[0], nullptr, nullptr,
             &Detail::FindVariable<Member>, 0}};
}

/// The same, with a member `void ()` that is called after each write.
template <auto Member, auto Notify, VARTYPE... Given>
requires std::is_member_function_pointer_v<decltype(Notify)>
constexpr Detail::CDispatchEntryOf<Detail::ClassOf<Member>> Variable(const wchar_t* name,
                                                                     DISPID id = DISPID_UNKNOWN)
{
    static_assert(std::is_same_v<Detail::TypeOf<Notify>, void()>,
                  "A notification member takes nothing and returns nothing.");
    static_assert(std::is_base_of_v<Detail::ClassOf<Notify>, Detail::ClassOf<Member>>,
                  "The notification member belongs to another class.");
    auto made = Dispatch::Variable<Member, Given...>(name, id);
    made.entry.m_pfnSetMember = &Detail::CDispatchThunk<Notify>::Call;
    return made;
}

/// Says which member answers DISPID_VALUE: the one of that id...
constexpr Detail::CDispatchEntryOf<CCmdTarget> DefaultValue(DISPID id)
{
    return {{nullptr, id, nullptr, DispatchAliasType, nullptr, nullptr, nullptr, 0}};
}

/// ...or the one of that name.
constexpr Detail::CDispatchEntryOf<CCmdTarget> DefaultValue(const wchar_t* name)
{
    return {{name, DISPID_UNKNOWN, nullptr, DispatchAliasType, nullptr, nullptr, nullptr, 0}};
}

} // namespace Dispatch
} // namespace Ryk

/// In the body of a class that has a dispatch map. What follows it is private.
#define YEX_HAS_DISPATCH YEX_DETAIL_DECLARE_MAP(::Ryk::YEX_DISPATCH_MAP_ENTRY, DispatchMap)

/// In a source file: the class, then its entries.
#define YEX_DISPATCH_MAP(...)                                                                      \
    YEX_DETAIL_DEFINE_MAP(::Ryk::YEX_DISPATCH_MAP_ENTRY, DispatchMap, Dispatch, __VA_ARGS__)
