// The stock keyboard events, which the control fires by itself from its key messages.
#include "olectl/control/control_internal.h"

#include <cwchar>

namespace Ryk {

namespace {

/// Marks the end of the messages that were waiting when a character was put first.
constexpr UINT QueueMarkerMessage = 0x0379;

/// The length of the class names that keep a double-byte character's trail byte for themselves.
constexpr int ClassNameLength = 10;

bool IsLeadByte(UINT character)
{
    return character <= 0xFF && IsDBCSLeadByte(static_cast<BYTE>(character));
}

/// Edit controls, list boxes and combo boxes read the trail byte from the queue themselves.
bool ReadsTrailByte(HWND window)
{
    wchar_t name[ClassNameLength] = {};
    GetClassNameW(window, name, ClassNameLength);
    return lstrcmpiW(name, L"Edit") == 0 || lstrcmpiW(name, L"ListBox") == 0 ||
           lstrcmpiW(name, L"ComboBox") == 0;
}

} // namespace

void COleControl::OnKeyDownEvent(USHORT /*key*/, USHORT /*shift*/) {}

void COleControl::OnKeyUpEvent(USHORT /*key*/, USHORT /*shift*/) {}

void COleControl::OnKeyPressEvent(USHORT /*character*/) {}

void COleControl::OnKeyMessage(UINT message, UINT key, UINT repeat, UINT flags)
{
    const HWND window = m_hWnd;
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    if (GetStockEventMask() & (down ? StockEvent::KeyDown : StockEvent::KeyUp)) {
        auto code = static_cast<short>(key);
        const short shift = YexShiftState();
        if (down)
            FireKeyDown(&code, shift);
        else
            FireKeyUp(&code, shift);
        key = static_cast<USHORT>(code);
        if (key != 0 && down)
            OnKeyDownEvent(static_cast<USHORT>(key), static_cast<USHORT>(shift));
        else if (key != 0)
            OnKeyUpEvent(static_cast<USHORT>(key), static_cast<USHORT>(shift));
    }
    if (m_hWnd == window && key != 0)
        DefWindowProc(message, key, MAKELONG(repeat, flags));
}

void COleControl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    OnKeyMessage(WM_KEYDOWN, key, repeat, flags);
}

void COleControl::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    OnKeyMessage(WM_KEYUP, key, repeat, flags);
}

void COleControl::OnSysKeyDown(UINT key, UINT repeat, UINT flags)
{
    OnKeyMessage(WM_SYSKEYDOWN, key, repeat, flags);
}

void COleControl::OnSysKeyUp(UINT key, UINT repeat, UINT flags)
{
    OnKeyMessage(WM_SYSKEYUP, key, repeat, flags);
}

void COleControl::OnChar(UINT key, UINT repeat, UINT flags)
{
    const HWND window = m_hWnd;
    const bool lead = IsLeadByte(key);
    bool trailWaiting = lead;
    UINT value = key;
    if (GetStockEventMask() & StockEvent::KeyPress) {
        MSG trail{};
        if (lead && m_hWnd && PeekMessageW(&trail, m_hWnd, WM_CHAR, WM_CHAR, PM_NOREMOVE))
            value = (key << 8) | (trail.wParam & 0xFF);
        const UINT before = value;
        auto code = static_cast<short>(value);
        FireKeyPress(&code);
        value = static_cast<USHORT>(code);
        if (value != 0)
            OnKeyPressEvent(static_cast<USHORT>(value));
        if (m_hWnd != window)
            return;
        if (value == before)
            value = key;
        else if (value != 0)
            value = ChangedCharacter(value, &trailWaiting);
    }
    if (value != 0)
        DefWindowProc(WM_CHAR, value, MAKELONG(repeat, flags));
    // Only a trail byte still waits: once the sinks' character has replaced it, the next
    // character in the queue is the user's.
    if (trailWaiting && m_hWnd && !ReadsTrailByte(m_hWnd))
        RemoveTrailByte();
}

UINT COleControl::ChangedCharacter(UINT value, bool* trailWaiting)
{
    if (*trailWaiting)
        RemoveTrailByte();
    *trailWaiting = IsLeadByte(HIBYTE(value));
    if (!*trailWaiting)
        return value;
    QueueCharFirst(LOBYTE(value));
    return HIBYTE(value);
}

void COleControl::RemoveTrailByte()
{
    MSG trail{};
    PeekMessageW(&trail, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE);
}

void COleControl::QueueCharFirst(UINT character)
{
    ::PostMessageW(m_hWnd, QueueMarkerMessage, 0, 0);
    ::PostMessageW(m_hWnd, WM_CHAR, character, 0);
    MSG waiting{};
    while (PeekMessageW(&waiting, m_hWnd, 0, 0, PM_REMOVE)) {
        if (waiting.message == QueueMarkerMessage)
            break;
        ::PostMessageW(m_hWnd, waiting.message, waiting.wParam, waiting.lParam);
    }
}

} // namespace Ryk
