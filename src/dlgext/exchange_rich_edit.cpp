// The DDXX_ exchange of a Unicode rich edit's text.
#include <corvexwin/ext/data_exchange_ext.h>
#include <corvexwin/ext/unicode_rich_edit.h>

#include <corvexwin/core/errors.h>

#include "src/dlgext/exchange_steps.h"

// The control comes as an object, so its own ID goes to PrepareCtrl. A failed precondition returns
// with the value untouched; of the three passes, just the save writes it.
void DDXX_Text(CDataExchangeExt* exchange, CUnicodeRichEdit& control, Cvx::CUnicodeString& value,
               int minLength, int maxLength)
{
    if (!YEX_EXPECT(exchange) || !ExchangeSteps::IsKnownPass(exchange) ||
        !exchange->PrepareCtrl(control.GetDlgCtrlID(), TRUE))
        return;
    switch (exchange->Status()) {
    case UDS_Save:
        value = control.GetUnicodeText();
        break;
    case UDS_Validate:
        // Both bounds are themselves allowed: with 1 and 5, lengths 0 and 6 fail while 1 and 5
        // pass. The message goes out before Fail.
        if (const int length = control.GetUnicodeText().Length();
            length < minLength || length > maxLength) {
            ExchangeSteps::ShowMessage(ExchangeSteps::WithBounds(MSG_STRING_INCORRECT_LENGTH.Text(),
                                                                 minLength, maxLength));
            exchange->Fail();
        }
        break;
    case UDS_Load:
        YEX_EXPECT(control.SetUnicodeText(value));
        break;
    }
}
