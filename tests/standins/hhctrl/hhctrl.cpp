// The HTML help viewer's entry, which notes each request instead of showing help.
#include <windows.h>

#include <string>

namespace {

HWND viewer = GetDesktopWindow();
std::wstring calls;

} // namespace

extern "C" {

HWND WINAPI HtmlHelpW(HWND caller, const wchar_t* file, UINT command, DWORD_PTR data)
{
    if (!calls.empty())
        calls += L"; ";
    calls += std::wstring(caller == GetDesktopWindow() ? L"desktop" : L"other") + L" \"" +
             (file ? file : L"(null)") + L"\" " + std::to_wstring(command) + L" " +
             std::to_wstring(data);
    return viewer;
}

/// The window that the viewer reports; null pretends that it did not open.
void StandInSetViewer(HWND window)
{
    viewer = window;
}

/// The requests since the last call, as "owner "url" command data", separated by "; ".
const wchar_t* StandInTakeCalls()
{
    static std::wstring taken;
    taken = calls;
    calls.clear();
    return taken.c_str();
}
}
