// Three-pass data exchange: load, validate and save.
// Load moves variables to controls; validate reads and checks the controls and writes nothing;
// save moves controls to variables, and runs only after a validation pass that passed. A
// dialog's or page's DoDataExchangeExt is a list of DDXX_ calls:
//
//     void COptionsPage::DoDataExchangeExt(CDataExchangeExt* exchange)
//     {
//         DDXX_Text(exchange, IdCopies, m_nCopies, 1, 99);
//         DDXX_Check(exchange, IdDuplex, duplexSetting);
//     }
//
// A failed check shows its message, focuses its control and ends the pass by throwing
// Cvx::CUserException. The forms on settings read the setting, exchange, and store it back.
#pragma once

#include <corvexwin/ext/dialog_ext.h>

#include <corvex/array.h>
#include <corvex/rational.h>
#include <corvex/setup.h>

namespace Ryk {
class CDataExchange;
} // namespace Ryk

class CUnicodeRichEdit;

/// The pass of an extended exchange.
enum UpdateDataStatus : int {
    /// Controls to variables. A control that cannot give a value is an internal error, because
    /// validation has run.
    UDS_Save = 0,
    /// Controls are read and checked; nothing is written.
    UDS_Validate = 1,
    /// Variables to controls.
    UDS_Load = 2,
};

static_assert(sizeof(UpdateDataStatus) == 4);

/// The context of one pass, over the controls of a dialog or page.
class YEX_API CDataExchangeExt {
public:
    /// A null window is an internal error.
    CDataExchangeExt(Ryk::CWnd* window, UpdateDataStatus status);

    UpdateDataStatus Status() const noexcept { return m_status; }
    Ryk::CWnd* Window() const noexcept { return m_pWindow; }

    /// The control with that id, which becomes the one that Fail focuses. An id below 1 or a
    /// missing control is an internal error and gives null.
    Ryk::CWnd* PrepareCtrl(int id, BOOL isEdit);
    /// Focuses the last prepared control, selects an edit's text and throws Cvx::CUserException.
    /// Only for the validation pass: elsewhere it is an internal error, and it throws all the
    /// same.
    [[noreturn]] void Fail();

private:
    UpdateDataStatus m_status;
    Ryk::CWnd* m_pWindow;
    int m_nLastControlId = 0;
    BOOL m_bLastControlIsEdit = FALSE;
};

/// A validator for the text forms: TRUE when the text is not empty.
YEX_API BOOL ValidateNotEmptyString(const Cvx::CUnicodeString& text);

/// A validator that answers whether the text is acceptable.
using TTextValidator = BOOL (*)(const Cvx::CUnicodeString& text);
/// A validator that calls Fail on the exchange itself.
using TTextCheck = void (*)(CDataExchangeExt* exchange, const Cvx::CUnicodeString& text);

// The framework's two-way exchange, for the base library's string and radio groups.

/// Loading checks the button of the value; saving reads the checked one.
YEX_API void DDX_Radio(Ryk::CDataExchange* exchange, const CRadioButtonData* group, int& value);
/// A saved text outside the length range fails without a message; the text is stored first.
YEX_API void DDX_Text(Ryk::CDataExchange* exchange, int id, Cvx::CUnicodeString& value,
                      int minLength, int maxLength);
YEX_API void DDX_Text(Ryk::CDataExchange* exchange, int id, int& value, int minimum, int maximum);
/// A value outside the range shows the message, then fails.
YEX_API void DDX_Text(Ryk::CDataExchange* exchange, int id, int& value, int minimum, int maximum,
                      const Cvx::CUnicodeString& message);
YEX_API void DDX_CBString(Ryk::CDataExchange* exchange, int id, Cvx::CUnicodeString& value);

// Edit controls.

YEX_API void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::CUnicodeString& value,
                       TTextValidator validator);
YEX_API void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::CUnicodeString& value,
                       TTextCheck validator);
YEX_API void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::CUnicodeString& value,
                       int minLength, int maxLength);
/// A decimal integer within the range; else the message.
YEX_API void DDXX_Text(CDataExchangeExt* exchange, int id, int& value, int minimum, int maximum,
                       const Cvx::CUnicodeString& message);
YEX_API void DDXX_Text(CDataExchangeExt* exchange, int id, int& value, int minimum, int maximum);
/// One of the allowed values; an empty array allows none.
YEX_API void DDXX_Text(CDataExchangeExt* exchange, int id, int& value,
                       const Cvx::CArray<int>& allowed, const Cvx::CUnicodeString& message);
/// A number within the range, or beyond it by one unit in the last place, which saving clamps.
/// Empty messages fail silently; the range message gets the bounds as %0 and %1.
YEX_API void DDXX_Text(CDataExchangeExt* exchange, int id, double& value, double minimum,
                       double maximum, const Cvx::CUnicodeString& parseMessage,
                       const Cvx::CUnicodeString& rangeMessage);
YEX_API void DDXX_Text(CDataExchangeExt* exchange, int id, double& value);
/// A fraction, an integer, or a decimal with a point or comma, within the range.
YEX_API void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::rational& value,
                       Cvx::rational minimum, Cvx::rational maximum,
                       const Cvx::CUnicodeString& parseMessage,
                       const Cvx::CUnicodeString& rangeMessage);

/// The text of a Unicode rich edit of the dialog, of a length in the range.
YEX_API void DDXX_Text(CDataExchangeExt* exchange, CUnicodeRichEdit& control,
                       Cvx::CUnicodeString& value, int minLength, int maxLength);

// Buttons.

YEX_API void DDXX_Check(CDataExchangeExt* exchange, int id, BOOL& value);
YEX_API void DDXX_Check(CDataExchangeExt* exchange, int id, bool& value);
YEX_API void DDXX_NotCheck(CDataExchangeExt* exchange, int id, BOOL& value);
YEX_API void DDXX_NotCheck(CDataExchangeExt* exchange, int id, bool& value);
/// The button stands for the bits of the mask.
YEX_API void DDXX_Flag(CDataExchangeExt* exchange, int id, DWORD& flags, DWORD mask);
YEX_API void DDXX_NotFlag(CDataExchangeExt* exchange, int id, DWORD& flags, DWORD mask);
/// No checked button when saving is an internal error.
YEX_API void DDXX_Radio(CDataExchangeExt* exchange, const CRadioButtonData* group, int& value);
/// Saving gives -1 when no button is checked.
YEX_API void DDXX_RadioSafe(CDataExchangeExt* exchange, const CRadioButtonData* group, int& value);
YEX_API void DDXX_RadioBool(CDataExchangeExt* exchange, BOOL& value, int idTrue, int idFalse);
YEX_API void DDXX_RadioBool(CDataExchangeExt* exchange, bool& value, int idTrue, int idFalse);

// List and combo boxes, and track bars.

/// Loading a text that no item has leaves the selection alone.
YEX_API void DDXX_LBString(CDataExchangeExt* exchange, int id, Cvx::CUnicodeString& value);
YEX_API void DDXX_LBIndex(CDataExchangeExt* exchange, int id, int& index);
YEX_API void DDXX_LBData(CDataExchangeExt* exchange, int id, DWORD& data);
YEX_API void DDXX_CBString(CDataExchangeExt* exchange, int id, Cvx::CUnicodeString& value,
                           TTextValidator validator = nullptr);
YEX_API void DDXX_CBIndex(CDataExchangeExt* exchange, int id, int& index);
YEX_API void DDXX_CBData(CDataExchangeExt* exchange, int id, DWORD& data);
/// A decimal integer in the combo box's text.
YEX_API void DDXX_CBInt(CDataExchangeExt* exchange, int id, int& value);
YEX_API void DDXX_Slider(CDataExchangeExt* exchange, int id, int& position);

// The same on settings.

YEX_API void DDXX_Text(CDataExchangeExt* exchange, int id,
                       Cvx::CSetup<Cvx::CUnicodeString>& setting, int minLength, int maxLength);
YEX_API void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::CSetup<double>& setting);
YEX_API void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::CSetup<double>& setting,
                       double minimum, double maximum);
YEX_API void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::CSetup<int>& setting, int minimum,
                       int maximum);
YEX_API void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::CSetup<int>& setting, int minimum,
                       int maximum, const Cvx::CUnicodeString& message);
YEX_API void DDXX_Check(CDataExchangeExt* exchange, int id, Cvx::CSetup<bool>& setting);
YEX_API void DDXX_Check(CDataExchangeExt* exchange, int id, Cvx::CCacheSetup<bool>& setting);
YEX_API void DDXX_NotCheck(CDataExchangeExt* exchange, int id, Cvx::CSetup<bool>& setting);
YEX_API void DDXX_NotCheck(CDataExchangeExt* exchange, int id, Cvx::CCacheSetup<bool>& setting);
YEX_API void DDXX_Radio(CDataExchangeExt* exchange, const CRadioButtonData* group,
                        Cvx::CSetupEnum& setting);
YEX_API void DDXX_Radio(CDataExchangeExt* exchange, const CRadioButtonData* group,
                        Cvx::CCacheSetupEnum& setting);
/// The buttons' values are 0 for false and 1 for true.
YEX_API void DDXX_Radio(CDataExchangeExt* exchange, const CRadioButtonData* group,
                        Cvx::CSetup<bool>& setting);
YEX_API void DDXX_Radio(CDataExchangeExt* exchange, const CRadioButtonData* group,
                        Cvx::CCacheSetup<bool>& setting);
YEX_API void DDXX_LBString(CDataExchangeExt* exchange, int id,
                           Cvx::CSetup<Cvx::CUnicodeString>& setting);
YEX_API void DDXX_LBIndex(CDataExchangeExt* exchange, int id, Cvx::CSetup<int>& setting);
YEX_API void DDXX_CBString(CDataExchangeExt* exchange, int id,
                           Cvx::CSetup<Cvx::CUnicodeString>& setting);
YEX_API void DDXX_CBInt(CDataExchangeExt* exchange, int id, Cvx::CSetup<int>& setting);
YEX_API void DDXX_CBIndex(CDataExchangeExt* exchange, int id, Cvx::CSetup<int>& setting);
YEX_API void DDXX_CBData(CDataExchangeExt* exchange, int id, Cvx::CSetup<int>& setting);
YEX_API void DDXX_CBData(CDataExchangeExt* exchange, int id, Cvx::CSetupEnum& setting);
YEX_API void DDXX_Slider(CDataExchangeExt* exchange, int id, Cvx::CSetup<int>& setting);
