// Exchanging dialog members with the properties of the dialog's ActiveX controls.
#include <corvexwin/olectl/control_exchange.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/olectl/control_container.h>

namespace Ryk {
namespace {

/// The value as the variable-argument list of SetProperty wants it.
template <class Member>
auto PassedValue(const Member& value)
{
    if constexpr (std::is_same_v<Member, CString>)
        return static_cast<const wchar_t*>(value);
    else if constexpr (std::is_same_v<Member, float>)
        return static_cast<double>(value);
    else if constexpr (std::is_same_v<Member, short>)
        return static_cast<int>(value);
    else
        return value;
}

template <class Member>
void ReadProperty(CWnd* control, DISPID property, VARTYPE type, Member& value)
{
    if (control->GetControlSite())
        control->InvokeHelper(property, DISPATCH_PROPERTYGET, type, &value, nullptr);
}

template <class Member>
void Exchange(CDataExchange* exchange, int id, DISPID property, VARTYPE type, Member& value)
{
    CWnd* control = exchange->PrepareOleCtl(id);
    if (!control)
        return;
    if (exchange->m_bSaveAndValidate)
        ReadProperty(control, property, type, value);
    else
        control->SetProperty(property, type, PassedValue(value));
}

template <class Member>
void ExchangeReadOnly(CDataExchange* exchange, int id, DISPID property, VARTYPE type, Member& value)
{
    if (!exchange->m_bSaveAndValidate)
        return;
    if (CWnd* control = exchange->PrepareOleCtl(id))
        ReadProperty(control, property, type, value);
}

} // namespace

CWnd* CDataExchange::PrepareOleCtl(int id)
{
    COleControlContainer* container = m_pDlgWnd->GetControlContainer();
    CWnd* control = container ? container->GetDlgItem(id)
                              : CWnd::FromHandle(::GetDlgItem(m_pDlgWnd->m_hWnd, id));
    if (!control || !control->m_hWnd) {
        YexThrowNotSupportedException();
        return nullptr;
    }
    m_hWndLastControl = control->m_hWnd;
    m_bEditLastControl = FALSE;
    return control;
}

// clang-format off
void DDX_OleCtlText(CDataExchange* exchange, int id, DISPID property, CString& value) { Exchange(exchange, id, property, VT_BSTR, value); }
void DDX_OleCtlTextRO(CDataExchange* exchange, int id, DISPID property, CString& value) { ExchangeReadOnly(exchange, id, property, VT_BSTR, value); }
void DDX_OleCtlBool(CDataExchange* exchange, int id, DISPID property, BOOL& value) { Exchange(exchange, id, property, VT_BOOL, value); }
void DDX_OleCtlBoolRO(CDataExchange* exchange, int id, DISPID property, BOOL& value) { ExchangeReadOnly(exchange, id, property, VT_BOOL, value); }
void DDX_OleCtlLong(CDataExchange* exchange, int id, DISPID property, long& value) { Exchange(exchange, id, property, VT_I4, value); }
void DDX_OleCtlLongRO(CDataExchange* exchange, int id, DISPID property, long& value) { ExchangeReadOnly(exchange, id, property, VT_I4, value); }
void DDX_OleCtlLong(CDataExchange* exchange, int id, DISPID property, int& value) { Exchange(exchange, id, property, VT_I4, value); }
void DDX_OleCtlLongRO(CDataExchange* exchange, int id, DISPID property, int& value) { ExchangeReadOnly(exchange, id, property, VT_I4, value); }
void DDX_OleCtlLong(CDataExchange* exchange, int id, DISPID property, COLORREF& value) { Exchange(exchange, id, property, VT_I4, value); }
void DDX_OleCtlLongRO(CDataExchange* exchange, int id, DISPID property, COLORREF& value) { ExchangeReadOnly(exchange, id, property, VT_I4, value); }
void DDX_OleCtlShort(CDataExchange* exchange, int id, DISPID property, short& value) { Exchange(exchange, id, property, VT_I2, value); }
void DDX_OleCtlShortRO(CDataExchange* exchange, int id, DISPID property, short& value) { ExchangeReadOnly(exchange, id, property, VT_I2, value); }
void DDX_OleCtlFloat(CDataExchange* exchange, int id, DISPID property, float& value) { Exchange(exchange, id, property, VT_R4, value); }
void DDX_OleCtlFloatRO(CDataExchange* exchange, int id, DISPID property, float& value) { ExchangeReadOnly(exchange, id, property, VT_R4, value); }
void DDX_OleCtlDouble(CDataExchange* exchange, int id, DISPID property, double& value) { Exchange(exchange, id, property, VT_R8, value); }
void DDX_OleCtlDoubleRO(CDataExchange* exchange, int id, DISPID property, double& value) { ExchangeReadOnly(exchange, id, property, VT_R8, value); }
// clang-format on

} // namespace Ryk
