// The order in which the library's static objects are made; they are destroyed in reverse.
// Those that have no priority come after all of these.
#pragma once

namespace Ryk::StaticOrder {

/// Pools, from which anything may hold an element.
inline constexpr int Pools = 110;
inline constexpr int ThreadState = 120;
inline constexpr int ModuleStates = 130;

} // namespace Ryk::StaticOrder
