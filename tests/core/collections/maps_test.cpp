/*
 * Checks the hash maps: which bucket a key falls into, the order in which entries are visited,
 * when the table is made and freed, and who holds the texts of string entries. CInspected reveals
 * the table and the bucket of a key, and KeysInOrder records a walk over the entries. The expected
 * buckets follow from the hash modulo the table size, 17 unless InitHashTable sets another. The
 * last case lets allocations fail while entries are changed and added.
 */
#include <support/allocations.h>
#include <support/faults.h>
#include <support/testing.h>

#include <corvexwin/core/maps.h>

using namespace Ryk;

namespace {

/// Shows the buckets, which the interface keeps to itself.
template <class Map>
class CInspected : public Map {
public:
    using Map::Map;

    bool HasTable() const { return this->m_pHashTable != nullptr; }
    /// The bucket that holds the key, or -1.
    int BucketHolding(typename Map::KeyArg key) const
    {
        UINT bucket;
        // FindEntry writes the bucket through its second argument even when the key is absent, so
        // the result pointer has to decide whether the number is used.
        return this->FindEntry(key, bucket) ? static_cast<int>(bucket) : -1;
    }
};

// The numbers serve as keys and values and are not dereferenced.
void* Pointer(UINT_PTR value)
{
    return reinterpret_cast<void*>(value);
}

std::vector<std::wstring> KeysInOrder(const CMapStringToString& map)
{
    std::vector<std::wstring> keys;
    YEX_POSITION position = map.GetStartPosition();
    // GetNextEntry fills in the pair at the position and moves on, leaving null after the last
    // entry.
    while (position) {
        CString key;
        CString value;
        map.GetNextEntry(position, key, value);
        keys.emplace_back(key);
    }
    return keys;
}

} // namespace

TEST_CASE("keys fall into buckets by their hash, and the newest of a bucket comes first")
{
    CInspected<CMapStringToString> map;
    for (const wchar_t* key : {L"a", L"b", L"r"})
        map.SetAt(key, key);
    // The code of "a" is 97, and 97 % 17 is 12; "b" is 98 and gives 13; "r" is 114 and gives 12
    // again. The walk goes through the buckets in order and meets "r" before "a", since it was
    // added later.
    CHECK(map.BucketHolding(L"a") == 12);
    CHECK(map.BucketHolding(L"b") == 13);
    CHECK(map.BucketHolding(L"r") == 12);
    CHECK(KeysInOrder(map) == std::vector<std::wstring>{L"r", L"a", L"b"});

    map.SetAt(L"ab", L"");
    map.SetAt(L"", L"empty");
    CHECK(map.BucketHolding(L"ab") == 1);
    CHECK(map.BucketHolding(L"") == 0);
    CHECK(KeysInOrder(map) == std::vector<std::wstring>{L"", L"ab", L"r", L"a", L"b"});

    CInspected<CMapPtrToPtr> pointers;
    pointers[Pointer(0x1234)] = Pointer(1);
    // Pointers and words drop their low four bits first: 0x1234 becomes 0x123, which is 291, and
    // 291 % 17 is 2.
    CHECK(pointers.BucketHolding(Pointer(0x1234)) == 2);
    CInspected<CMapWordToPtr> words;
    words[0x1234] = nullptr;
    CHECK(words.BucketHolding(0x1234) == 2);

    // Each step multiplies by 33 and adds the next character: 97 * 33 + 98 is 3299. That is 1
    // modulo 17, the bucket of "ab" above. Wide and narrow text hash alike.
    CHECK(YexHashKey(L"ab") == 3299);
    CHECK(YexHashKey("ab") == 3299);
}

TEST_CASE("lookups find values, and an absent key leaves the out value alone")
{
    CMapStringToPtr map;
    int value = 0;
    UINT bucket = 0;
    const int before = Test::Allocations::Count();
    void* found = &value;
    CHECK_FALSE(map.Lookup(L"key", found));
    // Even without a table the bucket is worked out. Neither lookup may allocate, so the key must
    // be compared without making a string of it.
    CHECK(map.FindEntry(L"key", bucket) == nullptr);
    CHECK(bucket == YexHashKey(L"key") % 17);
    CHECK(Test::Allocations::Count() == before);
    CHECK(found == &value);

    map[L"key"] = &value;
    CHECK(map.Lookup(L"key", found));
    CHECK(found == &value);
    CHECK_FALSE(map.Lookup(L"Key", found));

    const wchar_t* ownKey = nullptr;
    const CString key(L"key");
    CHECK(map.LookupKey(key, ownKey));
    CHECK(std::wstring(ownKey) == L"key");
    // The pointer leads to the map's own copy of the key, not to the argument, so it depends on
    // the entry staying in the map.
    CHECK(ownKey != static_cast<const wchar_t*>(key));

    CMapPtrToPtr pointers;
    CHECK(pointers.FindValue(&value) == nullptr);
    pointers.SetAt(&value, &bucket);
    CHECK(pointers.FindValue(&value) == &bucket);
    // Assigning to a key that exists replaces its value and adds no entry. FindValue returns null
    // both for this entry and for an absent key; the count, or Lookup, tells them apart.
    pointers[&value] = nullptr;
    CHECK(pointers.GetCount() == 1);
    CHECK(pointers.FindValue(&value) == nullptr);
}

TEST_CASE("the last entry to go takes the table and the blocks with it")
{
    CInspected<CMapPtrToWord> map;
    CHECK_FALSE(map.HasTable());
    CHECK(map.GetStartPosition() == nullptr);
    map[Pointer(16)] = 1;
    map[Pointer(32)] = 2;
    CHECK(map.HasTable());
    // A map with entries gives a marker as its start, not the address of an entry; an empty map
    // gives null, which ends a walk before it begins.
    CHECK(map.GetStartPosition() == CMapPtrToWord::BeforeFirst());

    CHECK(map.RemoveKey(Pointer(16)));
    CHECK_FALSE(map.RemoveKey(Pointer(16)));
    CHECK(map.HasTable());
    CHECK(map.RemoveKey(Pointer(32)));
    CHECK_FALSE(map.HasTable());
    // The table is gone, but its size is remembered for the next insertion.
    CHECK(map.GetHashTableSize() == 17);

    map[Pointer(48)] = 3;
    CHECK(map.HasTable());
    CHECK(map.GetHashTableSize() == 17);
}

TEST_CASE("a table set up without allocation is made at the first insertion")
{
    CInspected<CMapWordToOb> map;
    const int before = Test::Allocations::Count();
    map.InitHashTable(137, false);
    CHECK(Test::Allocations::Count() == before);
    CHECK_FALSE(map.HasTable());
    CHECK(map.GetHashTableSize() == 137);

    // The key is 137 shifted by the four bits that the hash drops, so it falls into bucket 0 of
    // 137. In a table of 17 it would be bucket 1, so this shows that the requested size is in use.
    map[137 << 4] = &map;
    CHECK(map.HasTable());
    CHECK(map.BucketHolding(137 << 4) == 0);
    CHECK(map.GetHashTableSize() == 137);

    // Entries are never rehashed, so the size may not change under them.
    const Test::ExpectedInternalErrors errors;
    map.InitHashTable(31);
    CHECK(errors.Count() == 1);
    CHECK(map.GetHashTableSize() == 137);

    CMapWordToOb huge;
    // At four bytes a pointer, 0x40000000 buckets need 2^32 bytes, which would wrap to 0 in 32
    // bits.
    CHECK(Test::Raised<Cvx::CMemoryException>([&] { huge.InitHashTable(0x40000000); }));
}

TEST_CASE("string entries release their key and value texts")
{
    CString key(L"key");
    CString value(L"value");
    {
        CMapStringToString map;
        map[key] = value;
        map.SetAt(L"other", value);
        CHECK(map.RemoveKey(L"other"));
        // The variable shares the value's text as well and has to go with the map before the texts
        // are changed below.
        CString found;
        CHECK(map.Lookup(key, found));
        CHECK(found == L"value");
    }
    // A reference that the map failed to release would leave a block behind, which the fixture
    // reports as a leak.
    key.SetAt(0, L'K');
    value.SetAt(0, L'V');
    CHECK(key == L"Key");
    CHECK(value == L"Value");
}

TEST_CASE("a failed allocation leaves the entries as they were")
{
    // With two entries to a block, the four keys need a second block, so its allocation can fail
    // too.
    CMapStringToString map(2);
    map[L"kept"] = L"old";
    Test::SweepAllocationFailures(
        [&] {
            map[L"kept"] = CString(L'x', 600);
            // An attempt may find keys that an earlier one added; assigning to them again is
            // harmless, so nothing is undone between attempts.
            for (const wchar_t* key : {L"one", L"two", L"three"})
                map[key] = key;
            return true;
        },
        [&] {
            CString value;
            // The entry must survive, but its value may be the old or the new text, depending on
            // which allocation failed.
            CHECK(map.Lookup(L"kept", value));
            CHECK(map.GetCount() <= 4);
        });
    CHECK(map.GetCount() == 4);
}
