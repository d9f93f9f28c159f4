// Splitter windows: creation, the grid's records and the messages that are not input.
#include <corvexwin/docview/splitter_wnd.h>

#include "splitter_steps.h"

#include <corvexwin/core/exception.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/message_map.h>
#include <corvexwin/framework/sys_data.h>

#include <cstdlib>

namespace Ryk {

YEX_DEFINE_CLASS(CSplitterWnd)

YEX_MESSAGE_MAP(CSplitterWnd, On::SetCursor<&CSplitterWnd::OnSetCursor>(),
                On::MouseMove<&CSplitterWnd::OnMouseMove>(), On::Paint<&CSplitterWnd::OnPaint>(),
                On::LButtonDown<&CSplitterWnd::OnLButtonDown>(),
                On::LButtonDblClk<&CSplitterWnd::OnLButtonDblClk>(),
                On::LButtonUp<&CSplitterWnd::OnLButtonUp>(),
                On::KeyDown<&CSplitterWnd::OnKeyDown>(), On::Size<&CSplitterWnd::OnSize>(),
                On::HScroll<&CSplitterWnd::OnHScroll>(), On::VScroll<&CSplitterWnd::OnVScroll>(),
                On::NcCreate<&CSplitterWnd::OnNcCreate>(),
                On::SysCommand<&CSplitterWnd::OnSysCommand>(),
                On::CancelMode<&CSplitterWnd::OnCancelMode>(),
                On::DisplayChange<&CSplitterWnd::OnDisplayChange>(),
                On::SettingChange<&CSplitterWnd::OnSettingChange>(),
                On::MouseWheel<&CSplitterWnd::OnMouseWheel>())

namespace {

constexpr wchar_t SplitterClassName[] = L"YexMDIFrame42u";
/// A system command's kind, without the low bits that the system uses for itself.
constexpr UINT SysCommandMask = 0xFFF0;

struct CSplitterMetrics {
    int bar;
    int share;
    int gap;
    int inset;
};

constexpr CSplitterMetrics NewShellMetrics = {7, 0, 7, 2};
constexpr CSplitterMetrics OldShellMetrics = {4, 1, 6, 0};

CSplitterWnd::RowColExtent* AllocExtents(int count, int minimum)
{
    auto* extents = static_cast<CSplitterWnd::RowColExtent*>(
        std::calloc(count, sizeof(CSplitterWnd::RowColExtent)));
    if (!extents)
        YexThrowMemoryException();
    for (int index = 0; index < count; ++index) {
        extents[index].m_nMinSize = minimum;
        extents[index].m_nIdealSize = minimum;
        extents[index].m_nCurrentSize = CSplitterWnd::NotLaidOut;
    }
    return extents;
}

void ClearExtents(CSplitterWnd::RowColExtent*& extents)
{
    std::free(extents);
    extents = nullptr;
}

} // namespace

CSplitterWnd::CSplitterWnd()
{
    const CSplitterMetrics& metrics =
        YexSystemData.m_bVersion4Shell ? NewShellMetrics : OldShellMetrics;
    m_cxBar = m_cyBar = metrics.bar;
    m_cxBarShare = m_cyBarShare = metrics.share;
    m_cxPaneGap = m_cyPaneGap = metrics.gap;
    m_cxInset = m_cyInset = metrics.inset;
}

CSplitterWnd::~CSplitterWnd()
{
    ClearExtents(m_pRows);
    ClearExtents(m_pColumns);
}

BOOL CSplitterWnd::Create(CWnd* parent, int maxRows, int maxColumns, Cvx::CSize minimumSize,
                          YEX_CREATE_CONTEXT* context, DWORD style, UINT id)
{
    if (maxRows < 1 || maxColumns < 1 || maxRows > MaxGrid || maxColumns > MaxGrid || !context ||
        !context->m_pNewViewClass)
        return FALSE;
    m_nRowLimit = maxRows;
    m_nColumnLimit = maxColumns;
    m_nRowCount = 1;
    m_nColumnCount = 1;
    if (!CreateCommon(parent, minimumSize, style, id))
        return FALSE;
    m_pPaneClass = context->m_pNewViewClass;
    if (!CreateView(0, 0, m_pPaneClass, minimumSize, context)) {
        DestroyWindow();
        return FALSE;
    }
    m_pColumns[0].m_nIdealSize = minimumSize.cx;
    m_pRows[0].m_nIdealSize = minimumSize.cy;
    return TRUE;
}

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id)
{
    if (rows < 1 || columns < 1 || rows > MaxGrid || columns > MaxGrid)
        return FALSE;
    m_nRowLimit = m_nRowCount = rows;
    m_nColumnLimit = m_nColumnCount = columns;
    return CreateCommon(parent, Cvx::CSize(0, 0), style, id);
}

// The window is made without a size, which the frame's layout gives it; its visibility is the
// caller's, since nothing else would show a splitter.
BOOL CSplitterWnd::CreateCommon(CWnd* parent, Cvx::CSize minimumSize, DWORD style, UINT id)
{
    if (!YexEnsureWndClassesRegistered(WndClass::MdiFrame))
        return FALSE;
    DWORD windowStyle = style & ~(WS_HSCROLL | WS_VSCROLL);
    if (YexSystemData.m_bVersion4Shell)
        windowStyle &= ~WS_BORDER;
    if (!CreateEx(0, SplitterClassName, nullptr, windowStyle, 0, 0, 0, 0, parent->GetSafeHwnd(),
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
        return FALSE;
    try {
        m_pColumns = AllocExtents(m_nColumnLimit, minimumSize.cx);
        m_pRows = AllocExtents(m_nRowLimit, minimumSize.cy);
        SetScrollStyle(style);
        return TRUE;
    } catch (CException* caught) {
        const CCaught<CException> exception(caught);
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> exception(caught);
    }
    DestroyWindow();
    return FALSE;
}

int CSplitterWnd::IdFromRowCol(int row, int column) const
{
    return YEX_WND_FIRST_PANE + row * MaxGrid + column;
}

CWnd* CSplitterWnd::GetPane(int row, int column) const
{
    return GetDlgItem(IdFromRowCol(row, column));
}

BOOL CSplitterWnd::IsChildPane(const CWnd* window, int* row, int* column) const
{
    const HWND handle = window ? window->GetSafeHwnd() : nullptr;
    if (handle && ::GetParent(handle) == m_hWnd) {
        const int offset = ::GetDlgCtrlID(handle) - YEX_WND_FIRST_PANE;
        if (offset >= 0 && offset < MaxGrid * MaxGrid) {
            if (row)
                *row = offset / MaxGrid;
            if (column)
                *column = offset % MaxGrid;
            return TRUE;
        }
    }
    if (row)
        *row = -1;
    if (column)
        *column = -1;
    return FALSE;
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const
{
    current = m_pRows[row].m_nCurrentSize;
    minimum = m_pRows[row].m_nMinSize;
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    m_pRows[row].m_nIdealSize = ideal;
    m_pRows[row].m_nMinSize = minimum;
}

void CSplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const
{
    current = m_pColumns[column].m_nCurrentSize;
    minimum = m_pColumns[column].m_nMinSize;
}

void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum)
{
    m_pColumns[column].m_nIdealSize = ideal;
    m_pColumns[column].m_nMinSize = minimum;
}

DWORD CSplitterWnd::GetScrollStyle() const
{
    return (m_bSharedHorzBars ? WS_HSCROLL : 0) | (m_bSharedVertBars ? WS_VSCROLL : 0);
}

void CSplitterWnd::GetInsideRect(RECT& rect) const
{
    GetClientInsideBorders(rect);
    if (m_bSharedVertBars)
        rect.right -= YexSystemData.m_cxVScrollBar - 1;
    if (m_bSharedHorzBars)
        rect.bottom -= YexSystemData.m_cyHScrollBar - 1;
}

void CSplitterWnd::GetClientInsideBorders(RECT& rect) const
{
    GetClientRect(&rect);
    ::InflateRect(&rect, -m_cxInset, -m_cyInset);
}

CWnd* CSplitterWnd::GetSizingParent() const
{
    if (!YexSystemData.m_bVersion4Shell)
        return nullptr;
    CWnd* owner = (GetStyle() & WS_THICKFRAME) ? const_cast<CSplitterWnd*>(this) : GetParent();
    if (!owner)
        return nullptr;
    const DWORD style = owner->GetStyle();
    if (!(style & WS_THICKFRAME) || (style & WS_MAXIMIZE))
        return nullptr;
    Cvx::CRect ownerClient;
    owner->GetClientRect(&ownerClient);
    POINT corner = {ownerClient.right, ownerClient.bottom};
    ::MapWindowPoints(owner->m_hWnd, m_hWnd, &corner, 1);
    Cvx::CRect client;
    GetClientRect(&client);
    return corner.x == client.right && corner.y == client.bottom ? owner : nullptr;
}

BOOL CSplitterWnd::OnNcCreate(CREATESTRUCTW* create)
{
    if (!static_cast<BOOL>(Default()))
        return FALSE;
    CWnd* parent = CWnd::FromHandle(create->hwndParent);
    if (parent && (parent->GetExStyle() & WS_EX_CLIENTEDGE))
        parent->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return TRUE;
}

void CSplitterWnd::OnSize(UINT type, int width, int height)
{
    if (type != SIZE_MINIMIZED && width != 0 && height != 0)
        RecalcLayout();
    Default();
}

LRESULT CSplitterWnd::OnDisplayChange(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (!::IsIconic(m_hWnd) && ::IsWindowVisible(m_hWnd))
        RecalcLayout();
    return Default();
}

void CSplitterWnd::OnSettingChange(UINT /*flags*/, const wchar_t* /*section*/)
{
    OnDisplayChange(0, 0);
}

void CSplitterWnd::OnSysCommand(UINT command, LPARAM /*lParam*/)
{
    if ((command & SysCommandMask) == SC_SIZE) {
        if (CWnd* sizingParent = GetSizingParent()) {
            const MSG* current = GetCurrentMessage();
            sizingParent->SendMessage(WM_SYSCOMMAND, current->wParam, current->lParam);
            return;
        }
    }
    Default();
}

BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    CFrameWnd* frame = GetParentFrame();
    return frame && frame->SendMessage(WM_COMMAND, wParam, lParam);
}

BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (CWnd::OnNotify(wParam, lParam, result))
        return TRUE;
    CFrameWnd* frame = GetParentFrame();
    if (!frame)
        return FALSE;
    *result = frame->SendMessage(WM_NOTIFY, wParam, lParam);
    return TRUE;
}

} // namespace Ryk
