/*
 * Pins down the bytes that the collections write through CArchive, and how loading treats earlier
 * contents, truncated data, oversized counts and failing allocations. Stored runs a callback
 * against a storing archive on a CMemFile and returns the bytes; Load runs one against a loading
 * archive on a copy of such bytes. Writing with archive << &object records the class and the
 * object, while object.Serialize(archive) writes the contents alone, so a test must read back in
 * the form it wrote. The last test uses CGraph and LoadsGraph, where a load can stop half-way and
 * its objects must still be deleted.
 */
#include <support/faults.h>
#include <support/testing.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/errors.h>
#include <corvexwin/core/lists.h>
#include <corvexwin/core/maps.h>
#include <corvexwin/core/mem_file.h>

#include <algorithm>

using namespace Ryk;

namespace {

/// The bytes that an object's Serialize stores, written as a whole object or as bare data.
Test::Bytes Stored(const std::function<void(CArchive&)>& store)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::Store);
        store(archive);
        // The archive buffers what it is given, so it must be closed before the file's block and
        // size are read. The block belongs to the file, hence the copy into Bytes.
        archive.Close();
    }
    const BYTE* start = file.m_pBlock;
    return Test::Bytes(start, start + file.m_nFileSize);
}

/// Loads from a copy of the bytes.
void Load(const Test::Bytes& bytes, const std::function<void(CArchive&)>& load)
{
    // The file needs a pointer to writable bytes. The copy is declared first so that it outlives
    // the file and archive that read from it.
    Test::Bytes copy = bytes;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive archive(&file, CArchive::Load);
    load(archive);
}

Test::Bytes Concatenated(std::initializer_list<Test::Bytes> parts)
{
    Test::Bytes all;
    for (const Test::Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Test::Bytes Text(std::string_view text)
{
    return Test::Bytes(text.begin(), text.end());
}

std::vector<std::wstring> TextsOf(const CStringArray& array)
{
    std::vector<std::wstring> texts;
    for (int index = 0; index < array.GetSize(); ++index)
        texts.emplace_back(array.GetAt(index));
    return texts;
}

} // namespace

TEST_CASE("an object array stores each object once and then refers to it by index")
{
    CStringArray strings;
    strings.Add(L"abc");
    CObArray array;
    array.Add(&strings);
    array.Add(&strings);
    array.Add(nullptr);

    const Test::Bytes bytes = Stored([&](CArchive& archive) { archive << &array; });
    // FF FF announces a class not met before, followed by its schema 0, the length of its name and
    // the name. Classes and objects share one numbering, with 0 kept for null: 1 is the class
    // CObArray, 2 the array, 3 the class CStringArray, 4 the string array. The second element is
    // therefore just 04 00, and the null one 00 00. FF FE FF marks a string of 16-bit units, here
    // 3 of them.
    const Test::Bytes expected = Concatenated(
        {Test::Hex("FF FF 00 00 08 00"), Text("CObArray"), Test::Hex("03 00 FF FF 00 00 0C 00"),
         Text("CStringArray"), Test::Hex("01 00 FF FE FF 03 61 00 62 00 63 00 04 00 00 00")});
    CHECK(bytes == expected);

    Load(bytes, [](CArchive& archive) {
        CObArray* loaded = nullptr;
        archive >> loaded;
        REQUIRE(loaded);
        REQUIRE(loaded->GetSize() == 3);
        // Equal pointers show that the shared element was made once, so it is also deleted once
        // below.
        CHECK(loaded->GetAt(0) == loaded->GetAt(1));
        CHECK(loaded->GetAt(2) == nullptr);
        auto* loadedStrings = YexDynamicDownCast<CStringArray>(loaded->GetAt(0));
        REQUIRE(loadedStrings);
        CHECK(TextsOf(*loadedStrings) == std::vector<std::wstring>{L"abc"});
        delete loadedStrings;
        delete loaded;
    });
}

TEST_CASE("number arrays are stored as their count and their bytes, low byte first")
{
    CWordArray words;
    for (const WORD value : {0x0102, 0x0304, 0xFFFF})
        words.Add(value);
    CHECK(Stored([&](CArchive& archive) { words.Serialize(archive); }) ==
          Test::Hex("03 00 02 01 04 03 FF FF"));

    CDWordArray doublewords;
    doublewords.Add(0x01020304);
    CHECK(Stored([&](CArchive& archive) { doublewords.Serialize(archive); }) ==
          Test::Hex("01 00 04 03 02 01"));

    CByteArray bytes;
    bytes.SetSize(2);
    bytes.SetAt(1, 0xAB);
    const Test::Bytes stored = Stored([&](CArchive& archive) { bytes.Serialize(archive); });
    CHECK(stored == Test::Hex("02 00 00 AB"));

    Load(Test::Hex("03 00 02 01 04 03 FF FF"), [](CArchive& archive) {
        CWordArray loaded;
        // This element must be gone after loading: an array replaces its contents, whereas the
        // maps and the list further down keep theirs.
        loaded.Add(9);
        loaded.Serialize(archive);
        REQUIRE(loaded.GetSize() == 3);
        CHECK(loaded.GetAt(0) == 0x0102);
        CHECK(loaded.GetAt(2) == 0xFFFF);
    });
}

TEST_CASE("a count of 0xFFFF or more takes a doubleword")
{
    CStringArray strings;
    strings.SetSize(70'000);
    const Test::Bytes bytes = Stored([&](CArchive& archive) { strings.Serialize(archive); });
    // 70,000 is 0x11170, so the word FF FF comes first as an escape and 70 11 01 00 follows. An
    // empty string then takes 4 bytes, FF FE FF and a length of 0.
    CHECK(Test::Bytes(bytes.begin(), bytes.begin() + 6) == Test::Hex("FF FF 70 11 01 00"));
    CHECK(bytes.size() == 6 + 70'000 * 4);

    Load(bytes, [](CArchive& archive) {
        CStringArray loaded;
        loaded.Serialize(archive);
        CHECK(loaded.GetSize() == 70'000);
        CHECK(loaded.GetAt(69'999).IsEmpty());
    });
}

namespace {

/// The message of the archive error that loading the array from the bytes raises.
template <class Array>
std::wstring LoadFailure(const char* data)
{
    Array array;
    // RaisedText returns a fixed text when nothing is raised, which the next test uses to show
    // that complete data loads.
    return Test::RaisedText(ERR_RYK_ARCHIVE, [&] {
        Load(Test::Hex(data), [&](CArchive& archive) { array.Serialize(archive); });
    });
}

} // namespace

TEST_CASE("a truncated number array is the end of the file, not a shorter array")
{
    const std::wstring endOfFile = L"An attempt was made to access an unnamed file past its end.";
    // The first three inputs are one byte short: 3 of 4 bytes, 3 of the 4 bytes of two words, 3 of
    // the 4 bytes of a doubleword.
    CHECK(LoadFailure<CByteArray>("04 00 01 02 03") == endOfFile);
    CHECK(LoadFailure<CWordArray>("02 00 01 00 02") == endOfFile);
    CHECK(LoadFailure<CDWordArray>("01 00 01 02 03") == endOfFile);
    CHECK(LoadFailure<CByteArray>("04 00 01 02 03 04") == L"(nothing was raised)");
}

TEST_CASE("a count that the data does not hold ends at the data, with no memory taken for it")
{
    const std::wstring endOfFile = L"An attempt was made to access an unnamed file past its end.";
    // Counts an array can hold, each of almost 2 GB of elements, before a few bytes.
    CHECK(LoadFailure<CByteArray>("FF FF FE FF FF 7F 01 02 03") == endOfFile);
    CHECK(LoadFailure<CWordArray>("FF FF FF FF FF 3F 01 00") == endOfFile);
    CHECK(LoadFailure<CDWordArray>("FF FF FF FF FF 1F 01 00 00 00") == endOfFile);
    // The object array finds two null references of 2 bytes before the data ends; the string array
    // finds a one-letter string in 8-bit form and an empty one.
    CHECK(LoadFailure<CObArray>("FF FF FF FF FF 1F 00 00 00 00") == endOfFile);
    CHECK(LoadFailure<CStringArray>("FF FF FF FF FF 1F 01 61 00") == endOfFile);
}

TEST_CASE("a long array loads whole over an array that held more or fewer elements")
{
    constexpr int StoredCount = 100'000;
    CDWordArray source;
    for (int index = 0; index < StoredCount; ++index)
        source.Add(static_cast<DWORD>(index) * 3);
    const Test::Bytes bytes = Stored([&](CArchive& archive) { source.Serialize(archive); });
    // The starting sizes cover an empty array, growth from a few elements, an exact fit and
    // shrinking from twice the length.
    for (int held : {0, 7, StoredCount, 2 * StoredCount}) {
        CAPTURE(held);
        CDWordArray loaded;
        loaded.SetSize(held);
        Load(bytes, [&](CArchive& archive) { loaded.Serialize(archive); });
        REQUIRE(loaded.GetSize() == StoredCount);
        CHECK(std::equal(source.GetData(), source.GetData() + StoredCount, loaded.GetData()));
    }
}

TEST_CASE("a count that no array can hold is lack of memory")
{
    // Multiplied by the 4 bytes of an element in 32 bits, 0x40000001 wraps to 4 and 0x80000000 to
    // 0, while 0xFFFFFFFF is -1 as a signed count. The count itself must therefore be refused
    // before a size is worked out from it.
    for (const char* data : {"FF FF 01 00 00 40", "FF FF FF FF FF FF", "FF FF 00 00 00 80"}) {
        CAPTURE(data);
        CDWordArray array;
        CHECK(Test::Raised<Cvx::CMemoryException>(
            [&] { Load(Test::Hex(data), [&](CArchive& archive) { array.Serialize(archive); }); }));
        CHECK(array.GetSize() == 0);
    }
}

TEST_CASE("a string map is stored in the order of its buckets")
{
    CMapStringToString map;
    for (const wchar_t* key : {L"a", L"b", L"r"})
        map.SetAt(key, key);
    const Test::Bytes bytes = Stored([&](CArchive& archive) { map.Serialize(archive); });
    // Each entry is a key string followed by its value string. The key r was added last but comes
    // first, so a change to the hash or the number of buckets can change these bytes.
    CHECK(bytes == Test::Hex("03 00"
                             "FF FE FF 01 72 00 FF FE FF 01 72 00"
                             "FF FE FF 01 61 00 FF FE FF 01 61 00"
                             "FF FE FF 01 62 00 FF FE FF 01 62 00"));

    Load(bytes, [](CArchive& archive) {
        CMapStringToString loaded;
        loaded.SetAt(L"a", L"old");
        loaded.SetAt(L"z", L"kept");
        loaded.Serialize(archive);
        // Loading merges: a is overwritten, z stays, b and r are added, which makes 4.
        CHECK(loaded.GetCount() == 4);
        CString value;
        CHECK(loaded.Lookup(L"a", value));
        CHECK(value == L"a");
        CHECK(loaded.Lookup(L"z", value));
        CHECK(value == L"kept");
    });
}

TEST_CASE("a word-to-object map reads two key bytes and an object reference per entry")
{
    CStringList element;
    element.AddTail(L"x");
    CMapWordToOb map;
    map[0x0102] = &element;
    map[0x0203] = nullptr;
    const Test::Bytes bytes = Stored([&](CArchive& archive) { map.Serialize(archive); });
    // 0x0203 falls in bucket 15, 0x0102 in bucket 16.
    CHECK(bytes == Concatenated({Test::Hex("02 00 03 02 00 00 02 01 FF FF 00 00 0B 00"),
                                 Text("CStringList"), Test::Hex("01 00 FF FE FF 01 78 00")}));

    Load(bytes, [](CArchive& archive) {
        CMapWordToOb loaded;
        loaded.Serialize(archive);
        CObject* value = nullptr;
        // The result tells a key stored with a null object from a key that is absent.
        CHECK(loaded.Lookup(0x0203, value));
        CHECK(value == nullptr);
        REQUIRE(loaded.Lookup(0x0102, value));
        auto* list = YexDynamicDownCast<CStringList>(value);
        REQUIRE(list);
        CHECK(list->GetHead() == L"x");
        delete list;
    });
}

TEST_CASE("a loaded list keeps its elements in front of the loaded ones")
{
    CObArray first;
    CObArray second;
    CObArray third;
    CObList stored;
    for (CObject* object : {static_cast<CObject*>(&first), static_cast<CObject*>(&second),
                            static_cast<CObject*>(&third)})
        stored.AddTail(object);
    const Test::Bytes bytes = Stored([&](CArchive& archive) { stored.Serialize(archive); });
    // Only the first object brings the class name. The class has index 1, and 01 80 refers back to
    // it: the bit 0x8000 marks a class reference, without which the number would name an object.
    // The 00 00 after each is the empty array's count.
    CHECK(bytes == Concatenated({Test::Hex("03 00 FF FF 00 00 08 00"), Text("CObArray"),
                                 Test::Hex("00 00 01 80 00 00 01 80 00 00")}));

    CObArray old;
    CObList list;
    list.AddTail(&old);
    Load(bytes, [&](CArchive& archive) { list.Serialize(archive); });
    REQUIRE(list.GetCount() == 4);
    // This element lives on the stack, so it must leave the list before the loop deletes the three
    // that the load made on the heap.
    CHECK(list.RemoveHead() == &old);
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

namespace {

/// A graph of every serializable collection, some objects shared.
struct CGraph {
    CObArray root;
    CStringArray strings;
    CByteArray bytes;
    CStringList lines;
    CMapStringToOb named;
    CMapStringToString settings;

    CGraph()
    {
        strings.Add(L"first");
        // 600 units do not fit in a one-byte length, so this string brings a longer length form
        // into the data.
        strings.Add(CString(L'x', 600));
        bytes.SetSize(300);
        lines.AddTail(L"line");
        // The string array is reached three times, twice from root and once from here. The
        // collections hold pointers to members of this object and are good only as long as it
        // lives.
        named[L"strings"] = &strings;
        named[L"lines"] = &lines;
        settings[L"key"] = L"value";
        for (CObject* object : {static_cast<CObject*>(&strings), static_cast<CObject*>(&bytes),
                                static_cast<CObject*>(&lines), static_cast<CObject*>(&named),
                                static_cast<CObject*>(&settings), static_cast<CObject*>(&strings)})
            root.Add(object);
    }
};

/// An archive that can delete the objects it has made, also when a load has failed half-way.
class CLoadingArchive : public CArchive {
public:
    using CArchive::CArchive;

    /// Class records lie in module images and objects on the heap; the load array holds both.
    void DeleteLoadedObjects()
    {
        if (!m_pLoadArray)
            return;
        // Index 0 stands for null. An object has one entry however often it is referred to, so
        // none is deleted twice.
        for (int index = 1; index < m_pLoadArray->GetSize(); ++index) {
            void* entry = m_pLoadArray->GetAt(index);
            HMODULE module;
            constexpr DWORD byAddress = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                        GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
            // The lookup by address succeeds for a class record, which lies inside a loaded
            // module, and fails for a heap object. The flag for an unchanged count leaves no
            // module reference to release.
            if (entry &&
                !GetModuleHandleExW(byAddress, static_cast<const wchar_t*>(entry), &module))
                delete static_cast<CObject*>(entry);
        }
        m_pLoadArray->RemoveAll();
    }
};

/// Whether the bytes load as the graph's root, with its shared element. Deletes what it loads.
bool LoadsGraph(const Test::Bytes& bytes)
{
    Test::Bytes copy = bytes;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CLoadingArchive archive(&file, CArchive::Load);
    // Declared after the archive, so it runs while the load array still exists, on return and also
    // when the load raises. The returned value is worked out before the objects go.
    const CScopeExit cleanUp([&] { archive.DeleteLoadedObjects(); });
    CObArray* root = nullptr;
    archive >> root;
    return root && root->GetSize() == 6 && root->GetAt(0) == root->GetAt(5);
}

} // namespace

TEST_CASE("a graph of collections survives failing allocations, and damaged copies of it")
{
    const CGraph graph;
    const Test::Bytes bytes = Stored([&](CArchive& archive) { archive << &graph.root; });
    CHECK(LoadsGraph(bytes));

    Test::SweepAllocationFailures(
        [&] { return Stored([&](CArchive& archive) { archive << &graph.root; }) == bytes; });
    Test::SweepAllocationFailures([&] { return LoadsGraph(bytes); });

    constexpr int mutations = 3000;
    // A damaged copy may load or not, so the result is dropped; the load and its cleanup just have
    // to get through.
    Test::LoadMutations(bytes, mutations, [](const Test::Bytes& damaged) { LoadsGraph(damaged); });
}
