// The rebar: a control bar around the system's rebar control. Its bands hold other bars, whose
// visibility it follows, and the frame's layout follows its height.

#include "bar_steps.h"

#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/rebar.h>
#include <corvexwin/framework/drawing.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/framework/window_messages.h>

#include <shlwapi.h>

namespace Ryk {

YEX_DEFINE_CLASS(CReBar)

YEX_MESSAGE_MAP(CReBar, On::NcCreate<&CReBar::OnNcCreate>(), On::Paint<&CReBar::OnPaint>(),
                On::NcCalcSize<&CReBar::OnNcCalcSize>(), On::EraseBkgnd<&CReBar::OnEraseBkgnd>(),
                On::NcPaint<&CReBar::OnNcPaint>(),
                On::ReflectedNotify<&CReBar::OnHeightChange>(RBN_HEIGHTCHANGE),
                On::ReflectedNotify<&CReBar::OnHeightChange>(RBN_ENDDRAG),
                On::Message<&CReBar::OnShowBand>(RB_SHOWBAND),
                On::Message<&CReBar::OnRecalcParent>(WM_YEX_RECALCPARENT))

namespace {

constexpr const wchar_t* RebarClassName = L"ReBarWindow32";
/// No parent alignment, no vertical moves, no divider, no resizing, and a variable height.
constexpr DWORD RebarControlStyles =
    CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE | RBS_VARHEIGHT;
static_assert(RebarControlStyles == 0x24E);
/// The window style bits of a bar's style word, beside the bar bits.
constexpr DWORD WindowStyleBits = 0xFFBF0000;
/// Common controls 4.72, from which a band is as wide as its child.
constexpr DWORD ExactBandWidthVersion = 0x00040048;
constexpr int OldBandWidthExtra = 4;
constexpr int LastBand = -1;

// TODO(docview): YexGetComCtlVersion of the tool bar, once tool bars exist.
DWORD ComCtlVersion()
{
    HMODULE module = ::GetModuleHandleW(L"COMCTL32.DLL");
    auto getVersion = module ? reinterpret_cast<DLLGETVERSIONPROC>(reinterpret_cast<void*>(
                                   ::GetProcAddress(module, "DllGetVersion")))
                             : nullptr;
    DLLVERSIONINFO info = {};
    info.cbSize = sizeof(info);
    if (!getVersion || FAILED(getVersion(&info)))
        return MAKELONG(0, 4);
    return MAKELONG(info.dwMinorVersion, info.dwMajorVersion);
}

REBARBANDINFOW NewBand()
{
    REBARBANDINFOW band = {};
    band.cbSize = CReBar::BandRecordSize;
    return band;
}

} // namespace

CReBar::CReBar()
{
    SetBorders(0, 0, 0, 0);
}

CReBar::~CReBar() = default;

BOOL CReBar::Create(CWnd* parent, DWORD controlStyle, DWORD style, UINT id)
{
    m_dwStyle = style & BAR_ALL_STYLES;
    if (id == YEX_WND_REBAR)
        m_dwStyle |= BAR_HIDE_INPLACE;
    const DWORD windowStyle =
        controlStyle | (style & WindowStyleBits) | RebarControlStyles | WS_CHILD;
    YexEnsureWndClassesRegistered(WndClass::Rebar);
    ComCtlVersion();
    return CreateEx(0, RebarClassName, nullptr, windowStyle, Cvx::CRect(), parent, id);
}

BOOL CReBar::AddBar(CWnd* child, const wchar_t* text, CBitmap* background, DWORD bandStyle)
{
    REBARBANDINFOW band = NewBand();
    band.fMask = RBBIM_STYLE;
    band.fStyle = bandStyle;
    if (text) {
        band.fMask |= RBBIM_TEXT;
        band.lpText = const_cast<wchar_t*>(text);
    }
    if (background) {
        band.fMask |= RBBIM_BACKGROUND;
        band.hbmBack = static_cast<HBITMAP>(background->GetSafeHandle());
    }
    return AddBarBand(child, &band);
}

BOOL CReBar::AddBar(CWnd* child, COLORREF foreground, COLORREF background, const wchar_t* text,
                    DWORD bandStyle)
{
    REBARBANDINFOW band = NewBand();
    band.fMask = RBBIM_STYLE | RBBIM_COLORS;
    band.clrFore = foreground;
    band.clrBack = background;
    band.fStyle = bandStyle;
    if (text) {
        band.fMask |= RBBIM_TEXT;
        band.lpText = const_cast<wchar_t*>(text);
    }
    return AddBarBand(child, &band);
}

BOOL CReBar::AddBarBand(CWnd* child, REBARBANDINFOW* band)
{
    band->fMask |= RBBIM_CHILD | RBBIM_CHILDSIZE;
    band->cbSize = BandRecordSize;
    band->hwndChild = child->m_hWnd;
    Cvx::CSize size;
    if (auto* bar = dynamic_cast<CControlBar*>(child)) {
        size = bar->CalcFixedLayout(FALSE, (m_dwStyle & BAR_ORIENT_HORZ) != 0);
    } else {
        Cvx::CRect window;
        child->GetWindowRect(&window);
        size = window.Size();
    }
    band->cxMinChild = static_cast<UINT>(size.cx);
    if (ComCtlVersion() < ExactBandWidthVersion)
        band->cxMinChild += OldBandWidthExtra;
    band->cyMinChild = static_cast<UINT>(size.cy);
    const BOOL inserted = static_cast<BOOL>(DefWindowProc(
        RB_INSERTBANDW, static_cast<WPARAM>(LastBand), reinterpret_cast<LPARAM>(band)));
    if (CFrameWnd* frame = GetParentFrame())
        frame->RecalcLayout(TRUE);
    return inserted;
}

BOOL CReBar::IsChildVisible(HWND child)
{
    CWnd* object = CWnd::FromHandlePermanent(child);
    if (auto* bar = dynamic_cast<CControlBar*>(object))
        return bar->IsVisible();
    return (::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0;
}

void CReBar::SyncBandVisibility()
{
    const int count = static_cast<int>(DefWindowProc(RB_GETBANDCOUNT, 0, 0));
    for (int index = count - 1; index >= 0; --index) {
        REBARBANDINFOW band = NewBand();
        band.fMask = RBBIM_STYLE | RBBIM_CHILD;
        DefWindowProc(RB_GETBANDINFOW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&band));
        const BOOL shown = (band.fStyle & RBBS_HIDDEN) == 0;
        const BOOL visible = band.hwndChild && IsChildVisible(band.hwndChild);
        if (visible != shown)
            SendMessage(RB_SHOWBAND, static_cast<WPARAM>(index), visible);
    }
}

Cvx::CRect CReBar::BandBounds() const
{
    const int count = static_cast<int>(::SendMessageW(m_hWnd, RB_GETBANDCOUNT, 0, 0));
    Cvx::CRect bounds;
    for (int index = count - 1; index >= 0; --index) {
        REBARBANDINFOW band = NewBand();
        band.fMask = RBBIM_STYLE;
        ::SendMessageW(m_hWnd, RB_GETBANDINFOW, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(&band));
        if (band.fStyle & RBBS_HIDDEN)
            continue;
        Cvx::CRect rect;
        ::SendMessageW(m_hWnd, RB_GETRECT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(&rect));
        bounds = bounds.Union(rect);
    }
    return bounds;
}

Cvx::CSize CReBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    SyncBandVisibility();
    Cvx::CRect bounds = BandBounds();
    if (!bounds.IsEmpty()) {
        Cvx::CRect inside;
        CalcInsideRect(inside, horz);
        bounds.right -= inside.Width();
        bounds.bottom -= inside.Height();
    }
    return {horz && stretch ? StretchLength : bounds.Width(),
            !horz && stretch ? StretchLength : bounds.Height()};
}

void CReBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    UpdateDialogControls(target, disableIfNoHandler);
}

INT_PTR CReBar::ToolHitTest(Cvx::CPoint point, TOOLINFOW* tool) const
{
    HWND child = YexChildWindowFromPoint(point, m_hWnd);
    if (CWnd* object = CWnd::FromHandlePermanent(child)) {
        // The child answers for its own client area.
        Cvx::CPoint inChild = point;
        ::MapWindowPoints(m_hWnd, child, &inChild, 1);
        return object->ToolHitTest(inChild, tool);
    }
    return CControlBar::ToolHitTest(point, tool);
}

LRESULT CReBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_YEX_SETMESSAGESTRING || message == WM_YEX_POPMESSAGESTRING) {
        CWnd* owner = GetOwner();
        return owner ? owner->SendMessage(message, wParam, lParam) : 0;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}

BOOL CReBar::OnNcCreate(CREATESTRUCTW* /*create*/)
{
    if (!Default())
        return FALSE;
    if (m_hWndOwner)
        DefWindowProc(RB_SETPARENT, reinterpret_cast<WPARAM>(m_hWndOwner), 0);
    return TRUE;
}

void CReBar::OnPaint()
{
    Default();
}

void CReBar::OnNcCalcSize(BOOL /*validRects*/, NCCALCSIZE_PARAMS* sizes)
{
    CalcInsideRect(sizes->rgrc[0], (m_dwStyle & BAR_ORIENT_HORZ) != 0);
}

BOOL CReBar::OnEraseBkgnd(CDC* /*dc*/)
{
    return static_cast<BOOL>(Default());
}

void CReBar::OnNcPaint()
{
    EraseNonClient();
}

void CReBar::OnHeightChange(NMHDR* /*header*/, LRESULT* result)
{
    if (CFrameWnd* frame = GetParentFrame()) {
        if (frame->m_bInRecalcLayout || m_bShowingBand)
            PostMessage(WM_YEX_RECALCPARENT);
        else
            frame->RecalcLayout(TRUE);
    }
    *result = 0;
}

LRESULT CReBar::OnShowBand(WPARAM wParam, LPARAM /*lParam*/)
{
    LRESULT shown = 0;
    {
        const CScopedValue<BOOL> showing(m_bShowingBand, TRUE);
        shown = Default();
    }
    if (!shown)
        return shown;
    REBARBANDINFOW band = NewBand();
    band.fMask = RBBIM_STYLE | RBBIM_CHILD;
    DefWindowProc(RB_GETBANDINFOW, wParam, reinterpret_cast<LPARAM>(&band));
    if (!band.hwndChild)
        return shown;
    const BOOL bandVisible = (band.fStyle & RBBS_HIDDEN) == 0;
    const BOOL childVisible = (::GetWindowLongW(band.hwndChild, GWL_STYLE) & WS_VISIBLE) != 0;
    if (bandVisible != childVisible)
        ::ShowWindow(band.hwndChild, bandVisible ? SW_SHOW : SW_HIDE);
    return shown;
}

LRESULT CReBar::OnRecalcParent(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (CFrameWnd* frame = GetParentFrame())
        frame->RecalcLayout(TRUE);
    return 0;
}

} // namespace Ryk
