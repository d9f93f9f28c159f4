// Control views, and the list and tree views over the common controls.
#include <corvexwin/docview/ctrl_views.h>

#include <corvexwin/framework/image_list.h>
#include <corvexwin/framework/window_messages.h>

#include "control_classes.h"

namespace Ryk {
namespace {

/// What a frame asks of its view: a visible child with a border.
constexpr DWORD PlainChildStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;

/// Takes an image list that an object of the application owns out of the control, so that the
/// control's end does not destroy it.
void KeepOwnedImageList(HWND control, UINT getMessage, UINT setMessage, int kind)
{
    auto* list = reinterpret_cast<HIMAGELIST>(::SendMessageW(control, getMessage, kind, 0));
    if (list && CImageList::FromHandlePermanent(list))
        ::SendMessageW(control, setMessage, kind, 0);
}

} // namespace

YEX_DEFINE_CLASS(CCtrlView)
YEX_DEFINE_CREATABLE_CLASS(CListView)
YEX_DEFINE_CREATABLE_CLASS(CTreeView)

YEX_MESSAGE_MAP(CCtrlView, On::Paint<&CCtrlView::OnPaint>())
YEX_MESSAGE_MAP(CListView, On::NcDestroy<&CListView::OnNcDestroy>())
YEX_MESSAGE_MAP(CTreeView, On::Destroy<&CTreeView::OnDestroy>())

CCtrlView::CCtrlView(const wchar_t* className, DWORD defaultStyle)
    : m_strClass(className ? className : L""), m_dwDefaultStyle(defaultStyle)
{}

CCtrlView::~CCtrlView() = default;

BOOL CCtrlView::PreCreateWindow(CREATESTRUCTW& create)
{
    // Without a class of its own the view's class is used.
    create.lpszClass = m_strClass.IsEmpty() ? nullptr : static_cast<const wchar_t*>(m_strClass);
    Detail::EnsureControlClasses();
    if ((create.style | WS_BORDER) == PlainChildStyle) {
        const DWORD border = create.style & m_dwDefaultStyle & WS_BORDER;
        create.style = (m_dwDefaultStyle & ~WS_BORDER) | border;
    }
    return CView::PreCreateWindow(create);
}

void CCtrlView::OnDraw(CDC* /*dc*/) {}

void CCtrlView::OnPaint()
{
    Default();
}

CListView::CListView() : CCtrlView(WC_LISTVIEWW, PlainChildStyle) {}

void CListView::DrawItem(DRAWITEMSTRUCT* /*item*/) {}

BOOL CListView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CCtrlView::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
}

void CListView::OnNcDestroy()
{
    for (const int kind : {LVSIL_NORMAL, LVSIL_SMALL, LVSIL_STATE})
        KeepOwnedImageList(m_hWnd, LVM_GETIMAGELIST, LVM_SETIMAGELIST, kind);
    CWnd::OnNcDestroy();
}

CTreeView::CTreeView() : CCtrlView(WC_TREEVIEWW, PlainChildStyle) {}

void CTreeView::OnDestroy()
{
    for (const int kind : {TVSIL_NORMAL, TVSIL_STATE})
        KeepOwnedImageList(m_hWnd, TVM_GETIMAGELIST, TVM_SETIMAGELIST, kind);
    CView::OnDestroy();
}

} // namespace Ryk
