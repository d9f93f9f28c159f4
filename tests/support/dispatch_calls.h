// Calls through IDispatch, as a client makes them, with what comes back.
#pragma once

#include "testing.h"

#include <corvexwin/ole/holders.h>
#include <corvexwin/ole/variant_value.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Test {

/// What a call gave back. It owns the texts of the exception information.
struct Outcome {
    Outcome() = default;
    // The default member values apply first, so the FreeInfo in the assignment finds only null
    // texts.
    Outcome(Outcome&& other) noexcept { *this = std::move(other); }
    Outcome& operator=(Outcome&& other) noexcept
    {
        FreeInfo();
        result = other.result;
        value = std::move(other.value);
        // Leaves the source with null texts; otherwise both destructors would free the same
        // strings.
        info = std::exchange(other.info, EXCEPINFO{});
        argumentError = other.argumentError;
        return *this;
    }
    ~Outcome() { FreeInfo(); }

    HRESULT result = E_FAIL;
    Ryk::CVariantHolder value;
    EXCEPINFO info = {};
    UINT argumentError = static_cast<UINT>(-1);

private:
    void FreeInfo()
    {
        // SysFreeString accepts null, so texts that the call left unset need no check.
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrHelpFile);
        info = {};
    }
};

// An integer passed here becomes a double before the assignment sees it.
inline Ryk::COleVariantValue Real(double value)
{
    Ryk::COleVariantValue made;
    made = value;
    return made;
}

inline Ryk::COleVariantValue Single(float value)
{
    Ryk::COleVariantValue made;
    made = value;
    return made;
}

inline std::wstring Text(BSTR text)
{
    // Takes the length from the BSTR itself, so embedded nulls are kept; a null BSTR, which is a
    // valid empty string, gives an empty text.
    return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

/// The arguments in the order of the member's parameters. A put's value is the last, and named.
inline Outcome Call(IDispatch* dispatch, DISPID member, WORD flags,
                    std::vector<Ryk::COleVariantValue> arguments, const VARIANT* rawLast = nullptr)
{
    // Invoke expects the arguments last first: (row, column, value) becomes {value, column, row},
    // which puts a put's value at index 0.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    // Replaces the last argument, now at the front. Without any arguments there is nothing to
    // replace, and rawLast is ignored.
    if (rawLast && !reversed.empty())
        reversed.front() = *rawLast;
    static DISPID putName = DISPID_PROPERTYPUT;
    const bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    // Only the value of a put is named, and named arguments come first in the array: for (index,
    // value) this gives two arguments, of which one is named, and the index stays positional.
    DISPPARAMS parameters = {reversed.data(), isPut ? &putName : nullptr,
                             static_cast<UINT>(reversed.size()),
                             isPut && !reversed.empty() ? 1U : 0U};
    Outcome outcome;
    outcome.result =
        dispatch->Invoke(member, IID_NULL, 0, flags, &parameters, outcome.value.Receive(),
                         &outcome.info, &outcome.argumentError);
    return outcome;
}

// `arguments` must end with a value even when rawValue is given, since rawValue takes that entry's
// place rather than adding one.
inline Outcome Put(IDispatch* dispatch, DISPID member, std::vector<Ryk::COleVariantValue> arguments,
                   const VARIANT* rawValue = nullptr, WORD flags = DISPATCH_PROPERTYPUT)
{
    return Call(dispatch, member, flags, std::move(arguments), rawValue);
}

} // namespace Test
