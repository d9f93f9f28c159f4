/*
 * Times half a million lookups of the library's thread state against as many TlsGetValue calls on
 * a slot allocated for the case and freed after it.
 */
#include "bench.h"

#include <corvexwin/core/thread_state.h>

namespace {

constexpr int Calls = 500'000;

const Bench::Case threadState("thread-state", 2.0, [] {
    const DWORD index = TlsAlloc();
    Bench::Compare(
        [] {
            for (int call = 0; call < Calls; ++call)
                Bench::Keep(Ryk::YexGetThreadState());
        },
        [&] {
            for (int call = 0; call < Calls; ++call)
                Bench::Keep(TlsGetValue(index));
        });
    TlsFree(index);
});

} // namespace
