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

/// Which items the class has, and which of them the archive holds.
struct CStockItems {
    DWORD classMask;
    DWORD storedMask;

    bool Has(DWORD bit) const { return (classMask & bit) != 0; }
    bool Stored(DWORD bit) const { return Has(bit) && (storedMask & bit) != 0; }
};

/// Reads an item of the class that the archive holds, in its stored width; one that the archive
/// lacks takes its default. TRUE when a value read changed the member.
template <class Stored, class Value, class Default>
bool LoadItem(CArchive& archive, const CStockItems& items, DWORD bit, Value& value,
              Default defaultValue)
{
    if (!items.Has(bit))
        return false;
    if (!items.Stored(bit)) {
        value = static_cast<Value>(defaultValue());
        return false;
    }
    Stored read{};
    archive >> read;
    const auto loaded = static_cast<Value>(read);
    const bool changed = loaded != value;
    value = loaded;
    return changed;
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
    const CStockItems items{mask, stored};

    LoadItem<CString>(archive, items, StockPropBit::CaptionOrText, m_strText,
                      [] { return CString(); });
    LoadItem<DWORD>(archive, items, StockPropBit::ForeColor, m_clrForeColor,
                    [this] { return AmbientForeColor(); });
    LoadItem<DWORD>(archive, items, StockPropBit::BackColor, m_clrBackColor,
                    [this] { return AmbientBackColor(); });
    if (mask & StockPropBit::Font) {
        const CAmbientFont ambient(*this);
        if (items.Stored(StockPropBit::Font))
            SerializeFont(archive, *m_pFont, ambient.Get());
        else
            m_pFont->InitializeFont(nullptr, ambient.Get());
        OnFontChanged();
    }
    // Only a value read from the archive changes the window; the defaults leave it alone.
    if (LoadItem<WORD>(archive, items, StockPropBit::BorderStyle, m_sBorderStyle,
                       [] { return short{0}; }))
        YexApplyStyleBit(*this, GWL_STYLE, WS_BORDER, m_sBorderStyle != 0);
    if (LoadItem<DWORD>(archive, items, StockPropBit::Enabled, m_bEnabled,
                        [] { return BOOL{TRUE}; }) &&
        m_hWnd)
        ::EnableWindow(m_hWnd, m_bEnabled);
    if (LoadItem<WORD>(archive, items, StockPropBit::Appearance, m_sAppearance,
                       [this] { return AmbientAppearance(); }))
        YexApplyStyleBit(*this, GWL_EXSTYLE, WS_EX_CLIENTEDGE, m_sAppearance != 0);
}

} // namespace Ryk
