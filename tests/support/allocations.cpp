/*
 * Replaces the malloc and free that Corvex.dll imports with versions that keep a map of live
 * blocks, to find leaks and overruns and to make a chosen allocation fail. StartTracking has to
 * run first, since the other functions of the namespace use the tracker it creates. Mark sets a
 * starting point, and LeakedSinceMark reports the later blocks to which no pointer leads from
 * static data or untracked heap memory, directly or through other blocks. The delete operators at
 * the end go through the library's own free function.
 */
#include "allocations.h"

#include "import_patch.h"

#include <corvexwin/core/scopes.h>

#include <corvex/memory.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory_resource>
#include <new>
#include <psapi.h>
#include <span>

namespace Test::Allocations {
namespace {

constexpr BYTE FreshFill = 0xCD;
constexpr BYTE FreedFill = 0xDD;
constexpr std::uint64_t Guard = 0xFDFD'FDFD'FDFD'FDFD;

/// Requests above this are refused, so that a damaged length field costs a test no time.
constexpr size_t LargestBlock = 64 << 20;

/// A heap that the search for pointers leaves out: the tracker's own tables point to every block.
class PrivateHeap : public std::pmr::memory_resource {
public:
    HANDLE handle = HeapCreate(0, 0, 0);

private:
    void* do_allocate(size_t bytes, size_t) override { return HeapAlloc(handle, 0, bytes); }
    void do_deallocate(void* block, size_t, size_t) override { HeapFree(handle, 0, block); }
    bool do_is_equal(const memory_resource& other) const noexcept override
    {
        return this == &other;
    }
};

struct Block {
    size_t size;
    int serial;
    bool reached;
};

// The heap is declared before the map and the vector because members are built in this order and
// both containers take their memory from it.
struct Tracker {
    Tracker() { InitializeCriticalSection(&section); }

    CRITICAL_SECTION section;
    PrivateHeap heap;
    std::pmr::map<const BYTE*, Block> blocks{&heap};
    std::pmr::vector<std::span<const BYTE>> toSearch{&heap};
    int count = 0;
    int mark = 0;
    int overruns = 0;
    int untilFailure = 0;
    DWORD failingThread = 0;
};

// Never destroyed: blocks are freed until the very end of the process.
Tracker* tracker = nullptr;

void* TrackedMalloc(size_t size)
{
    const Ryk::CSectionScope scope(tracker->section);
    ++tracker->count;
    // Only the chosen thread counts down: after FailNth(3) its third call returns null, and the
    // counter at 0 ends the injection.
    if (IsFailurePending() && tracker->failingThread == GetCurrentThreadId() &&
        --tracker->untilFailure == 0)
        return nullptr;

    // Eight extra bytes hold the guard, so a request for 10 bytes takes 18. The guard is copied
    // with memcpy because its address need not be aligned.
    auto* block = size <= LargestBlock ? static_cast<BYTE*>(malloc(size + sizeof(Guard))) : nullptr;
    if (block) {
        std::memset(block, FreshFill, size);
        std::memcpy(block + size, &Guard, sizeof(Guard));
        tracker->blocks[block] = {size, tracker->count, false};
    }
    return block;
}

void TrackedFree(void* address)
{
    auto* block = static_cast<BYTE*>(address);
    const Ryk::CSectionScope scope(tracker->section);
    // An address that the map does not know, such as null or a block from before the tracking
    // began, is only passed on to free.
    if (const auto entry = tracker->blocks.extract(block)) {
        const size_t size = entry.mapped().size;
        tracker->overruns += std::memcmp(block + size, &Guard, sizeof(Guard)) != 0;
        // Through a pointer, or the compiler would drop a store that comes just before free.
        static void* (*const volatile fill)(void*, int, size_t) = std::memset;
        fill(block, FreedFill, size + sizeof(Guard));
    }
    free(block);
}

/// Marks the blocks into which a word of the memory points, and queues them for the same search.
void Search(std::span<const BYTE> memory)
{
    const auto& [lowest, highest] = std::pair(*tracker->blocks.begin(), *tracker->blocks.rbegin());
    const std::span words(reinterpret_cast<const BYTE* const*>(memory.data()),
                          memory.size() / sizeof(void*));
    for (const BYTE* word : words) {
        if (word < lowest.first || word > highest.first + highest.second.size)
            continue;
        // upper_bound finds the first block that starts after the word, so the one before it is
        // the only candidate, and the range check above ensures that it exists. A pointer just
        // past the end counts too: words from 0x1000 to 0x1010 reach a block of 16 bytes at
        // 0x1000.
        auto& [start, block] = *std::prev(tracker->blocks.upper_bound(word));
        if (!block.reached && word <= start + block.size) {
            block.reached = true;
            tracker->toSearch.emplace_back(start, block.size);
        }
    }
}

void SearchStaticData(HMODULE module)
{
    const auto* image = reinterpret_cast<const BYTE*>(module);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
    for (const IMAGE_SECTION_HEADER& section :
         std::span(IMAGE_FIRST_SECTION(headers), headers->FileHeader.NumberOfSections)) {
        if (section.Characteristics & IMAGE_SCN_MEM_WRITE)
            Search({image + section.VirtualAddress, section.Misc.VirtualSize});
    }
}

/// The committed, readable part of a range, from its start. The heap walk can report a busy
/// entry whose tail was never committed.
size_t ReadableBytes(const BYTE* start, size_t size)
{
    size_t readable = 0;
    MEMORY_BASIC_INFORMATION region;
    while (readable < size && VirtualQuery(start + readable, &region, sizeof region) &&
           region.State == MEM_COMMIT && !(region.Protect & (PAGE_NOACCESS | PAGE_GUARD)))
        readable = static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize - start;
    return std::min(readable, size);
}

void SearchUntrackedBlocks(HANDLE heap)
{
    // The lock keeps other threads from changing the heap during the walk. The queue grows in the
    // private heap, so Search does not change this one either.
    HeapLock(heap);
    for (PROCESS_HEAP_ENTRY entry = {}; HeapWalk(heap, &entry);) {
        const auto* start = static_cast<const BYTE*>(entry.lpData);
        // Tracked blocks are no starting points, or two leaked blocks that point to each other
        // would hide one another.
        if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) && !tracker->blocks.contains(start))
            Search({start, ReadableBytes(start, entry.cbData)});
    }
    HeapUnlock(heap);
}

// Thread stacks are not searched, so a block held only by a local variable counts as leaked.
void MarkReachableBlocks()
{
    constexpr size_t plenty = 256;
    HMODULE modules[plenty];
    DWORD bytes = 0;
    K32EnumProcessModules(GetCurrentProcess(), modules, sizeof(modules), &bytes);
    for (HMODULE module : std::span(modules, std::min<size_t>(bytes / sizeof(HMODULE), plenty)))
        SearchStaticData(module);

    HANDLE heaps[plenty];
    for (HANDLE heap : std::span(heaps, std::min<size_t>(GetProcessHeaps(plenty, heaps), plenty))) {
        if (heap != tracker->heap.handle)
            SearchUntrackedBlocks(heap);
    }

    while (!tracker->toSearch.empty()) {
        const std::span<const BYTE> memory = tracker->toSearch.back();
        tracker->toSearch.pop_back();
        Search(memory);
    }
}

} // namespace

void StartTracking()
{
    // The tracker has to exist before the patches, because the next allocation in the library uses
    // it at once.
    tracker = new Tracker;
    new ImportPatch("msvcrt.dll", "malloc", TrackedMalloc, "Corvex.dll");
    new ImportPatch("msvcrt.dll", "free", TrackedFree, "Corvex.dll");
}

void FailNth(int n)
{
    tracker->failingThread = GetCurrentThreadId();
    tracker->untilFailure = n;
}

bool IsFailurePending()
{
    return tracker->untilFailure > 0;
}

int Count()
{
    return tracker->count;
}

void Mark()
{
    tracker->mark = tracker->count;
}

std::vector<size_t> LeakedSinceMark()
{
    const Ryk::CSectionScope scope(tracker->section);
    const auto isSuspect = [](const auto& entry) {
        return entry.second.serial > tracker->mark && !entry.second.reached;
    };

    for (auto& entry : tracker->blocks)
        entry.second.reached = false;
    // All flags are clear here, so this asks only whether a block is newer than the mark. It
    // spares the costly search when none is, and it keeps Search from meeting an empty map.
    if (std::ranges::any_of(tracker->blocks, isSuspect))
        MarkReachableBlocks();

    std::vector<size_t> sizes;
    for (const auto& entry : tracker->blocks) {
        if (isSuspect(entry))
            sizes.push_back(entry.second.size);
    }
    return sizes;
}

int TakeOverruns()
{
    // An overrun is noticed only when its block is freed, so damage to a block that is still alive
    // is not in this number.
    return std::exchange(tracker->overruns, 0);
}

} // namespace Test::Allocations

// A program may delete what the library has allocated, and the tracker has to see that too.

void* operator new(size_t bytes)
{
    if (void* block = std::malloc(bytes))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    Cvx::doFree(block);
}

void operator delete(void* block, size_t) noexcept
{
    Cvx::doFree(block);
}

void operator delete[](void* block) noexcept
{
    Cvx::doFree(block);
}

void operator delete[](void* block, size_t) noexcept
{
    Cvx::doFree(block);
}

void* operator new[](size_t bytes)
{
    return operator new(bytes);
}
