// The graphic-object table, and the objects that stand for graphic objects that no object owns.
#include <corvexwin/framework/gdi_objects.h>

#include "framework/windows/handles/temporary_wrapper.h"

#include <cstddef>

namespace Ryk {
namespace {

/// Whatever kind of object the handle is; callers cast it to the class they expect, statically.
class CTempGdiObject : public CTemporaryWrapper<CGdiObject, CTempGdiObject> {
    YEX_CREATABLE_CLASS(CTempGdiObject, CGdiObject)
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr std::size_t HandleOffset = offsetof(CGdiObject, m_hGdiHandle);
#pragma GCC diagnostic pop

constexpr YEX_HANDLE_TABLE_KIND gdiTable{
    &YEX_MODULE_THREAD_STATE::m_pGdiTable,
    &CTempGdiObject::GetThisClass,
    HandleOffset,
    1,
};

} // namespace

CHandleTable* YexGetGdiHandleTable(BOOL create)
{
    return YexGetHandleTable(gdiTable, create);
}

} // namespace Ryk
