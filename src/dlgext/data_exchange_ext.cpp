// The exchange context, and the framework exchanges on the base library's types.
#include <corvexwin/ext/data_exchange_ext.h>

#include <corvexwin/core/string.h>
#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/resource_ids.h>

#include "src/dlgext/exchange_steps.h"

#include <corvex/exceptions.h>

using namespace Ryk;

namespace {

// With a start of 0, an end of -1 makes EM_SETSEL select the entire text.
constexpr LPARAM WholeText = -1;

} // namespace

CDataExchangeExt::CDataExchangeExt(CWnd* window, UpdateDataStatus status)
    : m_status(status), m_pWindow(window)
{
    // A null window is only reported here; PrepareCtrl and Fail test the pointer again before
    // using it.
    YEX_EXPECT(window);
}

CWnd* CDataExchangeExt::PrepareCtrl(int id, BOOL isEdit)
{
    if (!YEX_EXPECT(id >= 1) || !YEX_EXPECT(m_pWindow))
        return nullptr;
    // Recorded before the lookup, because Fail later uses the id and the edit flag to find the
    // control to focus.
    m_nLastControlId = id;
    m_bLastControlIsEdit = isEdit;
    CWnd* control = m_pWindow->GetDlgItem(id);
    YEX_EXPECT(control);
    return control;
}

// Does not return: the throw unwinds out of the running exchange, so statements after a call to
// Fail are not reached. Focus and selection therefore have to be set before it.
void CDataExchangeExt::Fail()
{
    // The pass ends here in every case; outside validation the caller has a fault.
    if (YEX_EXPECT(m_status == UDS_Validate) && YEX_EXPECT(m_nLastControlId != 0) &&
        YEX_EXPECT(m_pWindow)) {
        if (CWnd* control = m_pWindow->GetDlgItem(m_nLastControlId)) {
            control->SetFocus();
            if (m_bLastControlIsEdit)
                m_pWindow->SendDlgItemMessage(m_nLastControlId, EM_SETSEL, 0, WholeText);
        }
    }
    Cvx::ThrowUserException();
}

BOOL ValidateNotEmptyString(const Cvx::CUnicodeString& text)
{
    return !text.IsEmpty();
}

void ExchangeSteps::ShowMessage(const Cvx::CUnicodeString& message)
{
    // An empty message means that the failure is silent.
    if (!message.IsEmpty())
        YexMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

Cvx::CUnicodeString ExchangeSteps::WithBounds(const Cvx::CUnicodeString& message, int minimum,
                                              int maximum)
{
    return message.SubstParam(Cvx::UnicodeStr(minimum), Cvx::UnicodeStr(maximum));
}

bool ExchangeSteps::IsKnownPass(const CDataExchangeExt* exchange)
{
    const UpdateDataStatus status = exchange->Status();
    return YEX_EXPECT(status == UDS_Save || status == UDS_Validate || status == UDS_Load);
}

Cvx::CUnicodeString ExchangeSteps::TextOf(CWnd* control)
{
    // The CWnd pointer selects this library's overload, which returns a string, and not the
    // Windows function of the same name.
    return ::GetWindowTextW(control);
}

void DDX_Radio(CDataExchange* exchange, const CRadioButtonData* group, int& value)
{
    if (!YEX_EXPECT(exchange))
        return;
    if (!exchange->m_bSaveAndValidate) {
        // The call that sets the buttons sits inside YEX_EXPECT, so the macro must evaluate its
        // argument in every build.
        YEX_EXPECT(SetRadioValueSafe(exchange->m_pDlgWnd, value, group));
        return;
    }
    const int checked = GetRadioValueSafe(exchange->m_pDlgWnd, group);
    // -1 means that no button of the group is checked; the caller's value is then kept.
    if (YEX_EXPECT(checked != -1))
        value = checked;
}

void DDX_Text(CDataExchange* exchange, int id, Cvx::CUnicodeString& value, int minLength,
              int maxLength)
{
    // The framework's exchange works on CString, so the text passes through this copy in both
    // directions.
    CString text(value);
    Ryk::DDX_Text(exchange, id, text);
    if (!exchange->m_bSaveAndValidate)
        return;
    value = static_cast<const wchar_t*>(text);
    // The caller's value is already replaced at this point. With a minimum of 1 and an empty
    // control, it holds the empty text when Fail throws.
    if (text.GetLength() < minLength || text.GetLength() > maxLength)
        exchange->Fail();
}

void DDX_Text(CDataExchange* exchange, int id, int& value, int minimum, int maximum)
{
    // The empty message makes a range failure show no message box.
    DDX_Text(exchange, id, value, minimum, maximum, Cvx::CUnicodeString());
}

void DDX_Text(CDataExchange* exchange, int id, int& value, int minimum, int maximum,
              const Cvx::CUnicodeString& message)
{
    if (!exchange->m_bSaveAndValidate) {
        YexExchangeFormattedText(exchange, id, L"%d", YEX_STR_DDX_INTEGER, value);
        return;
    }
    // Loading passes the number to be formatted; saving passes its address, to be filled from the
    // control's text.
    YexExchangeFormattedText(exchange, id, L"%d", YEX_STR_DDX_INTEGER, static_cast<void*>(&value));
    // Both bounds are inclusive: for 1 to 10 a typed 10 passes, while 11 fails with `value`
    // already set to 11.
    if (value >= minimum && value <= maximum)
        return;
    if (!message.IsEmpty())
        YexMessageBox(message, 0, 0);
    exchange->Fail();
}

void DDX_CBString(CDataExchange* exchange, int id, Cvx::CUnicodeString& value)
{
    // The copy is written back only when saving, so loading cannot change the caller's value.
    CString text(value);
    Ryk::DDX_CBString(exchange, id, text);
    if (exchange->m_bSaveAndValidate)
        value = static_cast<const wchar_t*>(text);
}
