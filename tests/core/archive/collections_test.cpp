#include "archive_support.h"

#include <corvexwin/core/arrays.h>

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
