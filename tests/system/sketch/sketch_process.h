// The sketch example, running in a process of its own that a test drives from outside.
#pragma once

#include "support/testing.h"

#include <string>

namespace Test {

class SketchProcess : Ryk::CNonCopyable {
public:
    /// Starts sketch.exe, which lies beside the test, with the file on its command line, and
    /// waits for its first view.
    explicit SketchProcess(const std::wstring& file);
    /// Starts it with the arguments as they stand, and waits for nothing.
    static SketchProcess WithArguments(const std::wstring& arguments);
    SketchProcess(SketchProcess&& other) noexcept;
    /// Ends a process that is still running.
    ~SketchProcess();

    HWND Frame() const { return m_frame; }
    HWND ActiveChild() const;
    /// The splitter of the active window onto a sketch.
    HWND Splitter() const;
    /// The first pane of that splitter.
    HWND View() const;

    /// The top-level window of the program with that caption, once it shows; null after 20 s.
    HWND WaitForWindow(const std::wstring& caption) const;
    /// The same for a window of that class.
    HWND WaitForWindowOfClass(const std::wstring& className) const;
    /// The exit code, or STILL_ACTIVE when the program did not end within 20 s.
    DWORD WaitForExit();

private:
    SketchProcess() = default;
    void Start(const std::wstring& arguments);

    PROCESS_INFORMATION m_process{};
    HWND m_frame = nullptr;
};

std::wstring CaptionOf(HWND window);
/// The texts of the window's static controls, each followed by a line feed.
std::wstring StaticTexts(HWND window);

/// The colour on the screen at a point of the window's client area.
COLORREF ScreenPixel(HWND window, POINT client);

/// Polls the condition until it holds, for at most 20 s.
bool WaitFor(const std::function<bool()>& condition);

} // namespace Test
