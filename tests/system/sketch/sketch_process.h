// The sketch example, running in a process of its own that a test drives from outside.
#pragma once

#include "support/awaited.h"
#include "support/program_run.h"

#include <string>
#include <vector>

namespace Test {

class SketchProcess : public ProgramRun {
public:
    /// Starts sketch.exe with the file on its command line, and waits for its first view.
    explicit SketchProcess(const std::wstring& file);

    HWND Frame() const { return m_frame; }
    HWND ActiveChild() const;
    /// The splitter of the active window onto a sketch.
    HWND Splitter() const;
    /// The first pane of that splitter.
    HWND View() const;

private:
    HWND m_frame = nullptr;
};

/// The texts of the window's static controls, each followed by a line feed.
std::wstring StaticTexts(HWND window);

/// The colour on the screen at a point of the window's client area.
COLORREF ScreenPixel(HWND window, POINT client);

/// A point of a window's client area, and the colour that the screen shows there.
struct Pixel {
    POINT point;
    COLORREF colour;
};

/// The pixels as text, "x,y=RRGGBB" for each, for a check to compare and show.
std::wstring PixelText(const std::vector<Pixel>& pixels);

/// The pixels' points with the colours that the screen shows now `offset` away from each, in the
/// window's client area, as PixelText gives them.
std::wstring ScreenText(HWND window, const std::vector<Pixel>& pixels, POINT offset = {});

/// Waits until the screen shows every one of the pixels in the window's client area.
Awaited ScreenShows(HWND window, const std::vector<Pixel>& pixels);

} // namespace Test
