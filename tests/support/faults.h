// Tools that make things go wrong.
#pragma once

#include "testing.h"

namespace Test {

/// Runs the operation with its first allocation failing, then with its second, and so on until it
/// gets through without meeting a failure, which must be a success. The operation fails by
/// answering false or by raising; `afterFailure` then checks what it has left behind.
/// Message boxes are allowed meanwhile.
void SweepAllocationFailures(const std::function<bool()>& operation,
                             const std::function<void()>& afterFailure = {});

/// Feeds the loader that many truncated and altered copies of a valid input, the same ones in
/// every run. It may succeed, or raise an exception of either family.
void LoadMutations(const Bytes& valid, int count, const std::function<void(const Bytes&)>& load);

} // namespace Test
