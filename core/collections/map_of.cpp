// The maps: a table of buckets, each a chain of entries taken from blocks.
#include <corvexwin/core/maps.h>

#include <corvexwin/core/errors.h>

#include "core/collections/elements.h"

#include <corvex/exceptions.h>
#include <corvex/memory.h>

#include <algorithm>
#include <utility>

namespace Ryk {
namespace {

/// Pointer and word keys lose their low bits, which alignment leaves without information.
constexpr int DroppedKeyBits = 4;
/// A table of this many buckets or more is not attempted.
constexpr UINT TooManyBuckets = 0x40000000;

UINT HashOf(const void* key) noexcept
{
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key)) >> DroppedKeyBits;
}

UINT HashOf(WORD key) noexcept
{
    return static_cast<UINT>(key) >> DroppedKeyBits;
}

} // namespace

template <class Key, class Value>
CMapOf<Key, Value>::CMapOf(int blockSize) noexcept
    : m_nBlockSize(YEX_EXPECT(blockSize > 0) ? blockSize : 1)
{}

template <class Key, class Value>
CMapOf<Key, Value>::~CMapOf()
{
    RemoveAll();
}

template <class Key, class Value>
int CMapOf<Key, Value>::GetCount() const noexcept
{
    return m_nCount;
}

template <class Key, class Value>
bool CMapOf<Key, Value>::IsEmpty() const noexcept
{
    return m_nCount == 0;
}

template <class Key, class Value>
UINT CMapOf<Key, Value>::GetHashTableSize() const noexcept
{
    return m_nHashTableSize;
}

template <class Key, class Value>
YEX_POSITION CMapOf<Key, Value>::BeforeFirst() noexcept
{
    return reinterpret_cast<YEX_POSITION>(static_cast<INT_PTR>(-1));
}

template <class Key, class Value>
UINT CMapOf<Key, Value>::BucketOf(KeyArg key) const noexcept
{
    if constexpr (HasStringKeys)
        return YexHashKey(key) % m_nHashTableSize;
    else
        return HashOf(key) % m_nHashTableSize;
}

template <class Key, class Value>
UINT CMapOf<Key, Value>::BucketOf(const CEntry& entry) const noexcept
{
    if constexpr (HasStringKeys)
        return entry.m_nBucket;
    else
        return BucketOf(entry.m_key);
}

template <class Key, class Value>
auto CMapOf<Key, Value>::FindEntry(KeyArg key, UINT& bucket) const -> CEntry*
{
    bucket = BucketOf(key);
    if (!m_pHashTable)
        return nullptr;
    for (CEntry* entry = m_pHashTable[bucket]; entry; entry = entry->m_pNext) {
        if (entry->m_key == key)
            return entry;
    }
    return nullptr;
}

template <class Key, class Value>
bool CMapOf<Key, Value>::Lookup(KeyArg key, Value& value) const
{
    UINT bucket;
    const CEntry* entry = FindEntry(key, bucket);
    if (!entry)
        return false;
    value = entry->m_value;
    return true;
}

template <class Key, class Value>
bool CMapOf<Key, Value>::LookupKey(KeyArg key, const wchar_t*& ownKey) const requires HasStringKeys
{
    UINT bucket;
    const CEntry* entry = FindEntry(key, bucket);
    if (!entry)
        return false;
    ownKey = entry->m_key;
    return true;
}

template <class Key, class Value>
Value CMapOf<Key, Value>::FindValue(
    KeyArg key) const requires std::is_same_v<Key, void*> && std::is_same_v<Value, void*>
{
    UINT bucket;
    const CEntry* entry = FindEntry(key, bucket);
    return entry ? entry->m_value : nullptr;
}

template <class Key, class Value>
auto CMapOf<Key, Value>::NewEntry() -> CEntry*
{
    if (!m_pFreeEntries) {
        YEX_NODE_BLOCK* block = YexAllocNodeBlock(m_pBlocks, m_nBlockSize, sizeof(CEntry));
        // From the last to the first, so that entries are handed out in the order of their
        // addresses.
        CEntry* entries = static_cast<CEntry*>(block->Nodes());
        for (int index = m_nBlockSize; index-- > 0;) {
            entries[index].m_pNext = m_pFreeEntries;
            m_pFreeEntries = &entries[index];
        }
    }
    CEntry* entry = std::exchange(m_pFreeEntries, m_pFreeEntries->m_pNext);
    ++m_nCount;
    Elements::Clear(&entry->m_key, 1);
    Elements::Clear(&entry->m_value, 1);
    return entry;
}

template <class Key, class Value>
void CMapOf<Key, Value>::FreeEntry(CEntry* entry) noexcept
{
    Elements::Destroy(&entry->m_key, 1);
    Elements::Destroy(&entry->m_value, 1);
    entry->m_pNext = m_pFreeEntries;
    m_pFreeEntries = entry;
    if (--m_nCount == 0)
        RemoveAll();
}

template <class Key, class Value>
Value& CMapOf<Key, Value>::operator[](KeyArg key)
{
    UINT bucket;
    if (CEntry* entry = FindEntry(key, bucket))
        return entry->m_value;

    if (!m_pHashTable)
        InitHashTable(m_nHashTableSize, true);
    // Copied before an entry is taken, so that a failure leaves no entry behind.
    Key ownKey{};
    ownKey = key;
    CEntry* entry = NewEntry();
    entry->m_key = ownKey;
    if constexpr (HasStringKeys)
        entry->m_nBucket = bucket;
    entry->m_pNext = m_pHashTable[bucket];
    m_pHashTable[bucket] = entry;
    return entry->m_value;
}

template <class Key, class Value>
void CMapOf<Key, Value>::SetAt(KeyArg key, ValueArg value)
{
    (*this)[key] = value;
}

template <class Key, class Value>
bool CMapOf<Key, Value>::RemoveKey(KeyArg key)
{
    if (!m_pHashTable)
        return false;
    for (CEntry** link = &m_pHashTable[BucketOf(key)]; *link; link = &(*link)->m_pNext) {
        CEntry* entry = *link;
        if (entry->m_key == key) {
            *link = entry->m_pNext;
            FreeEntry(entry);
            return true;
        }
    }
    return false;
}

template <class Key, class Value>
void CMapOf<Key, Value>::RemoveAll()
{
    if (m_pHashTable) {
        for (UINT bucket = 0; bucket < m_nHashTableSize; ++bucket) {
            for (CEntry* entry = m_pHashTable[bucket]; entry; entry = entry->m_pNext) {
                Elements::Destroy(&entry->m_key, 1);
                Elements::Destroy(&entry->m_value, 1);
            }
        }
    }
    Cvx::doFree(std::exchange(m_pHashTable, nullptr));
    m_nCount = 0;
    m_pFreeEntries = nullptr;
    YexFreeNodeBlocks(std::exchange(m_pBlocks, nullptr));
}

template <class Key, class Value>
YEX_POSITION CMapOf<Key, Value>::GetStartPosition() const noexcept
{
    return m_nCount == 0 ? nullptr : BeforeFirst();
}

template <class Key, class Value>
auto CMapOf<Key, Value>::FirstEntryFrom(UINT bucket) const noexcept -> CEntry*
{
    for (; bucket < m_nHashTableSize; ++bucket) {
        if (m_pHashTable[bucket])
            return m_pHashTable[bucket];
    }
    return nullptr;
}

template <class Key, class Value>
void CMapOf<Key, Value>::GetNextEntry(YEX_POSITION& position, Key& key, Value& value) const
{
    const CEntry* entry =
        position == BeforeFirst() ? FirstEntryFrom(0) : reinterpret_cast<CEntry*>(position);
    key = entry->m_key;
    value = entry->m_value;
    const CEntry* next = entry->m_pNext ? entry->m_pNext : FirstEntryFrom(BucketOf(*entry) + 1);
    position = reinterpret_cast<YEX_POSITION>(const_cast<CEntry*>(next));
}

template <class Key, class Value>
void CMapOf<Key, Value>::InitHashTable(UINT buckets, bool allocateNow)
{
    if (!YEX_EXPECT(m_nCount == 0 && buckets > 0))
        return;

    CEntry** table = nullptr;
    if (allocateNow) {
        if (buckets >= TooManyBuckets)
            Cvx::ThrowMemoryException();
        table = static_cast<CEntry**>(Cvx::doAlloc(buckets * sizeof(CEntry*)));
        if (!table)
            Cvx::ThrowMemoryException();
        std::fill_n(table, buckets, nullptr);
    }
    Cvx::doFree(std::exchange(m_pHashTable, table));
    m_nHashTableSize = buckets;
}

template class CMapOf<void*, void*>;
template class CMapOf<void*, WORD>;
template class CMapOf<WORD, void*>;
template class CMapOf<WORD, CObject*>;
template class CMapOf<CString, void*>;
template class CMapOf<CString, CObject*>;
template class CMapOf<CString, CString>;

YEX_DEFINE_CLASS(CMapPtrToPtr)
YEX_DEFINE_CLASS(CMapPtrToWord)
YEX_DEFINE_CLASS(CMapWordToPtr)
YEX_DEFINE_SERIAL_CLASS(CMapWordToOb, 0)
YEX_DEFINE_CLASS(CMapStringToPtr)
YEX_DEFINE_SERIAL_CLASS(CMapStringToOb, 0)
YEX_DEFINE_SERIAL_CLASS(CMapStringToString, 0)

} // namespace Ryk
