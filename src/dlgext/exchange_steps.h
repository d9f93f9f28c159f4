// What the DDXX_ functions share.
#pragma once

#include <corvexwin/core/errors.h>
#include <corvexwin/ext/data_exchange_ext.h>

namespace ExchangeSteps {

/// Shows a failed check's message; an empty one shows nothing.
void ShowMessage(const Cvx::CUnicodeString& message);

/// The message with the two bounds as %0 and %1.
Cvx::CUnicodeString WithBounds(const Cvx::CUnicodeString& message, int minimum, int maximum);

/// Whether the pass is one of the three; anything else is an internal error.
bool IsKnownPass(const CDataExchangeExt* exchange);

/// The text of a prepared edit control.
Cvx::CUnicodeString TextOf(Ryk::CWnd* control);

/// Exchanges a temporary with `exchange` and the setting around it: loading reads the setting,
/// validating leaves it alone, saving reads it (so that a failure stores what was there) and
/// stores the result.
template <class T, class Setting, class Exchange>
void WithSetting(CDataExchangeExt* exchange, Setting& setting, T unread, Exchange step)
{
    if (!YEX_EXPECT(exchange) || !IsKnownPass(exchange))
        return;
    T value = exchange->Status() == UDS_Validate ? unread : T(setting.Get());
    step(value);
    if (exchange->Status() == UDS_Save)
        setting.Set(value);
}

} // namespace ExchangeSteps
