// List boxes and combo boxes, with their owner-drawn items.
#include <corvexwin/framework/controls.h>

namespace Ryk {
namespace {

/// Reads an item's text into the string through a length and a text message. An index that
/// holds no item empties the string, so that the error answer never sizes a buffer.
int ReadItemText(const CWnd& control, UINT lengthMessage, UINT textMessage, int index,
                 CString& text)
{
    const auto length = static_cast<int>(control.SendMessage(lengthMessage, index));
    if (length < 0) {
        text.Empty();
        return length;
    }
    wchar_t* buffer = text.GetBuffer(length);
    buffer[0] = L'\0';
    control.SendMessage(textMessage, index, reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
    return text.GetLength();
}

/// A reflected notification may come without a place for its result.
void StoreResult(LRESULT* result, LRESULT value)
{
    if (result)
        *result = value;
}

/// Hands a reflected owner-draw notification to the control's overridable item handlers,
/// which list boxes and combo boxes share. Answers whether the message was one of them.
template <class Control>
bool ReflectOwnerDraw(Control& control, UINT message, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_DRAWITEM:
        control.DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return true;
    case WM_MEASUREITEM:
        control.MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return true;
    case WM_DELETEITEM:
        control.DeleteItem(reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
        return true;
    case WM_COMPAREITEM:
        StoreResult(result, control.CompareItem(reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)));
        return true;
    default:
        return false;
    }
}

} // namespace

YEX_DEFINE_CLASS(CListBox)
YEX_DEFINE_CLASS(CComboBox)

CListBox::~CListBox()
{
    DestroyWindow();
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"LISTBOX", nullptr, style, rect, parent, id, nullptr);
}

int CListBox::GetText(int index, CString& text) const
{
    return ReadItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, index, text);
}

UINT CListBox::ItemFromPoint(Cvx::CPoint point, BOOL& outside) const
{
    const auto answer =
        static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y)));
    outside = HIWORD(answer) != 0;
    return LOWORD(answer);
}

void CListBox::DrawItem(DRAWITEMSTRUCT* /*item*/) {}

void CListBox::MeasureItem(MEASUREITEMSTRUCT* /*item*/) {}

int CListBox::CompareItem(COMPAREITEMSTRUCT* /*item*/)
{
    return 0;
}

void CListBox::DeleteItem(DELETEITEMSTRUCT* /*item*/) {}

int CListBox::VKeyToItem(UINT /*key*/, UINT /*caret*/)
{
    return static_cast<int>(Default());
}

int CListBox::CharToItem(UINT /*character*/, UINT /*caret*/)
{
    return static_cast<int>(Default());
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (ReflectOwnerDraw(*this, message, lParam, result))
        return TRUE;
    switch (message) {
    case WM_VKEYTOITEM:
        StoreResult(result, VKeyToItem(LOWORD(wParam), HIWORD(wParam)));
        return TRUE;
    case WM_CHARTOITEM:
        StoreResult(result, CharToItem(LOWORD(wParam), HIWORD(wParam)));
        return TRUE;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    }
}

CComboBox::~CComboBox()
{
    DestroyWindow();
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"COMBOBOX", nullptr, style, rect, parent, id, nullptr);
}

int CComboBox::GetLBText(int index, CString& text) const
{
    return ReadItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index, text);
}

void CComboBox::DrawItem(DRAWITEMSTRUCT* /*item*/) {}

void CComboBox::MeasureItem(MEASUREITEMSTRUCT* /*item*/) {}

int CComboBox::CompareItem(COMPAREITEMSTRUCT* /*item*/)
{
    return 0;
}

void CComboBox::DeleteItem(DELETEITEMSTRUCT* /*item*/) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (ReflectOwnerDraw(*this, message, lParam, result))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

} // namespace Ryk
