// A map of plain keys to plain values, kept in an open hash table.
#pragma once

#include <corvex/exceptions.h>
#include <corvex/memory.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Cvx {

/// The smallest prime above `number`; 0 when there is none below 2^32.
CVX_API unsigned UpperPrimeNumber(unsigned number) noexcept;

/// Entries are chained in buckets; the table starts with 31 of them and, when it holds more
/// entries than buckets, grows to the next prime above twice the count. Entries come from blocks
/// that start at 128 bytes and double up to 1 MB, and are reused after removal. Making a map
/// allocates nothing, so a map may be a static object of a DLL. Raises CMemoryException when
/// memory runs out and then leaves the map as it was.
template <class Key, class Value>
class CHashMap {
    static_assert(std::is_trivially_copyable_v<Key> && std::is_trivially_copyable_v<Value>);

public:
    constexpr CHashMap() noexcept = default;
    CHashMap(const CHashMap&) = delete;
    CHashMap& operator=(const CHashMap&) = delete;
    ~CHashMap() { RemoveAll(); }

    int GetCount() const noexcept { return m_nCount; }
    unsigned GetBucketCount() const noexcept { return m_pBuckets ? m_nBuckets : 0; }

    /// The value of the key, or null. Valid until the map next changes.
    Value* Find(const Key& key) const noexcept
    {
        if (!m_pBuckets)
            return nullptr;
        for (CEntry* entry = m_pBuckets[Bucket(key, m_nBuckets)]; entry; entry = entry->pNext) {
            if (entry->key == key)
                return &entry->value;
        }
        return nullptr;
    }

    bool Lookup(const Key& key, Value& value) const noexcept
    {
        const Value* found = Find(key);
        if (found)
            value = *found;
        return found != nullptr;
    }

    /// Adds the key or replaces its value.
    void SetAt(const Key& key, const Value& value)
    {
        if (Value* found = Find(key)) {
            *found = value;
            return;
        }
        MakeRoomForOneMore();
        CEntry* entry = TakeFreeEntry();
        entry->key = key;
        entry->value = value;
        CEntry*& head = m_pBuckets[Bucket(key, m_nBuckets)];
        entry->pNext = head;
        head = entry;
        ++m_nCount;
    }

    /// False when the key was not there.
    bool RemoveKey(const Key& key) noexcept
    {
        if (!m_pBuckets)
            return false;
        for (CEntry** link = &m_pBuckets[Bucket(key, m_nBuckets)]; *link; link = &(*link)->pNext) {
            if ((*link)->key == key) {
                CEntry* entry = *link;
                *link = entry->pNext;
                entry->pNext = m_pFree;
                m_pFree = entry;
                --m_nCount;
                return true;
            }
        }
        return false;
    }

    /// Empties the map and frees all its memory.
    void RemoveAll() noexcept
    {
        doFree(m_pBuckets);
        m_pBuckets = nullptr;
        m_nBuckets = FirstBucketCount;
        while (m_pBlocks) {
            CBlock* next = m_pBlocks->pNext;
            doFree(m_pBlocks);
            m_pBlocks = next;
        }
        m_nNextBlockBytes = FirstBlockBytes;
        m_pFree = nullptr;
        m_nCount = 0;
    }

private:
    static constexpr unsigned FirstBucketCount = 31;
    static constexpr std::size_t FirstBlockBytes = 128;
    static constexpr std::size_t LargestBlockBytes = 1024 * 1024;

    struct CEntry {
        CEntry* pNext;
        Key key;
        Value value;
    };

    struct CBlock {
        CBlock* pNext;
    };

    static unsigned Bucket(const Key& key, unsigned buckets) noexcept
    {
        std::uintptr_t bits = 0;
        if constexpr (std::is_pointer_v<Key>)
            bits = reinterpret_cast<std::uintptr_t>(key);
        else
            bits = static_cast<std::uintptr_t>(key);
        return static_cast<unsigned>(bits % buckets);
    }

    static CEntry** NewBuckets(unsigned count)
    {
        auto* buckets = static_cast<CEntry**>(doAlloc(sizeof(CEntry*) * count));
        if (!buckets)
            ThrowMemoryException();
        for (unsigned index = 0; index < count; ++index)
            buckets[index] = nullptr;
        return buckets;
    }

    void MakeRoomForOneMore()
    {
        if (!m_pBuckets) {
            m_pBuckets = NewBuckets(m_nBuckets);
            return;
        }
        if (static_cast<unsigned>(m_nCount) < m_nBuckets)
            return;
        const unsigned count = UpperPrimeNumber(m_nBuckets * 2);
        if (count == 0)
            return;
        CEntry** buckets = NewBuckets(count);
        for (unsigned index = 0; index < m_nBuckets; ++index) {
            while (CEntry* entry = m_pBuckets[index]) {
                m_pBuckets[index] = entry->pNext;
                CEntry*& head = buckets[Bucket(entry->key, count)];
                entry->pNext = head;
                head = entry;
            }
        }
        doFree(m_pBuckets);
        m_pBuckets = buckets;
        m_nBuckets = count;
    }

    CEntry* TakeFreeEntry()
    {
        if (!m_pFree)
            AddBlock();
        CEntry* entry = m_pFree;
        m_pFree = entry->pNext;
        return entry;
    }

    void AddBlock()
    {
        constexpr std::size_t header =
            (sizeof(CBlock) + alignof(CEntry) - 1) / alignof(CEntry) * alignof(CEntry);
        std::size_t bytes = m_nNextBlockBytes;
        if (bytes < header + sizeof(CEntry))
            bytes = header + sizeof(CEntry);
        auto* block = static_cast<CBlock*>(doAlloc(bytes));
        if (!block)
            ThrowMemoryException();
        block->pNext = m_pBlocks;
        m_pBlocks = block;
        auto* entries = reinterpret_cast<CEntry*>(reinterpret_cast<char*>(block) + header);
        const std::size_t count = (bytes - header) / sizeof(CEntry);
        for (std::size_t index = 0; index < count; ++index) {
            entries[index].pNext = m_pFree;
            m_pFree = &entries[index];
        }
        if (m_nNextBlockBytes < LargestBlockBytes)
            m_nNextBlockBytes *= 2;
    }

    CEntry** m_pBuckets = nullptr;
    unsigned m_nBuckets = FirstBucketCount;
    CBlock* m_pBlocks = nullptr;
    std::size_t m_nNextBlockBytes = FirstBlockBytes;
    CEntry* m_pFree = nullptr;
    int m_nCount = 0;
};

} // namespace Cvx
