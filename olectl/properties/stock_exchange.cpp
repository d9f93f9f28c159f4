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
        if (has(StockPropBit::ForeColor))
            ExchangeNamed(exchange, L"ForeColor", VT_I4, &m_clrForeColor, &ambient);
        else if (loading)
            m_clrForeColor = ambient;
    }

    if (mask & StockPropBit::BackColor) {
        const OLE_COLOR ambient = AmbientBackColor();
        if (has(StockPropBit::BackColor))
            ExchangeNamed(exchange, L"BackColor", VT_I4, &m_clrBackColor, &ambient);
        else if (loading)
            m_clrBackColor = ambient;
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

    if (mask & StockPropBit::BorderStyle) {
        const short before = m_sBorderStyle;
        const short none = 0;
        if (has(StockPropBit::BorderStyle))
            ExchangeNamed(exchange, L"BorderStyle", VT_I2, &m_sBorderStyle, &none);
        else if (loading)
            m_sBorderStyle = none;
        if (m_sBorderStyle != before)
            YexApplyStyleBit(*this, GWL_STYLE, WS_BORDER, m_sBorderStyle != 0);
    }

    if (mask & StockPropBit::Enabled) {
        const BOOL before = m_bEnabled;
        const BOOL enabled = TRUE;
        if (has(StockPropBit::Enabled))
            ExchangeNamed(exchange, L"Enabled", VT_BOOL, &m_bEnabled, &enabled);
        else if (loading)
            m_bEnabled = enabled;
        if (m_bEnabled != before && m_hWnd)
            ::EnableWindow(m_hWnd, m_bEnabled);
    }

    if (mask & StockPropBit::Appearance) {
        const short before = m_sAppearance;
        const short flat = 0;
        if (has(StockPropBit::Appearance))
            ExchangeNamed(exchange, L"Appearance", VT_I2, &m_sAppearance, &flat);
        else if (loading)
            m_sAppearance = AmbientAppearance();
        if (m_sAppearance != before)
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
