// Watches the blocks of the base library's default memory manager, from outside: it stands between
// Corvex.dll and the C runtime's heap.
#pragma once

#include <cstddef>
#include <vector>

namespace Test::Allocations {

/// From now on new blocks are filled with a pattern and guarded, and freed ones overwritten.
void StartTracking();

/// Makes the calling thread's Nth allocation from now fail; 0 calls that off.
void FailNth(int n);
/// Whether that failure is still to come.
bool IsFailurePending();

/// The number of allocations so far.
int Count();

void Mark();
/// The sizes of the blocks made since Mark to which no static data and no live memory points.
std::vector<size_t> LeakedSinceMark();

/// The number of blocks found overrun since the last call.
int TakeOverruns();

} // namespace Test::Allocations
