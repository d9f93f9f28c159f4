// The menu that a UI-active control shares with its container's frame.
#include "olectl/control/control_internal.h"

namespace Ryk {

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
        // TODO(ole): merge the in-place menu's groups into the shared menu (YexMergeMenus,
        // with the record's widths and the other items merged).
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
    if (record->m_hSharedMenu && OnGetInPlaceMenu()) {
        // TODO(ole): take the in-place menu's items out of the shared menu (YexUnmergeMenus).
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
