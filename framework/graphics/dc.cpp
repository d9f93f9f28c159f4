// A device context's binding to its handles, and the operations that derived DCs override.
#include <corvexwin/framework/dc.h>

#include <corvexwin/framework/handle_table.h>

#include "framework/graphics/dc_pair.h"

#include <utility>

namespace Ryk {
namespace {

using Detail::OnBothDCs;

constexpr COLORREF NoColour = CLR_INVALID;
/// What SaveDC gives for a pair of DCs: restoring -1 brings both back to their last state.
constexpr int LastSavedState = -1;

} // namespace

YEX_DEFINE_CREATABLE_CLASS(CDC)

CDC::~CDC()
{
    if (m_hOutputDC)
        ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC handle)
{
    return static_cast<CDC*>(YexGetDCHandleTable(TRUE)->FromHandle(handle));
}

void CDC::DeleteTempMap()
{
    YexGetDCHandleTable(FALSE)->DeleteTemp();
}

CGdiObject* CDC::SelectGdiObject(HDC dc, HGDIOBJ object)
{
    return CGdiObject::FromHandle(::SelectObject(dc, object));
}

BOOL CDC::Attach(HDC handle)
{
    if (!handle)
        return FALSE;
    m_hOutputDC = handle;
    YexGetDCHandleTable(TRUE)->SetPermanent(handle, this);
    SetAttribDC(handle);
    return TRUE;
}

HDC CDC::Detach()
{
    const HDC handle = m_hOutputDC;
    if (CHandleTable* table = YexGetDCHandleTable(FALSE); table && handle)
        table->RemovePermanent(handle);
    ReleaseAttribDC();
    m_hOutputDC = nullptr;
    return handle;
}

BOOL CDC::DeleteDC()
{
    if (!m_hOutputDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

HDC CDC::GetSafeHdc() const
{
    return this == nullptr ? nullptr : m_hOutputDC;
}

BOOL CDC::CreateDisplayDC()
{
    return Attach(::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr));
}

BOOL CDC::CreateCompatibleDC(CDC* other)
{
    return Attach(::CreateCompatibleDC(other->GetSafeHdc()));
}

void CDC::SetAttribDC(HDC handle)
{
    m_hAttributeDC = handle;
}

void CDC::SetOutputDC(HDC handle)
{
    m_hOutputDC = handle;
}

void CDC::ReleaseAttribDC()
{
    m_hAttributeDC = nullptr;
}

void CDC::ReleaseOutputDC()
{
    m_hOutputDC = nullptr;
}

int CDC::SaveDC()
{
    int saved = m_hAttributeDC ? ::SaveDC(m_hAttributeDC) : 0;
    if (m_hOutputDC != m_hAttributeDC && ::SaveDC(m_hOutputDC) != 0)
        saved = LastSavedState;
    return saved;
}

BOOL CDC::RestoreDC(int savedId)
{
    BOOL restored = TRUE;
    if (m_hOutputDC != m_hAttributeDC)
        restored = ::RestoreDC(m_hOutputDC, savedId);
    if (m_hAttributeDC)
        restored = restored && ::RestoreDC(m_hAttributeDC, savedId);
    return restored;
}

CGdiObject* CDC::SelectStockObject(int index)
{
    const HGDIOBJ stock = ::GetStockObject(index);
    return CGdiObject::FromHandle(
        OnBothDCs<HGDIOBJ>(*this, nullptr, [&](HDC dc) { return ::SelectObject(dc, stock); }));
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    const HGDIOBJ handle = object->GetSafeHandle();
    return CGdiObject::FromHandle(
        OnBothDCs<HGDIOBJ>(*this, nullptr, [&](HDC dc) { return ::SelectObject(dc, handle); }));
}

COLORREF CDC::SetBkColor(COLORREF colour)
{
    return OnBothDCs(*this, NoColour, [&](HDC dc) { return ::SetBkColor(dc, colour); });
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    return OnBothDCs(*this, NoColour, [&](HDC dc) { return ::SetTextColor(dc, colour); });
}

int CDC::SetMapMode(int mode)
{
    return OnBothDCs(*this, 0, [&](HDC dc) { return ::SetMapMode(dc, mode); });
}

Cvx::CPoint CDC::SetViewportOrg(int x, int y)
{
    return OnBothDCs(*this, Cvx::CPoint(), [&](HDC dc) {
        Cvx::CPoint previous;
        ::SetViewportOrgEx(dc, x, y, &previous);
        return previous;
    });
}

Cvx::CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    return OnBothDCs(*this, Cvx::CPoint(), [&](HDC dc) {
        Cvx::CPoint previous;
        ::OffsetViewportOrgEx(dc, dx, dy, &previous);
        return previous;
    });
}

Cvx::CSize CDC::SetViewportExt(int cx, int cy)
{
    return OnBothDCs(*this, Cvx::CSize(), [&](HDC dc) {
        Cvx::CSize previous;
        ::SetViewportExtEx(dc, cx, cy, &previous);
        return previous;
    });
}

Cvx::CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    return OnBothDCs(*this, Cvx::CSize(), [&](HDC dc) {
        Cvx::CSize previous;
        ::ScaleViewportExtEx(dc, xNum, xDenom, yNum, yDenom, &previous);
        return previous;
    });
}

Cvx::CSize CDC::SetWindowExt(int cx, int cy)
{
    return OnBothDCs(*this, Cvx::CSize(), [&](HDC dc) {
        Cvx::CSize previous;
        ::SetWindowExtEx(dc, cx, cy, &previous);
        return previous;
    });
}

Cvx::CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    return OnBothDCs(*this, Cvx::CSize(), [&](HDC dc) {
        Cvx::CSize previous;
        ::ScaleWindowExtEx(dc, xNum, xDenom, yNum, yDenom, &previous);
        return previous;
    });
}

int CDC::GetClipBox(RECT* rect) const
{
    return ::GetClipBox(m_hOutputDC, rect);
}

BOOL CDC::PtVisible(int x, int y) const
{
    return ::PtVisible(m_hOutputDC, x, y);
}

BOOL CDC::RectVisible(const RECT* rect) const
{
    return ::RectVisible(m_hOutputDC, rect);
}

BOOL CDC::TextOut(int x, int y, const wchar_t* text, int count)
{
    return ::TextOutW(m_hOutputDC, x, y, text, count);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const wchar_t* text, UINT count,
                     const int* widths)
{
    return ::ExtTextOutW(m_hOutputDC, x, y, options, rect, text, count, widths);
}

Cvx::CSize CDC::TabbedTextOut(int x, int y, const wchar_t* text, int count, int tabCount,
                              const int* tabStops, int tabOrigin)
{
    const LONG extent =
        ::TabbedTextOutW(m_hOutputDC, x, y, text, count, tabCount, tabStops, tabOrigin);
    return {static_cast<short>(LOWORD(extent)), extent >> 16};
}

int CDC::DrawText(const wchar_t* text, int count, RECT* rect, UINT format)
{
    return ::DrawTextW(m_hOutputDC, text, count, rect, format);
}

BOOL CDC::GrayString(CBrush* brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y,
                     int width, int height)
{
    const auto brushHandle = static_cast<HBRUSH>(brush->GetSafeHandle());
    return ::GrayStringW(m_hOutputDC, brushHandle, output, data, count, x, y, width, height);
}

int CDC::Escape(int escape, int inputSize, const char* input, void* output)
{
    return ::Escape(m_hOutputDC, escape, inputSize, input, output);
}

} // namespace Ryk
