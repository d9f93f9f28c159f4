// The entries of a control's dispatch map that offer its stock properties, with the control's own
// validation, notifications and errors:
//
//     YEX_DISPATCH_MAP(CGauge,
//         StockProp::BackColor(),
//         StockProp::ForeColor(),
//         StockProp::Font(),
//         Dispatch::Property<&CGauge::GetValue, &CGauge::SetValue>(L"Value", 1))
//
// Each stands under its standard dispatch id, which also puts it into the class's stock-property
// mask: the properties that the control saves, loads and resets by itself.
#pragma once

#include <corvexwin/olectl/control.h>

#include <bit>

namespace Ryk {

/// The bits of a control class's stock-property mask.
namespace StockPropBit {

inline constexpr DWORD BackColor = 0x1;
inline constexpr DWORD Caption = 0x2;
inline constexpr DWORD Font = 0x4;
inline constexpr DWORD ForeColor = 0x8;
inline constexpr DWORD Text = 0x10;
inline constexpr DWORD BorderStyle = 0x20;
inline constexpr DWORD Enabled = 0x40;
inline constexpr DWORD Appearance = 0x80;
/// Caption and Text are one value.
inline constexpr DWORD CaptionOrText = Caption | Text;

/// The bit of a stock property's dispatch id; 0 for any other id.
constexpr DWORD Of(DISPID id)
{
    switch (id) {
    case DISPID_BACKCOLOR:
        return BackColor;
    case DISPID_CAPTION:
        return Caption;
    case DISPID_FONT:
        return Font;
    case DISPID_FORECOLOR:
        return ForeColor;
    case DISPID_TEXT:
        return Text;
    case DISPID_BORDERSTYLE:
        return BorderStyle;
    case DISPID_ENABLED:
        return Enabled;
    case DISPID_APPEARANCE:
        return Appearance;
    default:
        return 0;
    }
}

} // namespace StockPropBit

namespace Detail {

inline COleControl* StockOwner(const DWORD* block) noexcept
{
    return static_cast<COleControl*>(std::bit_cast<CCmdTarget*>(block[0]));
}

inline DWORDLONG StockGetBackColor(const DWORD* block)
{
    return StockOwner(block)->GetBackColor();
}

inline DWORDLONG StockSetBackColor(const DWORD* block)
{
    StockOwner(block)->SetBackColor(block[1]);
    return 0;
}

inline DWORDLONG StockGetForeColor(const DWORD* block)
{
    return StockOwner(block)->GetForeColor();
}

inline DWORDLONG StockSetForeColor(const DWORD* block)
{
    StockOwner(block)->SetForeColor(block[1]);
    return 0;
}

inline DWORDLONG StockGetFont(const DWORD* block)
{
    return std::bit_cast<DWORD>(static_cast<IDispatch*>(StockOwner(block)->GetFont()));
}

inline DWORDLONG StockSetFont(const DWORD* block)
{
    StockOwner(block)->SetFont(std::bit_cast<IFontDisp*>(block[1]));
    return 0;
}

using CStockEntry = CEntryOf<YEX_DISPATCH_MAP_ENTRY, COleControl>;

constexpr CStockEntry StockEntry(const wchar_t* name, DISPID id, VARTYPE type,
                                 YEX_DISPATCH_THUNK get, YEX_DISPATCH_THUNK set)
{
    return {{name, id, nullptr, type, get, set, nullptr, 0}};
}

} // namespace Detail

/// The makers of the stock entries of YEX_DISPATCH_MAP.
namespace StockProp {

// clang-format off
constexpr Detail::CStockEntry BackColor() { return Detail::StockEntry(L"BackColor", DISPID_BACKCOLOR, VT_I4, &Detail::StockGetBackColor, &Detail::StockSetBackColor); }
constexpr Detail::CStockEntry ForeColor() { return Detail::StockEntry(L"ForeColor", DISPID_FORECOLOR, VT_I4, &Detail::StockGetForeColor, &Detail::StockSetForeColor); }
constexpr Detail::CStockEntry Font() { return Detail::StockEntry(L"Font", DISPID_FONT, VT_DISPATCH, &Detail::StockGetFont, &Detail::StockSetFont); }
constexpr auto Caption() { return Dispatch::Property<&COleControl::GetText, &COleControl::SetText>(L"Caption", DISPID_CAPTION); }
constexpr auto Text() { return Dispatch::Property<&COleControl::GetText, &COleControl::SetText>(L"Text", DISPID_TEXT); }
constexpr auto BorderStyle() { return Dispatch::Property<&COleControl::GetBorderStyle, &COleControl::SetBorderStyle>(L"BorderStyle", DISPID_BORDERSTYLE); }
constexpr auto Enabled() { return Dispatch::Property<&COleControl::GetEnabled, &COleControl::SetEnabled>(L"Enabled", DISPID_ENABLED); }
constexpr auto Appearance() { return Dispatch::Property<&COleControl::GetAppearance, &COleControl::SetAppearance>(L"Appearance", DISPID_APPEARANCE); }
// clang-format on

} // namespace StockProp
} // namespace Ryk
