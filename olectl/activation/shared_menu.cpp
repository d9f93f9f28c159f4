// The menu that a UI-active control shares with its container's frame.
#include <corvexwin/ole/frame_hook.h>

#include "olectl/control/control_internal.h"

namespace Ryk {

namespace {

/// The control's groups follow the container's File group, as an embedded object's do.
constexpr int ObjectFirstGroup = 1;

} // namespace

BOOL COleControl::BuildSharedMenu()
{
    if (m_pSharedMenu)
        return TRUE;
    const HMENU inPlaceMenu = (m_nState & ControlState::UIDead) ? nullptr : OnGetInPlaceMenu();
    try {
        auto* record = new YEX_CONTROL_SHARED_MENU{};
        if (inPlaceMenu && m_pInPlaceFrame)
            record->m_hSharedMenu = ::CreateMenu();
        if (record->m_hSharedMenu &&
            FAILED(m_pInPlaceFrame->InsertMenus(record->m_hSharedMenu, &record->m_widths))) {
            ::DestroyMenu(record->m_hSharedMenu);
            record->m_hSharedMenu = nullptr;
        }
        // The help menu stays the container's: the record keeps no popup to take out of it.
        if (record->m_hSharedMenu)
            YexMergeMenus(record->m_hSharedMenu, inPlaceMenu, record->m_widths.width,
                          ObjectFirstGroup);
        record->m_hOleMenu = OleCreateMenuDescriptor(record->m_hSharedMenu, &record->m_widths);
        m_pSharedMenu = record;
        return record->m_hOleMenu != nullptr;
    } catch (Cvx::CException* failure) {
        failure->Delete();
        return FALSE;
    }
}

void COleControl::AddFrameLevelUI()
{
    if (!m_pSharedMenu)
        return;
    if (m_pInPlaceFrame)
        m_pInPlaceFrame->SetMenu(m_pSharedMenu->m_hSharedMenu, m_pSharedMenu->m_hOleMenu, m_hWnd);
    OnShowToolBars();
}

void COleControl::RemoveFrameLevelUI()
{
    if (!m_pSharedMenu)
        return;
    OnHideToolBars();
    if (m_pInPlaceFrame && m_pSharedMenu->m_hSharedMenu)
        m_pInPlaceFrame->RemoveMenus(m_pSharedMenu->m_hSharedMenu);
}

void COleControl::DestroySharedMenu()
{
    YEX_CONTROL_SHARED_MENU* record = std::exchange(m_pSharedMenu, nullptr);
    if (!record)
        return;
    // The popups that were merged in are the control's; destroying the shared menu with them
    // still in it would destroy them too.
    const HMENU inPlaceMenu = record->m_hSharedMenu ? OnGetInPlaceMenu() : nullptr;
    if (inPlaceMenu) {
        YexUnmergeMenus(record->m_hSharedMenu, inPlaceMenu);
        if (m_pInPlaceFrame)
            m_pInPlaceFrame->RemoveMenus(record->m_hSharedMenu);
    }
    if (record->m_hSharedMenu)
        ::DestroyMenu(record->m_hSharedMenu);
    if (record->m_hOleMenu)
        OleDestroyMenuDescriptor(record->m_hOleMenu);
    delete record;
}

} // namespace Ryk
