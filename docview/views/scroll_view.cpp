// A scroll view's sizes and positions, and scrolling by line, page and thumb.
#include <corvexwin/docview/scroll_view.h>

#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/window_messages.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Ryk {
namespace {

/// Default steps: a page is a tenth of the total, a line a tenth of a page.
constexpr int DefaultStepDivisor = 10;

/// The screen's DC in a mapping mode, for converting between logical and device units.
class CScreenUnits : CNonCopyable {
public:
    explicit CScreenUnits(int mapMode) : m_dc(nullptr) { m_dc.SetMapMode(mapMode); }

    Cvx::CSize ToDevice(SIZE logical) const
    {
        m_dc.LPtoDP(&logical);
        return logical;
    }
    Cvx::CPoint ToDevice(POINT logical) const
    {
        ::LPtoDP(m_dc.m_hAttributeDC, &logical, 1);
        return logical;
    }
    Cvx::CPoint ToLogical(POINT device) const
    {
        ::DPtoLP(m_dc.m_hAttributeDC, &device, 1);
        return device;
    }

private:
    CWindowDC m_dc;
};

int DefaultStep(int given, int whole)
{
    return given == 0 ? whole / DefaultStepDivisor : given;
}

/// Where one axis of a scroll request goes, for a system scroll code.
int ScrollTarget(UINT code, int current, int position, int line, int page)
{
    switch (code) {
    case SB_LINEUP:
        return current - line;
    case SB_LINEDOWN:
        return current + line;
    case SB_PAGEUP:
        return current - page;
    case SB_PAGEDOWN:
        return current + page;
    case SB_THUMBTRACK:
        return position;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return INT_MAX;
    default:
        return current;
    }
}

int Clamp(long long position, int limit)
{
    return static_cast<int>(std::max(0LL, std::min(position, static_cast<long long>(limit))));
}

} // namespace

YEX_DEFINE_CLASS(CScrollView)

YEX_MESSAGE_MAP(CScrollView, On::Size<&CScrollView::OnSize>(),
                On::HScroll<&CScrollView::OnHScroll>(), On::VScroll<&CScrollView::OnVScroll>(),
                On::MouseWheel<&CScrollView::OnMouseWheel>())

CScrollView::CScrollView() noexcept = default;

CScrollView::~CScrollView() = default;

void CScrollView::SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line)
{
    const int oldMode = m_nMapMode;
    m_nMapMode = mapMode;
    m_sizeTotalLog = total;
    {
        const CScreenUnits units(mapMode);
        m_sizeTotalDev = units.ToDevice(total);
        m_sizePageDev = units.ToDevice(page);
        m_sizeLineDev = units.ToDevice(line);
    }
    // Modes whose y axis grows upward give negative heights.
    m_sizeTotalDev.cy = std::abs(m_sizeTotalDev.cy);
    m_sizePageDev.cy = std::abs(m_sizePageDev.cy);
    m_sizeLineDev.cy = std::abs(m_sizeLineDev.cy);

    m_sizePageDev.cx = DefaultStep(m_sizePageDev.cx, m_sizeTotalDev.cx);
    m_sizePageDev.cy = DefaultStep(m_sizePageDev.cy, m_sizeTotalDev.cy);
    m_sizeLineDev.cx = DefaultStep(m_sizeLineDev.cx, m_sizePageDev.cx);
    m_sizeLineDev.cy = DefaultStep(m_sizeLineDev.cy, m_sizePageDev.cy);

    if (!m_hWnd)
        return;
    UpdateBars();
    if (oldMode != mapMode)
        Invalidate(TRUE);
}

void CScrollView::SetScaleToFitSize(SIZE total)
{
    m_nMapMode = ScaleToFit;
    m_sizeTotalLog = total;
    if (!m_hWnd)
        return;
    if (GetStyle() & (WS_HSCROLL | WS_VSCROLL)) {
        SetScrollPos(SB_HORZ, 0, TRUE);
        SetScrollPos(SB_VERT, 0, TRUE);
        ShowScrollBar(SB_BOTH, FALSE);
    }
    Cvx::CRect client;
    GetClientRect(&client);
    m_sizeTotalDev = client.Size();
    UpdateBars();
    Invalidate(TRUE);
}

void CScrollView::GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const
{
    mapMode = m_nMapMode;
    total = m_sizeTotalDev;
    page = m_sizePageDev;
    line = m_sizeLineDev;
}

Cvx::CPoint CScrollView::GetScrollPosition() const
{
    if (m_nMapMode == ScaleToFit)
        return {};
    const Cvx::CPoint device = GetDeviceScrollPosition();
    if (m_nMapMode == MM_TEXT)
        return device;
    return CScreenUnits(m_nMapMode).ToLogical(device);
}

void CScrollView::ScrollToPosition(POINT logical)
{
    Cvx::CPoint device = logical;
    if (m_nMapMode != MM_TEXT)
        device = CScreenUnits(m_nMapMode).ToDevice(logical);
    device.x = Clamp(device.x, GetScrollLimit(SB_HORZ));
    device.y = Clamp(device.y, GetScrollLimit(SB_VERT));
    ScrollToDevicePosition(device);
}

Cvx::CPoint CScrollView::GetDeviceScrollPosition() const
{
    Cvx::CPoint position(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
    if (m_bCenter) {
        Cvx::CRect client;
        GetClientRect(&client);
        if (m_sizeTotalDev.cx < client.Width())
            position.x = -((client.Width() - m_sizeTotalDev.cx) / 2);
        if (m_sizeTotalDev.cy < client.Height())
            position.y = -((client.Height() - m_sizeTotalDev.cy) / 2);
    }
    return position;
}

void CScrollView::ScrollToDevicePosition(POINT device)
{
    const int oldX = GetScrollPos(SB_HORZ);
    SetScrollPos(SB_HORZ, device.x, TRUE);
    const int oldY = GetScrollPos(SB_VERT);
    SetScrollPos(SB_VERT, device.y, TRUE);
    ScrollWindow(oldX - device.x, oldY - device.y);
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintJobInfo* job)
{
    if (m_nMapMode == ScaleToFit) {
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(m_sizeTotalLog.cx, m_sizeTotalLog.cy);
        dc->SetViewportExt(m_sizeTotalDev.cx, m_sizeTotalDev.cy);
    } else {
        // The system refuses 0, and the DC keeps its own mode then.
        dc->SetMapMode(m_nMapMode);
    }
    Cvx::CPoint origin;
    if (!dc->m_bPrinting)
        origin = -GetDeviceScrollPosition();
    dc->SetViewportOrg(origin.x, origin.y);
    CView::OnPrepareDC(dc, job);
}

void CScrollView::OnSize(UINT type, int width, int height)
{
    CWnd::OnSize(type, width, height);
    if (m_nMapMode == ScaleToFit)
        SetScaleToFitSize(m_sizeTotalLog);
    else
        UpdateBars();
}

void CScrollView::OnHScroll(int code, int position, CWnd* scrollBar)
{
    if (scrollBar && scrollBar->SendChildNotifyLastMessage())
        return;
    if (scrollBar != GetScrollBarCtrl(SB_HORZ))
        return;
    OnScroll(ViewScroll::Horizontal(static_cast<UINT>(code)), static_cast<UINT>(position), TRUE);
}

void CScrollView::OnVScroll(int code, int position, CWnd* scrollBar)
{
    if (scrollBar && scrollBar->SendChildNotifyLastMessage())
        return;
    if (scrollBar != GetScrollBarCtrl(SB_VERT))
        return;
    OnScroll(ViewScroll::Vertical(static_cast<UINT>(code)), static_cast<UINT>(position), TRUE);
}

BOOL CScrollView::OnScroll(UINT code, UINT position, BOOL doScroll)
{
    const Cvx::CPoint current(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
    const int x = ScrollTarget(LOBYTE(code), current.x, static_cast<int>(position),
                               m_sizeLineDev.cx, m_sizePageDev.cx);
    const int y = ScrollTarget(HIBYTE(code), current.y, static_cast<int>(position),
                               m_sizeLineDev.cy, m_sizePageDev.cy);
    const BOOL scrolled = OnScrollBy(Cvx::CSize(x - current.x, y - current.y), doScroll);
    if (scrolled && doScroll)
        UpdateWindow();
    return scrolled;
}

BOOL CScrollView::OnScrollBy(Cvx::CSize by, BOOL doScroll)
{
    if (!IsBarAvailable(SB_HORZ))
        by.cx = 0;
    if (!IsBarAvailable(SB_VERT))
        by.cy = 0;
    const Cvx::CPoint old(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
    const Cvx::CPoint wanted(Clamp(static_cast<long long>(old.x) + by.cx, GetScrollLimit(SB_HORZ)),
                             Clamp(static_cast<long long>(old.y) + by.cy, GetScrollLimit(SB_VERT)));
    if (wanted == old)
        return FALSE;
    if (doScroll) {
        ScrollWindow(old.x - wanted.x, old.y - wanted.y);
        if (wanted.x != old.x)
            SetScrollPos(SB_HORZ, wanted.x, TRUE);
        if (wanted.y != old.y)
            SetScrollPos(SB_VERT, wanted.y, TRUE);
    }
    return TRUE;
}

BOOL CScrollView::IsBarAvailable(int bar) const
{
    if (CWnd* control = GetScrollBarCtrl(bar))
        return control->IsWindowEnabled();
    return (GetStyle() & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

} // namespace Ryk
