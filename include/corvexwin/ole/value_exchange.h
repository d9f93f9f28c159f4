// Dialog data exchange of dates and currency with edit controls, in the user's locale.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

class CDataExchange;
class COleCurrencyValue;
class COleDateValue;

/// A text that is no date fails the exchange with "Please enter a date and/or time." and leaves
/// the value invalid. Loading sets the control's text only when it differs.
YEX_API void DDX_Text(CDataExchange* exchange, int id, COleDateValue& value);
/// A text that is no amount fails the exchange with "Please enter a currency.".
YEX_API void DDX_Text(CDataExchange* exchange, int id, COleCurrencyValue& value);

} // namespace Ryk
