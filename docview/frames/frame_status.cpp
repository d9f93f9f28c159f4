// Status text for menus, commands and tool tips, key indicators, and the command-update walk
// of a menu about to drop down.

#include "frame_peers.h"
#include "frame_texts.h"
#include "framework/menus/open_menu.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/framework/drawing.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/sys_data.h>

#include <algorithm>
#include <iterator>

namespace Ryk {
namespace {

constexpr int MessageStringLength = 256;
constexpr int ToolTipLength = 80;
/// The flags of WM_MENUSELECT when the menu has closed.
constexpr UINT MenuClosed = 0xFFFF;
/// Items that prompt with no text.
constexpr UINT SilentItem = MF_SEPARATOR | MF_POPUP;
/// The in-place hook sees menu messages only from modules built for this version or later.
constexpr DWORD HookMenuVersion = 0x0422;
constexpr UINT KeyToggled = 0x0001;
constexpr UINT KeyDown = 0x8000;

bool HookSeesMenus(const CFrameWnd* frame, COleFrameHook* hook)
{
    return hook && frame->GetModuleState()->m_dwBuiltAgainst > HookMenuVersion;
}

} // namespace

void CFrameWnd::GetMessageString(UINT id, CString& text) const
{
    text = OpenMenu::PromptText(id);
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(YEX_WND_STATUS_BAR, TRUE);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT old = m_nIDLastMessage;
    const auto id = static_cast<UINT>(wParam);
    m_nFlags &= ~FrameFlag::MenuPromptShowing;
    if (CWnd* bar = GetMessageBar()) {
        CString text;
        if (lParam) {
            text = reinterpret_cast<const wchar_t*>(lParam);
        } else if (id != 0) {
            const bool previewClose = id == YEX_STR_SYSTEM_COMMAND_CLOSE && m_lpfnCloseProc;
            GetMessageString(previewClose ? YEX_STR_CLOSE_PREVIEW : id, text);
        }
        bar->SetWindowText(text);
        if (CFrameWnd* barFrame = bar->GetParentFrame()) {
            barFrame->m_nIDTracking = id;
            barFrame->m_nIDLastMessage = id;
        }
    }
    m_nIDLastMessage = id;
    m_nIDTracking = id;
    return old;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    if (m_nFlags & FrameFlag::MenuPromptShowing)
        return 0;
    return OnSetMessageString(wParam, lParam);
}

void CFrameWnd::OnMenuSelect(UINT item, UINT flags, HMENU menu)
{
    if (HookSeesMenus(this, m_pNotifyHook) &&
        FramePeers::HookMenuSelect(m_pNotifyHook, item, flags, menu))
        return;
    CFrameWnd* top = GetTopLevelFrame();
    if (!top)
        top = this;
    if (flags == MenuClosed) {
        m_nFlags &= ~FrameFlag::MenuPromptShowing;
        m_nIDTracking =
            top->m_bHelpMode != HelpModeOff ? YEX_STR_HELP_MODE_MESSAGE : YEX_STR_IDLE_MESSAGE;
        SendMessage(WM_YEX_SETMESSAGESTRING, m_nIDTracking);
        if (CWnd* bar = GetMessageBar())
            bar->UpdateWindow();
    } else {
        m_nIDTracking = OpenMenu::PromptIdOf(item, flags, SilentItem);
        top->m_nFlags |= FrameFlag::MenuPromptShowing;
    }
    if (m_nIDTracking != m_nIDLastMessage && ::GetParent(m_hWnd))
        PostMessage(WM_YEX_KICKIDLE);
}

void CFrameWnd::OnEnterIdle(UINT reason, CWnd* window)
{
    CWnd::OnEnterIdle(reason, window);
    if (reason == MSGF_MENU && m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_YEX_SETMESSAGESTRING, m_nIDTracking);
}

void CFrameWnd::OnInitMenu(CMenu* menu)
{
    if (HookSeesMenus(this, m_pNotifyHook))
        FramePeers::HookInitMenu(m_pNotifyHook, menu);
    Default();
}

void CFrameWnd::OnInitMenuPopup(CMenu* menu, UINT index, BOOL system)
{
    YexCloseComboDropDown(m_hWnd);
    if (system)
        return;
    if (HookSeesMenus(this, m_pNotifyHook) &&
        FramePeers::HookInitMenuPopup(m_pNotifyHook, menu, index, system))
        return;
    UpdateMenuPopup(menu, OpenMenu::ParentOf(menu->m_hMenuHandle, GetTopLevelParent()));
}

void CFrameWnd::UpdateMenuPopup(CMenu* menu, HMENU parentMenu)
{
    OpenMenu::UpdateItems(*this, *menu, parentMenu, m_bAutoMenuEnable);
}

BOOL CFrameWnd::OnToolTipText(UINT /*id*/, NMHDR* header, LRESULT* result)
{
    auto* wide = reinterpret_cast<TOOLTIPTEXTW*>(header);
    auto* narrow = reinterpret_cast<TOOLTIPTEXTA*>(header);
    const UINT tipFlags = header->code == TTN_NEEDTEXTA ? narrow->uFlags : wide->uFlags;
    UINT_PTR id = header->idFrom;
    if (tipFlags & TTF_IDISHWND)
        id = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(id)));

    CString tip;
    if (id != 0) {
        wchar_t full[MessageStringLength];
        if (YexLoadString(static_cast<UINT>(id), full, MessageStringLength) == 0)
            return FALSE;
        tip = FrameTexts::FieldOf(full, 1);
    }
    if (header->code == TTN_NEEDTEXTA) {
        if (WideCharToMultiByte(CP_ACP, 0, tip, -1, narrow->szText, ToolTipLength, nullptr,
                                nullptr) == 0)
            narrow->szText[ToolTipLength - 1] = '\0';
    } else {
        const int length = std::min(tip.GetLength(), ToolTipLength - 1);
        std::copy_n(static_cast<const wchar_t*>(tip), length, wide->szText);
        wide->szText[length] = L'\0';
    }
    *result = 0;
    ::SetWindowPos(header->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
    return TRUE;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* item)
{
    int key = 0;
    UINT bit = KeyToggled;
    switch (item->m_nId) {
    case YEX_CMD_INDICATOR_CAPS:
        key = VK_CAPITAL;
        break;
    case YEX_CMD_INDICATOR_NUM:
        key = VK_NUMLOCK;
        break;
    case YEX_CMD_INDICATOR_SCRL:
        key = VK_SCROLL;
        break;
    case YEX_CMD_INDICATOR_KANA:
        key = VK_KANA;
        if (!YexSystemData.m_bVersion4Shell)
            bit = KeyDown;
        break;
    default:
        item->m_bContinueRouting = TRUE;
        return;
    }
    item->Enable((static_cast<UINT>(GetKeyState(key)) & bit) != 0);
}

} // namespace Ryk
