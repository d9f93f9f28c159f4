#include "keyboard_input.h"

#include <vector>

namespace Test {

namespace {

INPUT KeyEvent(WORD key, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    return input;
}

/// A character that no key of the layout needs to stand for.
INPUT CharacterEvent(wchar_t character, DWORD flags)
{
    INPUT input = KeyEvent(0, KEYEVENTF_UNICODE | flags);
    input.ki.wScan = character;
    return input;
}

void Send(std::vector<INPUT>& events)
{
    const UINT count = static_cast<UINT>(events.size());
    REQUIRE(SendInput(count, events.data(), sizeof(INPUT)) == count);
}

} // namespace

void PressKey(WORD key, std::initializer_list<WORD> held)
{
    std::vector<INPUT> events;
    for (const WORD modifier : held)
        events.push_back(KeyEvent(modifier, 0));
    events.push_back(KeyEvent(key, 0));
    events.push_back(KeyEvent(key, KEYEVENTF_KEYUP));
    for (auto modifier = std::rbegin(held); modifier != std::rend(held); ++modifier)
        events.push_back(KeyEvent(*modifier, KEYEVENTF_KEYUP));
    Send(events);
}

void TypeText(const std::wstring& text)
{
    std::vector<INPUT> events;
    for (const wchar_t character : text) {
        events.push_back(CharacterEvent(character, 0));
        events.push_back(CharacterEvent(character, KEYEVENTF_KEYUP));
    }
    Send(events);
}

} // namespace Test
