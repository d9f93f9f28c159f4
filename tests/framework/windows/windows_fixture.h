// Windows that record what happens to them.
#pragma once

#include <support/testing.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/framework/wnd.h>

#include <string>
#include <vector>

namespace Test {

using Events = std::vector<std::string>;

/// A window object whose overridables and handlers note what they see.
class CRecordingWnd : public Ryk::CWnd {
    YEX_RUNTIME_CLASS(CRecordingWnd, CWnd)
    YEX_HANDLES_MESSAGES

public:
    explicit CRecordingWnd(Events& events) : m_events(events) {}

    /// A top-level window of the library's own class.
    bool CreatePlain(DWORD style = WS_OVERLAPPEDWINDOW)
    {
        return CreateEx(0, nullptr, L"recording", style, 0, 0, 200, 100, nullptr, nullptr);
    }

    void PreSubclassWindow() override { Note("PreSubclassWindow"); }
    void PostNcDestroy() override { Note("PostNcDestroy"); }

    void Note(std::string event) { m_events.push_back(std::move(event)); }

    bool m_bFailCreate = false;

protected:
    virtual int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();

private:
    Events& m_events;
};

/// The application object that a program has, for the scope of a case.
class CScopedApplication : public Ryk::CWinApp {
public:
    CScopedApplication() : CWinApp(L"Window Tests") {}
};

/// Makes a window of the library's class, with no object behind it.
HWND MakeForeignWindow(HWND parent = nullptr, DWORD style = WS_OVERLAPPEDWINDOW);

} // namespace Test
