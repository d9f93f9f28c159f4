/*
 * Ties a menu object to a system menu handle through the menu handle table. Attach enters the pair
 * as permanent and Detach removes it, while destroying the object also destroys the menu it still
 * holds. Code that must keep the menu alive therefore detaches it first.
 */
#include <corvexwin/framework/menu.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/handle_table.h>
#include <corvexwin/framework/wnd.h>

#include <utility>

namespace Ryk {
namespace {

/// Room for 255 characters and the terminator.
constexpr int MenuStringCapacity = 256;

} // namespace

YEX_DEFINE_CREATABLE_CLASS(CMenu)

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU handle)
{
    // A handle without an object gets a temporary one, so the pointer should not be kept for
    // later: DeleteTempMap disposes of such objects.
    return static_cast<CMenu*>(YexGetMenuHandleTable(TRUE)->FromHandle(handle));
}

CMenu* CMenu::FromHandlePermanent(HMENU handle)
{
    // The table is not created for a mere lookup; no table means no permanent object.
    const CHandleTable* table = YexGetMenuHandleTable(FALSE);
    return table ? static_cast<CMenu*>(table->FindPermanent(handle)) : nullptr;
}

void CMenu::DeleteTempMap()
{
    YexGetMenuHandleTable(FALSE)->DeleteTemp();
}

BOOL CMenu::Attach(HMENU handle)
{
    if (!handle)
        return FALSE;
    m_hMenuHandle = handle;
    YexGetMenuHandleTable(TRUE)->SetPermanent(handle, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    const HMENU handle = std::exchange(m_hMenuHandle, nullptr);
    if (CHandleTable* table = YexGetMenuHandleTable(FALSE); table && handle)
        table->RemovePermanent(handle);
    return handle;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenuHandle)
        return FALSE;
    // Detaching first takes the handle out of the table before the system can reuse its value.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* window, const RECT* rect)
{
    _YEX_THREAD_STATE* state = YexGetThreadState();
    const HWND owner = window->GetSafeHwnd();
    // Restored on the way out, so that nested tracking gives the outer pair back.
    const CScopedValue trackingWindow(state->m_hMenuTrackingWindow, owner);
    // OpenMenu::ParentOf compares against this handle to recognise a pop-up that is its own
    // parent.
    const CScopedValue trackedMenu(state->m_hTrackedMenu, m_hMenuHandle);
    // With TPM_RETURNCMD in the flags, the result is the chosen item's id instead of plain
    // success.
    return ::TrackPopupMenu(m_hMenuHandle, flags, x, y, 0, owner, rect);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    // The capacity includes the terminator, so longer text is cut to 255 characters.
    const int copied = ::GetMenuStringW(m_hMenuHandle, item, text.GetBuffer(MenuStringCapacity),
                                        MenuStringCapacity, flags);
    text.ReleaseBuffer();
    return copied;
}

void CMenu::DrawItem(DRAWITEMSTRUCT* /*item*/) {}

void CMenu::MeasureItem(MEASUREITEMSTRUCT* /*item*/) {}

} // namespace Ryk
