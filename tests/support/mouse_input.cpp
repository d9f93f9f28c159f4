#include "mouse_input.h"

#include "program_run.h"

namespace Test {

namespace {

/// Absolute mouse coordinates divide the screen into this many steps each way.
constexpr int AbsoluteSteps = 65536;

/// The first step that lies on the pixel.
LONG ToAbsolute(int pixel, int screenSize)
{
    return (pixel * AbsoluteSteps + screenSize - 1) / screenSize;
}

} // namespace

void SendMouse(DWORD flags, POINT screen)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = ToAbsolute(screen.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = ToAbsolute(screen.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = flags;
    REQUIRE(SendInput(1, &input, sizeof(input)) == 1);
}

void MoveMouse(POINT screen)
{
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
    POINT now{};
    const bool arrived = Eventually([&] {
        GetCursorPos(&now);
        return now.x == screen.x && now.y == screen.y;
    });
    INFO("the cursor is at ", now.x, ", ", now.y);
    REQUIRE(arrived);
}

void ParkCursor()
{
    MoveMouse({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
}

} // namespace Test
