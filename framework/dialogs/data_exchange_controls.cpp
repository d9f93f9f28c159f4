// Exchanges with buttons, lists, combo boxes, scroll bars, track bars and subclassed controls.
#include <corvexwin/core/exception.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/framework/drawing.h>
#include <corvexwin/framework/wnd.h>

#include <commctrl.h>

namespace Ryk {
namespace {

constexpr int HighestCheckState = BST_INDETERMINATE;
/// What a combo box's edit part is read with when it reports no length.
constexpr int ComboTextCapacity = 256;
constexpr WPARAM SearchFromStart = static_cast<WPARAM>(-1);

LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendMessageW(window, message, wParam, lParam);
}

LPARAM TextParameter(const CString& text)
{
    return reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(text));
}

bool IsRadioButton(HWND window)
{
    return (Send(window, WM_GETDLGCODE) & DLGC_RADIOBUTTON) != 0;
}

/// The text of the list's selected item, empty when none is selected.
void ReadSelectedItem(HWND list, CString& value)
{
    const auto index = static_cast<WPARAM>(Send(list, LB_GETCURSEL));
    if (static_cast<int>(index) == LB_ERR) {
        value.Empty();
        return;
    }
    const auto length = static_cast<int>(Send(list, LB_GETTEXTLEN, index));
    if (length == LB_ERR) {
        value.Empty();
        return;
    }
    Send(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(value.GetBuffer(length)));
    value.ReleaseBuffer();
}

void ReadComboText(HWND combo, CString& value)
{
    const int length = GetWindowTextLengthW(combo);
    if (length > 0) {
        GetWindowTextW(combo, value.GetBuffer(length), length + 1);
    } else {
        // The edit part of some combo boxes answers 0 though it holds text.
        GetWindowTextW(combo, value.GetBuffer(ComboTextCapacity - 1), ComboTextCapacity);
    }
    value.ReleaseBuffer();
}

} // namespace

void DDX_Check(CDataExchange* exchange, int id, int& state)
{
    HWND button = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        state = static_cast<int>(Send(button, BM_GETCHECK));
        return;
    }
    if (state < 0 || state > HighestCheckState)
        state = BST_UNCHECKED;
    Send(button, BM_SETCHECK, static_cast<WPARAM>(state));
}

void DDX_Radio(CDataExchange* exchange, int id, int& index)
{
    HWND button = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        index = -1;
    int next = 0;
    do {
        if (IsRadioButton(button)) {
            if (exchange->m_bSaveAndValidate) {
                if (Send(button, BM_GETCHECK) != BST_UNCHECKED)
                    index = next;
            } else {
                Send(button, BM_SETCHECK, next == index ? BST_CHECKED : BST_UNCHECKED);
            }
            ++next;
        }
        button = GetWindow(button, GW_HWNDNEXT);
    } while (button && !(GetWindowLongW(button, GWL_STYLE) & WS_GROUP));
}

void DDX_LBString(CDataExchange* exchange, int id, CString& value)
{
    HWND list = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        ReadSelectedItem(list, value);
    else
        Send(list, LB_SELECTSTRING, SearchFromStart, TextParameter(value));
}

void DDX_LBStringExact(CDataExchange* exchange, int id, CString& value)
{
    HWND list = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        ReadSelectedItem(list, value);
        return;
    }
    const auto found =
        static_cast<int>(Send(list, LB_FINDSTRINGEXACT, SearchFromStart, TextParameter(value)));
    if (found != LB_ERR)
        Send(list, LB_SETCURSEL, static_cast<WPARAM>(found));
}

void DDX_CBString(CDataExchange* exchange, int id, CString& value)
{
    HWND combo = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        ReadComboText(combo, value);
        return;
    }
    if (Send(combo, CB_SELECTSTRING, SearchFromStart, TextParameter(value)) == CB_ERR)
        YexSetWindowTextIfChanged(combo, value);
}

void DDX_CBStringExact(CDataExchange* exchange, int id, CString& value)
{
    HWND combo = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        ReadComboText(combo, value);
        return;
    }
    const auto found =
        static_cast<int>(Send(combo, CB_FINDSTRINGEXACT, SearchFromStart, TextParameter(value)));
    if (found != CB_ERR)
        Send(combo, CB_SETCURSEL, static_cast<WPARAM>(found));
    else
        YexSetWindowTextIfChanged(combo, value);
}

void DDX_LBIndex(CDataExchange* exchange, int id, int& index)
{
    HWND list = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        index = static_cast<int>(Send(list, LB_GETCURSEL));
    else
        Send(list, LB_SETCURSEL, static_cast<WPARAM>(index));
}

void DDX_CBIndex(CDataExchange* exchange, int id, int& index)
{
    HWND combo = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        index = static_cast<int>(Send(combo, CB_GETCURSEL));
    else
        Send(combo, CB_SETCURSEL, static_cast<WPARAM>(index));
}

void DDX_ScrollPos(CDataExchange* exchange, int id, int& position)
{
    HWND bar = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        position = GetScrollPos(bar, SB_CTL);
    else
        SetScrollPos(bar, SB_CTL, position, TRUE);
}

void DDX_Slider(CDataExchange* exchange, int id, int& position)
{
    HWND slider = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        position = static_cast<int>(Send(slider, TBM_GETPOS));
    else
        Send(slider, TBM_SETPOS, TRUE, position);
}

void DDX_SubclassCtrl(CDataExchange* exchange, int id, CWnd& control)
{
    if (control.m_hWnd)
        return;
    HWND window = exchange->PrepareCtrl(id);
    if (!control.SubclassWindow(window)) {
        YexThrowNotSupportedException();
        return;
    }
    // An ActiveX control may have put itself under a window of its own.
    if (::GetParent(window) != exchange->m_pDlgWnd->m_hWnd)
        control.AttachControlSite(exchange->m_pDlgWnd);
}

} // namespace Ryk
