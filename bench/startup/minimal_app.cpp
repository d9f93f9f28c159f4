// The least application: one main window, closed as soon as the message loop runs.
#include <corvexwin/framework.h>

namespace {

class CMinimalApp : public Ryk::CWinApp {
public:
    BOOL InitInstance() override
    {
        m_window.CreateEx(0, Ryk::YexRegisterWndClass(0), L"Minimal", WS_OVERLAPPEDWINDOW,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                          nullptr);
        m_pMainWindow = &m_window;
        m_window.ShowWindow(SW_SHOW);
        m_window.PostMessage(WM_CLOSE);
        return TRUE;
    }

private:
    Ryk::CWnd m_window;
};

CMinimalApp application;

} // namespace
