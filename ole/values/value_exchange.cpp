// Dates and currency exchanged with edit controls.
#include <corvexwin/ole/value_exchange.h>

#include <corvexwin/core/string.h>
#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/ole/currency_value.h>
#include <corvexwin/ole/date_time_value.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {
namespace {

constexpr DWORD NoConversionFlags = 0;

/// The text exchange of CString does the control's part: it marks the control as an edit
/// control and, when loading, sets its text only when that differs.
template <class Value>
void ExchangeValueText(CDataExchange* exchange, int id, Value& value, UINT promptId)
{
    CString text;
    if (!exchange->m_bSaveAndValidate) {
        text = value.FormatText(NoConversionFlags, LOCALE_USER_DEFAULT);
        DDX_Text(exchange, id, text);
        return;
    }
    DDX_Text(exchange, id, text);
    if (!value.ParseText(text, NoConversionFlags, LOCALE_USER_DEFAULT)) {
        YexMessageBoxById(promptId, MB_OK);
        exchange->Fail();
    }
}

} // namespace

void DDX_Text(CDataExchange* exchange, int id, COleDateValue& value)
{
    ExchangeValueText(exchange, id, value, YEX_STR_ENTER_DATE);
}

void DDX_Text(CDataExchange* exchange, int id, COleCurrencyValue& value)
{
    ExchangeValueText(exchange, id, value, YEX_STR_ENTER_CURRENCY);
}

} // namespace Ryk
