// Real keyboard input, as the system gives it to the program that has the focus.
#pragma once

#include "testing.h"

#include <initializer_list>
#include <string>

namespace Test {

/// Presses and lets go of the key while the modifier keys (VK_CONTROL, VK_SHIFT, VK_MENU) are
/// held down.
void PressKey(WORD key, std::initializer_list<WORD> held = {});

/// Types the text, a character at a time, as the keyboard would give it.
void TypeText(const std::wstring& text);

} // namespace Test
