// Real mouse input, as the system gives it to every program on the desktop.
#pragma once

#include "testing.h"

namespace Test {

/// Sends one mouse event; with MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE it goes to the screen
/// point, otherwise it happens where the cursor is.
void SendMouse(DWORD flags, POINT screen = {});

/// Moves the cursor to the screen point, and waits until the system has it there.
void MoveMouse(POINT screen);

/// Moves the cursor to the screen's far corner, where no window of a program that is not
/// maximized lies. Windows that appear under a resting cursor give their thread a mouse move of
/// their own; a move that the test sends while that one is still on its way can be lost, and the
/// program then never learns that the mouse reached the point. So a test that moves the mouse
/// onto its windows parks the cursor before they appear.
void ParkCursor();

} // namespace Test
