// The window messages of context help, turned into requests to the viewer.
#include "src/help/html_help.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/wnd.h>

#include <iterator>

using namespace Ryk;

namespace {

constexpr int ClassNameCapacity = 2048;
/// The classes that the framework registers begin so, in any case.
constexpr std::wstring_view FrameworkClassPrefix = L"YEX";
// DoWaitCursor is told to begin with 1 and to end with -1, so the two calls must stay paired.
constexpr int WaitCursorOn = 1;
constexpr int WaitCursorOff = -1;

struct CWinHelpMapping {
    UINT winHelpCommand;
    UINT viewerCommand;
};

// A command without a row here is ignored by ProcessWinHelp, which does not even cancel the
// window's modes for it.
constexpr CWinHelpMapping winHelpCommands[] = {
    {HELP_INDEX, Help::DisplayIndex},
    {HELP_FINDER, Help::DisplayTableOfContents},
    {HELP_CONTEXT, Help::DisplayTableOfContents},
};

bool IsModifierDown()
{
    // GetKeyState sets the high bit of its result while a key is down, which makes the SHORT
    // negative.
    return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
}

HWND OpenTopic(const wchar_t* topic)
{
    return Help::LaunchHtmlHelp(nullptr, topic, Help::DisplayTopic, 0);
}

Cvx::CUnicodeString UpperClassName(HWND window)
{
    wchar_t name[ClassNameCapacity] = {};
    // A failed query yields an empty name. In ShowHelpForWindow that ends the climb and leads to
    // the table of contents.
    if (!GetClassNameW(window, name, std::size(name)))
        name[0] = L'\0';
    Cvx::CUnicodeString upper(name);
    upper.MakeUpper();
    return upper;
}

void CancelModes(HWND window)
{
    ::SendMessageW(window, WM_CANCELMODE, 0, 0);
    CWnd::SendMessageToDescendants(window, WM_CANCELMODE, 0, 0, TRUE, TRUE);
}

HWND TopLevelWindow(HWND window)
{
    HWND top = window;
    // Climbs through parents and owners until there is none, so a window without either is its own
    // top level.
    while (const HWND above = YexGetParentOrOwner(top))
        top = above;
    return top;
}

} // namespace

namespace Help {

void PrepareWindowForHelp(CWnd* window)
{
    if (!window)
        return;
    CWinApp* application = YexGetModuleState()->m_pApplication;
    if (application)
        application->DoWaitCursor(WaitCursorOn);
    // The wait cursor is taken back on every way out, and the same application pointer is tested
    // both times.
    const CScopeExit endWait([application] {
        if (application)
            application->DoWaitCursor(WaitCursorOff);
    });

    if (window->IsFrameWnd())
        static_cast<CFrameWnd*>(window)->ExitHelpMode();
    CancelModes(window->m_hWnd);
    CancelModes(TopLevelWindow(window->m_hWnd));
    // The capture may belong to a window outside both trees. It is queried last, because the
    // earlier cancel messages may have released it.
    if (const HWND capture = GetCapture())
        ::SendMessageW(capture, WM_CANCELMODE, 0, 0);
}

} // namespace Help

BOOL ProcessWMHelp(CWnd* /*window*/, const wchar_t* topic, HELPINFO* /*info*/)
{
    // With Shift, Ctrl or Alt held the request is reported as not handled, and no topic is opened.
    if (!Help::IsTextTopic(topic) || IsModifierDown())
        return FALSE;
    return OpenTopic(topic) != nullptr;
}

BOOL ProcessWMContextMenu(CWnd* window, const wchar_t* topic, CWnd* /*clicked*/,
                          Cvx::CPoint screenPoint)
{
    if (!Help::IsTextTopic(topic) || !window)
        return FALSE;
    Cvx::CRect client;
    window->GetClientRect(&client);
    window->ClientToScreen(&client);
    // The client rectangle has been converted to screen coordinates to match the point. A click on
    // the caption or border lies outside it and returns FALSE, as does one on the right or bottom
    // edge, which PtInRect excludes.
    if (!PtInRect(&client, screenPoint))
        return FALSE;
    return OpenTopic(topic) != nullptr;
}

LRESULT ProcessCommandHelp(CWnd* window, const wchar_t* topic)
{
    // The topic is tested first, so a request without a text topic leaves help mode, menus and
    // capture undisturbed.
    if (!Help::IsTextTopic(topic))
        return FALSE;
    Help::PrepareWindowForHelp(window);
    return OpenTopic(topic) != nullptr;
}

void ShowHelpForWindow(CWnd* window)
{
    HWND handle = window->GetSafeHwnd();
    Cvx::CUnicodeString className;
    // Climbs past windows whose class name starts with the framework prefix, and stops at the
    // first other class, whose upper-case name becomes the topic. If the parents run out, the
    // handle is null and the table of contents opens instead.
    while (IsWindow(handle)) {
        className = UpperClassName(handle);
        if (!className.StartsWith(FrameworkClassPrefix))
            break;
        handle = GetParent(handle);
    }
    if (IsWindow(handle) && !className.IsEmpty())
        OpenTopic(className);
    else
        Help::LaunchHtmlHelp(nullptr, nullptr, Help::DisplayTableOfContents, 0);
}

void ProcessWinHelp(CWnd* window, DWORD /*data*/, UINT command)
{
    for (const CWinHelpMapping& mapping : winHelpCommands) {
        if (mapping.winHelpCommand != command)
            continue;
        Help::PrepareWindowForHelp(window);
        // The viewer reads the data of these commands as a text, which a WinHelp context number
        // is not: it would be followed as a pointer.
        Help::LaunchHtmlHelp(nullptr, nullptr, mapping.viewerCommand, 0);
        return;
    }
}

void OpenHelpTopic(CWnd* window, const wchar_t* topic, const wchar_t* helpFile)
{
    // A null window skips the preparation, and the topic is still opened.
    Help::PrepareWindowForHelp(window);
    Help::LaunchHtmlHelp(helpFile, topic, Help::DisplayTopic, 0);
}
