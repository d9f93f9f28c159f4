// An MDI frame with two cascaded children, each of which writes its own caption into itself.
#include <corvexwin/docview.h>

namespace {

constexpr UINT IdWorkbook = 1;
constexpr UINT IdSheet = 2;
constexpr int Margin = 12;

class CSheetChild : public Ryk::CMDIChildWnd {
    YEX_CREATABLE_CLASS(CSheetChild, Ryk::CMDIChildWnd)
    YEX_HANDLES_MESSAGES

private:
    // BeginPaint also marks the window as painted. Without the pair of calls Windows would keep
    // sending WM_PAINT.
    void OnPaint()
    {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_hWnd, &paint);
        // Room for 63 characters and the terminator; a longer caption is cut.
        wchar_t caption[64];
        ::GetWindowTextW(m_hWnd, caption, 64);
        SetBkMode(dc, TRANSPARENT);
        TextOutW(dc, Margin, Margin, caption, lstrlenW(caption));
        EndPaint(m_hWnd, &paint);
    }
};

YEX_MESSAGE_MAP(CSheetChild, On::Paint<&CSheetChild::OnPaint>())

class CPictureApp : public Ryk::CWinApp {
public:
    CPictureApp() : CWinApp(L"Workbook") {}

    BOOL InitInstance() override
    {
        auto* frame = new Ryk::CMDIFrameWnd;
        if (!frame->LoadFrame(IdWorkbook))
            return FALSE;
        m_pMainWindow = frame;
        frame->MoveWindow(Cvx::CRect(40, 40, 560, 420));
        frame->ShowWindow(SW_SHOWNORMAL);
        for (int number = 1; number <= 2; ++number) {
            Ryk::CMDIChildWnd* child = frame->CreateNewChild(CSheetChild::GetThisClass(), IdSheet);
            if (!child)
                return FALSE;
            // The number is set after the window was made, so the title has to be rewritten. This
            // comes before UpdateWindow below, so that the children paint the numbered caption.
            child->m_nWindow = number;
            child->OnUpdateFrameTitle(TRUE);
        }
        // Sent once both children exist, as cascading arranges the windows that are there at that
        // moment.
        frame->SendMessage(WM_COMMAND, YEX_CMD_WINDOW_CASCADE);
        frame->UpdateWindow();
        return TRUE;
    }
};

CPictureApp application;

} // namespace
