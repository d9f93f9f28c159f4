#include "sketch_process.h"

#include <corvexwin/resource_ids.h>

#include <utility>

namespace Test {
namespace {

constexpr DWORD PatienceMilliseconds = 20'000;
constexpr DWORD PollMilliseconds = 50;
constexpr int CaptionCapacity = 256;

std::wstring ProgramPath()
{
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program = path;
    return program.substr(0, program.rfind(L'\\') + 1) + L"sketch.exe";
}

struct WindowSearch {
    DWORD processId;
    std::wstring caption;
    std::wstring className;
    HWND found;
};

/// A visible top-level window of the process; with a caption or a class, only one that has it.
BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search->processId || !IsWindowVisible(window))
        return TRUE;
    if (!search->caption.empty() && CaptionOf(window) != search->caption)
        return TRUE;
    wchar_t className[CaptionCapacity] = L"";
    GetClassNameW(window, className, CaptionCapacity);
    if (!search->className.empty() && lstrcmpiW(className, search->className.c_str()) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

HWND FindProcessWindow(DWORD processId, const std::wstring& caption,
                       const std::wstring& className = L"")
{
    WindowSearch search{processId, caption, className, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

SketchProcess::SketchProcess(const std::wstring& file)
{
    Start(L"\"" + file + L"\"");
    REQUIRE(WaitFor([&] {
        m_frame = FindProcessWindow(m_process.dwProcessId, L"");
        return m_frame && View();
    }));
}

SketchProcess SketchProcess::WithArguments(const std::wstring& arguments)
{
    SketchProcess sketch;
    sketch.Start(arguments);
    return sketch;
}

SketchProcess::SketchProcess(SketchProcess&& other) noexcept
    : m_process(std::exchange(other.m_process, {})), m_frame(std::exchange(other.m_frame, nullptr))
{}

void SketchProcess::Start(const std::wstring& arguments)
{
    const std::wstring program = ProgramPath();
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    REQUIRE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &startup, &m_process));
}

SketchProcess::~SketchProcess()
{
    if (!m_process.hProcess)
        return;
    if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process.hProcess, 1);
        WaitForSingleObject(m_process.hProcess, PatienceMilliseconds);
    }
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

HWND SketchProcess::ActiveChild() const
{
    HWND client = FindWindowExW(m_frame, nullptr, L"MDIClient", nullptr);
    if (!client)
        return nullptr;
    return reinterpret_cast<HWND>(SendMessageW(client, WM_MDIGETACTIVE, 0, 0));
}

HWND SketchProcess::Splitter() const
{
    HWND child = ActiveChild();
    return child ? GetDlgItem(child, YEX_WND_FIRST_PANE) : nullptr;
}

HWND SketchProcess::View() const
{
    HWND splitter = Splitter();
    return splitter ? GetDlgItem(splitter, YEX_WND_FIRST_PANE) : nullptr;
}

HWND SketchProcess::WaitForWindow(const std::wstring& caption) const
{
    HWND found = nullptr;
    WaitFor([&] {
        found = FindProcessWindow(m_process.dwProcessId, caption);
        return found != nullptr;
    });
    return found;
}

HWND SketchProcess::WaitForWindowOfClass(const std::wstring& className) const
{
    HWND found = nullptr;
    WaitFor([&] {
        found = FindProcessWindow(m_process.dwProcessId, L"", className);
        return found != nullptr;
    });
    return found;
}

DWORD SketchProcess::WaitForExit()
{
    DWORD exitCode = STILL_ACTIVE;
    if (WaitForSingleObject(m_process.hProcess, PatienceMilliseconds) == WAIT_OBJECT_0)
        GetExitCodeProcess(m_process.hProcess, &exitCode);
    return exitCode;
}

std::wstring CaptionOf(HWND window)
{
    wchar_t caption[CaptionCapacity] = L"";
    GetWindowTextW(window, caption, CaptionCapacity);
    return caption;
}

std::wstring StaticTexts(HWND window)
{
    std::wstring texts;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[CaptionCapacity] = L"";
        GetClassNameW(child, className, CaptionCapacity);
        const std::wstring text = CaptionOf(child);
        if (lstrcmpiW(className, L"Static") == 0 && !text.empty())
            texts += text + L'\n';
    }
    return texts;
}

COLORREF ScreenPixel(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, client.x, client.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

bool WaitFor(const std::function<bool()>& condition)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > PatienceMilliseconds)
            return false;
        Sleep(PollMilliseconds);
    }
    return true;
}

} // namespace Test
