// The application of a windowed program that shows one window, to be looked at in a screenshot.
#pragma once

#include <corvexwin/framework/win_app.h>

namespace Test {

/// Makes a `Window` with its `Make()`, shows it and makes it the main window. The window
/// deletes itself when it is destroyed.
template <class Window>
class CShowcaseApplication : public Ryk::CWinApp {
public:
    explicit CShowcaseApplication(const wchar_t* name) : CWinApp(name) {}

    BOOL InitInstance() override
    {
        auto* window = new Window;
        if (!window->Make())
            return FALSE;
        m_pMainWindow = window;
        window->ShowWindow(SW_SHOW);
        return TRUE;
    }
};

} // namespace Test
