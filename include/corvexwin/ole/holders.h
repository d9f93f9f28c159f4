// Owners for automation's strings and variants.
#pragma once

#include <corvexwin/core/owned_handle.h>

#include <oleauto.h>
#include <utility>

namespace Ryk {

using CBstrHolder = COwnedHandle<BSTR, ::SysFreeString>;

/// A copy of the text; null gives null. Raises Cvx::CMemoryException.
YEX_API CBstrHolder YexMakeBstr(const wchar_t* text);

/// A VARIANT that starts empty and is cleared at its end.
class CVariantHolder : public VARIANT {
public:
    CVariantHolder() noexcept : VARIANT{} {}
    CVariantHolder(CVariantHolder&& other) noexcept : VARIANT(other.Detach()) {}
    ~CVariantHolder() { VariantClear(this); }

    CVariantHolder& operator=(CVariantHolder&& other) noexcept
    {
        const VARIANT value = other.Detach();
        *Receive() = value;
        return *this;
    }

    /// Hands the value to the caller.
    VARIANT Detach() noexcept { return std::exchange<VARIANT>(*this, VARIANT{}); }

    /// Clears the value and returns the place in which a function can store a new one.
    VARIANT* Receive() noexcept
    {
        VariantClear(this);
        return this;
    }
};

static_assert(sizeof(CVariantHolder) == sizeof(VARIANT));

} // namespace Ryk
