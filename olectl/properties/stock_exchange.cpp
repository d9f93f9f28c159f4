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

} // namespace

void COleControl::DoPropExchange(CPropExchange* exchange)
{
    ExchangeExtent(exchange);
    ExchangeStockProps(exchange);
}

void COleControl::ExchangeStockProps(CPropExchange* exchange)
{
    const DWORD mask = GetStockPropMask();
    const BOOL loading = exchange->IsLoading();
    long stored = static_cast<long>(mask);
    ExchangeNamed(exchange, L"_StockProps", VT_I4, &stored, nullptr);
    const auto has = [stored](DWORD bit) { return (static_cast<DWORD>(stored) & bit) != 0; };

    if (mask & StockPropBit::CaptionOrText) {
        CString text;
        if (has(StockPropBit::CaptionOrText)) {
            if (!loading)
                text = InternalGetText();
            if (mask & StockPropBit::Caption)
                ExchangeNamed(exchange, L"Caption", VT_LPSTR, &text, L"");
            if (mask & StockPropBit::Text)
                ExchangeNamed(exchange, L"Text", VT_LPSTR, &text, L"");
        }
        if (loading) {
            try {
                SetText(text);
            } catch (Cvx::CException* failure) {
                // A sink that refuses the text does not stop the rest of the load.
                failure->Delete();
            }
        }
    }

    if (mask & StockPropBit::ForeColor) {
        const OLE_COLOR ambient = AmbientForeColor();
        ExchangeStockValue(exchange, L"ForeColor", VT_I4, has(StockPropBit::ForeColor),
                           m_clrForeColor, ambient, ambient);
    }
    if (mask & StockPropBit::BackColor) {
        const OLE_COLOR ambient = AmbientBackColor();
        ExchangeStockValue(exchange, L"BackColor", VT_I4, has(StockPropBit::BackColor),
                           m_clrBackColor, ambient, ambient);
    }

    if (mask & StockPropBit::Font) {
        const CAmbientFont ambient(*this);
        BOOL exchanged = TRUE;
        if (has(StockPropBit::Font)) {
            if (!exchange->IsAsynchronous())
                exchanged = exchange->ExchangeFontValue(L"Font", *m_pFont, nullptr, ambient.Get());
        } else if (loading) {
            m_pFont->InitializeFont(nullptr, ambient.Get());
        }
        if (loading && exchanged)
            OnFontChanged();
    }

    constexpr short none = 0;
    if ((mask & StockPropBit::BorderStyle) &&
        ExchangeStockValue(exchange, L"BorderStyle", VT_I2, has(StockPropBit::BorderStyle),
                           m_sBorderStyle, none, none))
        YexApplyStyleBit(*this, GWL_STYLE, WS_BORDER, m_sBorderStyle != 0);
    if ((mask & StockPropBit::Enabled) &&
        ExchangeStockValue(exchange, L"Enabled", VT_BOOL, has(StockPropBit::Enabled), m_bEnabled,
                           BOOL{TRUE}, BOOL{TRUE}) &&
        m_hWnd)
        ::EnableWindow(m_hWnd, m_bEnabled);
    if (mask & StockPropBit::Appearance) {
        const bool storedAppearance = has(StockPropBit::Appearance);
        // The container is asked only for a value that the load does not find.
        const short missing = storedAppearance || !loading ? none : AmbientAppearance();
        if (ExchangeStockValue(exchange, L"Appearance", VT_I2, storedAppearance, m_sAppearance,
                               none, missing))
            YexApplyStyleBit(*this, GWL_EXSTYLE, WS_EX_CLIENTEDGE, m_sAppearance != 0);
    }
}

void COleControl::ResetStockProps()
{
    const DWORD mask = GetStockPropMask();
    if (mask & StockPropBit::CaptionOrText) {
        try {
            SetText(L"");
        } catch (Cvx::CException* failure) {
            // A sink that refuses the text does not stop the rest of the load.
            failure->Delete();
        }
    }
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
