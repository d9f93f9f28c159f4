// Dialog items of a window that hosts controls: a child window answers as itself, a control
// through its site's properties.
#include <corvexwin/olectl/control_container.h>

#include <corvexwin/core/string.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/olectl/control_site.h>

#include <cwchar>
#include <cwctype>

namespace Ryk {

namespace {

/// The most that GetDlgItemInt reads.
constexpr int NumberTextCapacity = 256;
/// What a control's value property reads when a check box control is checked.
constexpr LONG ControlChecked = 0xFFFF;
/// Room for a 32-bit number in decimal, with sign and terminator.
constexpr int NumberDigitsCapacity = 12;
constexpr int DecimalRadix = 10;

/// The site of the control that the window object stands for, or null for a plain window.
COleControlSite* ControlSiteOf(const CWnd* item) noexcept
{
    return item ? item->GetControlSite() : nullptr;
}

/// Whether the text, after blanks and one sign, starts with a digit.
BOOL StartsWithNumber(const wchar_t* text)
{
    const wchar_t* at = text;
    while (*at && std::iswspace(*at))
        at = CharNextW(at);
    if (*at == L'+' || *at == L'-')
        ++at;
    return std::iswdigit(*at) != 0;
}

} // namespace

void COleControlContainer::GetDlgItem(int id, HWND* window) const
{
    *window = ::GetDlgItem(m_pWindow->m_hWnd, id);
    if (*window)
        return;
    if (COleControlSite* site = FindItem(static_cast<UINT>(id)))
        *window = site->m_hWnd;
}

CWnd* COleControlContainer::GetDlgItem(int id) const
{
    HWND window = nullptr;
    GetDlgItem(id, &window);
    return CWnd::FromHandle(window);
}

void COleControlContainer::CheckDlgButton(int id, UINT check)
{
    CWnd* item = GetDlgItem(id);
    if (!item)
        return;
    if (COleControlSite* site = ControlSiteOf(item))
        site->SafeSetProperty(DISPID_VALUE, VT_I4, static_cast<LONG>(check));
    else
        item->SendMessage(BM_SETCHECK, check);
}

void COleControlContainer::CheckRadioButton(int firstId, int lastId, int checkedId)
{
    for (int id = firstId; id <= lastId; ++id)
        CheckDlgButton(id, id == checkedId ? BST_CHECKED : BST_UNCHECKED);
}

UINT COleControlContainer::IsDlgButtonChecked(int id) const
{
    CWnd* item = GetDlgItem(id);
    if (!item)
        return 0;
    if (!ControlSiteOf(item))
        return static_cast<UINT>(item->SendMessage(BM_GETCHECK));
    LONG value = 0;
    try {
        item->InvokeHelper(DISPID_VALUE, DISPATCH_PROPERTYGET, VT_I4, &value, nullptr);
    } catch (Cvx::CException* caught) {
        caught->Delete();
        return 0;
    }
    return value == ControlChecked ? BST_CHECKED : static_cast<UINT>(value);
}

int COleControlContainer::GetDlgItemText(int id, wchar_t* buffer, int capacity) const
{
    CWnd* item = GetDlgItem(id);
    if (!item)
        return 0;
    if (COleControlSite* site = ControlSiteOf(item))
        return site->GetWindowText(buffer, capacity);
    return ::GetWindowTextW(item->m_hWnd, buffer, capacity);
}

void COleControlContainer::SetDlgItemText(int id, const wchar_t* text)
{
    CWnd* item = GetDlgItem(id);
    if (!item)
        return;
    if (COleControlSite* site = ControlSiteOf(item))
        site->SetWindowText(text);
    else
        ::SetWindowTextW(item->m_hWnd, text);
}

LRESULT COleControlContainer::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* item = GetDlgItem(id);
    return item ? ::SendMessageW(item->m_hWnd, message, wParam, lParam) : 0;
}

void COleControlContainer::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    wchar_t text[NumberDigitsCapacity];
    if (isSigned)
        _ltow(static_cast<LONG>(value), text, DecimalRadix);
    else
        _ultow(value, text, DecimalRadix);
    SetDlgItemText(id, text);
}

UINT COleControlContainer::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    wchar_t text[NumberTextCapacity];
    BOOL isNumber = FALSE;
    UINT value = 0;
    try {
        if (GetDlgItemText(id, text, NumberTextCapacity) > 0 && StartsWithNumber(text)) {
            isNumber = TRUE;
            value = isSigned ? static_cast<UINT>(std::wcstol(text, nullptr, DecimalRadix))
                             : static_cast<UINT>(std::wcstoul(text, nullptr, DecimalRadix));
        }
    } catch (Cvx::CException* caught) {
        caught->Delete();
    }
    if (translated)
        *translated = isNumber;
    return value;
}

} // namespace Ryk
