#include <corvexwin/framework/drawing.h>

#include <corvexwin/core/resources.h>
#include <corvexwin/framework/sys_data.h>

#include <cwchar>

namespace Ryk {
namespace {

constexpr int FontStringCapacity = 256;
constexpr int PointsPerInch = 72;
constexpr UINT ComboStyleMask = 0xF;
/// "combobox" and the terminator, and one more so that a longer name does not match.
constexpr int ComboClassCapacity = 10;
constexpr int WindowTextCapacity = 256;
constexpr UINT NoControlId = 0xFFFF;
constexpr UINT LockCountMask = GMEM_LOCKCOUNT;

} // namespace

BOOL YexLoadLogFontFromString(UINT stringId, LOGFONTW* font)
{
    wchar_t text[FontStringCapacity];
    if (YexLoadString(stringId, text, FontStringCapacity) == 0)
        return FALSE;

    if (wchar_t* lineFeed = std::wcschr(text, L'\n')) {
        const int points = _wtoi(lineFeed + 1);
        font->lfHeight = MulDiv(points, YexSystemData.m_nPixelsPerInchY, PointsPerInch);
        *lineFeed = L'\0';
    }
    lstrcpynW(font->lfFaceName, text, LF_FACESIZE);
    return TRUE;
}

BOOL YexIsComboBoxOfStyle(HWND window, UINT comboStyle)
{
    if (!window ||
        (static_cast<UINT>(GetWindowLongW(window, GWL_STYLE)) & ComboStyleMask) != comboStyle)
        return FALSE;
    wchar_t className[ComboClassCapacity];
    GetClassNameW(window, className, ComboClassCapacity);
    return lstrcmpiW(className, L"combobox") == 0;
}

HWND YexChildWindowFromPoint(POINT point, HWND parent)
{
    ClientToScreen(parent, &point);
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (static_cast<UINT>(LOWORD(GetDlgCtrlID(child))) == NoControlId)
            continue;
        if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT bounds;
        GetWindowRect(child, &bounds);
        if (PtInRect(&bounds, point))
            return child;
    }
    return nullptr;
}

void YexSetWindowTextIfChanged(HWND window, const wchar_t* text)
{
    text = text ? text : L"";
    const std::size_t length = std::wcslen(text);
    // The whole window text is measured, so that a text that only begins like it is still set.
    if (length <= WindowTextCapacity &&
        static_cast<std::size_t>(GetWindowTextLengthW(window)) == length) {
        wchar_t current[WindowTextCapacity + 1];
        GetWindowTextW(window, current, WindowTextCapacity + 1);
        if (std::wcscmp(current, text) == 0)
            return;
    }
    SetWindowTextW(window, text);
}

void YexDeleteObject(HGDIOBJ* handle)
{
    if (*handle) {
        DeleteObject(*handle);
        *handle = nullptr;
    }
}

LRESULT YexCloseComboDropDown(HWND window)
{
    const HWND focus = GetFocus();
    if (!focus || focus == window)
        return reinterpret_cast<LRESULT>(focus);

    HWND combo = focus;
    if (!YexIsComboBoxOfStyle(focus, CBS_DROPDOWNLIST)) {
        combo = GetParent(focus);
        if (combo == window)
            return reinterpret_cast<LRESULT>(combo);
        if (!YexIsComboBoxOfStyle(combo, CBS_DROPDOWN))
            return 0;
    }

    const HWND desktop = GetDesktopWindow();
    if ((GetWindowLongW(window, GWL_STYLE) & WS_CHILD) && GetParent(window) == desktop)
        return reinterpret_cast<LRESULT>(desktop);
    return SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

HGLOBAL YexGlobalUnlockAndFree(HGLOBAL memory)
{
    if (!memory)
        return nullptr;
    for (UINT locks = GlobalFlags(memory) & LockCountMask; locks > 0; --locks)
        GlobalUnlock(memory);
    return GlobalFree(memory);
}

} // namespace Ryk
