// Hash maps from pointers, words and strings to pointers, words, objects and strings.
#pragma once

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/node_blocks.h>

namespace Ryk {

/// What a map takes for a key or a value: strings as texts, the rest by value.
template <class Type>
using CMapArg = std::conditional_t<std::is_same_v<Type, CString>, const wchar_t*, Type>;

/// An entry: {next, key, value}; with a string key also the bucket it was put in.
template <class Key, class Value, bool = std::is_same_v<Key, CString>>
struct CMapEntryOf {
    CMapEntryOf* m_pNext;
    Key m_key;
    Value m_value;
};

template <class Key, class Value>
struct CMapEntryOf<Key, Value, true> {
    CMapEntryOf* m_pNext;
    UINT m_nBucket;
    Key m_key;
    Value m_value;
};

/// The one implementation behind the maps; the library instantiates it for each of them. A
/// chained hash table whose bucket count is fixed before the first entry: entries are never
/// rehashed. Entries come from blocks, newest first in their bucket, and all memory goes back
/// when the last entry does. Whatever allocates raises Cvx::CMemoryException and leaves the
/// entries as they were. String keys are compared by their units, as given.
template <class Key, class Value>
class CMapOf : public CObject {
public:
    using KeyType = Key;
    using ValueType = Value;
    using KeyArg = CMapArg<Key>;
    using ValueArg = CMapArg<Value>;
    using CEntry = CMapEntryOf<Key, Value>;
    static constexpr bool HasStringKeys = std::is_same_v<Key, CString>;
    static constexpr int DefaultBlockSize = 10;
    static constexpr UINT DefaultHashTableSize = 17;

    ~CMapOf() override;

    int GetCount() const noexcept;
    bool IsEmpty() const noexcept;
    UINT GetHashTableSize() const noexcept;

    /// Leaves the value alone when the key is absent.
    bool Lookup(KeyArg key, Value& value) const;
    /// The map's own copy of the key.
    bool LookupKey(KeyArg key, const wchar_t*& ownKey) const requires HasStringKeys;
    /// Null when the key is absent, as when its value is null.
    Value
    FindValue(KeyArg key) const requires std::is_same_v<Key, void*> && std::is_same_v<Value, void*>;

    /// The value, added cleared when the key is absent. It stays where it is until it is removed.
    Value& operator[](KeyArg key);
    void SetAt(KeyArg key, ValueArg value);
    bool RemoveKey(KeyArg key);
    void RemoveAll();

    /// Null for an empty map.
    YEX_POSITION GetStartPosition() const noexcept;
    /// Gives the entry after the position and moves the position on; null after the last one.
    void GetNextEntry(YEX_POSITION& position, Key& key, Value& value) const;

    /// For an empty map only; a map that holds entries, or a count of 0, is an internal error.
    void InitHashTable(UINT buckets, bool allocateNow = true);

    /// The bucket search. The bucket is given back even when there is no table yet.
    CEntry* FindEntry(KeyArg key, UINT& bucket) const;

    /// The position before the first entry.
    static YEX_POSITION BeforeFirst() noexcept;

protected:
    explicit CMapOf(int blockSize) noexcept;

    CEntry** m_pHashTable = nullptr;
    UINT m_nHashTableSize = DefaultHashTableSize;
    int m_nCount = 0;
    CEntry* m_pFreeEntries = nullptr;
    YEX_NODE_BLOCK* m_pBlocks = nullptr;
    int m_nBlockSize;

private:
    UINT BucketOf(KeyArg key) const noexcept;
    UINT BucketOf(const CEntry& entry) const noexcept;
    /// An entry with a cleared key and value, in no bucket.
    CEntry* NewEntry();
    void FreeEntry(CEntry* entry) noexcept;
    CEntry* FirstEntryFrom(UINT bucket) const noexcept;
};

extern template class YEX_API CMapOf<void*, void*>;
extern template class YEX_API CMapOf<void*, WORD>;
extern template class YEX_API CMapOf<WORD, void*>;
extern template class YEX_API CMapOf<WORD, CObject*>;
extern template class YEX_API CMapOf<CString, void*>;
extern template class YEX_API CMapOf<CString, CObject*>;
extern template class YEX_API CMapOf<CString, CString>;

/// Not serializable.
class YEX_API CMapPtrToPtr : public CMapOf<void*, void*> {
    YEX_EXPORTED_CLASS(CMapPtrToPtr, CObject)

public:
    explicit CMapPtrToPtr(int blockSize = DefaultBlockSize) noexcept : CMapOf(blockSize) {}
};

/// Not serializable.
class YEX_API CMapPtrToWord : public CMapOf<void*, WORD> {
    YEX_EXPORTED_CLASS(CMapPtrToWord, CObject)

public:
    explicit CMapPtrToWord(int blockSize = DefaultBlockSize) noexcept : CMapOf(blockSize) {}
};

/// Not serializable.
class YEX_API CMapWordToPtr : public CMapOf<WORD, void*> {
    YEX_EXPORTED_CLASS(CMapWordToPtr, CObject)

public:
    explicit CMapWordToPtr(int blockSize = DefaultBlockSize) noexcept : CMapOf(blockSize) {}
};

/// Does not own its objects. Stored as the count and, for each entry, the key as a WORD and a
/// reference to the object.
class YEX_API CMapWordToOb : public CMapOf<WORD, CObject*> {
    YEX_EXPORTED_CLASS(CMapWordToOb, CObject)

public:
    explicit CMapWordToOb(int blockSize = DefaultBlockSize) noexcept : CMapOf(blockSize) {}

    void Serialize(CArchive& archive) override;
};

/// Not serializable.
class YEX_API CMapStringToPtr : public CMapOf<CString, void*> {
    YEX_EXPORTED_CLASS(CMapStringToPtr, CObject)

public:
    explicit CMapStringToPtr(int blockSize = DefaultBlockSize) noexcept : CMapOf(blockSize) {}
};

/// Does not own its objects. Stored as the count and, for each entry, the key string and a
/// reference to the object.
class YEX_API CMapStringToOb : public CMapOf<CString, CObject*> {
    YEX_EXPORTED_CLASS(CMapStringToOb, CObject)

public:
    explicit CMapStringToOb(int blockSize = DefaultBlockSize) noexcept : CMapOf(blockSize) {}

    void Serialize(CArchive& archive) override;
};

/// Stored as the count and, for each entry, the key and value strings.
class YEX_API CMapStringToString : public CMapOf<CString, CString> {
    YEX_EXPORTED_CLASS(CMapStringToString, CObject)

public:
    explicit CMapStringToString(int blockSize = DefaultBlockSize) noexcept : CMapOf(blockSize) {}

    void Serialize(CArchive& archive) override;
};

} // namespace Ryk
