// Where a field's cached value lives, and a hash of values that agrees with their comparison.
#pragma once

#include <corvexwin/db/field_exchange.h>

#include <cstddef>

namespace Ryk::FieldCache {

/// The cached value in the form that YexCompareValue and YexCopyValue take: the cache pointer's
/// own address for the types held in place, else the copy it points to.
void* Location(YEX_FIELD_INFO& info) noexcept;
const void* Location(const YEX_FIELD_INFO& info) noexcept;

/// A hash of a member or a cached value of the data type: two values that YexCompareValue calls
/// equal hash alike.
std::size_t Hash(const void* value, int dataType) noexcept;

} // namespace Ryk::FieldCache
