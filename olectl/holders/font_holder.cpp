// A control's font, kept as an OLE font object with a change sink.
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/olectl/font_holder.h>
#include <corvexwin/resource_ids.h>

#include <cstring>

#include "font_description.h"

namespace Ryk {

namespace {

// A HIMETRIC unit is a hundredth of a millimetre, and an inch has 25.4 millimetres.
constexpr long HimetricPerInch = 2540;

const FONTDESC defaultFont = FontDescriptions::Regular(L"MS Sans Serif");

/// The description's attributes against the font's.
bool MatchesDescription(IFont* font, const FONTDESC& description)
{
    // One getter that fails makes the whole answer false, so a font that cannot be read counts as
    // different.
    BOOL italic = FALSE;
    BOOL underline = FALSE;
    BOOL strikethrough = FALSE;
    SHORT charset = 0;
    SHORT weight = 0;
    CY size{};
    if (FAILED(font->get_Italic(&italic)) || FAILED(font->get_Underline(&underline)) ||
        FAILED(font->get_Strikethrough(&strikethrough)) || FAILED(font->get_Charset(&charset)) ||
        FAILED(font->get_Weight(&weight)) || FAILED(font->get_Size(&size)))
        return false;
    if (italic != description.fItalic || underline != description.fUnderline ||
        strikethrough != description.fStrikethrough || charset != description.sCharset ||
        weight != description.sWeight || size.int64 != description.cySize.int64)
        return false;
    BSTR name = nullptr;
    if (FAILED(font->get_Name(&name)))
        return false;
    // A missing name on either side compares as an empty one. The comparison is case-sensitive.
    const bool same =
        wcscmp(name ? name : L"", description.lpstrName ? description.lpstrName : L"") == 0;
    SysFreeString(name);
    return same;
}

} // namespace

const FONTDESC& YexDefaultFontDescription()
{
    return defaultFont;
}

CFontHolder::CFontHolder(IPropertyNotifySink* sink) noexcept : m_pNotify(sink) {}

CFontHolder::~CFontHolder()
{
    ReleaseFont();
}

// Leaves the holder empty and may be called again. The sink is disconnected first, while the font
// that holds the connection is certain to exist, and with the same FALSE that SetFont passed, so
// that the sink's reference count balances.
void CFontHolder::ReleaseFont()
{
    if (!m_pFont)
        return;
    if (m_pNotify)
        YexConnectionUnadvise(m_pFont, IID_IPropertyNotifySink, m_pNotify, FALSE,
                              m_dwConnectCookie);
    m_pFont->Release();
    m_pFont = nullptr;
    m_dwConnectCookie = 0;
}

// The old font is released first, so a failure leaves the holder without a font. An ambient font
// takes precedence over the description and is cloned, so that changes to this font do not reach
// the ambient one.
HRESULT CFontHolder::InitializeFont(const FONTDESC* description, IDispatch* ambientFont)
{
    ReleaseFont();
    CInterfacePtr<IFont> font;
    HRESULT result = S_OK;
    if (const auto ambient = YexQuery<IFont>(ambientFont))
        result = ambient->Clone(font.Receive());
    else
        result =
            OleCreateFontIndirect(const_cast<FONTDESC*>(description ? description : &defaultFont),
                                  IID_IFont, font.ReceiveVoid());
    if (FAILED(result) || !font)
        return FAILED(result) ? result : E_FAIL;
    SetFont(font.Detach());
    return result;
}

// Takes over the caller's reference without adding one. FALSE means only that no sink was
// connected: the font is held all the same, as when the holder has no sink.
BOOL CFontHolder::SetFont(IFont* font)
{
    ReleaseFont();
    m_pFont = font;
    if (!m_pNotify || !m_pFont)
        return FALSE;
    return YexConnectionAdvise(m_pFont, IID_IPropertyNotifySink, m_pNotify, FALSE,
                               &m_dwConnectCookie);
}

BOOL CFontHolder::IsSameFont(const FONTDESC* description, IDispatch* ambientFont) const
{
    if (!m_pFont)
        return FALSE;
    if (ambientFont) {
        const auto ambient = YexQuery<IFont>(ambientFont);
        // IsEqual answers a difference with S_FALSE, which is also a success code, so only S_OK
        // may count as equal.
        return ambient && ambient->IsEqual(m_pFont) == S_OK;
    }
    return MatchesDescription(m_pFont, description ? *description : defaultFont);
}

// The ratio says how many logical units make up how many HIMETRIC units. With 96 to 2540, a
// 12-point font, a sixth of an inch, comes out 16 pixels high. The ratio stays set on the font
// object, which also keeps ownership of the handle, so callers must not delete it.
HFONT CFontHolder::HandleAtRatio(long logicalHeight, long himetricHeight)
{
    if (!m_pFont)
        return nullptr;
    m_pFont->SetRatio(logicalHeight, himetricHeight);
    HFONT handle = nullptr;
    if (FAILED(m_pFont->get_hFont(&handle)))
        return nullptr;
    return handle;
}

HFONT CFontHolder::GetFontHandle()
{
    return HandleAtRatio(YexSystemData.m_nPixelsPerInchY, HimetricPerInch);
}

HFONT CFontHolder::GetFontHandle(long logicalHeight, long himetricHeight)
{
    return HandleAtRatio(logicalHeight, himetricHeight);
}

CFont* CFontHolder::Select(CDC* dc, long logicalHeight, long himetricHeight)
{
    const HFONT font = GetFontHandle(logicalHeight, himetricHeight);
    if (!font)
        return nullptr;
    // A separate attribute context needs the same font, or text would be measured with one font
    // and drawn with another. The font returned is the one the output context held before.
    if (dc->m_hAttributeDC && dc->m_hAttributeDC != dc->m_hOutputDC)
        SelectObject(dc->m_hAttributeDC, font);
    return static_cast<CFont*>(CDC::SelectGdiObject(dc->m_hOutputDC, font));
}

void CFontHolder::QueryTextMetrics(TEXTMETRICW* metrics)
{
    memset(metrics, 0, sizeof *metrics);
    if (m_pFont)
        m_pFont->QueryTextMetrics(metrics);
}

// The interface comes with a reference of its own, which the caller has to release; without a font
// the result is null.
IFontDisp* CFontHolder::GetFontDispatch()
{
    IFontDisp* dispatch = nullptr;
    if (m_pFont)
        m_pFont->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(&dispatch));
    return dispatch;
}

void CFontHolder::GetDisplayString(CString& text)
{
    text.LoadString(YEX_STR_FONT_DISPLAY);
}

} // namespace Ryk
