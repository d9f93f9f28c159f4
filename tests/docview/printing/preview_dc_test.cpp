/*
 * Checks that a preview DC draws on the screen while it measures like a printer, and checks the
 * scaling arithmetic, all without a real printer. CPreview joins two memory DCs: one passes for
 * the printer because GetDeviceCaps is patched, the other holds a white bitmap. Tests draw through
 * the preview DC and then read back pixels, or compare the fonts selected in the two DCs. The
 * patched function knows the printer by a global handle, so one CPreview may live at a time.
 */
#include <support/import_patch.h>
#include <support/testing.h>

#include <corvexwin/docview/preview_dc.h>
#include <corvexwin/framework/sys_data.h>

#include <climits>

using namespace Ryk;

namespace {

constexpr int PrinterDpi = 600;
// At 600 dpi, 5100 by 6600 pixels make a page of 8.5 by 11 inches.
constexpr int PageWidth = 5100;
constexpr int PageHeight = 6600;

/// The DC that plays the printer: a memory DC whose resolution and page a stand-in reports.
HDC printerStandIn = nullptr;

int WINAPI DeviceCapsStandIn(HDC dc, int index)
{
    if (dc == printerStandIn) {
        switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return PrinterDpi;
        case HORZRES:
            return PageWidth;
        case VERTRES:
            return PageHeight;
        default:
            break;
        }
    }
    return ::GetDeviceCaps(dc, index);
}

/// A preview DC over a 600 dpi stand-in printer and a white screen bitmap.
struct CPreview {
    CPreview()
    {
        printerStandIn = ::CreateCompatibleDC(nullptr);
        screen = ::CreateCompatibleDC(nullptr);
        const HDC display = ::GetDC(nullptr);
        // Made from the display's DC, because a new memory DC holds a monochrome bitmap and would
        // yield another monochrome one.
        bitmap = ::CreateCompatibleBitmap(display, 300, 300);
        ::ReleaseDC(nullptr, display);
        ::SelectObject(screen, bitmap);
        ::PatBlt(screen, 0, 0, 300, 300, WHITENESS);
        dc.SetAttribDC(printerStandIn);
        dc.SetOutputDC(screen);
    }
    // The preview DC lets go of both handles before they are deleted, as its own destructor runs
    // after this body. The screen DC goes before the bitmap, which cannot be deleted while
    // selected.
    ~CPreview()
    {
        dc.ReleaseOutputDC();
        dc.ReleaseAttribDC();
        ::DeleteDC(screen);
        ::DeleteObject(bitmap);
        ::DeleteDC(printerStandIn);
        printerStandIn = nullptr;
    }

    /// In device pixels, whatever the mapping.
    COLORREF Pixel(int x, int y) const
    {
        // GetPixel takes logical coordinates, so any mapping left on the screen DC is set aside
        // for the read and then restored.
        const int saved = ::SaveDC(screen);
        ::SetMapMode(screen, MM_TEXT);
        ::SetViewportOrgEx(screen, 0, 0, nullptr);
        ::SetWindowOrgEx(screen, 0, 0, nullptr);
        const COLORREF colour = ::GetPixel(screen, x, y);
        ::RestoreDC(screen, saved);
        return colour;
    }

    // Members are built in this order, so the patch is in place before the constructor's body
    // attaches the printer, and is removed after dc is gone.
    Test::ImportPatch caps{"gdi32.dll", "GetDeviceCaps", DeviceCapsStandIn};
    CPreviewDC dc;
    HDC screen = nullptr;
    HBITMAP bitmap = nullptr;
};

HFONT CurrentFont(HDC dc)
{
    return static_cast<HFONT>(::GetCurrentObject(dc, OBJ_FONT));
}

LONG FontHeight(HFONT font)
{
    LOGFONTW description{};
    ::GetObjectW(font, sizeof(description), &description);
    return description.lfHeight;
}

} // namespace

TEST_CASE("the scaling function follows its steps, also at the edges")
{
    struct Case {
        int m1, value, m2, d1, d2, result;
    };
    // Each result is m1 * value * m2 / (d1 * d2): 100 * 96 / 600 is 16. Fractions are dropped
    // towards zero, so -15 / 2 gives -7. A zero divisor gives INT_MAX or INT_MIN by the sign of
    // the value. The last product, 2^40, does not fit an int, though its quotient does.
    for (const Case& c :
         {Case{1, 100, 96, 1, 600, 16}, Case{1, 600, 96, 1, 600, 96}, Case{3, -5, 1, 1, 2, -7},
          Case{1, 7, 1, -1, 2, -3}, Case{1, 5, 1, 0, 1, INT_MAX}, Case{1, -5, 1, 0, 1, INT_MIN},
          Case{1 << 20, 1 << 20, 1, 1 << 10, 1 << 10, 1 << 20}}) {
        CAPTURE(c.value);
        CHECK(YexMulDivScaled(c.m1, c.value, c.m2, c.d1, c.d2) == c.result);
    }
}

TEST_CASE("a 600 dpi printer point lands on the screen at 96 dpi, past the top-left offset")
{
    REQUIRE(YexSystemData.m_nPixelsPerInchX == 96);
    CPreview preview;
    preview.dc.SetScaleRatio(1, 1);
    POINT point{600, 300};
    preview.dc.PrinterDPtoScreenDP(&point);
    CHECK(point.x == 96);
    CHECK(point.y == 48);

    ::PatBlt(preview.dc.m_hOutputDC, 600, 300, 60, 60, BLACKNESS);
    // The square starts at (96, 48) plus 8 pixels each way and is 60 * 96 / 600 = 9.6 pixels wide,
    // so 4 pixels in is black and 2 pixels before is white.
    CHECK(preview.Pixel(96 + 8 + 4, 48 + 8 + 4) == RGB(0, 0, 0));
    CHECK(preview.Pixel(96 + 8 - 2, 48 + 8 - 2) == RGB(255, 255, 255));

    preview.dc.SetTopLeftOffset({20, 30});
    ::PatBlt(preview.dc.m_hOutputDC, 0, 0, 60, 60, BLACKNESS);
    CHECK(preview.Pixel(22, 32) == RGB(0, 0, 0));
    CHECK(preview.Pixel(18, 28) == RGB(255, 255, 255));
}

TEST_CASE("only information escapes reach the printer")
{
    CPreview preview;
    CHECK(preview.dc.Escape(NEWFRAME, 0, nullptr, nullptr) == 0);
    const int query = GETPHYSPAGESIZE;
    CHECK(preview.dc.Escape(QUERYESCSUPPORT, sizeof(query), reinterpret_cast<const char*>(&query),
                            nullptr) == ::Escape(printerStandIn, QUERYESCSUPPORT, sizeof(query),
                                                 reinterpret_cast<const char*>(&query), nullptr));
}

TEST_CASE("a font selected after a restore is mirrored again")
{
    CPreview preview;
    CFont small;
    CFont large;
    REQUIRE(small.CreatePointFont(80, L"Arial"));
    REQUIRE(large.CreatePointFont(240, L"Arial"));
    preview.dc.SelectObject(&small);
    const LONG smallOnScreen = FontHeight(CurrentFont(preview.screen));

    const int saved = preview.dc.SaveDC();
    preview.dc.SelectObject(&large);
    const LONG largeOnScreen = FontHeight(CurrentFont(preview.screen));
    // Compared without sign, because lfHeight is negative when it gives a character height.
    CHECK(std::abs(largeOnScreen) > std::abs(smallOnScreen));
    CHECK(preview.dc.RestoreDC(saved));
    CHECK(CurrentFont(printerStandIn) == small.GetSafeHandle());
    preview.dc.SelectObject(&large);
    // Fails if the preview DC still took the large font for the one on screen after the restore
    // and skipped the selection.
    CHECK(FontHeight(CurrentFont(preview.screen)) == largeOnScreen);
    // Both CFont objects are destroyed before the preview, so neither may stay selected when its
    // handle is deleted.
    preview.dc.SelectStockObject(SYSTEM_FONT);
}

TEST_CASE("text takes the printer's widths; a single tab stop of 0 is a width of 1")
{
    CPreview preview;
    preview.dc.SetMapMode(MM_TEXT);
    const Cvx::CSize plain = preview.dc.TabbedTextOut(0, 0, L"ab", 2, 0, nullptr, 0);
    SIZE printer{};
    ::GetTextExtentPoint32W(printerStandIn, L"ab", 2, &printer);
    CHECK(plain.cx == printer.cx);

    const int zero = 0;
    const Cvx::CSize tabbed = preview.dc.TabbedTextOut(0, 0, L"a\tb", 3, 1, &zero, 0);
    CHECK(tabbed.cx > 0);
    CHECK(preview.dc.TextOut(0, 0, L"", 0));
    CHECK(preview.dc.TabbedTextOut(0, 0, L"", 0, 0, nullptr, 0).cx == 0);
}
