// Where a field's cached value lives.
#pragma once

#include <corvexwin/db/field_exchange.h>

namespace Ryk::FieldCache {

/// The cached value in the form that YexCompareValue and YexCopyValue take: the cache pointer's
/// own address for the types held in place, else the copy it points to.
void* Location(YEX_FIELD_INFO& info) noexcept;
const void* Location(const YEX_FIELD_INFO& info) noexcept;

} // namespace Ryk::FieldCache
