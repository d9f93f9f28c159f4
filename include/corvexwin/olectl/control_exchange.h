// Dialog data exchange with the properties of the ActiveX controls in a dialog:
//
//     Ryk::DDX_OleCtlText(exchange, IdGauge, DISPID_CAPTION, m_strCaption);
//     Ryk::DDX_OleCtlLongRO(exchange, IdGauge, 3, m_nLevel);
//
// The read-only forms only read, when the exchange saves. A failed property call raises the
// automation client's exception, which ends the exchange.
#pragma once

#include <corvexwin/framework/data_exchange.h>

#include <oaidl.h>

namespace Ryk {

YEX_API void DDX_OleCtlText(CDataExchange* exchange, int id, DISPID property, CString& value);
YEX_API void DDX_OleCtlTextRO(CDataExchange* exchange, int id, DISPID property, CString& value);
YEX_API void DDX_OleCtlBool(CDataExchange* exchange, int id, DISPID property, BOOL& value);
YEX_API void DDX_OleCtlBoolRO(CDataExchange* exchange, int id, DISPID property, BOOL& value);
YEX_API void DDX_OleCtlLong(CDataExchange* exchange, int id, DISPID property, long& value);
YEX_API void DDX_OleCtlLongRO(CDataExchange* exchange, int id, DISPID property, long& value);
YEX_API void DDX_OleCtlLong(CDataExchange* exchange, int id, DISPID property, int& value);
YEX_API void DDX_OleCtlLongRO(CDataExchange* exchange, int id, DISPID property, int& value);
/// A colour property.
YEX_API void DDX_OleCtlLong(CDataExchange* exchange, int id, DISPID property, COLORREF& value);
YEX_API void DDX_OleCtlLongRO(CDataExchange* exchange, int id, DISPID property, COLORREF& value);
YEX_API void DDX_OleCtlShort(CDataExchange* exchange, int id, DISPID property, short& value);
YEX_API void DDX_OleCtlShortRO(CDataExchange* exchange, int id, DISPID property, short& value);
YEX_API void DDX_OleCtlFloat(CDataExchange* exchange, int id, DISPID property, float& value);
YEX_API void DDX_OleCtlFloatRO(CDataExchange* exchange, int id, DISPID property, float& value);
YEX_API void DDX_OleCtlDouble(CDataExchange* exchange, int id, DISPID property, double& value);
YEX_API void DDX_OleCtlDoubleRO(CDataExchange* exchange, int id, DISPID property, double& value);

} // namespace Ryk
