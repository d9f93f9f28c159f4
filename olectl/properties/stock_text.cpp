// The stock Caption and Text, one value, which the control's window holds too.
#include <corvexwin/resource_ids.h>

#include "olectl/properties/properties_internal.h"

namespace Ryk {

namespace {

/// WM_SETTEXT's answer when a property sink refused the change.
constexpr LRESULT TextRefused = -1;
/// A first read of a subclassed control's text; a longer one is read again at its length.
constexpr int FirstTextRead = 32;
constexpr int FullFirstRead = FirstTextRead - 2;

} // namespace

BSTR COleControl::GetText()
{
    return InternalGetText().AllocBstr();
}

const CString& COleControl::InternalGetText()
{
    if (m_hWnd && IsSubclassedControl()) {
        wchar_t first[FirstTextRead];
        const int read = static_cast<int>(
            ::SendMessageW(m_hWnd, WM_GETTEXT, FirstTextRead, reinterpret_cast<LPARAM>(first)));
        if (read > FullFirstRead) {
            const int length = static_cast<int>(::SendMessageW(m_hWnd, WM_GETTEXTLENGTH, 0, 0)) + 1;
            wchar_t* buffer = m_strText.GetBuffer(length);
            ::SendMessageW(m_hWnd, WM_GETTEXT, length, reinterpret_cast<LPARAM>(buffer));
            m_strText.ReleaseBuffer();
        } else {
            m_strText = CString(first, read);
        }
    }
    return m_strText;
}

void COleControl::SetText(const wchar_t* text)
{
    const LPARAM lParam = reinterpret_cast<LPARAM>(text ? text : L"");
    const LRESULT result =
        m_hWnd ? ::SendMessageW(m_hWnd, WM_SETTEXT, 0, lParam) : OnSetText(0, lParam);
    if (result == TextRefused)
        SetNotPermitted();
}

LRESULT COleControl::OnSetText(WPARAM wParam, LPARAM lParam)
{
    const auto* text = reinterpret_cast<const wchar_t*>(lParam);
    const CString newText(text ? text : L"");
    if (newText == InternalGetText())
        return 0;
    const DWORD mask = GetStockPropMask();
    if ((mask & StockPropBit::Caption) && !BoundPropertyRequestEdit(DISPID_CAPTION))
        return TextRefused;
    if ((mask & StockPropBit::Text) && !BoundPropertyRequestEdit(DISPID_TEXT))
        return TextRefused;
    m_strText = newText;
    SetModifiedFlag();
    LRESULT result = 0;
    if (m_hWnd)
        result = DefWindowProc(WM_SETTEXT, wParam,
                               reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(m_strText)));
    OnTextChanged();
    if (mask & StockPropBit::Caption)
        BoundPropertyChanged(DISPID_CAPTION);
    if (mask & StockPropBit::Text)
        BoundPropertyChanged(DISPID_TEXT);
    return result;
}

} // namespace Ryk
