// Which stock properties a control class offers: found once per class in its dispatch maps.
#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/maps.h>
#include <corvexwin/ole/dispatch_map.h>

#include "olectl/properties/properties_internal.h"

namespace Ryk {

namespace {

/// The masks computed so far, by the most derived dispatch map of their class. Read and
/// written only under the stock-mask lock.
CMapPtrToPtr& StockPropMasks()
{
    static CMapPtrToPtr masks;
    return masks;
}

DWORD MaskOfMaps(const YEX_DISPATCH_MAP* own)
{
    DWORD mask = 0;
    for (const CClassMap<YEX_DISPATCH_MAP_ENTRY>* map = own; map; map = map->Base()) {
        for (const YEX_DISPATCH_MAP_ENTRY& entry : *map)
            mask |= StockPropBit::Of(entry.m_dispid);
    }
    return mask;
}

} // namespace

void COleControl::ComputeStockPropMask() const
{
    GetStockPropMask();
}

DWORD COleControl::GetStockPropMask() const
{
    const YEX_DISPATCH_MAP* own = GetDispatchMap();
    const CGlobalLockScope lock(GlobalLockId::StockMasks);
    void* found = nullptr;
    if (StockPropMasks().Lookup(const_cast<YEX_DISPATCH_MAP*>(own), found))
        return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(found));
    const DWORD mask = MaskOfMaps(own);
    StockPropMasks().SetAt(const_cast<YEX_DISPATCH_MAP*>(own),
                           reinterpret_cast<void*>(static_cast<UINT_PTR>(mask)));
    return mask;
}

} // namespace Ryk
