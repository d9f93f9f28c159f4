// The menu table, and the objects that stand for menus that no object owns.
#include <corvexwin/framework/menu.h>

#include "framework/windows/handles/temporary_wrapper.h"

#include <cstddef>

namespace Ryk {
namespace {

class CTempMenu : public CTemporaryWrapper<CMenu, CTempMenu> {
    YEX_CREATABLE_CLASS(CTempMenu, CMenu)
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr std::size_t HandleOffset = offsetof(CMenu, m_hMenuHandle);
#pragma GCC diagnostic pop

constexpr YEX_HANDLE_TABLE_KIND menuTable{
    &YEX_MODULE_THREAD_STATE::m_pMenuTable,
    &CTempMenu::GetThisClass,
    HandleOffset,
    1,
};

} // namespace

CHandleTable* YexGetMenuHandleTable(BOOL create)
{
    return YexGetHandleTable(menuTable, create);
}

} // namespace Ryk
