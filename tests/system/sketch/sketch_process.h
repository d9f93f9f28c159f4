// The sketch example, running in a process of its own that a test drives from outside.
#pragma once

#include "support/program_run.h"

#include <string>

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

} // namespace Test
