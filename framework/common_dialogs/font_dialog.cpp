// The font dialog, also for the character formats of rich edit controls.
#include <corvexwin/framework/common_dialogs.h>

#include <corvexwin/core/owned_handle.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/sys_data.h>

#include "framework/common_dialogs/common_dialog_state.h"

#include <cstring>

namespace Ryk {
namespace {

constexpr UINT FontHelpId = 0x7006;
constexpr LONG TwipsPerInch = 1440;
// A point is 20 twips, so a tenth of a point, the unit of iPointSize, is 2.
constexpr LONG TwipsPerTenthOfPoint = 2;
constexpr wchar_t DisplayDriver[] = L"DISPLAY";

} // namespace

YEX_DEFINE_CLASS(CFontDialog)

CFontDialog::CFontDialog(LOGFONTW* initial, DWORD flags, CDC* printerDC, CWnd* parent)
    : CCommonDialog(parent), m_cf{}, m_lf{}, m_szStyleName{}
{
    // Has to come first, because Prepare assigns the flags and would wipe out any bits added
    // before it.
    Prepare(flags, printerDC);
    if (initial) {
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
        // The dialog reads and writes the caller's structure directly, so it must live as long as
        // this object uses it. m_lf starts as a copy.
        m_cf.lpLogFont = initial;
        m_lf = *initial;
    } else {
        m_cf.lpLogFont = &m_lf;
    }
}

CFontDialog::CFontDialog(const CHARFORMATA& format, DWORD flags, CDC* printerDC, CWnd* parent)
    : CCommonDialog(parent), m_cf{}, m_lf{}, m_szStyleName{}
{
    Prepare(flags | CF_INITTOLOGFONTSTRUCT, printerDC);
    // Fills m_lf and returns the flags for what the format leaves open, such as a selection with
    // mixed styles.
    m_cf.Flags |= CharFormatToLogFont(format);
    m_cf.lpLogFont = &m_lf;
    if (format.dwMask & CFM_COLOR)
        m_cf.rgbColors = format.crTextColor;
}

void CFontDialog::Prepare(DWORD flags, CDC* printerDC)
{
    m_nIDHelp = FontHelpId;
    m_cf.lStructSize = sizeof(m_cf);
    m_cf.lpszStyle = m_szStyleName;
    m_cf.Flags = flags | CF_ENABLEHOOK;
    if (!YexSystemData.m_bNewShell && YexHasHelpHandler())
        m_cf.Flags |= CF_SHOWHELP;
    m_cf.lpfnHook = YexCommonDialogHook;
    // With a printer, the dialog takes its fonts from the attribute device context, which must
    // stay valid while the dialog runs.
    if (printerDC) {
        m_cf.hDC = printerDC->m_hAttributeDC;
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

int CFontDialog::DoModal()
{
    const int result =
        YexRunCommonDialog(*this, m_cf.hwndOwner, [&] { return ChooseFontW(&m_cf); });
    // Brings the choice from the caller's structure into m_lf, which GetCurrentFont reads once the
    // window is gone. After a cancel m_lf is left as it was.
    if (result == IDOK && m_cf.lpLogFont != &m_lf)
        m_lf = *m_cf.lpLogFont;
    return result;
}

void CFontDialog::GetCurrentFont(LOGFONTW* font)
{
    // While the dialog is open its window is asked, so the answer follows what the user has
    // selected so far.
    if (m_hWnd)
        SendMessage(WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(font));
    else
        *font = m_lf;
}

CString CFontDialog::GetFaceName() const
{
    return m_cf.lpLogFont->lfFaceName;
}

// Translates only what dwMask marks as valid. Each remaining LOGFONT field gets a neutral value,
// and where the dialog has a flag for an open choice, that flag is returned for the caller to add.
DWORD CFontDialog::CharFormatToLogFont(const CHARFORMATA& format)
{
    DWORD flags = 0;
    const DWORD mask = format.dwMask;
    m_lf.lfHeight = 0;
    if (mask & CFM_SIZE) {
        const COwnedDC display(CreateDCW(DisplayDriver, nullptr, nullptr, nullptr));
        const LONG pixelsPerInch = GetDeviceCaps(display.Get(), LOGPIXELSY);
        // Multiplying first keeps the precision: 240 twips, or 12 points, at 96 pixels per inch
        // give 96 * 240 / -1440 = -16, while 240 / 1440 alone would be 0. The negative sign asks
        // for character height, not cell height.
        m_lf.lfHeight = pixelsPerInch * format.yHeight / -TwipsPerInch;
    }
    m_lf.lfWidth = 0;
    m_lf.lfEscapement = 0;
    m_lf.lfOrientation = 0;

    // CF_NOSTYLESEL covers weight and italic together, so if either is undetermined neither is
    // preselected.
    if ((mask & (CFM_BOLD | CFM_ITALIC)) == (CFM_BOLD | CFM_ITALIC)) {
        m_lf.lfWeight = (format.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
        m_lf.lfItalic = (format.dwEffects & CFE_ITALIC) ? TRUE : FALSE;
    } else {
        m_lf.lfWeight = 0;
        m_lf.lfItalic = FALSE;
        flags |= CF_NOSTYLESEL;
    }

    constexpr DWORD effects = CFM_COLOR | CFM_STRIKEOUT | CFM_UNDERLINE;
    // The dialog shows colour, strikeout and underline as one group, so this method asks for it
    // only when all three are known.
    if ((mask & effects) == effects) {
        flags |= CF_EFFECTS;
        m_lf.lfUnderline = (format.dwEffects & CFE_UNDERLINE) ? TRUE : FALSE;
        m_lf.lfStrikeOut = (format.dwEffects & CFE_STRIKEOUT) ? TRUE : FALSE;
    } else {
        m_lf.lfUnderline = FALSE;
        m_lf.lfStrikeOut = FALSE;
    }

    if (mask & CFM_CHARSET)
        m_lf.lfCharSet = format.bCharSet;
    else
        flags |= CF_NOSCRIPTSEL;

    m_lf.lfOutPrecision = 0;
    m_lf.lfClipPrecision = 0;
    m_lf.lfQuality = 0;

    if (mask & CFM_FACE) {
        m_lf.lfPitchAndFamily = format.bPitchAndFamily;
        // The face may fill its field without a terminator.
        char face[LF_FACESIZE + 1] = {};
        std::memcpy(face, format.szFaceName, LF_FACESIZE);
        MultiByteToWideChar(CP_ACP, 0, face, -1, m_lf.lfFaceName, LF_FACESIZE);
        // A conversion that does not fit may leave the field without a terminator, so one is
        // always set.
        m_lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
    } else {
        m_lf.lfPitchAndFamily = 0;
        m_lf.lfFaceName[0] = L'\0';
    }
    return flags;
}

void CFontDialog::GetCharFormat(CHARFORMATA& format) const
{
    // The reverse of CharFormatToLogFont. The system updates these flags when the dialog closes,
    // so a CF_NO...SEL bit means the user left that choice open, and the matching mask bit stays
    // clear.
    const LOGFONTW& font = *m_cf.lpLogFont;
    const DWORD flags = m_cf.Flags;
    format.dwMask = 0;
    format.dwEffects = 0;

    if (!(flags & CF_NOSTYLESEL)) {
        format.dwMask |= CFM_BOLD | CFM_ITALIC;
        if (font.lfWeight == FW_BOLD)
            format.dwEffects |= CFE_BOLD;
        if (font.lfItalic)
            format.dwEffects |= CFE_ITALIC;
    }
    if (!(flags & CF_NOSIZESEL)) {
        format.dwMask |= CFM_SIZE;
        // iPointSize is in tenths of a point: 120 for 12 points becomes 240 twips. The system
        // fills it in, so it is 0 before the dialog has run.
        format.yHeight = m_cf.iPointSize * TwipsPerTenthOfPoint;
    }
    if (!(flags & CF_NOFACESEL)) {
        format.dwMask |= CFM_FACE;
        format.bPitchAndFamily = font.lfPitchAndFamily;
        WideCharToMultiByte(CP_ACP, 0, font.lfFaceName, -1, format.szFaceName, LF_FACESIZE, nullptr,
                            nullptr);
        // One wide character can need two bytes in the ANSI code page, so a long face name may
        // overflow the field and lose its terminator.
        format.szFaceName[LF_FACESIZE - 1] = '\0';
    }
    // Effects and colour are reported only if the dialog offered them; otherwise their mask bits
    // stay clear and the target text keeps its own.
    if (flags & CF_EFFECTS) {
        format.dwMask |= CFM_COLOR | CFM_UNDERLINE | CFM_STRIKEOUT;
        if (font.lfUnderline)
            format.dwEffects |= CFE_UNDERLINE;
        if (font.lfStrikeOut)
            format.dwEffects |= CFE_STRIKEOUT;
        format.crTextColor = m_cf.rgbColors;
    }
    if (!(flags & CF_NOSCRIPTSEL)) {
        format.dwMask |= CFM_CHARSET;
        format.bCharSet = font.lfCharSet;
    }
    format.yOffset = 0;
}

} // namespace Ryk
