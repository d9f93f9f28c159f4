// Each benchmark compares the library with a floor: the least that any code could do for the job.
#pragma once

#include <functional>

namespace Bench {

using Round = std::function<void()>;

/// Times the two in alternating rounds and prints the median of our time over the floor's.
/// One round should take some tens of milliseconds.
void Compare(const Round& ours, const Round& floor);

/// A static object of this type registers a case. Its body sets up and then calls Compare.
struct Case {
    Case(const char* name, double targetRatio, void (*body)());
};

/// Keeps the compiler from dropping the work that made the value.
template <class T>
void Keep(const T& value)
{
    asm volatile("" : : "g"(&value) : "memory");
}

} // namespace Bench
