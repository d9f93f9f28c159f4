// Dialog data exchange: moving values between a window object's members and its controls.
// Values are validated on the way in. A window's DoDataExchange is a list of these calls:
//
//     void CLimitsDialog::DoDataExchange(Ryk::CDataExchange* exchange)
//     {
//         Ryk::DDX_Text(exchange, IdCount, m_nCount);
//         Ryk::YexValidateRange(exchange, m_nCount, 1, 4);
//     }
//
// A failed exchange or validation has told the user already when it throws the user exception,
// which ends the whole exchange.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

class CString;
class CWnd;

/// The context of one CWnd::UpdateData run.
class YEX_API CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) noexcept;

    /// The child with that id, which becomes the last control. A missing control raises the
    /// check ERR_RYK_UNSUPPORTED.
    HWND PrepareCtrl(int id);
    /// The same for an edit control, whose text a failure selects.
    HWND PrepareEditCtrl(int id);
    /// The object of the ActiveX control with that id, which becomes the last control. A missing
    /// control raises the check ERR_RYK_UNSUPPORTED; null when a check handler takes it.
    CWnd* PrepareOleCtl(int id);
    /// Moves the focus to the last control when saving, and throws the user exception.
    [[noreturn]] void Fail();

    /// TRUE: from the controls into the members, with validation. FALSE: into the controls.
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    /// The control on which validation and failure act.
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// Text exchanges. A text that does not parse shows its prompt.

YEX_API void DDX_Text(CDataExchange* exchange, int id, BYTE& value);
YEX_API void DDX_Text(CDataExchange* exchange, int id, short& value);
YEX_API void DDX_Text(CDataExchange* exchange, int id, int& value);
YEX_API void DDX_Text(CDataExchange* exchange, int id, UINT& value);
YEX_API void DDX_Text(CDataExchange* exchange, int id, long& value);
YEX_API void DDX_Text(CDataExchange* exchange, int id, DWORD& value);
YEX_API void DDX_Text(CDataExchange* exchange, int id, CString& value);
/// The buffer holds `capacity` characters with the terminating 0.
YEX_API void DDX_Text(CDataExchange* exchange, int id, wchar_t* buffer, int capacity);
YEX_API void DDX_Text(CDataExchange* exchange, int id, float& value);
YEX_API void DDX_Text(CDataExchange* exchange, int id, double& value);

// Buttons, lists and other controls.

/// 0, 1 or 2 (indeterminate); loading another value sets the member to 0 first.
YEX_API void DDX_Check(CDataExchange* exchange, int id, int& state);
/// The index of the checked button in the group that starts with the control; -1: none.
YEX_API void DDX_Radio(CDataExchange* exchange, int id, int& index);
/// Loading selects the first item that starts with the text; saving gives the selected item's
/// text, empty when none is selected.
YEX_API void DDX_LBString(CDataExchange* exchange, int id, CString& value);
YEX_API void DDX_LBStringExact(CDataExchange* exchange, int id, CString& value);
/// Loading puts a text that no item starts with into the edit part.
YEX_API void DDX_CBString(CDataExchange* exchange, int id, CString& value);
YEX_API void DDX_CBStringExact(CDataExchange* exchange, int id, CString& value);
YEX_API void DDX_LBIndex(CDataExchange* exchange, int id, int& index);
YEX_API void DDX_CBIndex(CDataExchange* exchange, int id, int& index);
YEX_API void DDX_ScrollPos(CDataExchange* exchange, int id, int& position);
YEX_API void DDX_Slider(CDataExchange* exchange, int id, int& position);
/// Binds the object to the control on the first exchange; an object with a window is left
/// alone. Failure raises the check ERR_RYK_UNSUPPORTED.
YEX_API void DDX_SubclassCtrl(CDataExchange* exchange, int id, CWnd& control);

// Validation of the value that the exchange before has just read. The range checks report only
// when saving.

YEX_API void YexValidateRange(CDataExchange* exchange, BYTE value, BYTE minimum, BYTE maximum);
YEX_API void YexValidateRange(CDataExchange* exchange, short value, short minimum, short maximum);
YEX_API void YexValidateRange(CDataExchange* exchange, int value, int minimum, int maximum);
YEX_API void YexValidateRange(CDataExchange* exchange, long value, long minimum, long maximum);
YEX_API void YexValidateRange(CDataExchange* exchange, UINT value, UINT minimum, UINT maximum);
YEX_API void YexValidateRange(CDataExchange* exchange, DWORD value, DWORD minimum, DWORD maximum);
YEX_API void YexValidateRange(CDataExchange* exchange, float value, float minimum, float maximum);
YEX_API void YexValidateRange(CDataExchange* exchange, double value, double minimum,
                              double maximum);
/// Fails a longer text when saving, and in both directions limits an edit control to `count`.
YEX_API void YexValidateMaxChars(CDataExchange* exchange, const CString& value, int count);
/// Gives the track bar that range; never fails.
YEX_API void YexValidateSliderRange(CDataExchange* exchange, int value, int minimum, int maximum);

// Failure reports, for exchange code of other kinds. Each shows its prompt and fails; the range
// reports do nothing when loading.

/// The bounds are written with `format` ("%ld" or "%lu"), which reads 32-bit values.
YEX_API void YexFailIntegerRange(CDataExchange* exchange, const wchar_t* format, LONG minimum,
                                 LONG maximum);
YEX_API void YexFailRealRange(CDataExchange* exchange, double minimum, double maximum, int digits);
[[noreturn]] YEX_API void YexFailMaxChars(CDataExchange* exchange, int count);
[[noreturn]] YEX_API void YexFailRadioButton(CDataExchange* exchange);

// The steps of the text exchanges.

/// Loading: the arguments after the prompt id are the values that `format` writes. Saving:
/// one pointer to the member, whose type the format gives: "%sd" a short, "%d", "%ld", "%u"
/// and "%lu" 32 bits.
YEX_API void YexExchangeFormattedText(CDataExchange* exchange, int id, const wchar_t* format,
                                      UINT promptId, ...);
/// Blanks and tabs may stand before and after the number; "%sd" must fit a short.
YEX_API BOOL YexParseIntegerText(const wchar_t* text, const wchar_t* format, void* result);
/// With 6 digits the member is a float, otherwise a double.
YEX_API void YexExchangeRealText(CDataExchange* exchange, int id, void* member, double value,
                                 int digits);
YEX_API BOOL YexParseRealText(const wchar_t* text, double* result);

/// The digits with which single- and double-precision values are written.
inline constexpr int FloatDigits = 6;
inline constexpr int DoubleDigits = 15;

} // namespace Ryk
