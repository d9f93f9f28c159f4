// A whole windowed program: one application object and a frame window that paints a greeting.
#include <corvexwin/docview.h>

namespace {

class CHelloFrame : public Ryk::CFrameWnd {
    YEX_DERIVED_CLASS(CHelloFrame, Ryk::CFrameWnd)
    YEX_HANDLES_MESSAGES

    void OnPaint()
    {
        Ryk::CPaintDC dc(this);
        RECT client{};
        GetClientRect(&client);
        dc.DrawText(L"Hello from CorvexWin", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
};

YEX_MESSAGE_MAP(CHelloFrame, On::Paint<&CHelloFrame::OnPaint>())

class CHelloApp : public Ryk::CWinApp {
public:
    BOOL InitInstance() override
    {
        auto* frame = new CHelloFrame;
        if (!frame->Create(nullptr, L"Hello"))
            return FALSE;
        m_pMainWindow = frame;
        frame->ShowWindow(m_nShowCommand);
        return TRUE;
    }
};

CHelloApp application;

} // namespace
