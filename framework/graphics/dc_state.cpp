// The state of a DC that no derived DC overrides, drawing that moves the current position, and
// what concerns the output DC alone.
#include <corvexwin/framework/dc.h>

#include <corvexwin/core/owned_handle.h>

#include "framework/graphics/dc_pair.h"

#include <cstdlib>

namespace Ryk {
namespace {

using Detail::OnBothDCs;

constexpr int NoRegion = -1;
constexpr UINT NoTextAlign = GDI_ERROR;
constexpr DWORD NoMapperFlags = GDI_ERROR;
/// What SetTextCharacterExtra gives without a DC.
constexpr int NoCharacterExtra = 0x8000000;
constexpr DWORD NoLayout = GDI_ERROR;
constexpr char LayoutModule[] = "GDI32.DLL";

int RegionType(HGDIOBJ selectionResult)
{
    return static_cast<int>(reinterpret_cast<INT_PTR>(selectionResult));
}

HRGN RegionOf(CRgn* region)
{
    return static_cast<HRGN>(region->GetSafeHandle());
}

/// Puts the attribute DC's current position where drawing left the output DC's.
void FollowOutputPosition(const CDC& dc)
{
    if (!dc.m_hAttributeDC || dc.m_hAttributeDC == dc.m_hOutputDC)
        return;
    POINT position;
    ::GetCurrentPositionEx(dc.m_hOutputDC, &position);
    ::MoveToEx(dc.m_hAttributeDC, position.x, position.y, nullptr);
}

/// Mirrored layout is looked up on every call, as not every system has it.
template <class Function>
Function* LayoutFunction(const char* name)
{
    return YexGetFunction<Function>(GetModuleHandleA(LayoutModule), name);
}

/// Scales one extent by the ratio of two others, ignoring their signs.
LONG Scale(LONG value, LONG to, LONG from)
{
    return ::MulDiv(value, std::abs(to), std::abs(from));
}

/// Scales a size by the ratio of two extents, ignoring their signs.
void ScaleSize(SIZE* size, const SIZE& to, const SIZE& from)
{
    size->cx = Scale(size->cx, to.cx, from.cx);
    size->cy = Scale(size->cy, to.cy, from.cy);
}

struct CExtents {
    SIZE window;
    SIZE viewport;
};

CExtents ExtentsOf(HDC dc)
{
    CExtents extents;
    ::GetWindowExtEx(dc, &extents.window);
    ::GetViewportExtEx(dc, &extents.viewport);
    return extents;
}

} // namespace

int CDC::SelectObject(CRgn* region)
{
    const HRGN handle = RegionOf(region);
    return OnBothDCs(*this, NoRegion,
                     [&](HDC dc) { return RegionType(::SelectObject(dc, handle)); });
}

int CDC::SetBkMode(int mode)
{
    return OnBothDCs(*this, 0, [&](HDC dc) { return ::SetBkMode(dc, mode); });
}

int CDC::SetPolyFillMode(int mode)
{
    return OnBothDCs(*this, 0, [&](HDC dc) { return ::SetPolyFillMode(dc, mode); });
}

int CDC::SetROP2(int mode)
{
    return OnBothDCs(*this, 0, [&](HDC dc) { return ::SetROP2(dc, mode); });
}

int CDC::SetStretchBltMode(int mode)
{
    return OnBothDCs(*this, 0, [&](HDC dc) { return ::SetStretchBltMode(dc, mode); });
}

Cvx::CPoint CDC::SetWindowOrg(int x, int y)
{
    return OnBothDCs(*this, Cvx::CPoint(), [&](HDC dc) {
        Cvx::CPoint previous;
        ::SetWindowOrgEx(dc, x, y, &previous);
        return previous;
    });
}

Cvx::CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    return OnBothDCs(*this, Cvx::CPoint(), [&](HDC dc) {
        Cvx::CPoint previous;
        ::OffsetWindowOrgEx(dc, dx, dy, &previous);
        return previous;
    });
}

int CDC::SelectClipRgn(CRgn* region)
{
    const HRGN handle = RegionOf(region);
    return OnBothDCs(*this, NoRegion, [&](HDC dc) { return ::SelectClipRgn(dc, handle); });
}

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    const HRGN handle = RegionOf(region);
    return OnBothDCs(*this, NoRegion, [&](HDC dc) { return ::ExtSelectClipRgn(dc, handle, mode); });
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    return OnBothDCs(*this, 0,
                     [&](HDC dc) { return ::ExcludeClipRect(dc, left, top, right, bottom); });
}

int CDC::ExcludeClipRect(const RECT& rect)
{
    return ExcludeClipRect(rect.left, rect.top, rect.right, rect.bottom);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    return OnBothDCs(*this, 0,
                     [&](HDC dc) { return ::IntersectClipRect(dc, left, top, right, bottom); });
}

int CDC::IntersectClipRect(const RECT& rect)
{
    return IntersectClipRect(rect.left, rect.top, rect.right, rect.bottom);
}

int CDC::OffsetClipRgn(int dx, int dy)
{
    return OnBothDCs(*this, 0, [&](HDC dc) { return ::OffsetClipRgn(dc, dx, dy); });
}

int CDC::OffsetClipRgn(SIZE by)
{
    return OffsetClipRgn(by.cx, by.cy);
}

Cvx::CPoint CDC::MoveTo(int x, int y)
{
    return OnBothDCs(*this, Cvx::CPoint(), [&](HDC dc) {
        Cvx::CPoint previous;
        ::MoveToEx(dc, x, y, &previous);
        return previous;
    });
}

UINT CDC::SetTextAlign(UINT flags)
{
    if (m_hOutputDC != m_hAttributeDC)
        ::SetTextAlign(m_hOutputDC, flags);
    return m_hAttributeDC ? ::SetTextAlign(m_hAttributeDC, flags) : NoTextAlign;
}

int CDC::SetTextJustification(int breakExtra, int breakCount)
{
    return OnBothDCs(*this, 0,
                     [&](HDC dc) { return ::SetTextJustification(dc, breakExtra, breakCount); });
}

int CDC::SetTextCharacterExtra(int extra)
{
    return OnBothDCs(*this, NoCharacterExtra,
                     [&](HDC dc) { return ::SetTextCharacterExtra(dc, extra); });
}

DWORD CDC::SetMapperFlags(DWORD flags)
{
    return OnBothDCs(*this, NoMapperFlags, [&](HDC dc) { return ::SetMapperFlags(dc, flags); });
}

int CDC::SetArcDirection(int direction)
{
    return OnBothDCs(*this, 0, [&](HDC dc) { return ::SetArcDirection(dc, direction); });
}

BOOL CDC::SetColorAdjustment(const COLORADJUSTMENT* adjustment)
{
    return OnBothDCs(*this, FALSE, [&](HDC dc) { return ::SetColorAdjustment(dc, adjustment); });
}

BOOL CDC::LineTo(int x, int y)
{
    if (m_hAttributeDC && m_hAttributeDC != m_hOutputDC)
        ::MoveToEx(m_hAttributeDC, x, y, nullptr);
    return ::LineTo(m_hOutputDC, x, y);
}

BOOL CDC::ArcTo(const RECT& bounds, POINT start, POINT end)
{
    const BOOL drawn = ::ArcTo(m_hOutputDC, bounds.left, bounds.top, bounds.right, bounds.bottom,
                               start.x, start.y, end.x, end.y);
    FollowOutputPosition(*this);
    return drawn;
}

BOOL CDC::PolyDraw(const POINT* points, const BYTE* types, int count)
{
    const BOOL drawn = ::PolyDraw(m_hOutputDC, points, types, count);
    FollowOutputPosition(*this);
    return drawn;
}

BOOL CDC::PolylineTo(const POINT* points, int count)
{
    const BOOL drawn = ::PolylineTo(m_hOutputDC, points, count);
    FollowOutputPosition(*this);
    return drawn;
}

BOOL CDC::PolyBezierTo(const POINT* points, int count)
{
    const BOOL drawn = ::PolyBezierTo(m_hOutputDC, points, count);
    FollowOutputPosition(*this);
    return drawn;
}

BOOL CDC::SelectClipPath(int mode)
{
    if (!::SelectClipPath(m_hOutputDC, mode))
        return FALSE;
    if (m_hOutputDC == m_hAttributeDC)
        return TRUE;

    const COwnedGdiHandle<HRGN> clip(::CreateRectRgn(0, 0, 0, 0));
    const bool read = ::GetClipRgn(m_hOutputDC, clip.Get()) >= 0;
    return read && ::SelectClipRgn(m_hAttributeDC, clip.Get()) != ERROR;
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    const auto handle = static_cast<HPALETTE>(palette->GetSafeHandle());
    // A foreign palette's wrapper is a plain graphic object: it can only be cast statically.
    return static_cast<CPalette*>(
        CGdiObject::FromHandle(::SelectPalette(m_hOutputDC, handle, forceBackground)));
}

int CDC::StartDoc(const wchar_t* documentName)
{
    DOCINFOW document = {};
    static_assert(sizeof(document) == 20);
    document.cbSize = sizeof(document);
    document.lpszDocName = documentName;
    return ::StartDocW(m_hOutputDC, &document);
}

DWORD CDC::GetLayout() const
{
    const auto get = LayoutFunction<DWORD WINAPI(HDC)>("GetLayout");
    if (!get) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return NoLayout;
    }
    return get(m_hOutputDC);
}

DWORD CDC::SetLayout(DWORD layout)
{
    const auto set = LayoutFunction<DWORD WINAPI(HDC, DWORD)>("SetLayout");
    if (set)
        return set(m_hOutputDC, layout);
    if (layout == 0)
        return 0;
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return NoLayout;
}

void CDC::LPtoDP(SIZE* size) const
{
    const CExtents extents = ExtentsOf(m_hAttributeDC);
    ScaleSize(size, extents.viewport, extents.window);
}

void CDC::DPtoLP(SIZE* size) const
{
    const CExtents extents = ExtentsOf(m_hAttributeDC);
    ScaleSize(size, extents.window, extents.viewport);
}

} // namespace Ryk
