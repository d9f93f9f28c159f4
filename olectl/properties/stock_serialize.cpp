// The stock properties in the archive image of a control, in a fixed binary layout.
#include <corvexwin/core/archive.h>
#include <corvexwin/olectl/font_holder.h>
#include <corvexwin/olectl/prop_exchange.h>

#include "olectl/properties/properties_internal.h"

namespace Ryk {

namespace {

/// The font step goes through the archive exchange, which writes a font that differs from the
/// ambient font and reads one back, or else takes the ambient font.
void SerializeFont(CArchive& archive, CFontHolder& font, IFontDisp* ambient)
{
    CArchivePropExchange exchange(archive);
    exchange.ExchangeFontValue(L"Font", font, nullptr, ambient);
}

} // namespace

void COleControl::SerializeStockProps(CArchive& archive)
{
    const DWORD mask = GetStockPropMask();
    if (archive.IsStoring()) {
        archive << mask;
        if (mask & StockPropBit::CaptionOrText)
            archive << InternalGetText();
        if (mask & StockPropBit::ForeColor)
            archive << static_cast<DWORD>(m_clrForeColor);
        if (mask & StockPropBit::BackColor)
            archive << static_cast<DWORD>(m_clrBackColor);
        if (mask & StockPropBit::Font) {
            const CAmbientFont ambient(*this);
            SerializeFont(archive, *m_pFont, ambient.Get());
        }
        if (mask & StockPropBit::BorderStyle)
            archive << static_cast<WORD>(m_sBorderStyle);
        if (mask & StockPropBit::Enabled)
            archive << static_cast<DWORD>(m_bEnabled);
        if (mask & StockPropBit::Appearance)
            archive << static_cast<WORD>(m_sAppearance);
        return;
    }

    DWORD stored = 0;
    archive >> stored;
    const auto read = [mask, stored](DWORD bit) { return (mask & bit) && (stored & bit); };
    const auto defaulted = [mask, stored](DWORD bit) { return (mask & bit) && !(stored & bit); };

    if (read(StockPropBit::CaptionOrText)) {
        CString text;
        archive >> text;
        m_strText = text;
    } else if (defaulted(StockPropBit::CaptionOrText)) {
        m_strText.Empty();
    }
    if (read(StockPropBit::ForeColor)) {
        DWORD color = 0;
        archive >> color;
        m_clrForeColor = color;
    } else if (defaulted(StockPropBit::ForeColor)) {
        m_clrForeColor = AmbientForeColor();
    }
    if (read(StockPropBit::BackColor)) {
        DWORD color = 0;
        archive >> color;
        m_clrBackColor = color;
    } else if (defaulted(StockPropBit::BackColor)) {
        m_clrBackColor = AmbientBackColor();
    }
    if (mask & StockPropBit::Font) {
        const CAmbientFont ambient(*this);
        if (read(StockPropBit::Font))
            SerializeFont(archive, *m_pFont, ambient.Get());
        else
            m_pFont->InitializeFont(nullptr, ambient.Get());
        OnFontChanged();
    }
    if (read(StockPropBit::BorderStyle)) {
        WORD style = 0;
        archive >> style;
        const bool changed = static_cast<short>(style) != m_sBorderStyle;
        m_sBorderStyle = static_cast<short>(style);
        if (changed)
            YexApplyStyleBit(*this, GWL_STYLE, WS_BORDER, m_sBorderStyle != 0);
    } else if (defaulted(StockPropBit::BorderStyle)) {
        m_sBorderStyle = 0;
    }
    if (read(StockPropBit::Enabled)) {
        DWORD enabled = 0;
        archive >> enabled;
        const bool changed = static_cast<BOOL>(enabled) != m_bEnabled;
        m_bEnabled = static_cast<BOOL>(enabled);
        if (changed && m_hWnd)
            ::EnableWindow(m_hWnd, m_bEnabled);
    } else if (defaulted(StockPropBit::Enabled)) {
        m_bEnabled = TRUE;
    }
    if (read(StockPropBit::Appearance)) {
        WORD appearance = 0;
        archive >> appearance;
        const bool changed = static_cast<short>(appearance) != m_sAppearance;
        m_sAppearance = static_cast<short>(appearance);
        if (changed)
            YexApplyStyleBit(*this, GWL_EXSTYLE, WS_EX_CLIENTEDGE, m_sAppearance != 0);
    } else if (defaulted(StockPropBit::Appearance)) {
        m_sAppearance = AmbientAppearance();
    }
}

} // namespace Ryk
