// CWnd's own message map and its handlers.
#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/scroll_view.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/framework/wnd.h>

#include <type_traits>

#include <corvexwin/framework/ctl3d.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/tool_tips.h>

#include "framework/windows/creation/current_thread.h"

#include <corvexwin/resource_ids.h>

namespace Ryk {

UINT YexDragListMessage = RegisterWindowMessageW(L"commctrl_DragListMsg");

YEX_MESSAGE_MAP(CWnd, On::Message<&CWnd::OnNewCtlColor>(WM_CTLCOLORSTATIC),
                On::Message<&CWnd::OnNewCtlColor>(WM_CTLCOLOREDIT),
                On::Message<&CWnd::OnNewCtlColor>(WM_CTLCOLORBTN),
                On::Message<&CWnd::OnNewCtlColor>(WM_CTLCOLORLISTBOX),
                On::Message<&CWnd::OnNewCtlColor>(WM_CTLCOLORDLG),
                On::Message<&CWnd::OnNewCtlColor>(WM_CTLCOLORMSGBOX),
                On::Message<&CWnd::OnNewCtlColor>(WM_CTLCOLORSCROLLBAR),
                On::DrawItem<&CWnd::OnDrawItem>(), On::MeasureItem<&CWnd::OnMeasureItem>(),
                On::CtlColor<&CWnd::OnCtlColor>(), On::CompareItem<&CWnd::OnCompareItem>(),
                On::EnterIdle<&CWnd::OnEnterIdle>(), On::HScroll<&CWnd::OnScrollMessage>(),
                On::VScroll<&CWnd::OnScrollMessage>(), On::DeleteItem<&CWnd::OnDeleteItem>(),
                On::CharToItem<&CWnd::OnItemKey>(), On::VKeyToItem<&CWnd::OnItemKey>(),
                On::NcDestroy<&CWnd::OnNcDestroy>(), On::ParentNotify<&CWnd::OnParentNotify>(),
                On::SysColorChange<&CWnd::OnSysColorChange>(),
                On::DevModeChange<&CWnd::OnDevModeChange>(), On::HelpInfo<&CWnd::OnHelpInfo>(),
                On::SettingChange<&CWnd::OnSettingChange>(), On::Destroy<&CWnd::OnDestroy>(),
                On::ActivateTopLevel<&CWnd::OnActivateTopLevel>(),
                On::DisplayChange<&CWnd::OnDisplayChange>(),
                On::RegisteredMessage<&CWnd::OnDragListMessage>(YexDragListMessage))

namespace {

constexpr UINT OwnerDrawnMenu = ODT_MENU;

/// The thread's last message, with its time and position as they are now.
const MSG& RefreshedLastMessage()
{
    return *CWnd::GetCurrentMessage();
}

bool IsChildWindow(const CWnd* window)
{
    return window->GetStyle() & WS_CHILD;
}

/// The permanent menu that holds the item, searched through the submenus.
CMenu* PermanentMenuHolding(HMENU menu, UINT id)
{
    if (!menu)
        return nullptr;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (HMENU submenu = GetSubMenu(menu, position)) {
            if (CMenu* holder = PermanentMenuHolding(submenu, id))
                return holder;
        } else if (GetMenuItemID(menu, position) == id) {
            return CMenu::FromHandlePermanent(menu);
        }
    }
    return nullptr;
}

bool IsKeyDown(int key)
{
    return GetKeyState(key) < 0;
}

/// The answer of a child's handler, or else default processing.
template <class Answer>
Answer ChildOrDefault(CWnd& window, CWnd* child)
{
    LRESULT result = 0;
    if (!child || !child->SendChildNotifyLastMessage(&result))
        result = window.Default();
    if constexpr (std::is_pointer_v<Answer>)
        return reinterpret_cast<Answer>(result);
    else
        return static_cast<Answer>(result);
}

} // namespace

void CWnd::OnPaint()
{
    Default();
}

void CWnd::OnCancelMode()
{
    Default();
}

BOOL CWnd::OnEraseBkgnd(CDC* /*dc*/)
{
    return static_cast<BOOL>(Default());
}

void CWnd::OnShowWindow(BOOL /*show*/, UINT /*status*/)
{
    Default();
}

void CWnd::OnSize(UINT /*type*/, int /*width*/, int /*height*/)
{
    Default();
}

LRESULT CWnd::OnNewCtlColor(WPARAM wParam, LPARAM lParam)
{
    const UINT message = YexGetThreadState()->m_lastSentMessage.message;
    YEX_CTLCOLOR colours{reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam),
                         message - WM_CTLCOLORMSGBOX};
    return WindowProc(WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&colours));
}

HBRUSH CWnd::OnCtlColor(CDC* /*dc*/, CWnd* control, UINT /*type*/)
{
    return ChildOrDefault<HBRUSH>(*this, control);
}

HBRUSH CWnd::OnDialogCtlColor(CDC* dc, CWnd* control, UINT type)
{
    LRESULT result = 0;
    if (control->SendChildNotifyLastMessage(&result))
        return reinterpret_cast<HBRUSH>(result);
    if (HBRUSH brush = YexGetWindowSystemState()->m_hDialogBrush) {
        YexSetControlColors(dc->GetSafeHdc(), control->m_hWnd, type, brush,
                            YexGetWindowSystemState()->m_crDialogText);
        return brush;
    }
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int /*id*/, DRAWITEMSTRUCT* item)
{
    if (item->CtlType == OwnerDrawnMenu) {
        if (CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(item->hwndItem))) {
            menu->DrawItem(item);
            return;
        }
    } else if (YexReflectToChild(item->hwndItem, nullptr)) {
        return;
    }
    Default();
}

void CWnd::OnMeasureItem(int /*id*/, MEASUREITEMSTRUCT* item)
{
    if (item->CtlType == OwnerDrawnMenu) {
        const _YEX_THREAD_STATE* thread = YexGetThreadState();
        HMENU menu =
            thread->m_hMenuTrackingWindow == m_hWnd ? thread->m_hTrackedMenu : ::GetMenu(m_hWnd);
        if (CMenu* holder = PermanentMenuHolding(menu, item->itemID))
            holder->MeasureItem(item);
        Default();
        return;
    }
    CWnd* child = GetDescendantWindow(static_cast<int>(item->CtlID), TRUE);
    LRESULT result = 0;
    if (child && child->SendChildNotifyLastMessage(&result))
        return;
    Default();
}

int CWnd::OnCompareItem(int /*id*/, COMPAREITEMSTRUCT* item)
{
    LRESULT result = 0;
    if (YexReflectToChild(item->hwndItem, &result))
        return static_cast<int>(result);
    return static_cast<int>(Default());
}

void CWnd::OnDeleteItem(int /*id*/, DELETEITEMSTRUCT* item)
{
    if (!YexReflectToChild(item->hwndItem, nullptr))
        Default();
}

int CWnd::OnItemKey(UINT /*key*/, CWnd* listBox, UINT /*caret*/)
{
    return ChildOrDefault<int>(*this, listBox);
}

void CWnd::OnScrollMessage(int /*code*/, int /*position*/, CWnd* scrollBar)
{
    ChildOrDefault<LRESULT>(*this, scrollBar);
}

void CWnd::OnEnterIdle(UINT /*reason*/, CWnd* /*window*/)
{
    // The idle messages of one wait are handled at once, and only the last goes to the system.
    MSG pending;
    while (PeekMessageW(&pending, nullptr, WM_ENTERIDLE, WM_ENTERIDLE, PM_REMOVE))
        DispatchMessageW(&pending);
    Default();
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    const WORD event = LOWORD(message);
    if ((event == WM_CREATE || event == WM_DESTROY) &&
        YexReflectToChild(reinterpret_cast<HWND>(lParam), nullptr))
        return;
    Default();
}

void CWnd::OnSysColorChange()
{
    if (YexApplicationMainWindow() == this)
        YexUpdateSysColors();
    if (!YexGetModuleState()->m_bIsDll && YexThreadMainWindow() == this) {
        if (auto colorsChanged = YexGetCtl3dState()->m_pfnColorsChanged)
            colorsChanged();
    }
    if (!IsChildWindow(this)) {
        const MSG& message = YexGetThreadState()->m_lastSentMessage;
        SendMessageToDescendants(message.message, message.wParam, message.lParam, TRUE, TRUE);
    }
    Default();
}

void CWnd::OnDevModeChange(const wchar_t* device)
{
    if (YexApplicationMainWindow() == this)
        YexGetModuleState()->m_pApplication->RefreshPrinterDevMode(device);
    if (!IsChildWindow(this)) {
        const MSG& message = RefreshedLastMessage();
        SendMessageToDescendants(message.message, message.wParam, message.lParam, TRUE, TRUE);
    }
}

BOOL CWnd::OnHelpInfo(HELPINFO* /*info*/)
{
    if (!IsChildWindow(this)) {
        CWnd* mainWindow = YexThreadMainWindow();
        if (mainWindow && !IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU)) {
            mainWindow->SendMessage(WM_COMMAND, YEX_CMD_HELP);
            return TRUE;
        }
    }
    return static_cast<BOOL>(Default());
}

void CWnd::OnSettingChange(UINT /*flags*/, const wchar_t* section)
{
    YexForgetMouseScrollLines();
    OnWinIniChange(section);
}

void CWnd::OnWinIniChange(const wchar_t* /*section*/)
{
    if (!YexGetModuleState()->m_bIsDll && YexThreadMainWindow() == this) {
        if (auto settingsChanged = YexGetCtl3dState()->m_pfnSettingsChanged)
            settingsChanged();
    }
    OnDisplayChange(0, 0);
}

LRESULT CWnd::OnDisplayChange(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (YexThreadMainWindow() == this)
        YexUpdateSysMetrics();
    if (!IsChildWindow(this)) {
        const MSG& message = RefreshedLastMessage();
        SendMessageToDescendants(message.message, message.wParam, message.lParam, TRUE, TRUE);
    }
    return Default();
}

LRESULT CWnd::OnActivateTopLevel(WPARAM wParam, LPARAM /*lParam*/)
{
    const bool keepTips = YexGetThreadState()->m_lastTool.uFlags & ToolFlag::ShowInactive;
    if (LOWORD(wParam) == WA_INACTIVE && !keepTips)
        CancelToolTips(TRUE);
    return 0;
}

LRESULT CWnd::OnDragListMessage(WPARAM /*wParam*/, LPARAM lParam)
{
    const auto* drag = reinterpret_cast<const DRAGLISTINFO*>(lParam);
    LRESULT result = 0;
    if (YexReflectToChild(drag->hWnd, &result))
        return result;
    return Default();
}

} // namespace Ryk
