// The DC table, and the objects that stand for DCs that no object owns.
#include <corvexwin/framework/dc.h>

#include "framework/windows/handles/temporary_wrapper.h"

#include <cstddef>

namespace Ryk {
namespace {

class CTempDC : public CTemporaryWrapper<CDC, CTempDC> {
    YEX_CREATABLE_CLASS(CTempDC, CDC)
};

// A DC object has one base class at each level and no virtual base, so its two handles lie at
// the same place in every DC object.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr std::size_t HandleOffset = offsetof(CDC, m_hOutputDC);
static_assert(offsetof(CDC, m_hAttributeDC) == HandleOffset + sizeof(HDC));
#pragma GCC diagnostic pop

/// Output and attribute DC.
constexpr int HandlesPerDC = 2;

constexpr YEX_HANDLE_TABLE_KIND dcTable{
    &YEX_MODULE_THREAD_STATE::m_pDCTable,
    &CTempDC::GetThisClass,
    HandleOffset,
    HandlesPerDC,
};

} // namespace

CHandleTable* YexGetDCHandleTable(BOOL create)
{
    return YexGetHandleTable(dcTable, create);
}

} // namespace Ryk
