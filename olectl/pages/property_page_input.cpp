// A property page's input: which notifications make it dirty, and the keys that it shares with
// its frame.
#include <corvexwin/framework/ctl3d.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/olectl/property_page.h>

#include <cwchar>

namespace Ryk {

YEX_MESSAGE_MAP(COlePropertyPage, On::CtlColor<&COlePropertyPage::OnPageCtlColor>(),
                On::Query3dControls())

namespace {

struct Notification {
    const wchar_t* className;
    UINT code;
};

/// Notifications that mean the user changed a control.
constexpr Notification DirtyingNotifications[] = {
    {L"edit", EN_CHANGE},          {L"button", BN_CLICKED},      {L"button", BN_DOUBLECLICKED},
    {L"combobox", CBN_EDITCHANGE}, {L"combobox", CBN_SELCHANGE}, {L"listbox", LBN_SELCHANGE},
};

/// Notifications after which a changed control's value may be applied at once.
constexpr Notification ValidatingNotifications[] = {
    {L"edit", EN_KILLFOCUS},      {L"button", BN_CLICKED},      {L"button", BN_DOUBLECLICKED},
    {L"combobox", CBN_SELCHANGE}, {L"combobox", CBN_KILLFOCUS}, {L"listbox", LBN_SELCHANGE},
};

constexpr int ClassNameLength = 100;
constexpr int EditClassNameLength = 10;
constexpr UINT ButtonTypeMask = 0x0F;
constexpr UINT SystemCommandMask = 0xFFF0;

template <size_t Count>
bool Matches(const Notification (&table)[Count], const wchar_t* className, UINT code)
{
    for (const Notification& entry : table)
        if (entry.code == code && _wcsicmp(entry.className, className) == 0)
            return true;
    return false;
}

bool IsRadioButton(HWND button)
{
    const UINT type = static_cast<UINT>(::GetWindowLongW(button, GWL_STYLE)) & ButtonTypeMask;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

/// The first button of the radio group that holds the button.
HWND FirstOfGroup(HWND button)
{
    HWND first = button;
    while (!(::GetWindowLongW(first, GWL_STYLE) & WS_GROUP)) {
        HWND previous = ::GetWindow(first, GW_HWNDPREV);
        if (!previous)
            break;
        first = previous;
    }
    return first;
}

bool IsEnabledTabStop(HWND window)
{
    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    return (style & WS_TABSTOP) && !(style & WS_DISABLED);
}

/// The child of the page that holds the window.
HWND ChildOfPage(HWND page, HWND window)
{
    while (window && ::GetParent(window) != page)
        window = ::GetParent(window);
    return window;
}

bool IsLastTabStop(HWND control, bool backwards)
{
    const UINT direction = backwards ? GW_HWNDPREV : GW_HWNDNEXT;
    for (HWND sibling = ::GetWindow(control, direction); sibling;
         sibling = ::GetWindow(sibling, direction))
        if (IsEnabledTabStop(sibling))
            return false;
    return true;
}

bool IsKeyDown(const MSG* message, UINT key)
{
    return message->message == WM_KEYDOWN && message->wParam == key;
}

} // namespace

BOOL COlePropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CDialog::OnCommand(wParam, lParam);
    TrackChange(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    return handled;
}

void COlePropertyPage::TrackChange(UINT controlId, UINT code, HWND control)
{
    if (m_bInitializing || m_nObjects == 0 || !control)
        return;
    for (int index = 0; index < m_IDArray.GetSize(); ++index)
        if (m_IDArray.GetAt(index) == controlId)
            return;
    wchar_t className[ClassNameLength + 1] = {};
    ::GetClassNameW(control, className, ClassNameLength);
    DWORD status = 0;
    if (Matches(DirtyingNotifications, className, code)) {
        if (_wcsicmp(className, L"button") == 0 && IsRadioButton(control))
            controlId = static_cast<UINT>(::GetDlgCtrlID(FirstOfGroup(control)));
        MarkControlChanged(controlId);
        m_bDirty = TRUE;
        status |= PROPPAGESTATUS_DIRTY;
    }
    if (m_bDirty && Matches(ValidatingNotifications, className, code)) {
        if (_wcsicmp(className, L"button") == 0 && IsRadioButton(control))
            controlId = static_cast<UINT>(::GetDlgCtrlID(FirstOfGroup(control)));
        if (const YEX_CONTROL_STATUS* entry = FindControlStatus(controlId);
            entry && entry->m_bChanged)
            status |= PROPPAGESTATUS_VALIDATE;
    }
    if (status)
        NotifyStatus(status);
}

HRESULT COlePropertyPage::TranslateTab(MSG* message)
{
    const bool tab = message->message == WM_KEYDOWN && message->wParam == VK_TAB &&
                     ::GetKeyState(VK_CONTROL) >= 0;
    if (tab && m_hWnd) {
        const bool backwards = ::GetKeyState(VK_SHIFT) < 0;
        const HWND focus = ::GetFocus();
        if (!focus || !::IsChild(m_hWnd, focus)) {
            EnterByTab(backwards);
            return S_OK;
        }
        if (LeavesByTab(focus, backwards) && m_pPageSite &&
            m_pPageSite->TranslateAccelerator(message) == S_OK)
            return S_OK;
    }
    return PreTranslateMessage(message) ? S_OK : S_FALSE;
}

// At the end of the tab order the focus leaves for the frame, by way of the default button.
bool COlePropertyPage::LeavesByTab(HWND focus, bool backwards)
{
    const LRESULT codes = ::SendMessageW(focus, WM_GETDLGCODE, 0, 0);
    if ((codes & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) ||
        !IsLastTabStop(ChildOfPage(m_hWnd, focus), backwards))
        return false;
    const LRESULT defaultId = ::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0);
    if (HIWORD(defaultId) == DC_HASDEFID) {
        const HWND button = ::GetDlgItem(m_hWnd, LOWORD(defaultId));
        if (button && ::IsWindowEnabled(button))
            ::SetFocus(button);
    }
    return true;
}

// Coming from the frame, the focus goes to the first (backwards: the last) enabled tab stop.
void COlePropertyPage::EnterByTab(bool backwards)
{
    HWND target = ::GetWindow(m_hWnd, GW_CHILD);
    if (target && backwards)
        target = ::GetWindow(target, GW_HWNDLAST);
    const UINT direction = backwards ? GW_HWNDPREV : GW_HWNDNEXT;
    while (target && !IsEnabledTabStop(target))
        target = ::GetWindow(target, direction);
    if (target)
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
}

BOOL COlePropertyPage::PreTranslateMessage(MSG* message)
{
    // Esc belongs to the frame.
    if (IsKeyDown(message, VK_ESCAPE))
        return FALSE;
    if (IsKeyDown(message, VK_RETURN)) {
        const HWND focus = ::GetFocus();
        wchar_t className[EditClassNameLength + 1] = {};
        if (!focus || !::IsChild(m_hWnd, focus) ||
            !::GetClassNameW(focus, className, EditClassNameLength + 1) ||
            _wcsicmp(className, L"EDIT") != 0 ||
            !(::GetWindowLongW(focus, GWL_STYLE) & ES_WANTRETURN))
            return FALSE;
        ::SendMessageW(focus, WM_CHAR, VK_RETURN, message->lParam);
        return TRUE;
    }
    if (message->message == WM_SYSKEYDOWN && message->hwnd != m_hWnd &&
        !::IsChild(m_hWnd, message->hwnd)) {
        // A mnemonic typed in the frame reaches the page's controls.
        MSG fromPage = *message;
        fromPage.hwnd = ::GetWindow(m_hWnd, GW_CHILD);
        return fromPage.hwnd && CDialog::PreTranslateMessage(&fromPage);
    }
    return CDialog::PreTranslateMessage(message);
}

LRESULT COlePropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const YEX_MODULE_STATE_GUARD guard(GetModuleState());
    if (message == WM_SYSCOMMAND && (wParam & SystemCommandMask) != SC_KEYMENU && m_pPageSite) {
        MSG current = *GetCurrentMessage();
        if (m_pPageSite->TranslateAccelerator(&current) == S_OK)
            return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

HBRUSH COlePropertyPage::OnPageCtlColor(CDC* /*dc*/, CWnd* control, UINT /*type*/)
{
    const MSG* current = GetCurrentMessage();
    LRESULT answer = 0;
    if (control &&
        control->ReflectChildNotify(current->message, current->wParam, current->lParam, &answer))
        return reinterpret_cast<HBRUSH>(answer);
    if (const HWND parent = ::GetParent(m_hWnd)) {
        answer = ::SendMessageW(parent, current->message, current->wParam, current->lParam);
        if (answer)
            return reinterpret_cast<HBRUSH>(answer);
    }
    return reinterpret_cast<HBRUSH>(Default());
}

} // namespace Ryk
