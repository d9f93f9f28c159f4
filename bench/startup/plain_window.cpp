// What any program with one window does from its start to its exit, without the library.
#include <windows.h>

namespace {

constexpr wchar_t ClassName[] = L"PlainWindow";

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        // Puts WM_QUIT in the queue; without it the message loop would go on waiting after the
        // window is gone.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, wchar_t*, int)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = ClassName;
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowExW(0, ClassName, L"Plain", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    // Posted rather than sent, so that the loop below handles it: DefWindowProcW answers WM_CLOSE
    // by destroying the window, and WM_DESTROY then ends the loop.
    PostMessageW(window, WM_CLOSE, 0, 0);
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 for an error, and both must stop the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
