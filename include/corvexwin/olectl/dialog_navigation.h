// What the dialog code asks of the windows of a dialog that may be ActiveX controls: mnemonics,
// labels and the default push button.
#pragma once

#include <corvexwin/core/api.h>

#include <windows.h>

namespace Ryk {

class CWnd;

/// TRUE when the window is a control whose mnemonics match the key of the message.
YEX_API BOOL YexIsMatchingMnemonicWnd(CWnd* window, const MSG* message);
/// TRUE when the window is enabled and is a control that acts like a label.
YEX_API BOOL YexIsLabelControl(CWnd* window);
/// 0, DLGC_DEFPUSHBUTTON or DLGC_UNDEFPUSHBUTTON, for a control or a button; 0 for no window.
YEX_API DWORD YexGetDefButtonCode(CWnd* window);
/// Makes the control or push button the default one, or takes the default from it.
YEX_API void YexSetDefaultButtonWnd(CWnd* window, BOOL isDefault);

} // namespace Ryk
