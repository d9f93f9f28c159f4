// The stock properties in a property exchange, and their defaults.
#include <corvexwin/olectl/font_holder.h>
#include <corvexwin/olectl/prop_exchange.h>

#include "olectl/properties/properties_internal.h"

namespace Ryk {

namespace {

/// Every named value sits out the asynchronous pass, which only starts downloads.
BOOL ExchangeNamed(CPropExchange* exchange, const wchar_t* name, VARTYPE type, void* value,
                   const void* defaultValue)
{
    if (exchange->IsAsynchronous())
        return TRUE;
    return exchange->ExchangeSimpleValue(name, type, value, defaultValue);
}

/// A value under its name with its default when the stored mask has it; else a load gives it
/// the value for a property that was not stored. TRUE when the member changed.
template <class Value>
bool ExchangeStockValue(CPropExchange* exchange, const wchar_t* name, VARTYPE type, bool stored,
                        Value& member, Value defaultValue, Value missing)
{
    const Value before = member;
    if (stored)
        ExchangeNamed(exchange, name, type, &member, &defaultValue);
    else if (exchange->IsLoading())
        member = missing;
    return member != before;
}

/// The stock properties that the control has, and those that a stream has (or is given).
struct CStockMasks {
    DWORD offered;
    DWORD stored;

    bool Stored(DWORD bit) const noexcept { return (stored & bit) != 0; }
};

/// The mask of stored stock properties goes first; a save stores the control's own.
CStockMasks ExchangeStockMask(CPropExchange* exchange, DWORD offered)
{
    long stored = static_cast<long>(offered);
    ExchangeNamed(exchange, L"_StockProps", VT_I4, &stored, nullptr);
    return {offered, static_cast<DWORD>(stored)};
}

void SetTextUnlessRefused(COleControl& control, const wchar_t* text)
{
    try {
        control.SetText(text);
    } catch (Cvx::CException* failure) {
        // A sink that refuses the text does not stop the rest of the load or reset.
        failure->Delete();
    }
}

/// The text under the names of both stock properties that the control has; a load sets it even
/// when the stream has none.
void ExchangeStockText(COleControl& control, CPropExchange* exchange, const CStockMasks& masks)
{
    const BOOL loading = exchange->IsLoading();
    CString text;
    if (masks.Stored(StockPropBit::CaptionOrText)) {
        if (!loading)
            text = control.InternalGetText();
        if (masks.offered & StockPropBit::Caption)
            ExchangeNamed(exchange, L"Caption", VT_LPSTR, &text, L"");
        if (masks.offered & StockPropBit::Text)
            ExchangeNamed(exchange, L"Text", VT_LPSTR, &text, L"");
    }
    if (loading)
        SetTextUnlessRefused(control, text);
}

/// The font, with the ambient font as its default; a load that does not find it takes the
/// ambient font.
void ExchangeStockFont(COleControl& control, CFontHolder& font, CPropExchange* exchange,
                       const CStockMasks& masks)
{
    const BOOL loading = exchange->IsLoading();
    const CAmbientFont ambient(control);
    BOOL exchanged = TRUE;
    if (masks.Stored(StockPropBit::Font)) {
        if (!exchange->IsAsynchronous())
            exchanged = exchange->ExchangeFontValue(L"Font", font, nullptr, ambient.Get());
    } else if (loading) {
        font.InitializeFont(nullptr, ambient.Get());
    }
    if (loading && exchanged)
        control.OnFontChanged();
}

} // namespace

void COleControl::DoPropExchange(CPropExchange* exchange)
{
    ExchangeExtent(exchange);
    ExchangeStockProps(exchange);
}

void COleControl::ExchangeStockProps(CPropExchange* exchange)
{
    const CStockMasks masks = ExchangeStockMask(exchange, GetStockPropMask());
    const DWORD mask = masks.offered;
    if (mask & StockPropBit::CaptionOrText)
        ExchangeStockText(*this, exchange, masks);
    if (mask & StockPropBit::ForeColor) {
        const OLE_COLOR ambient = AmbientForeColor();
        ExchangeStockValue(exchange, L"ForeColor", VT_I4, masks.Stored(StockPropBit::ForeColor),
                           m_clrForeColor, ambient, ambient);
    }
    if (mask & StockPropBit::BackColor) {
        const OLE_COLOR ambient = AmbientBackColor();
        ExchangeStockValue(exchange, L"BackColor", VT_I4, masks.Stored(StockPropBit::BackColor),
                           m_clrBackColor, ambient, ambient);
    }
    if (mask & StockPropBit::Font)
        ExchangeStockFont(*this, *m_pFont, exchange, masks);

    constexpr short none = 0;
    if ((mask & StockPropBit::BorderStyle) &&
        ExchangeStockValue(exchange, L"BorderStyle", VT_I2, masks.Stored(StockPropBit::BorderStyle),
                           m_sBorderStyle, none, none))
        YexApplyStyleBit(*this, GWL_STYLE, WS_BORDER, m_sBorderStyle != 0);
    if ((mask & StockPropBit::Enabled) &&
        ExchangeStockValue(exchange, L"Enabled", VT_BOOL, masks.Stored(StockPropBit::Enabled),
                           m_bEnabled, BOOL{TRUE}, BOOL{TRUE}) &&
        m_hWnd)
        ::EnableWindow(m_hWnd, m_bEnabled);
    if (mask & StockPropBit::Appearance) {
        const bool storedAppearance = masks.Stored(StockPropBit::Appearance);
        // The container is asked only for a value that the load does not find.
        const short missing =
            storedAppearance || !exchange->IsLoading() ? none : AmbientAppearance();
        if (ExchangeStockValue(exchange, L"Appearance", VT_I2, storedAppearance, m_sAppearance,
                               none, missing))
            YexApplyStyleBit(*this, GWL_EXSTYLE, WS_EX_CLIENTEDGE, m_sAppearance != 0);
    }
}

void COleControl::ResetStockProps()
{
    const DWORD mask = GetStockPropMask();
    if (mask & StockPropBit::CaptionOrText)
        SetTextUnlessRefused(*this, L"");
    if (mask & StockPropBit::ForeColor)
        m_clrForeColor = AmbientForeColor();
    if (mask & StockPropBit::BackColor)
        m_clrBackColor = AmbientBackColor();
    if (mask & StockPropBit::Font) {
        const CAmbientFont ambient(*this);
        m_pFont->InitializeFont(nullptr, ambient.Get());
        OnFontChanged();
    }
    if (mask & StockPropBit::BorderStyle)
        m_sBorderStyle = 0;
    if (mask & StockPropBit::Enabled)
        m_bEnabled = TRUE;
    if (mask & StockPropBit::Appearance)
        m_sAppearance = AmbientAppearance();
}

} // namespace Ryk
