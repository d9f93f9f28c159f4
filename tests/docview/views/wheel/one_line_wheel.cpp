// Scrolls a view with the wheel while a wheel utility's window says one line a notch. The count
// is looked up once for a process, so this runs as a process of its own. Exits with 0 when the
// view scrolled as expected, else with the number of the first step that failed.
#include <corvexwin/docview.h>

namespace {

constexpr LRESULT LinesPerNotch = 1;
wchar_t noArguments[] = L"";

UINT linesMessage = 0;

LRESULT CALLBACK WheelUtility(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == linesMessage)
        return LinesPerNotch;
    return DefWindowProcW(window, message, wParam, lParam);
}

void StartWheelUtility()
{
    linesMessage = RegisterWindowMessageW(L"MSH_SCROLL_LINES_MSG");
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WheelUtility;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"MouseZ";
    RegisterClassW(&windowClass);
    CreateWindowExW(0, L"MouseZ", L"Magellan MSWHEEL", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                    windowClass.hInstance, nullptr);
}

class CWheelView : public Ryk::CScrollView {
    YEX_RUNTIME_CLASS(CWheelView, Ryk::CScrollView)

public:
    void OnDraw(Ryk::CDC* /*dc*/) override {}
};

class CWheelApp : public Ryk::CWinApp {
public:
    CWheelApp() : CWinApp(L"Wheel")
    {
        Ryk::YexInitModule(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWNORMAL);
        InitApplication();
    }
};

CWheelApp application;

int Position(const Ryk::CWnd& view)
{
    return view.GetScrollPos(SB_VERT);
}

} // namespace

int main()
{
    StartWheelUtility();
    auto* frame = new Ryk::CFrameWnd;
    if (!frame->Create(nullptr, L"Wheel", WS_OVERLAPPEDWINDOW, Cvx::CRect(0, 0, 400, 300)))
        return 1;
    auto* view = new CWheelView;
    Ryk::YEX_CREATE_CONTEXT context;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Cvx::CRect(0, 0, 380, 260), frame,
                      YEX_WND_FIRST_PANE, &context))
        return 2;
    view->SetScrollSizes(MM_TEXT, Cvx::CSize(1000, 2000));
    view->ScrollToPosition(Cvx::CPoint(0, 1000));

    int failed = 0;
    if (Ryk::YexGetMouseScrollLines() != LinesPerNotch)
        failed = 3;
    // One notch down is one line; one notch up gives a count of -1, which is a page.
    else if (!view->OnMouseWheel(0, -WHEEL_DELTA, Cvx::CPoint()) || Position(*view) != 1020)
        failed = 4;
    else if (!view->OnMouseWheel(0, WHEEL_DELTA, Cvx::CPoint()) || Position(*view) != 820)
        failed = 5;
    frame->DestroyWindow();
    return failed;
}
