// The smaller common controls: spin buttons, sliders, progress bars, headers, hot keys, tabs,
// animations, extended combo boxes and internet addresses.
#include <corvexwin/framework/common_controls.h>
#include <corvexwin/framework/drag_list_box.h>
#include <corvexwin/framework/image_list.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/olectl/control_container.h>

#include "framework/controls/common/control_helpers.h"

namespace Ryk {
namespace {

constexpr int ByteBits = 8;

} // namespace

YEX_DEFINE_CLASS(CSpinButtonCtrl)
YEX_DEFINE_CLASS(CSliderCtrl)
YEX_DEFINE_CLASS(CProgressCtrl)
YEX_DEFINE_CLASS(CHeaderCtrl)
YEX_DEFINE_CLASS(CHotKeyCtrl)
YEX_DEFINE_CLASS(CTabCtrl)
YEX_DEFINE_CLASS(CAnimateCtrl)
YEX_DEFINE_CLASS(CComboBoxEx)
YEX_DEFINE_CLASS(CIPAddressCtrl)

YEX_MESSAGE_MAP(CTabCtrl, On::Destroy<&CTabCtrl::OnDestroy>())

// Kept out of line with these wrappers, as the standard controls' own files hold none.

CStatic::CStatic() = default;

CDragListBox::CDragListBox() : m_nLast(-1) {}

int CListBox::GetCurSel() const
{
    return Ask(LB_GETCURSEL);
}

CSpinButtonCtrl::~CSpinButtonCtrl()
{
    DestroyWindow();
}

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return YexCreateCommonControl(*this, WndClass::UpDown, UPDOWN_CLASSW, style, rect, parent, id);
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    const auto range = static_cast<DWORD>(SendMessage(UDM_GETRANGE));
    lower = static_cast<short>(HIWORD(range));
    upper = static_cast<short>(LOWORD(range));
}

CSliderCtrl::~CSliderCtrl()
{
    DestroyWindow();
}

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return YexCreateCommonControl(*this, WndClass::Bars, TRACKBAR_CLASSW, style, rect, parent, id);
}

void CSliderCtrl::GetRange(int& minimum, int& maximum) const
{
    minimum = GetRangeMin();
    maximum = GetRangeMax();
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw)
{
    SetRangeMin(minimum, redraw);
    SetRangeMax(maximum, redraw);
}

void CSliderCtrl::GetSelection(int& start, int& end) const
{
    start = Ask(TBM_GETSELSTART);
    end = Ask(TBM_GETSELEND);
}

void CSliderCtrl::SetSelection(int start, int end)
{
    SendMessage(TBM_SETSELSTART, FALSE, start);
    SendMessage(TBM_SETSELEND, FALSE, end);
}

CProgressCtrl::~CProgressCtrl()
{
    DestroyWindow();
}

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return YexCreateCommonControl(*this, WndClass::Progress, PROGRESS_CLASSW, style, rect, parent,
                                  id);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const
{
    PBRANGE range = {};
    SendMessage(PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
    lower = range.iLow;
    upper = range.iHigh;
}

CHeaderCtrl::~CHeaderCtrl()
{
    DestroyWindow();
}

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return YexCreateCommonControl(*this, WndClass::ListView, WC_HEADERW, style, rect, parent, id);
}

BOOL CHeaderCtrl::SetOrderArray(int count, const int* order)
{
    return Ask(HDM_SETORDERARRAY, count, reinterpret_cast<LPARAM>(order));
}

BOOL CHeaderCtrl::GetOrderArray(int* order, int count)
{
    if (count == -1) {
        count = GetItemCount();
        if (count == -1)
            return FALSE;
    }
    return Ask(HDM_GETORDERARRAY, count, reinterpret_cast<LPARAM>(order));
}

CImageList* CHeaderCtrl::GetImageList() const
{
    return YexImageListOf(SendMessage(HDM_GETIMAGELIST));
}

CImageList* CHeaderCtrl::SetImageList(CImageList* list)
{
    return YexImageListOf(
        SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list->GetSafeHandle())));
}

CImageList* CHeaderCtrl::CreateDragImage(int index)
{
    return YexAdoptImageList(reinterpret_cast<HIMAGELIST>(SendMessage(HDM_CREATEDRAGIMAGE, index)));
}

void CHeaderCtrl::DrawItem(DRAWITEMSTRUCT* /*item*/) {}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
}

CHotKeyCtrl::~CHotKeyCtrl()
{
    DestroyWindow();
}

BOOL CHotKeyCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return YexCreateCommonControl(*this, WndClass::HotKey, HOTKEY_CLASSW, style, rect, parent, id);
}

void CHotKeyCtrl::GetHotKey(WORD& key, WORD& modifiers) const
{
    const DWORD hotKey = GetHotKey();
    key = LOBYTE(LOWORD(hotKey));
    modifiers = HIBYTE(LOWORD(hotKey));
}

CTabCtrl::~CTabCtrl()
{
    DestroyWindow();
}

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return YexCreateCommonControl(*this, WndClass::Tab, WC_TABCONTROLW, style, rect, parent, id);
}

DWORD CTabCtrl::GetItemState(int item, DWORD mask) const
{
    TCITEMW record = {};
    record.mask = TCIF_STATE;
    record.dwStateMask = mask;
    GetItem(item, &record);
    return record.dwState;
}

BOOL CTabCtrl::SetItemState(int item, DWORD mask, DWORD state)
{
    TCITEMW record = {};
    record.mask = TCIF_STATE;
    record.dwState = state;
    record.dwStateMask = mask;
    return SetItem(item, &record);
}

BOOL CTabCtrl::InsertItem(UINT mask, int item, const wchar_t* text, int image, LPARAM parameter)
{
    TCITEMW record = {};
    record.mask = mask;
    record.pszText = const_cast<wchar_t*>(text);
    record.iImage = image;
    record.lParam = parameter;
    return Ask(TCM_INSERTITEMW, item, Pointer(&record));
}

BOOL CTabCtrl::InsertItem(UINT mask, int item, const wchar_t* text, int image, LPARAM parameter,
                          DWORD state, DWORD stateMask)
{
    TCITEMW record = {};
    record.mask = mask;
    record.pszText = const_cast<wchar_t*>(text);
    record.iImage = image;
    record.lParam = parameter;
    record.dwState = state;
    record.dwStateMask = stateMask;
    return Ask(TCM_INSERTITEMW, item, Pointer(&record));
}

CImageList* CTabCtrl::GetImageList() const
{
    return YexImageListOf(SendMessage(TCM_GETIMAGELIST));
}

CImageList* CTabCtrl::SetImageList(CImageList* list)
{
    return YexImageListOf(
        SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list->GetSafeHandle())));
}

void CTabCtrl::DrawItem(DRAWITEMSTRUCT* /*item*/) {}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
}

void CTabCtrl::OnDestroy()
{
    YexReleaseOwnedImageList(*this, TCM_GETIMAGELIST, TCM_SETIMAGELIST, 0);
    delete m_pControlContainer;
    m_pControlContainer = nullptr;
    Default();
}

CAnimateCtrl::~CAnimateCtrl()
{
    DestroyWindow();
}

BOOL CAnimateCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return YexCreateCommonControl(*this, WndClass::Animation, ANIMATE_CLASSW, style, rect, parent,
                                  id);
}

CComboBoxEx::~CComboBoxEx()
{
    DestroyWindow();
}

BOOL CComboBoxEx::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return YexCreateCommonControl(*this, WndClass::ExtendedComboBox, WC_COMBOBOXEXW, style, rect,
                                  parent, id);
}

int CComboBoxEx::DeleteItem(int index)
{
    return static_cast<int>(SendMessage(CBEM_DELETEITEM, index));
}

BOOL CComboBoxEx::GetItem(COMBOBOXEXITEMW* item)
{
    return static_cast<BOOL>(SendMessage(CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(item)));
}

int CComboBoxEx::InsertItem(const COMBOBOXEXITEMW* item)
{
    return static_cast<int>(SendMessage(CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL CComboBoxEx::SetItem(const COMBOBOXEXITEMW* item)
{
    return static_cast<BOOL>(SendMessage(CBEM_SETITEMW, 0, reinterpret_cast<LPARAM>(item)));
}

CImageList* CComboBoxEx::GetImageList() const
{
    return YexImageListOf(SendMessage(CBEM_GETIMAGELIST));
}

CImageList* CComboBoxEx::SetImageList(CImageList* list)
{
    return YexImageListOf(
        SendMessage(CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list->GetSafeHandle())));
}

CIPAddressCtrl::~CIPAddressCtrl()
{
    DestroyWindow();
}

BOOL CIPAddressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return YexCreateCommonControl(*this, WndClass::InternetAddress, WC_IPADDRESSW, style, rect,
                                  parent, id);
}

int CIPAddressCtrl::GetAddress(BYTE& first, BYTE& second, BYTE& third, BYTE& fourth) const
{
    DWORD address = 0;
    const int filled = GetAddress(address);
    first = static_cast<BYTE>(address >> (3 * ByteBits));
    second = static_cast<BYTE>(address >> (2 * ByteBits));
    third = static_cast<BYTE>(address >> ByteBits);
    fourth = static_cast<BYTE>(address);
    return filled;
}

} // namespace Ryk
