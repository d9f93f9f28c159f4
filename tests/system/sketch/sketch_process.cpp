/*
 * Starts sketch.exe, finds its windows from outside, and turns screen colours into text that a
 * check can compare. The window lookups build on one another, from the frame through the MDI
 * client and its active child to the splitter and its first pane. They run afresh on each call, so
 * their answer changes with the active window, and a missing step gives null.
 */
#include "sketch_process.h"

#include <corvexwin/resource_ids.h>

namespace Test {
namespace {

constexpr int ClassNameCapacity = 256;
/// Room for "x,y=RRGGBB " and its terminator.
constexpr int PixelTextCapacity = 32;

/// As red, green and blue, which is how colours are written.
COLORREF InTextOrder(COLORREF colour)
{
    // "%06lX" prints the highest byte first, and a COLORREF keeps blue there: pure red is 0x0000FF
    // and becomes 0xFF0000, printed as "FF0000".
    return RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour));
}

} // namespace

SketchProcess::SketchProcess(const std::wstring& file)
    : ProgramRun(L"sketch.exe", Quoted(file)), m_frame(WaitForWindow())
{
    REQUIRE(m_frame);
    // The frame can be there before its first view, so the view is awaited separately.
    REQUIRE(Eventually([&] { return View() != nullptr; }));
}

HWND SketchProcess::ActiveChild() const
{
    HWND client = FindWindowExW(m_frame, nullptr, L"MDIClient", nullptr);
    if (!client)
        return nullptr;
    return reinterpret_cast<HWND>(SendMessageW(client, WM_MDIGETACTIVE, 0, 0));
}

HWND SketchProcess::Splitter() const
{
    HWND child = ActiveChild();
    return child ? GetDlgItem(child, YEX_WND_FIRST_PANE) : nullptr;
}

HWND SketchProcess::View() const
{
    HWND splitter = Splitter();
    return splitter ? GetDlgItem(splitter, YEX_WND_FIRST_PANE) : nullptr;
}

std::wstring StaticTexts(HWND window)
{
    std::wstring texts;
    // Visits direct children only, in z-order, which sets the order of the texts.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[ClassNameCapacity] = L"";
        GetClassNameW(child, className, ClassNameCapacity);
        const std::wstring text = WindowText(child);
        if (lstrcmpiW(className, L"Static") == 0 && !text.empty())
            texts += text + L'\n';
    }
    return texts;
}

COLORREF ScreenPixel(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    // Reads the screen itself, so a window lying over this one shows in the result.
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, client.x, client.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

std::wstring PixelText(const std::vector<Pixel>& pixels)
{
    std::wstring text;
    for (const Pixel& pixel : pixels) {
        wchar_t one[PixelTextCapacity] = L"";
        // The longest text, two coordinates of 11 characters each, takes 31 characters and leaves
        // one for the terminator.
        _snwprintf(one, PixelTextCapacity, L"%ld,%ld=%06lX ", pixel.point.x, pixel.point.y,
                   InTextOrder(pixel.colour));
        text += one;
    }
    return text;
}

std::wstring ScreenText(HWND window, const std::vector<Pixel>& pixels, POINT offset)
{
    std::vector<Pixel> shown = pixels;
    for (Pixel& pixel : shown)
        pixel.colour = ScreenPixel(window, {pixel.point.x + offset.x, pixel.point.y + offset.y});
    return PixelText(shown);
}

Awaited ScreenShows(HWND window, const std::vector<Pixel>& pixels)
{
    return Awaits([&] { return ScreenText(window, pixels); }, PixelText(pixels));
}

} // namespace Test
