#include "archive_support.h"

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/lists.h>
#include <corvexwin/core/maps.h>

using namespace Ryk;
using namespace ArchiveTest;
using Test::Hex;

TEST_CASE("an array of objects stores each object once, and loads by class name")
{
    CStringArray strings;
    strings.Add(L"abc");
    CObArray array;
    array.Add(&strings);
    array.Add(&strings);
    array.Add(nullptr);

    const Test::Bytes bytes = Stored([&](CArchive& archive) { archive.WriteObject(&array); });
    CHECK(bytes == Hex("FFFF 0000 0800 43 4F 62 41 72 72 61 79 0300"
                       "FFFF 0000 0C00 43 53 74 72 69 6E 67 41 72 72 61 79 0100"
                       "FF FEFF 03 6100 6200 6300 0400 0000"));

    Loaded(bytes, [](CArchive& archive) {
        CObArray* loaded = nullptr;
        archive >> loaded;
        REQUIRE(loaded);
        const std::unique_ptr<CObArray> ownArray(loaded);
        REQUIRE(loaded->GetSize() == 3);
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
    const CObject* const collections[] = {&bytes,     &words,      &doublewords, &objects,
                                          &strings,   &objectList, &stringList,  &wordMap,
                                          &objectMap, &stringMap};
    for (const CObject* collection : collections) {
        const CRuntimeClass* runtimeClass = collection->GetRuntimeClass();
        CAPTURE(runtimeClass->m_pszName);
        const Test::Bytes stored = Stored([&](CArchive& archive) { archive << collection; });
        Loaded(stored, [&](CArchive& archive) {
            const std::unique_ptr<CObject> loaded(archive.ReadObject(nullptr));
            REQUIRE(loaded);
            CHECK(loaded->GetRuntimeClass() == runtimeClass);
        });
    }
}
