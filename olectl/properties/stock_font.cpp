// The stock Font: the holder, the font handle that a subclassed window is given, selection into
// DCs, and the sink that hears of changes to the font's attributes.
#include <corvexwin/framework/dc.h>
#include <corvexwin/olectl/font_holder.h>

#include "olectl/properties/properties_internal.h"

namespace Ryk {

IFontDisp* COleControl::GetFont()
{
    return m_pFont->GetFontDispatch();
}

CFontHolder& COleControl::InternalGetFont()
{
    return *m_pFont;
}

void COleControl::SetFont(IFontDisp* font)
{
    m_pFont->InitializeFont(nullptr, font);
    SetModifiedFlag();
    OnFontChanged();
    BoundPropertyChanged(DISPID_FONT);
}

void COleControl::OnFontChanged()
{
    if (m_hWnd && (GetStockPropMask() & StockPropBit::Font) && IsSubclassedControl()) {
        const auto current = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
        if (m_pFont->m_pFont) {
            const HFONT handle = m_pFont->GetFontHandle();
            if (handle)
                m_pFont->m_pFont->AddRefHfont(handle);
            ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(handle), FALSE);
            if (m_hFontPrev && current)
                m_pFont->m_pFont->ReleaseHfont(current);
            m_hFontPrev = handle;
        } else {
            ::SendMessageW(m_hWnd, WM_SETFONT, 0, FALSE);
            m_hFontPrev = nullptr;
        }
    }
    InvalidateControl(nullptr, TRUE);
}

CFont* COleControl::SelectStockFont(CDC* dc)
{
    return SelectFontObject(dc, *m_pFont);
}

CFont* COleControl::SelectFontObject(CDC* dc, CFontHolder& font)
{
    return font.Select(dc, m_rcBounds.bottom - m_rcBounds.top, m_sizeExtent.cy);
}

void COleControl::GetStockTextMetrics(TEXTMETRICW* metrics)
{
    GetFontTextMetrics(metrics, *m_pFont);
}

void COleControl::GetFontTextMetrics(TEXTMETRICW* metrics, CFontHolder& font)
{
    font.QueryTextMetrics(metrics);
}

// The sink lives inside the control and is never handed out with a reference of its own.

STDMETHODIMP COleControl::XFontNotification::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyNotifySink)) {
        *object = static_cast<IPropertyNotifySink*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COleControl::XFontNotification::AddRef()
{
    return 1;
}

STDMETHODIMP_(ULONG) COleControl::XFontNotification::Release()
{
    return 0;
}

STDMETHODIMP COleControl::XFontNotification::OnChanged(DISPID /*id*/)
{
    return ComMethod([](COleControl& control) {
        control.OnFontChanged();
        control.SetModifiedFlag();
        control.BoundPropertyChanged(DISPID_FONT);
        return S_OK;
    });
}

STDMETHODIMP COleControl::XFontNotification::OnRequestEdit(DISPID /*id*/)
{
    return S_OK;
}

} // namespace Ryk
