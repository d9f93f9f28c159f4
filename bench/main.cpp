/*
 * Collects the cases that static objects register before main, then runs those whose names contain
 * the first argument. Each body sets up its work and calls Compare, which prints a ratio between
 * the name and the target that main prints.
 */
#include "bench.h"

#include <corvexwin/core/api.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string_view>

namespace Bench {
namespace {

struct Registered {
    double targetRatio;
    void (*body)();
};

std::map<std::string_view, Registered>& Cases()
{
    // A local static exists from its first use, so cases in other files can register whatever the
    // order of static construction. The keys only view the names, which must therefore outlive the
    // map.
    static std::map<std::string_view, Registered> cases;
    return cases;
}

double Ticks(const Round& round)
{
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceCounter(&start);
    round();
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart);
}

} // namespace

Case::Case(const char* name, double targetRatio, void (*body)())
{
    Cases()[name] = {targetRatio, body};
}

void Compare(const Round& ours, const Round& floor)
{
    // One untimed run of each keeps first-use costs out of the ratios.
    ours();
    floor();

    std::array<double, 21> ratios;
    for (double& ratio : ratios) {
        const double floorTicks = Ticks(floor);
        ratio = Ticks(ours) / floorTicks;
    }
    std::ranges::sort(ratios);
    // Of 21 sorted ratios, index 10 is the middle one.
    std::printf(" %.2f", ratios[ratios.size() / 2]);
}

} // namespace Bench

int main(int argc, char** argv)
{
    // An empty pattern is found in each name, so without an argument all cases run.
    const std::string_view pattern = argc > 1 ? argv[1] : "";
    for (const auto& [name, benchmark] : Bench::Cases()) {
        if (name.find(pattern) == std::string_view::npos)
            continue;
        std::printf("%s", name.data());
        benchmark.body();
        std::printf(" (target: at most %.2f)\n", benchmark.targetRatio);
        std::fflush(stdout);
    }
}
