// The drag list box.
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/drag_list_box.h>
#include <corvexwin/framework/gdi_objects.h>

namespace Ryk {
namespace {

/// Where the system's drag-list support lives, and its entries there.
constexpr wchar_t ControlsLibrary[] = L"comctl32.dll";
constexpr WORD MakeDragListOrdinal = 13;
constexpr WORD ItemFromPointOrdinal = 14;

/// Half the height of the mark, which straddles the item's top edge.
constexpr int MarkHalfHeight = 2;

using MakeDragListFunction = BOOL(WINAPI*)(HWND listBox);
using ItemFromPointFunction = int(WINAPI*)(HWND listBox, POINT point, BOOL autoScroll);

/// Cast here rather than through a template argument, which would lose the calling convention.
template <class Pointer>
Pointer Entry(WORD ordinal)
{
    const FARPROC entry =
        GetProcAddress(GetModuleHandleW(ControlsLibrary), MAKEINTRESOURCEA(ordinal));
    return reinterpret_cast<Pointer>(reinterpret_cast<void*>(entry));
}

} // namespace

YEX_DEFINE_CLASS(CDragListBox)

CDragListBox::~CDragListBox()
{
    DestroyWindow();
}

void CDragListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    if (const auto makeDragList = Entry<MakeDragListFunction>(MakeDragListOrdinal))
        makeDragList(m_hWnd);
}

int CDragListBox::ItemFromPt(Cvx::CPoint point, BOOL autoScroll) const
{
    const auto itemFromPoint = Entry<ItemFromPointFunction>(ItemFromPointOrdinal);
    return itemFromPoint ? itemFromPoint(m_hWnd, point, autoScroll) : -1;
}

BOOL CDragListBox::BeginDrag(Cvx::CPoint point)
{
    m_nLast = -1;
    DrawInsert(ItemFromPt(point));
    return TRUE;
}

void CDragListBox::CancelDrag(Cvx::CPoint /*point*/)
{
    DrawInsert(-1);
}

UINT CDragListBox::Dragging(Cvx::CPoint point)
{
    const int index = ItemFromPt(point, FALSE);
    DrawInsert(index);
    // Asked once more to let the list scroll when the point lies beyond it.
    ItemFromPt(point);
    return index == -1 ? DL_STOPCURSOR : DL_MOVECURSOR;
}

void CDragListBox::Dropped(int source, Cvx::CPoint point)
{
    DrawInsert(-1);
    int target = ItemFromPt(point);
    if (source == -1 || target == -1 || target == source || target == source + 1)
        return;
    CString text;
    GetText(source, text);
    const DWORD_PTR data = GetItemData(source);
    DeleteString(source);
    if (source < target)
        --target;
    target = InsertString(target, text);
    // Item data set at -1 would go to every item.
    if (target < 0)
        return;
    SetItemData(target, data);
    SetCurSel(target);
}

void CDragListBox::DrawInsert(int index)
{
    if (index == m_nLast)
        return;
    DrawSingle(m_nLast);
    DrawSingle(index);
    m_nLast = index;
}

void CDragListBox::DrawSingle(int index)
{
    if (index == -1)
        return;
    CBrush* brush = CDC::GetHalftoneBrush();
    RECT client = {};
    GetClientRect(&client);
    RECT item = {};
    GetItemRect(index, &item);
    CClientDC dc(this);
    dc.IntersectClipRect(client);
    const HGDIOBJ previous = ::SelectObject(dc.GetSafeHdc(), brush->GetSafeHandle());
    ::PatBlt(dc.GetSafeHdc(), item.left, item.top - MarkHalfHeight, item.right - item.left,
             2 * MarkHalfHeight, PATINVERT);
    ::SelectObject(dc.GetSafeHdc(), previous);
}

BOOL CDragListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != YexDragListMessage)
        return CListBox::OnChildNotify(message, wParam, lParam, result);
    const auto* drag = reinterpret_cast<const DRAGLISTINFO*>(lParam);
    const Cvx::CPoint point(drag->ptCursor);
    LRESULT answer = 0;
    switch (drag->uNotification) {
    case DL_BEGINDRAG:
        answer = BeginDrag(point);
        break;
    case DL_DRAGGING:
        answer = Dragging(point);
        break;
    case DL_DROPPED:
        Dropped(GetCurSel(), point);
        break;
    case DL_CANCELDRAG:
        CancelDrag(point);
        break;
    default:
        break;
    }
    if (result)
        *result = answer;
    return TRUE;
}

} // namespace Ryk
