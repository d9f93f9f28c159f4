// Scrolling with the mouse wheel, and the number of lines that one notch scrolls.
#include <corvexwin/docview/scroll_view.h>

#include <corvexwin/framework/sys_data.h>

#include <algorithm>
#include <cwchar>

namespace Ryk {
namespace {

constexpr UINT DefaultWheelLines = 3;
/// The value's text, at most 128 bytes.
constexpr DWORD WheelSettingBytes = 128;
/// The setting is a decimal number.
constexpr int SettingRadix = 10;

enum class Registration { NotTried, Failed, Registered };

/// Process-wide; forgotten when the system's settings change. Concurrent first calls compute the
/// same value.
struct CWheelSetting {
    bool computed = false;
    Registration registration = Registration::NotTried;
    UINT message = 0;
    UINT lines = DefaultWheelLines;
};

CWheelSetting wheelSetting;

/// The count that a wheel utility's window answers, when one runs.
bool AskWheelWindow(CWheelSetting& setting)
{
    if (setting.registration == Registration::NotTried) {
        setting.message = ::RegisterWindowMessageW(L"MSH_SCROLL_LINES_MSG");
        setting.registration = setting.message ? Registration::Registered : Registration::Failed;
    }
    if (setting.registration != Registration::Registered)
        return false;
    HWND window = ::FindWindowW(L"MouseZ", L"Magellan MSWHEEL");
    if (!window)
        return false;
    setting.lines = static_cast<UINT>(::SendMessageW(window, setting.message, 0, 0));
    return true;
}

/// Older systems keep the count as text in the user's desktop settings.
void ReadWheelRegistry(UINT& lines)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return;
    wchar_t text[WheelSettingBytes / sizeof(wchar_t) + 1] = {};
    DWORD bytes = WheelSettingBytes;
    DWORD type = 0;
    if (::RegQueryValueExW(key, L"WheelScrollLines", nullptr, &type, reinterpret_cast<BYTE*>(text),
                           &bytes) == ERROR_SUCCESS &&
        type == REG_SZ)
        lines = static_cast<UINT>(std::wcstoul(text, nullptr, SettingRadix));
    ::RegCloseKey(key);
}

/// One wheel move along an axis: a page for a page setting or a count of -1, else the lines,
/// of which a downward move takes at most a page.
int WheelDisplacement(short delta, UINT lines, int page, int line)
{
    const int count = ::MulDiv(-delta, static_cast<int>(lines), WHEEL_DELTA);
    if (count == -1 || lines == WHEEL_PAGESCROLL)
        return delta > 0 ? -page : page;
    return std::min(count * line, page);
}

} // namespace

UINT YexGetMouseScrollLines()
{
    CWheelSetting& setting = wheelSetting;
    if (setting.computed)
        return setting.lines;
    if (!AskWheelWindow(setting)) {
        setting.lines = DefaultWheelLines;
        if (YexSystemData.m_bOldSystem)
            ReadWheelRegistry(setting.lines);
        else if (!YexSystemData.m_bWindows9xFamily)
            ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &setting.lines, 0);
    }
    setting.computed = true;
    return setting.lines;
}

void YexForgetMouseScrollLines() noexcept
{
    wheelSetting.computed = false;
}

BOOL CScrollView::OnMouseWheel(UINT keys, short delta, Cvx::CPoint point)
{
    if (keys & (MK_SHIFT | MK_CONTROL))
        return FALSE;
    if (GetParentSplitter(this, TRUE))
        return FALSE;
    return DoMouseWheel(keys, delta, point);
}

BOOL CScrollView::DoMouseWheel(UINT /*keys*/, short delta, Cvx::CPoint /*point*/)
{
    const BOOL vertical = IsBarAvailable(SB_VERT);
    if (!vertical && !IsBarAvailable(SB_HORZ))
        return FALSE;
    const UINT lines = YexGetMouseScrollLines();
    BOOL scrolled = FALSE;
    if (vertical) {
        const int by = WheelDisplacement(delta, lines, m_sizePageDev.cy, m_sizeLineDev.cy);
        scrolled = OnScrollBy(Cvx::CSize(0, by), TRUE);
    } else {
        const int by = WheelDisplacement(delta, lines, m_sizePageDev.cx, m_sizeLineDev.cx);
        scrolled = OnScrollBy(Cvx::CSize(by, 0), TRUE);
    }
    if (scrolled)
        UpdateWindow();
    return scrolled;
}

} // namespace Ryk
