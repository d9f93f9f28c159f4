// Message boxes: shown through the base library's message handler, owned by a safe window, with
// the prompt's help context in force while they are up.
#include <corvexwin/framework/message_boxes.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/core/string.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/ole/frame_hook.h>

#include <corvex/memory.h>
#include <corvex/message_box.h>

#include <iterator>

namespace Ryk {
namespace {

/// Help contexts of prompts are their help ids plus this.
constexpr DWORD PromptContextBase = 0x30000;
constexpr UINT IconBits = 0xF0;
constexpr int PromptLength = 256;

bool WantsWarningIcon(UINT type)
{
    if (type & IconBits)
        return false;
    const UINT buttons = type & MB_TYPEMASK;
    return buttons == MB_OK || buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL ||
           buttons == MB_YESNO;
}

/// The frame that shows the box keeps the prompt context; without one, the application does.
DWORD* PromptContextHolder(HWND topLevel, CWinApp* application)
{
    if (topLevel) {
        const LRESULT address = SendMessageW(topLevel, WM_YEX_HELPPROMPTADDR, 0, 0);
        if (address)
            return reinterpret_cast<DWORD*>(address);
    }
    return application ? &application->m_dwPromptContext : nullptr;
}

int ShowBox(CWinApp* application, const wchar_t* prompt, UINT type, UINT helpId)
{
    YexEnableContainerModeless(FALSE);
    HWND topLevel = nullptr;
    const HWND owner = YexGetSafeOwner(nullptr, &topLevel);

    DWORD* holder = PromptContextHolder(topLevel, application);
    const DWORD savedContext = holder ? *holder : 0;
    if (holder && helpId != 0)
        *holder = PromptContextBase + helpId;

    if (WantsWarningIcon(type))
        type |= MB_ICONEXCLAMATION;

    wchar_t moduleName[MAX_PATH] = {};
    const wchar_t* title = application ? application->m_pszApplicationName : nullptr;
    if (!application) {
        GetModuleFileNameW(nullptr, moduleName, MAX_PATH);
        title = moduleName;
    }

    const CScopeExit restore([&] {
        if (holder)
            *holder = savedContext;
        if (topLevel)
            EnableWindow(topLevel, TRUE);
        YexEnableContainerModeless(TRUE);
    });
    return Cvx::CMessageHandlerSwitcher::DoMessage(owner, prompt, title, type);
}

bool IsChildWindow(HWND window)
{
    return (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0;
}

} // namespace

int CWinApp::DoMessageBox(const wchar_t* prompt, UINT type, UINT helpId)
{
    return ShowBox(this, prompt, type, helpId);
}

int YexMessageBox(const wchar_t* text, UINT type, UINT helpId)
{
    const Cvx::CMemoryManagerSwitcher defaultManager(nullptr);
    if (CWinApp* application = YexGetModuleState()->m_pApplication)
        return application->DoMessageBox(text, type, helpId);
    return ShowBox(nullptr, text, type, helpId);
}

int YexMessageBoxById(UINT stringId, UINT type, UINT helpId)
{
    const Cvx::CMemoryManagerSwitcher defaultManager(nullptr);
    wchar_t prompt[PromptLength];
    YexLoadString(stringId, prompt, std::size(prompt));
    if (helpId == static_cast<UINT>(-1))
        helpId = stringId;
    return YexMessageBox(prompt, type, helpId);
}

HWND YexGetSafeOwner(CWnd* parent, HWND* topLevel)
{
    HWND window = parent ? parent->m_hWnd : nullptr;
    if (!parent) {
        CWnd* owner = YexGetRoutingFrame();
        if (!owner)
            owner = YexGetMainWnd();
        window = owner ? owner->m_hWnd : nullptr;
    }
    while (window && IsChildWindow(window))
        window = GetParent(window);

    HWND top = window;
    while (HWND above = top ? GetParent(top) : nullptr)
        top = above;

    if (!parent && window)
        window = GetLastActivePopup(window);

    if (topLevel) {
        const bool disable = top && IsWindowEnabled(top) && top != window;
        *topLevel = disable ? top : nullptr;
        if (disable)
            EnableWindow(top, FALSE);
    }
    return window;
}

void YexEnableContainerModeless(BOOL enable)
{
    auto* frame = dynamic_cast<CFrameWnd*>(YexGetMainWnd());
    if (frame && frame->m_pNotifyHook)
        frame->m_pNotifyHook->OnEnableModeless(enable);
}

} // namespace Ryk
