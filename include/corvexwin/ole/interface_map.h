// How a command target implements COM interfaces: one nested part for each, listed in a map.
//
//     class CGauge : public Ryk::CCmdTarget {
//         YEX_RUNTIME_CLASS(CGauge, CCmdTarget)
//         YEX_HAS_INTERFACES
//
//         struct XPersist : Ryk::CInterfacePart<CGauge, IPersist> {
//             using CInterfacePart::CInterfacePart;
//             STDMETHODIMP GetClassID(CLSID* id) override;
//         } m_xPersist{this};
//     };
//
//     YEX_INTERFACE_MAP(CGauge,
//         Answer::With<&CGauge::m_xPersist>(IID_IPersist))
//
//     STDMETHODIMP CGauge::XPersist::GetClassID(CLSID* id)
//     {
//         return ComMethod([&](CGauge& gauge) { ... return S_OK; });
//     }
#pragma once

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/exception.h>
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/framework/cmd_target.h>

#include <type_traits>

namespace Ryk {

struct YEX_IFACEMAP_ENTRY {
    /// Null for an aggregated object, which is asked for whatever no part answers.
    const IID* m_pIid;
    /// The part or the aggregated object; null while it is not switched on.
    IUnknown* (*m_pfnLocate)(CCmdTarget& owner);
};

/// The frame of a call that comes in from COM and stays in the caller's module state: lets no
/// exception out. `onFailure` is given the exception's HRESULT and chooses the result.
template <class Body, class OnFailure>
auto YexComGuard(Body&& body, OnFailure&& onFailure) noexcept -> decltype(onFailure(E_UNEXPECTED))
{
    try {
        return body();
    } catch (...) {
        return onFailure(YexConsumeCurrentException());
    }
}

/// The same in a module's state.
template <class Body, class OnFailure>
auto YexComFrame(YEX_MODULE_STATE* state, Body&& body, OnFailure&& onFailure) noexcept
    -> decltype(onFailure(E_UNEXPECTED))
{
    return YexComGuard(
        [&] {
            const YEX_MODULE_STATE_GUARD guard(state);
            return body();
        },
        onFailure);
}

/// The base of a nested interface part. Its IUnknown methods are the owner's.
template <class OwnerClass, class Interface>
class CInterfacePart : public Interface {
public:
    explicit CInterfacePart(OwnerClass* owner) noexcept : m_pOwner(owner) {}
    CInterfacePart(const CInterfacePart&) = delete;
    CInterfacePart& operator=(const CInterfacePart&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        return ComMethod([&](CCmdTarget& owner) { return owner.QueryOuter(iid, object); });
    }

    STDMETHODIMP_(ULONG) AddRef() override { return Target().AddRefOuter(); }

    STDMETHODIMP_(ULONG) Release() override
    {
        return ComMethodOr(ULONG{0}, [](CCmdTarget& owner) { return owner.ReleaseOuter(); });
    }

    /// This interface with a reference added, as for an out parameter.
    Interface* NewReference()
    {
        AddRef();
        return this;
    }

protected:
    ~CInterfacePart() = default;

    OwnerClass& Owner() const noexcept { return *m_pOwner; }

    // Each frame calls `body(owner)` in the owner's module state. The body may delete the owner.

    /// An exception gives E_UNEXPECTED.
    template <class Body>
    HRESULT ComMethod(Body&& body) const noexcept
    {
        return ComMethodOr(E_UNEXPECTED, body);
    }

    /// An exception gives the HRESULT that stands for it.
    template <class Body>
    HRESULT ComMethodMapped(Body&& body) const noexcept
    {
        return Frame(body, [](HRESULT mapped) { return mapped; });
    }

    /// A COM exception of the base library gives its own HRESULT, any other E_UNEXPECTED.
    template <class Body>
    HRESULT ComMethodPassingComResult(Body&& body) const noexcept
    {
        return ComMethod([&](OwnerClass& owner) -> HRESULT {
            try {
                return body(owner);
            } catch (Cvx::CCOMException* failure) {
                const CCaught<Cvx::CCOMException> caught(failure);
                return caught->Result();
            }
        });
    }

    /// An exception gives the failure named here.
    template <class Result, class Body>
    Result ComMethodOr(Result failure, Body&& body) const noexcept
    {
        return Frame(body, [failure](HRESULT) { return failure; });
    }

    /// In the caller's module state, for the methods that need not switch it. An exception gives
    /// the failure that `onFailure` chooses from its HRESULT.
    template <class Body, class OnFailure>
    auto ComMethodInCallerState(Body&& body, OnFailure onFailure) const noexcept
    {
        return YexComGuard([&] { return body(Owner()); }, onFailure);
    }

    /// For a method without a result: an exception is dropped.
    template <class Body>
    void ComNotification(Body&& body) const noexcept
    {
        Frame(body, [](HRESULT) {});
    }

private:
    CCmdTarget& Target() const noexcept { return *m_pOwner; }

    template <class Body, class OnFailure>
    auto Frame(Body& body, OnFailure onFailure) const noexcept
    {
        return YexComFrame(
            Target().GetModuleState(), [&] { return body(Owner()); }, onFailure);
    }

    OwnerClass* m_pOwner;
};

namespace Detail {

template <auto Member>
IUnknown* LocateInterface(CCmdTarget& owner)
{
    auto& member = static_cast<ClassOf<Member>&>(owner).*Member;
    if constexpr (std::is_base_of_v<IUnknown, TypeOf<Member>>)
        return &member;
    else
        return member ? member.operator->() : nullptr;
}

template <auto Member>
using CInterfaceEntryOf = CEntryOf<YEX_IFACEMAP_ENTRY, ClassOf<Member>>;

} // namespace Detail

namespace Answer {

/// The member is a part, or a smart pointer or std::optional that holds one while the interface
/// is switched on. The first entry whose part exists is also the object's IUnknown.
template <auto Member>
constexpr Detail::CInterfaceEntryOf<Member> With(const IID& iid)
{
    return {{&iid, &Detail::LocateInterface<Member>}};
}

/// The member is a CInterfacePtr with the inner IUnknown of an aggregated object, or empty.
template <auto Member>
constexpr Detail::CInterfaceEntryOf<Member> ThroughAggregate()
{
    return {{nullptr, &Detail::LocateInterface<Member>}};
}

} // namespace Answer
} // namespace Ryk

/// In the body of a class that has an interface map. What follows it is private.
#define YEX_HAS_INTERFACES YEX_DETAIL_DECLARE_MAP(::Ryk::YEX_IFACEMAP_ENTRY, InterfaceMap)

/// In a source file: the class, then its entries.
#define YEX_INTERFACE_MAP(...)                                                                     \
    YEX_DETAIL_DEFINE_MAP(::Ryk::YEX_IFACEMAP_ENTRY, InterfaceMap, Answer, __VA_ARGS__)
