// The window table, and the objects that stand for windows that no object owns.
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/wnd.h>

#include "framework/windows/handles/temporary_wrapper.h"

#include <cstddef>
#include <utility>

namespace Ryk {
namespace {

class CTempWnd : public CTemporaryWrapper<CWnd, CTempWnd> {
    YEX_CREATABLE_CLASS(CTempWnd, CWnd)
};

// A window object has one base class at each level and no virtual base, so the position of its
// handle is the same in every window object.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr std::size_t HandleOffset = offsetof(CWnd, m_hWnd);
#pragma GCC diagnostic pop

constexpr YEX_HANDLE_TABLE_KIND windowTable{
    &YEX_MODULE_THREAD_STATE::m_pWindowTable,
    &CTempWnd::GetThisClass,
    HandleOffset,
    1,
};

} // namespace

CHandleTable* YexGetWindowHandleTable(BOOL create)
{
    return YexGetHandleTable(windowTable, create);
}

CWnd* CWnd::FromHandle(HWND window)
{
    auto* object = static_cast<CWnd*>(YexGetWindowHandleTable(TRUE)->FromHandle(window));
    if (object && !object->m_pControlSite)
        object->LinkToParentSite();
    return object;
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    CHandleTable* table = YexGetWindowHandleTable(FALSE);
    return table ? static_cast<CWnd*>(table->FindPermanent(window)) : nullptr;
}

void CWnd::DeleteTempMap()
{
    YexGetWindowHandleTable(FALSE)->DeleteTemp();
}

BOOL CWnd::Attach(HWND window)
{
    if (!window)
        return FALSE;
    m_hWnd = window;
    YexGetWindowHandleTable(TRUE)->SetPermanent(m_hWnd, this);
    if (!m_pControlSite)
        LinkToParentSite();
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND window = std::exchange(m_hWnd, nullptr);
    if (window) {
        if (CHandleTable* table = YexGetWindowHandleTable(FALSE))
            table->RemovePermanent(window);
    }
    m_pControlSite = nullptr;
    return window;
}

void CWnd::LinkToParentSite()
{
    AttachControlSite(YexGetWindowHandleTable(FALSE));
}

} // namespace Ryk
