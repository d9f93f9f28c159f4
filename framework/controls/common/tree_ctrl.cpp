// The tree-view control.
#include <corvexwin/framework/controls.h>
#include <corvexwin/framework/image_list.h>
#include <corvexwin/framework/tool_tip_ctrl.h>
#include <corvexwin/framework/tree_ctrl.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/olectl/control_container.h>

#include "framework/controls/common/control_helpers.h"

namespace Ryk {
namespace {

using StateImage::CheckedImage;
using StateImage::StateImageShift;
using StateImage::UncheckedImage;

constexpr int treeImageTypes[] = {TVSIL_NORMAL, TVSIL_STATE};

} // namespace

YEX_DEFINE_CLASS(CTreeCtrl)

YEX_MESSAGE_MAP(CTreeCtrl, On::Destroy<&CTreeCtrl::OnDestroy>())

CTreeCtrl::~CTreeCtrl()
{
    DestroyWindow();
}

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return YexCreateCommonControl(*this, WndClass::TreeView, WC_TREEVIEWW, style, rect, parent, id);
}

BOOL CTreeCtrl::SetItem(HTREEITEM item, UINT mask, const wchar_t* text, int image,
                        int selectedImage, UINT state, UINT stateMask, LPARAM parameter)
{
    TVITEMW record = {};
    record.hItem = item;
    record.mask = mask;
    record.pszText = const_cast<wchar_t*>(text);
    record.iImage = image;
    record.iSelectedImage = selectedImage;
    record.state = state;
    record.stateMask = stateMask;
    record.lParam = parameter;
    return SetItem(&record);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    return YexReadGrowingText([&](wchar_t* buffer, int capacity) {
        TVITEMW record = {};
        record.hItem = item;
        record.mask = TVIF_TEXT;
        record.pszText = buffer;
        record.cchTextMax = capacity;
        GetItem(&record);
        return lstrlenW(buffer) + 1 == capacity;
    });
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    TVITEMW record = {};
    record.hItem = item;
    record.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    const BOOL done = GetItem(&record);
    if (done) {
        image = record.iImage;
        selectedImage = record.iSelectedImage;
    }
    return done;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const
{
    TVITEMW record = {};
    record.hItem = item;
    record.mask = TVIF_STATE;
    record.stateMask = mask;
    if (!GetItem(&record))
        return 0;
    return record.state;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEMW record = {};
    record.hItem = item;
    record.mask = TVIF_PARAM;
    GetItem(&record);
    return static_cast<DWORD_PTR>(record.lParam);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const
{
    TVITEMW record = {};
    record.hItem = item;
    record.mask = TVIF_CHILDREN;
    GetItem(&record);
    return record.cChildren;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM item) const
{
    TVITEMW record = {};
    record.hItem = item;
    record.mask = TVIF_HANDLE | TVIF_STATE;
    record.stateMask = TVIS_STATEIMAGEMASK;
    GetItem(&record);
    return static_cast<BOOL>(record.state >> StateImageShift) - 1;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM item, BOOL checked)
{
    TVITEMW record = {};
    record.hItem = item;
    record.mask = TVIF_HANDLE | TVIF_STATE;
    record.stateMask = TVIS_STATEIMAGEMASK;
    record.state = checked ? CheckedImage : UncheckedImage;
    return SetItem(&record);
}

HTREEITEM CTreeCtrl::InsertItem(UINT mask, const wchar_t* text, int image, int selectedImage,
                                UINT state, UINT stateMask, LPARAM parameter, HTREEITEM parent,
                                HTREEITEM after)
{
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = mask;
    insert.item.pszText = const_cast<wchar_t*>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    insert.item.state = state;
    insert.item.stateMask = stateMask;
    insert.item.lParam = parameter;
    return InsertItem(&insert);
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM item)
{
    return static_cast<CEdit*>(
        FromHandle(reinterpret_cast<HWND>(SendMessage(TVM_EDITLABELW, 0, Pointer(item)))));
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(FromHandle(reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL))));
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, RECT* rect, BOOL textOnly) const
{
    // The control reads the item from the rectangle that it is to fill.
    *reinterpret_cast<HTREEITEM*>(rect) = item;
    return Ask(TVM_GETITEMRECT, textOnly, Pointer(rect));
}

HTREEITEM CTreeCtrl::HitTest(Cvx::CPoint point, UINT* flags) const
{
    TVHITTESTINFO test = {};
    test.pt = point;
    HTREEITEM item = HitTest(&test);
    if (flags)
        *flags = test.flags;
    return item;
}

CToolTipCtrl* CTreeCtrl::GetToolTips() const
{
    return static_cast<CToolTipCtrl*>(
        FromHandle(reinterpret_cast<HWND>(SendMessage(TVM_GETTOOLTIPS))));
}

CToolTipCtrl* CTreeCtrl::SetToolTips(CToolTipCtrl* toolTips)
{
    return static_cast<CToolTipCtrl*>(FromHandle(reinterpret_cast<HWND>(
        SendMessage(TVM_SETTOOLTIPS, reinterpret_cast<WPARAM>(toolTips->GetSafeHwnd())))));
}

CImageList* CTreeCtrl::GetImageList(UINT type) const
{
    return YexImageListOf(SendMessage(TVM_GETIMAGELIST, type));
}

CImageList* CTreeCtrl::SetImageList(CImageList* list, int type)
{
    return YexImageListOf(
        SendMessage(TVM_SETIMAGELIST, type, reinterpret_cast<LPARAM>(list->GetSafeHandle())));
}

CImageList* CTreeCtrl::CreateDragImage(HTREEITEM item)
{
    return YexAdoptImageList(
        reinterpret_cast<HIMAGELIST>(SendMessage(TVM_CREATEDRAGIMAGE, 0, Pointer(item))));
}

void CTreeCtrl::OnDestroy()
{
    for (const int type : treeImageTypes)
        YexReleaseOwnedImageList(*this, TVM_GETIMAGELIST, TVM_SETIMAGELIST, type);
    delete m_pControlContainer;
    m_pControlContainer = nullptr;
    Default();
}

} // namespace Ryk
