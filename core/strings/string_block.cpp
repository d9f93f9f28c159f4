// The blocks behind strings: the shared empty block, the pools for short texts, and sharing.
#include <corvexwin/core/string.h>

#include <corvexwin/core/block_allocator.h>
#include <corvexwin/core/bridge.h>

#include "core/state/lifetimes.h"

#include <corvex/memory.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <iterator>
#include <new>
#include <utility>

namespace Ryk {
namespace {

/// Each pool serves texts up to its capacity; longer ones come from the general allocator.
constexpr int PoolCapacities[] = {64, 128, 256, 512};
constexpr int PoolCount = std::size(PoolCapacities);
constexpr UINT ElementsPerPoolBlock = 64;
constexpr LONG Unshared = 1;
constexpr LONG Locked = -1;

// The size of a block with its header and terminator, rounded up to whole words. For 64 characters
// that is 12 + 65 * 2 = 142 bytes, rounded to 144.
constexpr UINT BlockBytes(int capacity)
{
    constexpr UINT wordBytes = 4;
    const UINT bytes = sizeof(YEX_STRING_BLOCK) + (capacity + 1) * sizeof(wchar_t);
    return (bytes + wordBytes - 1) / wordBytes * wordBytes;
}

static_assert(BlockBytes(64) == 144 && BlockBytes(512) == 1040);

/// Never written: it lies in read-only memory, so that a stray write shows at once.
struct CEmptyBlock {
    // The header lies directly before the text, as in an allocated block, so GetBlock works on the
    // empty text too.
    YEX_STRING_BLOCK header;
    wchar_t text[1];
};
// The locked count sends copying and assignment down their character-copying paths, where a length
// of 0 ends in the empty text again. No count is therefore raised in this read-only block.
constinit const CEmptyBlock emptyBlock{{Locked, 0, 0}, {L'\0'}};
constinit const wchar_t* const emptyText = emptyBlock.text;

/// Strings of other modules' static objects may be destroyed late, so the pools are made first
/// and destroyed last.
struct CStringPools {
    CFixedBlockAllocator pools[PoolCount] = {
        CFixedBlockAllocator(BlockBytes(PoolCapacities[0]), ElementsPerPoolBlock),
        CFixedBlockAllocator(BlockBytes(PoolCapacities[1]), ElementsPerPoolBlock),
        CFixedBlockAllocator(BlockBytes(PoolCapacities[2]), ElementsPerPoolBlock),
        CFixedBlockAllocator(BlockBytes(PoolCapacities[3]), ElementsPerPoolBlock),
    };
};
[[gnu::init_priority(StaticOrder::Pools)]] CStringPools stringPools;

/// The pool for a text of that length, or -1.
int PoolFor(int length)
{
    // The capacities rise, so the first one that fits is the smallest: 64 goes to pool 0, 65 to
    // pool 1, and 513 to none.
    for (int pool = 0; pool < PoolCount; ++pool) {
        if (length <= PoolCapacities[pool])
            return pool;
    }
    return -1;
}

/// The pool that a block of that capacity came from, or -1.
int PoolOf(int capacity)
{
    // Freeing relies on the capacity alone. NewBlock gives a pooled block exactly its pool's
    // capacity, and a general block a capacity above the largest pool.
    const int pool = PoolFor(capacity);
    return pool >= 0 && PoolCapacities[pool] == capacity ? pool : -1;
}

// Returns a block with a count of one and the length already set, but with its characters and
// terminator still unwritten. A pooled block records the pool's capacity, so a text of 65 may grow
// to 128 in place.
YEX_STRING_BLOCK* NewBlock(int length)
{
    if (length < 0)
        Cvx::ThrowMemoryException();

    const int pool = PoolFor(length);
    if (pool >= 0) {
        void* element = stringPools.pools[pool].Alloc();
        return new (element) YEX_STRING_BLOCK{Unshared, length, PoolCapacities[pool]};
    }

    // Keeps the byte count below INT_MAX: the longest text has 1073741816 characters and takes 12
    // + 1073741817 * 2 = 2147483646 bytes.
    constexpr int longestText = (INT_MAX - sizeof(YEX_STRING_BLOCK)) / sizeof(wchar_t) - 1;
    if (length > longestText)
        Cvx::ThrowMemoryException();
    void* block = YexAllocate(sizeof(YEX_STRING_BLOCK) + (length + 1) * sizeof(wchar_t));
    return new (block) YEX_STRING_BLOCK{Unshared, length, length};
}

YEX_STRING_BLOCK* EmptyBlock() noexcept
{
    return const_cast<YEX_STRING_BLOCK*>(&emptyBlock.header);
}

} // namespace

CString::CString() noexcept : m_pText(const_cast<wchar_t*>(emptyText)) {}

CString::~CString()
{
    Release(GetBlock());
}

bool CString::HasEmptyBlock() const noexcept
{
    return GetBlock() == EmptyBlock();
}

// Points the string at a new block without releasing the old one, so callers use it on a string
// that still holds the empty block. The length is set and the end is terminated, but the
// characters are left for the caller to fill.
void CString::AllocBuffer(int length)
{
    if (length == 0) {
        m_pText = const_cast<wchar_t*>(emptyText);
        return;
    }
    YEX_STRING_BLOCK* block = NewBlock(length);
    block->Text()[length] = L'\0';
    m_pText = block->Text();
}

void CString::FreeData(YEX_STRING_BLOCK* block) noexcept
{
    const int pool = PoolOf(block->m_nCapacity);
    if (pool >= 0)
        stringPools.pools[pool].Free(block);
    else
        Cvx::doFree(block);
}

void CString::Release(YEX_STRING_BLOCK* block) noexcept
{
    // The empty block is checked first because its count cannot be written. An unshared block goes
    // from 1 to 0 and is freed, a locked one goes from -1 to -2 and is freed too, and a shared one
    // stays.
    if (block != EmptyBlock() && InterlockedDecrement(&block->m_nReferences) <= 0)
        FreeData(block);
}

void CString::Release() noexcept
{
    Release(GetBlock());
    m_pText = const_cast<wchar_t*>(emptyText);
}

// Moves the block over without touching its count. The other string is left empty, so its
// destructor frees nothing.
void CString::TakeBlock(CString& other) noexcept
{
    Release();
    m_pText = std::exchange(other.m_pText, const_cast<wchar_t*>(emptyText));
}

// Makes the block this string's own before a change, so that other holders keep their text. Locked
// blocks and the empty block pass through unchanged, so a caller that writes characters must deal
// with an empty string itself.
void CString::CopyBeforeWrite()
{
    YEX_STRING_BLOCK* shared = GetBlock();
    if (shared->m_nReferences <= Unshared)
        return;

    // The copy is finished before the shared block is released, so a failed allocation leaves this
    // string as it was.
    CString copy;
    copy.AllocBuffer(shared->m_nLength);
    std::wmemcpy(copy.m_pText, m_pText, shared->m_nLength + 1);
    TakeBlock(copy);
}

// Provides a writable block for a text that will be replaced entirely: the old characters are not
// carried over.
void CString::AllocBeforeWrite(int length)
{
    const YEX_STRING_BLOCK* block = GetBlock();
    if (block->m_nReferences <= Unshared && length <= block->m_nCapacity && !HasEmptyBlock())
        return;

    CString fresh;
    fresh.AllocBuffer(length);
    TakeBlock(fresh);
}

void CString::AssignCopy(int count, const wchar_t* text)
{
    if (count < 0)
        Cvx::ThrowMemoryException();
    if (count == 0) {
        Empty();
        return;
    }
    AllocBeforeWrite(count);
    // The source may be a part of this string, so the ranges can overlap. If the block was shared,
    // its other holders keep the source alive after this string has left it.
    std::wmemmove(m_pText, text, count);
    GetBlock()->m_nLength = count;
    m_pText[count] = L'\0';
}

// Gives the destination a new block with count characters from start, and a length that includes
// the extra ones, which stay unfilled.
void CString::AllocCopy(CString& destination, int count, int start, int extra) const
{
    const int length = count + extra;
    if (length == 0) {
        destination.Release();
        return;
    }
    CString fresh;
    fresh.AllocBuffer(length);
    std::wmemcpy(fresh.m_pText, m_pText + start, count);
    destination.TakeBlock(fresh);
}

// Returns a writable buffer with the text kept. A shared or too small block is replaced; a request
// for 0 on an empty string returns the read-only empty text, which must not be written.
wchar_t* CString::GetBuffer(int minimumLength)
{
    const YEX_STRING_BLOCK* block = GetBlock();
    if (block->m_nReferences <= Unshared && minimumLength <= block->m_nCapacity && !HasEmptyBlock())
        return m_pText;

    const int length = block->m_nLength;
    const int room = std::max(minimumLength, length);
    if (room == 0)
        return m_pText;
    CString fresh;
    fresh.AllocBuffer(room);
    std::wmemcpy(fresh.m_pText, m_pText, length + 1);
    fresh.GetBlock()->m_nLength = length;
    TakeBlock(fresh);
    return m_pText;
}

void CString::ReleaseBuffer(int newLength)
{
    // The block may have become shared since GetBuffer, so it is separated again before the length
    // and terminator are written.
    CopyBeforeWrite();
    if (newLength == -1)
        newLength = lstrlenW(m_pText);
    if (HasEmptyBlock())
        return;
    GetBlock()->m_nLength = newLength;
    m_pText[newLength] = L'\0';
}

wchar_t* CString::GetBufferSetLength(int length)
{
    GetBuffer(length);
    if (!HasEmptyBlock()) {
        GetBlock()->m_nLength = length;
        m_pText[length] = L'\0';
    }
    return m_pText;
}

// Copies the text into the smallest block that serves it: 100 characters in a block for 1000 move
// to one for 128.
void CString::FreeExtra()
{
    const YEX_STRING_BLOCK* block = GetBlock();
    if (block->m_nLength == block->m_nCapacity)
        return;

    CString exact;
    AllocCopy(exact, block->m_nLength, 0, 0);
    TakeBlock(exact);
}

// Gives the string a block of its own and marks it, so that later copies take the characters and
// not the block. An empty string has nothing to lock.
wchar_t* CString::LockBuffer()
{
    wchar_t* text = GetBuffer(0);
    if (!HasEmptyBlock())
        GetBlock()->m_nReferences = Locked;
    return text;
}

void CString::UnlockBuffer() noexcept
{
    if (!HasEmptyBlock())
        GetBlock()->m_nReferences = Unshared;
}

void CString::Empty()
{
    if (IsEmpty())
        return;
    if (GetBlock()->m_nReferences < 0) {
        // A locked string keeps its own block.
        GetBlock()->m_nLength = 0;
        m_pText[0] = L'\0';
        return;
    }
    Release();
}

const CString& YexGetEmptyString() noexcept
{
    // Works because a CString consists of its text pointer alone, so the constant pointer can be
    // read as a string.
    return *reinterpret_cast<const CString*>(&emptyText);
}

void YexConstructStringElements(CString* elements, int count) noexcept
{
    for (int index = 0; index < count; ++index)
        new (elements + index) CString;
}

void YexDestroyStringElements(CString* elements, int count) noexcept
{
    for (int index = 0; index < count; ++index)
        elements[index].~CString();
}

void YexCopyStringElements(CString* destinations, const CString* sources, int count)
{
    for (int index = 0; index < count; ++index)
        destinations[index] = sources[index];
}

} // namespace Ryk
