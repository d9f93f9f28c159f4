/*
 * Checks how collections of objects pass through an archive: the exact bytes stored, objects
 * shared between entries, classes found by name, and the limit on nesting. Stored and Loaded from
 * the shared header run each archive over memory. For the nesting tests, Nested writes the bytes
 * by hand, LoadNested reads them, and DeleteNested takes the result apart level by level. The
 * table of collection kinds lets the same depths run over a list, an array and a map.
 */
#include "archive_support.h"

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/errors.h>
#include <corvexwin/core/lists.h>
#include <corvexwin/core/maps.h>

using namespace Ryk;
using namespace ArchiveTest;
using Test::Hex;

namespace {

/// A collection class that holds one object under one key: how its levels are stored, and how
/// the object inside is found again.
struct NestingCollection {
    const char* name;
    /// The first level: the class, then a count of 1 and a key if the class has one.
    const char* first;
    /// Every further level: a reference to that class, the count and the key.
    const char* further;
    // Gives the object held inside, or null at the innermost level, which ends the loop in
    // DeleteNested.
    CObject* (*inner)(CObject* collection);
};

const NestingCollection nestingCollections[] = {
    {"list", "FFFF 0000 0700 434F624C697374 0100", "0180 0100",
     [](CObject* collection) { return static_cast<CObList*>(collection)->GetHead(); }},
    {"array", "FFFF 0000 0800 434F624172726179 0100", "0180 0100",
     [](CObject* collection) { return static_cast<CObArray*>(collection)->GetAt(0); }},
    {"map", "FFFF 0000 0E00 434D6170537472696E67546F4F62 0100 016B", "0180 0100 016B",
     [](CObject* collection) {
         CObject* value = nullptr;
         // The key must be the one in the stored bytes; otherwise the value stays null and
         // DeleteNested would stop after the first level.
         static_cast<CMapStringToOb*>(collection)->Lookup(L"k", value);
         return value;
     }},
};

/// Collections inside one another, that deep, with a null object in the innermost.
Test::Bytes Nested(const NestingCollection& collection, int depth)
{
    Test::Bytes bytes = Hex(collection.first);
    const Test::Bytes further = Hex(collection.further);
    // Starts at 1 because the first level is already written: a depth of 3 gives the first form,
    // the further form twice, and the null object.
    for (int level = 1; level < depth; ++level)
        bytes.insert(bytes.end(), further.begin(), further.end());
    const Test::Bytes null = Hex("0000");
    bytes.insert(bytes.end(), null.begin(), null.end());
    return bytes;
}

/// Deletes the collections from the outermost in, without recursing; gives their number.
int DeleteNested(const NestingCollection& collection, CObject* outermost)
{
    int depth = 0;
    for (CObject* level = outermost; level; ++depth) {
        // Read before the delete, since it is out of reach afterwards. The loop relies on a
        // collection not deleting the objects it holds.
        CObject* inner = collection.inner(level);
        delete level;
        level = inner;
    }
    return depth;
}

/// Loads collections nested that deep and deletes them; gives the number of levels loaded.
int LoadNested(const NestingCollection& collection, int depth)
{
    // Stays 0 if the load raises: DeleteNested is then never reached, and freeing the levels
    // already made is up to the load itself.
    int levels = 0;
    Loaded(Nested(collection, depth), [&](CArchive& archive) {
        levels = DeleteNested(collection, archive.ReadObject(nullptr));
    });
    return levels;
}

const std::wstring BadFormat = L"an unnamed file has a bad format.";

} // namespace

TEST_CASE("an array of objects stores each object once, and loads by class name")
{
    CStringArray strings;
    strings.Add(L"abc");
    CObArray array;
    array.Add(&strings);
    // The same pointer twice, followed by null, covers a repeated object and an empty entry in one
    // array.
    array.Add(&strings);
    array.Add(nullptr);

    const Test::Bytes bytes = Stored([&](CArchive& archive) { archive.WriteObject(&array); });
    // The inner array's class name and text appear once, although it was added twice.
    CHECK(bytes == Hex("FFFF 0000 0800 43 4F 62 41 72 72 61 79 0300"
                       "FFFF 0000 0C00 43 53 74 72 69 6E 67 41 72 72 61 79 0100"
                       "FF FEFF 03 6100 6200 6300 0400 0000"));

    Loaded(bytes, [](CArchive& archive) {
        CObArray* loaded = nullptr;
        archive >> loaded;
        REQUIRE(loaded);
        // Owned as soon as it is known to exist, so that a later REQUIRE that fails does not leak
        // it.
        const std::unique_ptr<CObArray> ownArray(loaded);
        REQUIRE(loaded->GetSize() == 3);
        // Equal pointers show that the second entry was resolved to the object already loaded, not
        // to a copy. That is why only entry 0 gets an owner below; a second owner would delete it
        // twice.
        CHECK(loaded->GetAt(0) == loaded->GetAt(1));
        CHECK(loaded->GetAt(2) == nullptr);
        const std::unique_ptr<CObject> ownStrings(loaded->GetAt(0));
        auto* texts = YexDynamicDownCast<CStringArray>(loaded->GetAt(0));
        REQUIRE(texts);
        REQUIRE(texts->GetSize() == 1);
        CHECK(texts->GetAt(0) == L"abc");
    });
}

TEST_CASE("each serializable collection is found by its stored class name")
{
    CByteArray bytes;
    CWordArray words;
    CDWordArray doublewords;
    CObArray objects;
    CStringArray strings;
    CObList objectList;
    CStringList stringList;
    CMapWordToOb wordMap;
    CMapStringToOb objectMap;
    CMapStringToString stringMap;
    // All are empty, so the test is about finding the class, not about the elements.
    const CObject* const collections[] = {&bytes,     &words,      &doublewords, &objects,
                                          &strings,   &objectList, &stringList,  &wordMap,
                                          &objectMap, &stringMap};
    for (const CObject* collection : collections) {
        const CRuntimeClass* runtimeClass = collection->GetRuntimeClass();
        CAPTURE(runtimeClass->m_pszName);
        const Test::Bytes stored = Stored([&](CArchive& archive) { archive << collection; });
        Loaded(stored, [&](CArchive& archive) {
            // With no class asked for, the stored name alone decides what is created.
            const std::unique_ptr<CObject> loaded(archive.ReadObject(nullptr));
            REQUIRE(loaded);
            // Compares the class objects themselves, not their names.
            CHECK(loaded->GetRuntimeClass() == runtimeClass);
        });
    }
}

TEST_CASE("collections nested beyond any real document raise bad format, and free what they made")
{
    constexpr int WholeDepth = 2'000;
    constexpr int Deep = 20'000;
    constexpr int Deeper = 200'000;
    for (const NestingCollection& collection : nestingCollections) {
        CAPTURE(collection.name);
        // Both depths must end in the same error instead of exhausting the stack, however far
        // beyond the limit they are.
        for (int depth : {Deep, Deeper}) {
            CAPTURE(depth);
            CHECK(Test::RaisedText(ERR_RYK_ARCHIVE, [&] { LoadNested(collection, depth); }) ==
                  BadFormat);
        }
        // Runs after the two refused loads, so it also shows that they left no nesting count
        // behind that would lower the limit for a later load.
        CHECK(LoadNested(collection, WholeDepth) == WholeDepth);
    }
}

TEST_CASE("the deepest nesting that loads fits a stack of 1 MB, where one level more raises")
{
    // The exact limit of the loader: 2,500 levels load and 2,501 raise. A change of that limit has
    // to be followed here.
    constexpr int DeepestNesting = 2'500;
    // 1 << 20 is 1,048,576 bytes.
    constexpr SIZE_T SmallestStack = 1 << 20;
    for (const NestingCollection& collection : nestingCollections) {
        CAPTURE(collection.name);
        int loaded = 0;
        std::wstring refused;
        // The load needs a thread of its own to get a stack of the chosen size. That thread only
        // fills in the two locals, and the checks follow after the call.
        Test::RunOnThreads(
            1,
            [&] {
                loaded = LoadNested(collection, DeepestNesting);
                refused = Test::RaisedText(ERR_RYK_ARCHIVE,
                                           [&] { LoadNested(collection, DeepestNesting + 1); });
            },
            SmallestStack);
        CHECK(loaded == DeepestNesting);
        CHECK(refused == BadFormat);
    }
}
