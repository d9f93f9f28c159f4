// A parent window for controls, which notes the command notifications of its children.
#pragma once

#include <support/testing.h>

#include <corvexwin/framework/wnd.h>

#include <vector>

namespace Test {

class CControlParent : public Ryk::CWnd {
    YEX_RUNTIME_CLASS(CControlParent, CWnd)

public:
    /// A top-level window of the library's class; shown, since some controls draw or hit-test.
    CControlParent()
    {
        REQUIRE(CreateEx(0, nullptr, L"controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400,
                         300, nullptr, nullptr));
    }
    ~CControlParent() override { DestroyWindow(); }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam)
            notifications.push_back(HIWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }

    /// The notification codes that children sent with WM_COMMAND, in order.
    std::vector<UINT> notifications;
};

/// The client rectangle of a list box's item.
inline RECT ItemRect(HWND listBox, int index)
{
    RECT rect = {};
    SendMessageW(listBox, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

/// Sends a click at a client point of the window, as the system would post it.
inline void Click(HWND window, int x, int y, UINT message = WM_LBUTTONDOWN)
{
    SendMessageW(window, message, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

} // namespace Test
