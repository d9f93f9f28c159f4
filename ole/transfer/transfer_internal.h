// What the data-transfer classes share inside the library.
#pragma once

#include <cstddef>
#include <objidl.h>

namespace Ryk {

/// Both null, or the same bytes.
bool YexSameTargetDevice(const DVTARGETDEVICE* first, const DVTARGETDEVICE* second) noexcept;
/// A copy in task memory; null for null. Raises Cvx::CMemoryException.
DVTARGETDEVICE* YexCopyTargetDeviceOrThrow(const DVTARGETDEVICE* device);

/// The bytes of `count` elements; a count whose size does not fit in 32 bits asks for more than
/// can ever be had.
std::size_t YexArrayBytes(UINT count, std::size_t elementSize) noexcept;

} // namespace Ryk
