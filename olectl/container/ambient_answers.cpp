// The ambient properties that a container answers for its controls.
#include <corvexwin/olectl/control_container.h>

#include <corvexwin/core/string.h>
#include <corvexwin/framework/ctl3d.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/ole/holders.h>
#include <corvexwin/olectl/control_site.h>
#include <corvexwin/resource_ids.h>

#include <cstdlib>
#include <olectl.h>

namespace Ryk {

namespace {

/// A font's size in the currency units of FONTDESC: points times 10000.
constexpr LONGLONG FontSizeUnitsPerInch = 720000;

// The variant is overwritten without being cleared, so it must not own a string or an object when
// it comes in. The same holds for the two helpers below.
void SetLong(VARIANT* value, LONG number) noexcept
{
    V_VT(value) = VT_I4;
    V_I4(value) = number;
}

void SetBool(VARIANT* value, BOOL flag) noexcept
{
    V_VT(value) = VT_BOOL;
    // VARIANT_TRUE is -1 and not 1, so a BOOL cannot be copied across as it is.
    V_BOOL(value) = flag ? VARIANT_TRUE : VARIANT_FALSE;
}

void SetText(VARIANT* value, const wchar_t* text)
{
    // Detach passes the string to the variant, and whoever clears the variant frees it. The type
    // is set last, so the variant is not marked as a string before it holds one.
    V_BSTR(value) = YexMakeBstr(text).Detach();
    V_VT(value) = VT_BSTR;
}

BOOL HasThreeDimensionalLook()
{
    return YexSystemData.m_bNewShell || YexGetCtl3dState()->m_pfnRegister != nullptr;
}

} // namespace

// TRUE means that the value has been filled in. FALSE means that the property is not answered, and
// the value is then left untouched. The site matters only for the display-as-default property.
BOOL COleControlContainer::GetAmbientProp(COleControlSite* site, DISPID member, VARIANT* value)
{
    switch (member) {
    case DISPID_AMBIENT_BACKCOLOR:
        FetchAmbientColors();
        SetLong(value, static_cast<LONG>(m_ambientBack));
        return TRUE;
    case DISPID_AMBIENT_DISPLAYNAME:
        SetText(value, L"");
        return TRUE;
    case DISPID_AMBIENT_FONT:
        // The font is made on the first request and then kept. A failed attempt leaves the member
        // null, so the next request tries again.
        if (!m_pAmbientFont)
            CreateAmbientFont(m_pWindow->GetFont());
        if (!m_pAmbientFont)
            return FALSE;
        // This reference belongs to the variant. The container keeps its own until it replaces the
        // font or is destroyed.
        m_pAmbientFont->AddRef();
        V_VT(value) = VT_DISPATCH;
        V_DISPATCH(value) = m_pAmbientFont;
        return TRUE;
    case DISPID_AMBIENT_FORECOLOR:
        FetchAmbientColors();
        SetLong(value, static_cast<LONG>(m_ambientFore));
        return TRUE;
    case DISPID_AMBIENT_LOCALEID:
        SetLong(value, static_cast<LONG>(GetThreadLocale()));
        return TRUE;
    case DISPID_AMBIENT_SCALEUNITS: {
        CString units;
        units.LoadString(YEX_STR_AMBIENT_SCALE_UNITS);
        SetText(value, units);
        return TRUE;
    }
    case DISPID_AMBIENT_DISPLAYASDEFAULT:
        // Without a site the answer is FALSE.
        SetBool(value, site && site->IsDefaultButton());
        return TRUE;
    case DISPID_AMBIENT_MESSAGEREFLECT:
    case DISPID_AMBIENT_USERMODE:
    case DISPID_AMBIENT_SUPPORTSMNEMONICS:
    case DISPID_AMBIENT_AUTOCLIP:
        SetBool(value, TRUE);
        return TRUE;
    case DISPID_AMBIENT_UIDEAD:
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    case DISPID_AMBIENT_SHOWHATCHING:
        SetBool(value, FALSE);
        return TRUE;
    case DISPID_AMBIENT_APPEARANCE:
        V_VT(value) = VT_I2;
        V_I2(value) = HasThreeDimensionalLook() ? 1 : 0;
        return TRUE;
    default:
        return FALSE;
    }
}

// Both colours are fetched together and kept, with the background alone marking whether that has
// happened. Setting only the background back to UnknownColor makes both be read again.
void COleControlContainer::FetchAmbientColors()
{
    if (m_ambientBack != UnknownColor)
        return;
    CWindowDC dc(m_pWindow);
    // The window's handler sets the colours in which its static children are drawn.
    m_pWindow->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                           reinterpret_cast<LPARAM>(m_pWindow->m_hWnd));
    // The handler leaves its colours in the device context, so they must be read from this same
    // one before it goes out of scope. The brush that the message returns is not used.
    m_ambientBack = GetBkColor(dc.GetSafeHdc());
    m_ambientFore = GetTextColor(dc.GetSafeHdc());
}

// Replaces the kept font. The old one is released before the new one is built, so each early
// return after that leaves the member null.
void COleControlContainer::CreateAmbientFont(CFont* font)
{
    HGDIOBJ handle = font ? font->GetSafeHandle() : nullptr;
    // A window without a font of its own gets the default GUI font, and the system font if that is
    // not available either.
    if (!handle)
        handle = GetStockObject(DEFAULT_GUI_FONT);
    if (!handle)
        handle = GetStockObject(SYSTEM_FONT);
    if (m_pAmbientFont) {
        m_pAmbientFont->Release();
        m_pAmbientFont = nullptr;
    }
    LOGFONTW logFont{};
    if (!handle || !GetObjectW(handle, sizeof(logFont), &logFont))
        return;

    int pixelsPerInch = 0;
    {
        CWindowDC dc(m_pWindow);
        pixelsPerInch = GetDeviceCaps(dc.GetSafeHdc(), LOGPIXELSY);
    }
    // Guards the division below.
    if (pixelsPerInch <= 0)
        return;

    FONTDESC description{};
    description.cbSizeofstruct = sizeof(FONTDESC);
    // The description only points into logFont, which therefore has to outlive the call that
    // creates the font.
    description.lpstrName = logFont.lfFaceName;
    // A negative height is a normal value for a LOGFONT, hence the absolute value. At 96 pixels
    // per inch a height of -12 gives 12 * 720000 / 96 = 90000, which is 9 points. The product is
    // taken in 64 bits because 32 signed bits would overflow from a height of 2983.
    description.cySize.Lo = static_cast<DWORD>(std::abs(static_cast<LONGLONG>(logFont.lfHeight)) *
                                               FontSizeUnitsPerInch / pixelsPerInch);
    description.cySize.Hi = 0;
    description.sWeight = static_cast<SHORT>(logFont.lfWeight);
    description.sCharset = logFont.lfCharSet;
    description.fItalic = logFont.lfItalic;
    description.fUnderline = logFont.lfUnderline;
    description.fStrikethrough = logFont.lfStrikeOut;
    void* created = nullptr;
    // The new object arrives with a reference that the member takes over, so there is no AddRef
    // here.
    if (SUCCEEDED(OleCreateFontIndirect(&description, IID_IFontDisp, &created)))
        m_pAmbientFont = static_cast<IFontDisp*>(created);
}

} // namespace Ryk
