// The control helpers of dialogs and pages, and the dialog's members that apply them to itself.
#include <corvexwin/ext/dialog_ext.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/controls.h>
#include <corvexwin/framework/drawing.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/win_thread.h>

#include "src/dlgext/list_values.h"

#include <iterator>

using namespace Ryk;

namespace {

constexpr int ClassNameCapacity = 128;
constexpr int FocusClassNameCapacity = 260;
constexpr DWORD ButtonTypeMask = 0xFF;

// Both fields must be zero to end a group: {101, 0} is an ordinary record with the value 0. Each
// group array needs this closing record, since the loops have no other bound.
bool IsEndOfGroup(const CRadioButtonData& record)
{
    return record.buttonId == 0 && record.buttonValue == 0;
}

/// A rectangle moved, not resized, so that as much as fits lies in the work area; a larger one
/// ends on the work area's top and left edges.
void KeepRectInWorkArea(Cvx::CRect& rect)
{
    Cvx::CRect area;
    // If the work area cannot be read, the rectangle stays where it is.
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
        return;
    // Bottom is corrected before top, and right before left, so that the later step wins when both
    // cannot fit. In a work area from 0 to 1000, a rectangle from 100 to 1300 first moves to
    // -200..1000 and then to 0..1200, which keeps the caption visible.
    if (rect.bottom > area.bottom)
        rect.Offset(0, area.bottom - rect.bottom);
    if (rect.top < area.top)
        rect.Offset(0, area.top - rect.top);
    if (rect.right > area.right)
        rect.Offset(area.right - rect.right, 0);
    if (rect.left < area.left)
        rect.Offset(area.left - rect.left, 0);
}

// `capacity` limits how much of the class name is read and must not exceed the 260 characters of
// the buffer. The comparison ignores case, as window class names do.
bool IsButton(HWND window, int capacity)
{
    wchar_t name[FocusClassNameCapacity] = {};
    return ::GetClassNameW(window, name, capacity) > 0 && ::lstrcmpiW(name, L"BUTTON") == 0;
}

DWORD ButtonType(HWND window)
{
    return static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE)) & ButtonTypeMask;
}

} // namespace

// Climbs from the window through its parents and owners, and stops below the first one that is
// missing or disabled. With a null window the climb starts at the main window's last active popup;
// null comes back when there is no main window to start from.
HWND LumiGetTopParent(CWnd* window)
{
    if (!window) {
        CWinThread* thread = YexGetThread();
        CWnd* main = thread ? thread->GetMainWnd() : nullptr;
        HWND mainHandle = YexGetMainWnd()->GetSafeHwnd();
        if (!main || !mainHandle)
            return nullptr;
        window = CWnd::FromHandle(::GetLastActivePopup(mainHandle));
        if (!window)
            return nullptr;
    }
    // GetParent gives the owner of a top-level window.
    for (CWnd* parent = CWnd::FromHandle(::GetParent(window->m_hWnd));
         parent && parent->IsWindowEnabled();
         parent = CWnd::FromHandle(::GetParent(window->m_hWnd)))
        window = parent;
    return window->GetSafeHwnd();
}

// A missing control gives null. The helpers below test for that, so a wrong id makes them do
// nothing or return an empty text.
CWnd* GetSafeDlgItem(const CWnd* window, int id)
{
    if (!YEX_EXPECT(window))
        return nullptr;
    CWnd* item = window->GetDlgItem(id);
    YEX_EXPECT(item);
    return item;
}

void EnableChild(CWnd* window, int id, BOOL enable)
{
    if (CWnd* item = GetSafeDlgItem(window, id))
        item->EnableWindow(enable);
}

void ShowChild(CWnd* window, int id, BOOL show)
{
    if (CWnd* item = GetSafeDlgItem(window, id))
        item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

Cvx::CUnicodeString GetControlText(const CWnd* window, int id)
{
    CWnd* item = GetSafeDlgItem(window, id);
    return item ? ::GetWindowTextW(item) : Cvx::CUnicodeString();
}

void SetControlText(CWnd* window, int id, const Cvx::CUnicodeString& text)
{
    if (CWnd* item = GetSafeDlgItem(window, id))
        YexSetWindowTextIfChanged(item->m_hWnd, text);
}

// Gives the value of the first checked button in array order. -1 stands for no checked button and
// for null arguments, so a record should not use -1 as its own value.
int GetRadioValueSafe(const CWnd* window, const CRadioButtonData* group)
{
    if (!YEX_EXPECT(window) || !YEX_EXPECT(group))
        return -1;
    for (const CRadioButtonData* record = group; !IsEndOfGroup(*record); ++record) {
        if (window->IsDlgButtonChecked(record->buttonId))
            return record->buttonValue;
    }
    return -1;
}

int GetRadioValue(const CWnd* window, const CRadioButtonData* group)
{
    const int value = GetRadioValueSafe(window, group);
    YEX_EXPECT(value != -1);
    return value;
}

BOOL SetRadioValueSafe(CWnd* window, int value, const CRadioButtonData* group)
{
    if (!YEX_EXPECT(window) || !YEX_EXPECT(group))
        return FALSE;
    // An id of 0 means that no match was found. The matching button is checked only after the loop
    // has cleared the others. For {101, 0}, {102, 5} and the value 5, button 101 is cleared and
    // then 102 is checked. An unknown value clears the group and returns FALSE; when a value
    // occurs twice, the last record is the one checked.
    int checked = 0;
    for (const CRadioButtonData* record = group; !IsEndOfGroup(*record); ++record) {
        if (record->buttonValue == value)
            checked = record->buttonId;
        else
            window->CheckDlgButton(record->buttonId, BST_UNCHECKED);
    }
    if (checked)
        window->CheckDlgButton(checked, BST_CHECKED);
    return checked != 0;
}

void SetRadioValue(CWnd* window, int value, const CRadioButtonData* group)
{
    // Unlike the safe variant, this reports a value that the group does not contain.
    YEX_EXPECT(SetRadioValueSafe(window, value, group));
}

void AddComboValue(CComboBox* box, DWORD data, const wchar_t* text)
{
    if (ListValues::IsListCombo(box))
        ListValues::AddValue(ListValues::Combo, box, data, text);
}

BOOL SetComboValue(CComboBox* box, DWORD data)
{
    return ListValues::IsListCombo(box) && ListValues::SetValue(ListValues::Combo, box, data);
}

DWORD GetComboValue(CComboBox* box)
{
    // A box that IsListCombo refuses gives NoData, the same result that the exchanges take for no
    // selection.
    return ListValues::IsListCombo(box) ? ListValues::GetValue(ListValues::Combo, box)
                                        : ListValues::NoData;
}

void SetComboText(CComboBox* box, const Cvx::CUnicodeString& text)
{
    ListValues::SetComboText(box, text);
}

Cvx::CUnicodeString GetComboText(CComboBox* box)
{
    return ListValues::GetComboText(box);
}

void AddListValue(CListBox* box, DWORD data, const wchar_t* text)
{
    if (YEX_EXPECT(box))
        ListValues::AddValue(ListValues::List, box, data, text);
}

BOOL SetListValue(CListBox* box, DWORD data)
{
    return YEX_EXPECT(box) && ListValues::SetValue(ListValues::List, box, data);
}

DWORD GetListValue(CListBox* box)
{
    return YEX_EXPECT(box) ? ListValues::GetValue(ListValues::List, box) : ListValues::NoData;
}

Cvx::CUnicodeString GetListText(CListBox* box)
{
    Cvx::CUnicodeString text;
    if (YEX_EXPECT(box))
        YEX_EXPECT(ListValues::GetSelectedText(ListValues::List, box, text));
    // With nothing selected the text returned is empty.
    return text;
}

Cvx::CUnicodeString GetClassNameW(const CWnd* window)
{
    if (!YEX_EXPECT(window))
        return {};
    wchar_t name[ClassNameCapacity] = {};
    // The window handle selects the Windows function; this overload takes a CWnd pointer. Names
    // longer than 127 characters are cut.
    const int length = ::GetClassNameW(window->GetSafeHwnd(), name, std::size(name));
    YEX_EXPECT(length > 0);
    return name;
}

Cvx::CUnicodeString GetWindowTextW(CWnd* window)
{
    if (!YEX_EXPECT(window))
        return {};
    CString text;
    window->GetWindowText(text);
    return static_cast<const wchar_t*>(text);
}

Cvx::CSize GetClientSize(CWnd* window)
{
    Cvx::CRect rect;
    if (YEX_EXPECT(window))
        window->GetClientRect(&rect);
    return rect.Size();
}

Cvx::CRect GetWindowRect(CWnd* window)
{
    Cvx::CRect rect;
    if (YEX_EXPECT(window))
        window->GetWindowRect(&rect);
    return rect;
}

CWnd* CDialogExt::GetSafeDlgItem(int id) const
{
    // The global qualifier is needed because the member hides the free function of the same name.
    // The wrappers down to SetRadioValue do the same.
    return ::GetSafeDlgItem(this, id);
}

void CDialogExt::EnableChild(int id, BOOL enable)
{
    ::EnableChild(this, id, enable);
}

void CDialogExt::ShowChild(int id, BOOL show)
{
    ::ShowChild(this, id, show);
}

Cvx::CUnicodeString CDialogExt::GetControlText(int id) const
{
    return ::GetControlText(this, id);
}

void CDialogExt::SetControlText(int id, const Cvx::CUnicodeString& text)
{
    ::SetControlText(this, id, text);
}

int CDialogExt::GetRadioValue(const CRadioButtonData* group) const
{
    return ::GetRadioValue(this, group);
}

void CDialogExt::SetRadioValue(int value, const CRadioButtonData* group)
{
    ::SetRadioValue(this, value, group);
}

// Restores only the position. An empty or inverted rectangle counts as nothing stored and is
// ignored.
void CDialogExt::RestorePosition(CWnd* window, const Cvx::CRect& rect)
{
    if (rect.left >= rect.right || rect.top >= rect.bottom || !YEX_EXPECT(window))
        return;
    Cvx::CRect current;
    window->GetWindowRect(&current);
    // The size comes from the window as it is now. A stored (100, 50)-(500, 350) and a window of
    // 300 by 200 give (100, 50)-(400, 250), which is then shifted into the work area.
    Cvx::CRect moved(rect.TopLeft(), current.Size());
    KeepRectInWorkArea(moved);
    window->MoveWindow(moved, TRUE);
}

// While a push button has the focus the whole call is dropped, and `id` is not remembered for
// later.
void CDialogExt::SetDefPushButton(int id)
{
    // The focused push button stays the default while it has the focus.
    if (HWND focus = ::GetFocus();
        focus && IsButton(focus, FocusClassNameCapacity) &&
        (ButtonType(focus) == BS_PUSHBUTTON || ButtonType(focus) == BS_DEFPUSHBUTTON))
        return;

    // This tells the dialog which button Enter presses. The loop below brings the buttons' own
    // styles into line with it.
    SendMessage(DM_SETDEFID, static_cast<WPARAM>(id));
    // Visits direct children only; buttons nested deeper keep their style.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!IsButton(child, ClassNameCapacity))
            continue;
        CWnd* button = CWnd::FromHandle(child);
        const DWORD type = ButtonType(child);
        const int buttonId = button->GetDlgCtrlID();
        // Only plain and default push buttons change. For id 5, button 5 gets the default style,
        // any other default button turns plain, and check boxes and radio buttons are left alone.
        if (type == BS_PUSHBUTTON && buttonId == id)
            button->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        else if (type == BS_DEFPUSHBUTTON && buttonId != id)
            button->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
