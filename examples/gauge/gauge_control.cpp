#include "gauge_control.h"

#include "gauge_ids.h"

#include <corvexwin/core/type_lib_cache.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/olectl/stock_pages.h>

#include <algorithm>
#include <array>
#include <cwchar>
#include <utility>

using namespace Ryk;

namespace Gauge {

YEX_DISPATCH_MAP(CGauge,
                 Dispatch::Property<&CGauge::GetValue, &CGauge::SetValue>(L"Value", ValueDispId),
                 StockProp::BackColor(), StockProp::ForeColor(), StockProp::Font())

YEX_EVENT_MAP(CGauge, Event::Custom<void(long)>(L"Overflow", OverflowDispId))

namespace {

constexpr DWORD PropertyVersion = 0x00010000;
// The gauge has no picture property, so the stock picture page would have nothing to show.
const std::array PropertyPages{PageId, CLSID_YexColorPropPage, CLSID_YexFontPropPage};
constexpr int ValueTextLength = 8;

} // namespace

CGauge::CGauge()
{
    InitializeIIDs(&DispatchId, &EventsId);
    SetInitialSize(160, 24);
}

long CGauge::GetValue()
{
    return m_nValue;
}

void CGauge::SetValue(long value)
{
    RefuseBelowBottom(value);
    if (value > HighestValue) {
        FireOverflow(value);
        value = HighestValue;
    }
    if (value == m_nValue)
        return;
    m_nValue = value;
    SetModifiedFlag();
    BoundPropertyChanged(ValueDispId);
    InvalidateControl();
}

void CGauge::RefuseBelowBottom(long value)
{
    if (value < LowestValue)
        ThrowError(CTL_E_INVALIDPROPERTYVALUE, L"The gauge's value cannot be below 0.");
}

// A stored value is checked as one that is set, but loading asks for nothing, so nothing
// overflows: a value above the top is the top.
void CGauge::TakeLoadedValue(long kept)
{
    const long loaded = std::exchange(m_nValue, kept);
    RefuseBelowBottom(loaded);
    m_nValue = std::min(loaded, HighestValue);
}

void CGauge::FireOverflow(long asked)
{
    FireEvent(OverflowDispId, YexEventParams<void(long)>, asked);
}

void CGauge::DoPropExchange(CPropExchange* exchange)
{
    DWORD version = 0;
    exchange->ExchangeVersionValue(version, PropertyVersion, TRUE);
    COleControl::DoPropExchange(exchange);
    const long kept = m_nValue;
    PEX_Long(exchange, L"Value", m_nValue, DefaultValue);
    if (exchange->IsLoading())
        TakeLoadedValue(kept);
}

namespace {

/// Draws the text centred in `bounds`, in `colour`, but only inside `part`.
void DrawTextInPart(HDC target, const wchar_t* text, const RECT& bounds, const RECT& part,
                    COLORREF colour)
{
    const int saved = ::SaveDC(target);
    ::IntersectClipRect(target, part.left, part.top, part.right, part.bottom);
    ::SetTextColor(target, colour);
    RECT area = bounds;
    ::DrawTextW(target, text, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::RestoreDC(target, saved);
}

} // namespace

void CGauge::OnDraw(CDC* dc, const RECT& bounds, const RECT& /*invalid*/)
{
    const HDC target = dc->GetSafeHdc();
    const COLORREF backColour = TranslateColor(GetBackColor());
    const COLORREF foreColour = TranslateColor(GetForeColor());
    const HBRUSH back = ::CreateSolidBrush(backColour);
    const HBRUSH fore = ::CreateSolidBrush(foreColour);
    ::FillRect(target, &bounds, back);
    RECT filled = bounds;
    filled.right = bounds.left + (bounds.right - bounds.left) * m_nValue / HighestValue;
    ::FillRect(target, &filled, fore);
    ::DeleteObject(back);
    ::DeleteObject(fore);

    wchar_t text[ValueTextLength];
    _snwprintf(text, ValueTextLength, L"%ld%%", m_nValue);
    text[ValueTextLength - 1] = L'\0';
    CFont* previous = SelectStockFont(dc);
    const int mode = ::SetBkMode(target, TRANSPARENT);
    // The text takes the colour of the bar where it lies on the background, and the other way
    // round, so that it can be read at every value.
    RECT empty = bounds;
    empty.left = filled.right;
    DrawTextInPart(target, text, bounds, empty, foreColour);
    DrawTextInPart(target, text, bounds, filled, backColour);
    ::SetBkMode(target, mode);
    if (previous)
        dc->SelectObject(previous);
}

HRESULT CGauge::GetClassID(CLSID* classId)
{
    *classId = ControlId;
    return S_OK;
}

UINT CGauge::GetUserTypeNameID()
{
    return IDS_GAUGE_TYPE_NAME;
}

DWORD CGauge::GetMiscStatus()
{
    return MiscStatus;
}

const CLSID* CGauge::GetPropPageIDs(ULONG* count)
{
    *count = static_cast<ULONG>(PropertyPages.size());
    return PropertyPages.data();
}

CTypeLibCache* CGauge::GetTypeLibCache()
{
    return YexGetTypeLibCache(&LibraryId);
}

HRESULT CGauge::GetTypeLib(LCID locale, ITypeLib** library)
{
    return LoadRegTypeLib(LibraryId, MajorVersion, MinorVersion, locale, library);
}

} // namespace Gauge
