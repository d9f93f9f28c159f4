// Messages from the shell: DDE conversations, dropped files, the end of the session, the older
// wheel message, and palette changes.

#include "frame_peers.h"

#include "core/state/system_family.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/ole_module.h>

#include <dde.h>

#include <algorithm>

namespace Ryk {
namespace {

constexpr int AtomNameLength = 259;
constexpr std::size_t DdeCommandLength = 520;
/// The acknowledgement's status: the command was accepted.
constexpr UINT DdeAccepted = 0x8000;
constexpr UINT AllDroppedFiles = 0xFFFFFFFF;
constexpr WORD Windows95Version = 0x0400;
constexpr WORD WindowsNt3Version = 0x0300;

CWinApp* Application()
{
    return YexGetModuleState()->m_pApplication;
}

/// Adds a reference to a global atom, for the partner that will delete it.
void AddAtomReference(ATOM atom)
{
    wchar_t name[AtomNameLength];
    if (GlobalGetAtomNameW(atom, name, AtomNameLength))
        GlobalAddAtomW(name);
}

} // namespace

UINT YexRegisterWheelMessage()
{
    // Runs while the library's statics are made, so it asks the system itself.
    const WORD version = SystemVersionWord();
    const bool sendsIt =
        SystemIsNtFamily() ? version == WindowsNt3Version : version == Windows95Version;
    return sendsIt ? RegisterWindowMessageW(L"MSWHEEL_ROLLMSG") : 0;
}

UINT YexWheelRollMessage = YexRegisterWheelMessage();

LRESULT CFrameWnd::OnDDEInitiate(WPARAM wParam, LPARAM lParam)
{
    CWinApp* application = Application();
    if (!application || application->m_atomApplication == 0)
        return 0;
    const auto appAtom = static_cast<ATOM>(LOWORD(lParam));
    const auto topicAtom = static_cast<ATOM>(HIWORD(lParam));
    if (appAtom != application->m_atomApplication || topicAtom != application->m_atomSystemTopic)
        return 0;
    AddAtomReference(appAtom);
    AddAtomReference(topicAtom);
    ::SendMessageW(reinterpret_cast<HWND>(wParam), WM_DDE_ACK, reinterpret_cast<WPARAM>(m_hWnd),
                   MAKELPARAM(appAtom, topicAtom));
    return 0;
}

LRESULT CFrameWnd::OnDDEExecute(WPARAM wParam, LPARAM lParam)
{
    UINT_PTR unused = 0;
    UINT_PTR memory = 0;
    UnpackDDElParam(WM_DDE_EXECUTE, lParam, &unused, &memory);
    auto* block = reinterpret_cast<HGLOBAL>(memory);

    // The text is bounded by its block, whatever it claims.
    wchar_t command[DdeCommandLength + 1] = {};
    if (const auto* text = static_cast<const wchar_t*>(GlobalLock(block))) {
        const std::size_t capacity = GlobalSize(block) / sizeof(wchar_t);
        const std::size_t length = wcsnlen(text, std::min(capacity, DdeCommandLength));
        std::copy_n(text, length, command);
        GlobalUnlock(block);
    }
    ::PostMessageW(reinterpret_cast<HWND>(wParam), WM_DDE_ACK, reinterpret_cast<WPARAM>(m_hWnd),
                   ReuseDDElParam(lParam, WM_DDE_EXECUTE, WM_DDE_ACK, DdeAccepted, memory));

    // A disabled frame, behind a modal dialog, leaves the command alone.
    CWinApp* application = Application();
    if (IsWindowEnabled() && application)
        application->OnDdeCommand(command);
    return 0;
}

LRESULT CFrameWnd::OnDDETerminate(WPARAM wParam, LPARAM lParam)
{
    ::PostMessageW(reinterpret_cast<HWND>(wParam), WM_DDE_TERMINATE,
                   reinterpret_cast<WPARAM>(m_hWnd), lParam);
    return 0;
}

void CFrameWnd::OnDropFiles(HDROP drop)
{
    ::SetActiveWindow(m_hWnd);
    CWinApp* application = Application();
    const UINT count = DragQueryFileW(drop, AllDroppedFiles, nullptr, 0);
    for (UINT index = 0; index < count && application; ++index) {
        wchar_t name[MAX_PATH];
        if (DragQueryFileW(drop, index, name, MAX_PATH))
            application->OpenDocumentFile(name);
    }
    DragFinish(drop);
}

BOOL CFrameWnd::OnQueryEndSession()
{
    CWinApp* application = Application();
    if (application && application->m_pMainWindow == this)
        return application->SaveAllModified();
    return TRUE;
}

void CFrameWnd::OnEndSession(BOOL ending)
{
    CWinApp* application = Application();
    if (!ending || !application || application->m_pMainWindow != this)
        return;
    YexSetOleUserControl(TRUE);
    application->CloseAllDocuments(TRUE);
    application->ExitInstance();
}

LRESULT CFrameWnd::OnRegisteredMouseWheel(WPARAM wParam, LPARAM lParam)
{
    WORD keys = 0;
    if (GetKeyState(VK_CONTROL) < 0)
        keys |= MK_CONTROL;
    if (GetKeyState(VK_SHIFT) < 0)
        keys |= MK_SHIFT;
    const WPARAM word = MAKEWPARAM(keys, static_cast<WORD>(wParam));

    HWND focus = ::GetFocus();
    if (!focus)
        return SendMessage(WM_MOUSEWHEEL, word, lParam);
    const HWND desktop = GetDesktopWindow();
    LRESULT answer = 0;
    for (HWND window = focus; window && window != desktop; window = ::GetParent(window)) {
        answer = ::SendMessageW(window, WM_MOUSEWHEEL, word, lParam);
        if (answer)
            break;
    }
    return answer;
}

BOOL CFrameWnd::OnQueryNewPalette()
{
    if (m_pNotifyHook && FramePeers::HookQueryNewPalette(m_pNotifyHook))
        return TRUE;
    return static_cast<BOOL>(Default());
}

void CFrameWnd::OnPaletteChanged(CWnd* realizing)
{
    Default();
    if (m_pNotifyHook)
        FramePeers::HookPaletteChanged(m_pNotifyHook, realizing);
}

} // namespace Ryk
