// The status bar: creation, its size, and the messages of the window.
#include <corvexwin/docview/status_bar.h>

#include "../bar_steps.h"
#include "../screen_dc.h"
#include "status_pane.h"

#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/sys_data.h>

#include <algorithm>
#include <cwchar>

namespace Ryk {

// Wraps the system's status bar control as a control bar whose pane texts and styles live in the
// bar's own records, with the control as their display. Creation splits the given style into the
// bar's bits, kept in m_dwStyle, and the window's bits. CalcInsideRect is where the borders and
// the size grip are taken off, and the non-client size, the fixed layout and the pane layout all
// start from it. A resize lays the parts out again, and a paint first hands over the texts still
// pending. The window's own text is that of the first pane with id 0.
YEX_DEFINE_CLASS(CStatusBar)

YEX_MESSAGE_MAP(CStatusBar, On::NcHitTest<&CStatusBar::OnNcHitTest>(),
                On::NcPaint<&CStatusBar::OnNcPaint>(), On::Paint<&CStatusBar::OnPaint>(),
                On::NcCalcSize<&CStatusBar::OnNcCalcSize>(), On::Size<&CStatusBar::OnSize>(),
                On::WindowPosChanging<&CStatusBar::OnWindowPosChanging>(),
                On::Message<&CStatusBar::OnSetText>(WM_SETTEXT),
                On::Message<&CStatusBar::OnGetText>(WM_GETTEXT),
                On::Message<&CStatusBar::OnGetTextLength>(WM_GETTEXTLENGTH),
                On::Message<&CStatusBar::OnSetMinHeight>(SB_SETMINHEIGHT))

namespace {

/// No resizing, no parent alignment, no vertical move and no divider: the frame places bars.
constexpr DWORD BarControlStyle = CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER;
/// The prompt pane's space above the text, which WM_NCCALCSIZE gives back to the client.
constexpr int PromptTopSpace = 2;
constexpr int NewShellSideMargin = 0;
constexpr int OldShellSideMargin = 2;
constexpr int OldShellBottomMargin = 1;

// Null when the control uses the system font; CScreenDCScope then selects nothing and the DC's
// default font is measured.
HFONT FontOf(const CWnd* bar)
{
    return reinterpret_cast<HFONT>(bar->SendMessage(WM_GETFONT));
}

} // namespace

CStatusBar::CStatusBar()
{
    m_cyTopBorder = PromptTopSpace;
    if (YexSystemData.m_bVersion4Shell) {
        m_cxLeftBorder = NewShellSideMargin;
        m_cxRightBorder = NewShellSideMargin;
        m_cyBottomBorder = NewShellSideMargin;
    } else {
        m_cxLeftBorder = OldShellSideMargin;
        m_cxRightBorder = OldShellSideMargin;
        m_cyBottomBorder = OldShellBottomMargin;
    }
}

// The element array is raw memory to the base, so the strings in it are destroyed by hand first;
// once the array is emptied they could no longer be reached.
CStatusBar::~CStatusBar()
{
    ReleasePaneTexts();
    CControlBar::AllocElements(0, sizeof(CPaneRecord));
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CreateEx(parent, 0, style, id);
}

// The BAR_ALL_STYLES bits stay with the bar and the rest go to the window. m_dwStyle must be set
// before CWnd::Create, because PreCreateWindow reads and changes it. A parent with a sizing frame
// adds the size grip.
BOOL CStatusBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, UINT id)
{
    m_dwStyle = style & BAR_ALL_STYLES;
    DWORD windowStyle = (style & ~BAR_ALL_STYLES) | BarControlStyle | controlStyle;
    if (parent && (parent->GetStyle() & WS_THICKFRAME))
        windowStyle |= SBARS_SIZEGRIP;
    YexEnsureWndClassesRegistered(WndClass::Bars);
    return CWnd::Create(STATUSCLASSNAMEW, nullptr, windowStyle, Cvx::CRect(), parent, id);
}

BOOL CStatusBar::PreCreateWindow(CREATESTRUCTW& create)
{
    // A newer shell draws the bar's own edge; a border of ours would double it.
    if (YexSystemData.m_bVersion4Shell && (m_dwStyle & BAR_PLACEMENT) == BAR_STANDARD_BOTTOM)
        m_dwStyle &= ~(BAR_BORDER_ANY | BAR_BORDER_3D);
    return CControlBar::PreCreateWindow(create);
}

// Takes the grip's width off the right side after the base's borders. A zoomed parent cannot be
// sized by the grip, so the full width stays. With a control border of 0, a scroll bar of 17 and a
// window border of 1, the right edge moves in by 0 + 17 + 2 * 1 = 19.
void CStatusBar::CalcInsideRect(RECT& rect, BOOL horz) const
{
    CControlBar::CalcInsideRect(rect, horz);
    if (!(GetStyle() & SBARS_SIZEGRIP) || ::IsZoomed(::GetParent(m_hWnd)))
        return;
    int borders[StatusPane::BorderCount] = {};
    const_cast<CStatusBar*>(this)->DefWindowProc(SB_GETBORDERS, 0,
                                                 reinterpret_cast<LPARAM>(borders));
    rect.right -= borders[StatusPane::HorizontalBorder] + YexSystemData.m_cxVScrollBar +
                  2 * ::GetSystemMetrics(SM_CXBORDER);
}

Cvx::CSize CStatusBar::CalcFixedLayout(BOOL /*stretch*/, BOOL /*horz*/)
{
    int height = 0;
    {
        // Without a DC or metrics the text adds 0, and the minimum height still applies as the
        // floor. With a tmHeight of 16 and an internal leading of 3 it adds 16 - 3 - 1 = 12.
        const CScreenDCScope font(FontOf(this));
        TEXTMETRICW metrics = {};
        if (font.Get() && ::GetTextMetricsW(font.Get(), &metrics))
            height = metrics.tmHeight - metrics.tmInternalLeading - 1;
    }
    int borders[StatusPane::BorderCount] = {};
    DefWindowProc(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    Cvx::CRect taken;
    CalcInsideRect(taken, TRUE);
    height +=
        2 * borders[StatusPane::VerticalBorder] + 2 * YexSystemData.m_cyThinBorder + taken.Height();
    return {StretchLength, std::max(height, m_nMinHeight)};
}

LRESULT CStatusBar::OnNcHitTest(Cvx::CPoint /*point*/)
{
    // Only the size grip sizes the frame.
    const LRESULT hit = Default();
    return hit == HTBOTTOMRIGHT ? hit : HTCLIENT;
}

void CStatusBar::OnNcPaint()
{
    EraseNonClient();
}

void CStatusBar::OnPaint()
{
    // Texts stored without an update are still marked NotGiven; they must reach the control before
    // it paints.
    UpdateAllPanes(FALSE, TRUE);
    Default();
}

void CStatusBar::OnNcCalcSize(BOOL /*validRects*/, NCCALCSIZE_PARAMS* sizes)
{
    Cvx::CRect inside;
    CalcInsideRect(inside, TRUE);
    RECT& proposed = sizes->rgrc[0];
    proposed.left += inside.left;
    proposed.top += inside.top - PromptTopSpace;
    proposed.right += inside.right;
    proposed.bottom += inside.bottom;
}

void CStatusBar::OnSize(UINT /*type*/, int /*width*/, int /*height*/)
{
    // The control handles its new size first; the parts are then computed again, since the
    // stretching panes depend on the window's width.
    Default();
    UpdateAllPanes(TRUE, FALSE);
}

void CStatusBar::OnWindowPosChanging(WINDOWPOS* position)
{
    BarSteps::PositionWithoutBorders(this, position);
}

LRESULT CStatusBar::OnSetText(WPARAM /*wParam*/, LPARAM lParam)
{
    // Without a pane of id 0 there is no place for the text, and the result is -1.
    const int index = FindTextPane();
    if (index < 0)
        return -1;
    return SetPaneText(index, reinterpret_cast<const wchar_t*>(lParam)) ? 0 : -1;
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const auto capacity = static_cast<int>(wParam);
    if (capacity == 0)
        return 0;
    const int index = FindTextPane();
    const wchar_t* text = index >= 0 ? static_cast<const wchar_t*>(PaneAt(index)->text) : L"";
    // One place is kept for the terminator: with a capacity of 5, "Ready!" is cut to "Read" and
    // the null.
    const int copied = std::min(static_cast<int>(std::wcslen(text)), capacity - 1);
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    std::wmemcpy(buffer, text, static_cast<size_t>(copied));
    buffer[copied] = L'\0';
    return copied + 1;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const int index = FindTextPane();
    return index >= 0 ? PaneAt(index)->text.GetLength() : 0;
}

LRESULT CStatusBar::OnSetMinHeight(WPARAM wParam, LPARAM /*lParam*/)
{
    const LRESULT result = Default();
    // The bar keeps its own copy because CalcFixedLayout, not the control, decides the height that
    // the bar asks for.
    m_nMinHeight = static_cast<int>(wParam);
    return result;
}

BOOL CStatusBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
}

void CStatusBar::DrawItem(DRAWITEMSTRUCT* /*item*/) {}

void CStatusBar::OnBarStyleChange(DWORD oldStyle, DWORD newStyle)
{
    // The XOR leaves the bits that differ, so the frame is recalculated only when a border edge
    // comes or goes, and only once there is a window.
    if (m_hWnd && ((oldStyle ^ newStyle) & BAR_BORDER_ANY))
        BarSteps::RecalcFrame(this);
}

} // namespace Ryk
