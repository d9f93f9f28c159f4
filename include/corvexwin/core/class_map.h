// What all maps have in common: each class has a constant table, chained to that of its base.
#pragma once

#include <corvexwin/core/api.h>

#include <array>
#include <cstddef>
#include <type_traits>

namespace Ryk {

template <class Entry>
struct CClassMap {
    const Entry* begin() const noexcept { return m_pEntries; }
    const Entry* end() const noexcept { return m_pEntries + m_nCount; }

    /// The base class's map; null at the root.
    const CClassMap* Base() const { return m_pfnGetBase ? m_pfnGetBase() : nullptr; }

    /// The first entry that passes the test, from this class to the root; null when none does.
    template <class Test>
    const Entry* Find(Test test) const
    {
        for (const CClassMap* map = this; map; map = map->Base()) {
            for (const Entry& entry : *map) {
                if (test(entry))
                    return &entry;
            }
        }
        return nullptr;
    }

    const CClassMap* (*m_pfnGetBase)() = nullptr;
    const Entry* m_pEntries = nullptr;
    std::size_t m_nCount = 0;
};

namespace Detail {

/// Takes apart the type of a pointer to a member.
template <class Pointer>
struct MemberTraits;

template <class Member, class Owner>
struct MemberTraits<Member Owner::*> {
    using Class = Owner;
    using Type = Member;
};

template <class Result, class Owner, class... Parameters>
struct MemberTraits<Result (Owner::*)(Parameters...) const>
    : MemberTraits<Result (Owner::*)(Parameters...)> {};

template <class Result, class Owner, class... Parameters>
struct MemberTraits<Result (Owner::*)(Parameters...) noexcept>
    : MemberTraits<Result (Owner::*)(Parameters...)> {};

template <class Result, class Owner, class... Parameters>
struct MemberTraits<Result (Owner::*)(Parameters...) const noexcept>
    : MemberTraits<Result (Owner::*)(Parameters...)> {};

template <auto Member>
using ClassOf = typename MemberTraits<decltype(Member)>::Class;

template <auto Member>
using TypeOf = typename MemberTraits<decltype(Member)>::Type;

/// An entry on its way into a map, with the class whose member it names.
template <class Entry, class Owner>
struct CEntryOf {
    using Class = Owner;
    Entry entry;
};

template <class Entry, class Class, class... Given>
constexpr std::array<Entry, sizeof...(Given)> CollectEntries(Given... given)
{
    static_assert(std::is_same_v<typename Class::ThisClass, Class>,
                  "A class with a map must start with one of the YEX_..._CLASS macros.");
    static_assert((std::is_base_of_v<typename Given::Class, Class> && ...),
                  "An entry names a member of another class.");
    return {given.entry...};
}

} // namespace Detail
} // namespace Ryk

/// Declares a class's `GetThis<Name>` and its override of the virtual `Get<Name>`.
#define YEX_DETAIL_DECLARE_MAP(Entry, Name)                                                        \
protected:                                                                                         \
    static const ::Ryk::CClassMap<Entry>* GetThis##Name();                                         \
                                                                                                   \
public:                                                                                            \
    const ::Ryk::CClassMap<Entry>* Get##Name() const override;                                     \
                                                                                                   \
private:

// clang-format off
/// Defines both. `Makers` is the namespace of Ryk whose functions make the entries.
#define YEX_DETAIL_DEFINE_MAP(Entry, Name, Makers, Class, ...)                                     \
    const ::Ryk::CClassMap<Entry>* Class::GetThis##Name()                                          \
    {                                                                                              \
        namespace Makers = ::Ryk::Makers;                                                          \
        static constexpr auto entries = ::Ryk::Detail::CollectEntries<Entry, Class>(__VA_ARGS__);  \
        static constexpr ::Ryk::CClassMap<Entry> map{                                              \
            [] { return BaseClass::GetThis##Name(); }, entries.data(), entries.size()};            \
        return &map;                                                                               \
    }                                                                                              \
    const ::Ryk::CClassMap<Entry>* Class::Get##Name() const { return GetThis##Name(); }
// clang-format on
