// Graphic objects: their binding to handles, and the ways of making them.
#include <corvexwin/framework/gdi_objects.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/handle_table.h>

#include <cstdlib>

namespace Ryk {
namespace {

/// The font record's height is in tenths of a point, and a point is 1/72 inch.
constexpr int TenthsOfPointPerInch = 720;

/// A DC to measure with: the object's attribute DC, or else the screen's for the scope.
class CMeasuringDC : CNonCopyable {
public:
    explicit CMeasuringDC(const CDC* dc)
        : m_hDC(dc ? dc->m_hAttributeDC : GetDC(nullptr)), m_bScreen(dc == nullptr)
    {}
    ~CMeasuringDC()
    {
        if (m_bScreen && m_hDC)
            ReleaseDC(nullptr, m_hDC);
    }

    HDC Get() const noexcept { return m_hDC; }

private:
    HDC m_hDC;
    bool m_bScreen;
};

/// The character height, in the DC's logical units, of a size in tenths of a point.
int CharacterHeight(HDC dc, int tenthsOfPoint)
{
    const int pixels = GetDeviceCaps(dc, LOGPIXELSY) * tenthsOfPoint / TenthsOfPointPerInch;
    POINT ends[2] = {{0, pixels}, {0, 0}};
    DPtoLP(dc, ends, 2);
    return -std::abs(ends[0].y - ends[1].y);
}

} // namespace

YEX_DEFINE_CREATABLE_CLASS(CGdiObject)
YEX_DEFINE_CLASS(CPen)
YEX_DEFINE_CLASS(CBrush)
YEX_DEFINE_CLASS(CFont)
YEX_DEFINE_CLASS(CBitmap)
YEX_DEFINE_CLASS(CPalette)
YEX_DEFINE_CLASS(CRgn)

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle)
{
    return static_cast<CGdiObject*>(YexGetGdiHandleTable(TRUE)->FromHandle(handle));
}

void CGdiObject::DeleteTempMap()
{
    YexGetGdiHandleTable(FALSE)->DeleteTemp();
}

BOOL CGdiObject::Attach(HGDIOBJ handle)
{
    if (!handle)
        return FALSE;
    m_hGdiHandle = handle;
    YexGetGdiHandleTable(TRUE)->SetPermanent(handle, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    const HGDIOBJ handle = std::exchange(m_hGdiHandle, nullptr);
    if (CHandleTable* table = YexGetGdiHandleTable(FALSE); table && handle)
        table->RemovePermanent(handle);
    return handle;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hGdiHandle)
        return FALSE;
    return ::DeleteObject(Detach());
}

HGDIOBJ CGdiObject::GetSafeHandle() const
{
    return this == nullptr ? nullptr : m_hGdiHandle;
}

void CGdiObject::AttachCreated(HGDIOBJ handle)
{
    if (!handle)
        YexThrowResourceException();
    Attach(handle);
}

CPen::CPen(int style, int width, COLORREF colour)
{
    AttachCreated(CreatePen(style, width, colour));
}

CPen::CPen(int style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles)
{
    AttachCreated(ExtCreatePen(style, width, brush, styleCount, styles));
}

CBrush::CBrush(COLORREF colour)
{
    AttachCreated(CreateSolidBrush(colour));
}

CBrush::CBrush(int hatch, COLORREF colour)
{
    AttachCreated(CreateHatchBrush(hatch, colour));
}

CBrush::CBrush(CBitmap* pattern)
{
    AttachCreated(CreatePatternBrush(static_cast<HBITMAP>(pattern->GetSafeHandle())));
}

BOOL CBrush::CreateDIBPatternBrush(HGLOBAL packedDib, UINT colourUsage)
{
    const CGlobalMemoryView<const void> dib(packedDib);
    return Attach(CreateDIBPatternBrushPt(dib.Get(), colourUsage));
}

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    return LoadBitmap(MAKEINTRESOURCEW(resourceId));
}

BOOL CBitmap::LoadBitmap(const wchar_t* name)
{
    return Attach(::LoadBitmapW(YexFindResourceHandle(name, RT_BITMAP), name));
}

BOOL CFont::CreatePointFont(int tenthsOfPoint, const wchar_t* faceName, CDC* dc)
{
    LOGFONTW font = {};
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfHeight = tenthsOfPoint;
    if (faceName)
        lstrcpynW(font.lfFaceName, faceName, LF_FACESIZE);
    return CreatePointFontIndirect(&font, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTW* font, CDC* dc)
{
    LOGFONTW scaled = *font;
    {
        const CMeasuringDC measuring(dc);
        scaled.lfHeight = CharacterHeight(measuring.Get(), font->lfHeight);
    }
    return Attach(CreateFontIndirectW(&scaled));
}

} // namespace Ryk
