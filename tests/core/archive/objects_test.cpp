/*
 * Checks how CArchive stores object graphs: classes and objects share one run of indexes, a first
 * appearance is written in full, and later ones are written as the index. Hand-written hex pins
 * down this format and feeds damaged or mismatched data to the loader through LoadObject and
 * LoadFailure. Loading has to number things exactly as storing did, so whatever is mapped by hand
 * on one side is mapped on the other too. The last cases push many objects through three kinds of
 * file and check what the archive's destructor does when its flush fails.
 */
#include "archive_support.h"

#include <support/scratch.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/core/file.h>

#include <corvex/exceptions.h>

#include <memory>

using namespace Ryk;
using namespace ArchiveTest;
using Test::Bytes;
using Test::Hex;

namespace {

class CSchemaTwo : public CObject {
    YEX_SERIAL_CLASS(CSchemaTwo, CObject, 2)
};

/// Loads what older schemas stored, and notes which schema that was.
class CVersioned : public CObject {
    // The high bit of the schema lets the class load data of another schema. Data of schema 1
    // therefore reach Serialize here, while the same difference makes CSchemaTwo fail.
    YEX_SERIAL_CLASS(CVersioned, CObject, 0x80000002)

public:
    void Serialize(CArchive& archive) override
    {
        if (archive.IsStoring())
            return;
        // The schema is handed out once: the first call returns the stored number and the second
        // returns CArchive::NoSchema. Code that needs it twice has to keep it.
        m_nLoadedSchema = archive.GetObjectSchema();
        m_nSchemaAfter = archive.GetObjectSchema();
    }

    UINT m_nLoadedSchema = 0;
    UINT m_nSchemaAfter = 0;
};

class CUnserializable : public CObject {
    YEX_CREATABLE_CLASS(CUnserializable, CObject)
};

// A new class is FFFF, its schema as a WORD, the length of its name as a WORD, and the name in
// 8-bit characters: here schema 1 and the five letters of CNode.
const char* const nodeClass = "FFFF 0100 0500 434E6F6465";

// The caller owns the returned object. With the default null for required, a class of another kind
// is not refused.
CObject* LoadObject(const Bytes& bytes, const CRuntimeClass* required = nullptr)
{
    CObject* object = nullptr;
    Loaded(bytes, [&](CArchive& archive) { object = archive.ReadObject(required); });
    return object;
}

// An exception is expected, so the delete is normally not reached; it frees the object if the load
// succeeds after all, so that this shows up as one failure and not also as a leak.
std::wstring LoadFailure(const Bytes& bytes, const CRuntimeClass* required = nullptr)
{
    return Test::RaisedText(ERR_RYK_ARCHIVE, [&] { delete LoadObject(bytes, required); });
}

} // namespace

TEST_CASE("an object is stored once, and then as its index")
{
    CNode node(7);
    CNode second(8, &node);
    const Bytes bytes = Stored([&](CArchive& archive) {
        archive << &node << &node << static_cast<CObject*>(nullptr) << &second;
    });
    // The class gets index 1 and the node index 2. Then come 0200 for the node again, 0000 for
    // null, and 0180, which is 0x8001: the class bit with index 1. The second node holds 8 and, as
    // its next, index 2.
    CHECK(bytes == Hex(std::string(nodeClass) + "07000000 0000  0200  0000  0180 08000000 0200"));

    Loaded(bytes, [](CArchive& archive) {
        CNode* first = nullptr;
        CNode* again = nullptr;
        // It starts as a valid pointer, so the check for null proves that the stored null was
        // assigned.
        CObject* none = &YexStaticMemoryException;
        CNode* other = nullptr;
        archive >> first >> again >> none >> other;
        // There are two owners for three pointers, because again is the same object as first and
        // must not be deleted twice.
        const std::unique_ptr<CNode> owner1(first);
        const std::unique_ptr<CNode> owner2(other);
        CHECK(first->m_nValue == 7);
        CHECK(again == first);
        CHECK(none == nullptr);
        CHECK(other->m_pNext == first);
    });
}

TEST_CASE("indexes from 7FFF on are written in a DWORD, with the class bit for classes")
{
    // These take the indexes 1 to 0x7FFE, so the class of the first node gets 0x7FFF. The bytes
    // serve as distinct addresses and are not used as objects.
    std::vector<BYTE> placeholders(0x7FFE);
    CNode first(1);
    CNode second(2);
    const auto mapPlaceholders = [&](CArchive& archive) {
        for (BYTE& place : placeholders)
            archive.MapObject(reinterpret_cast<CObject*>(&place));
    };
    const Bytes bytes = Stored([&](CArchive& archive) {
        mapPlaceholders(archive);
        archive << &first << &first << &second;
    });
    // FF7F announces a DWORD index. The first node is 0x8000, written as 00800000; its class is
    // 0x7FFF with the class bit moved to the top of the DWORD, 0x80007FFF, written as FF7F0080.
    CHECK(bytes == Hex(std::string(nodeClass) +
                       "01000000 0000  FF7F 00800000  FF7F FF7F0080 02000000 0000"));

    Loaded(bytes, [&](CArchive& archive) {
        // The loading side must map as many entries before it reads, or the stored indexes would
        // point at the wrong ones.
        mapPlaceholders(archive);
        CNode* loaded[3] = {};
        archive >> loaded[0] >> loaded[1] >> loaded[2];
        const std::unique_ptr<CNode> owner1(loaded[0]);
        const std::unique_ptr<CNode> owner2(loaded[2]);
        CHECK(loaded[1] == loaded[0]);
        CHECK(loaded[2]->m_nValue == 2);
    });
}

TEST_CASE("classes are checked by name, schema and kind")
{
    const std::string schemaTwoAsOne = "FFFF 0100 0A00 43536368656D6154776F";
    // The record names CSchemaTwo with schema 1, but the class is declared with schema 2 and
    // without the bit that would accept others.
    CHECK(LoadFailure(Hex(schemaTwoAsOne)) == L"an unnamed file contains an incorrect schema.");
    CHECK(LoadFailure(Hex("FFFF 0000 0700 434E6F6E65584D")) ==
          L"an unnamed file contained an unexpected object.");
    // The class is known here and the data are sound, but a CNode is not of the required kind
    // CSchemaTwo.
    CHECK(LoadFailure(Hex(std::string(nodeClass) + "00000000 0000"), CSchemaTwo::GetThisClass()) ==
          L"an unnamed file contained an unexpected object.");
    // The name length is 0x40, and the 128 hex digits supply exactly those 64 bytes, so the
    // failure is not caused by data that end early.
    CHECK(LoadFailure(Hex("FFFF 0100 4000" + std::string(128, '4'))) ==
          L"an unnamed file contained an unexpected object.");

    const std::unique_ptr<CObject> versioned(
        LoadObject(Hex("FFFF 0100 0A00 4356657273696F6E6564")));
    auto* loaded = YexDynamicDownCast<CVersioned>(versioned.get());
    REQUIRE(loaded);
    CHECK(loaded->m_nLoadedSchema == 1);
    CHECK(loaded->m_nSchemaAfter == CArchive::NoSchema);
}

TEST_CASE("an index that names an object as a class, or a class as an object, is bad")
{
    // The node's reference names index 2, the node itself, as a class; then index 1, its class,
    // as an object.
    CHECK(LoadFailure(Hex(std::string(nodeClass) + "07000000 0280")) ==
          L"an unnamed file has a bad format.");
    CHECK(LoadFailure(Hex(std::string(nodeClass) + "07000000 0100")) ==
          L"an unnamed file has a bad format.");
    // Index 5 lies beyond anything mapped so far. The two below carry the class bit with index 0,
    // first in a WORD and then in a DWORD, and index 0 stands for null, not for a class.
    CHECK(LoadFailure(Hex("0500")) == L"an unnamed file has a bad format.");
    CHECK(LoadFailure(Hex("0080")) == L"an unnamed file has a bad format.");
    CHECK(LoadFailure(Hex("FF7F 00000080")) == L"an unnamed file has a bad format.");
}

TEST_CASE("classes that are not serializable are refused")
{
    CUnserializable object;
    CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [&] {
              Stored([&](CArchive& archive) { archive << &object; });
          }) == L"An unsupported operation was attempted.");
    // The bytes stop after the class record, so the refusal comes from the required class and does
    // not depend on an object's contents.
    CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [] {
              LoadObject(Hex(nodeClass), CUnserializable::GetThisClass());
          }) == L"An unsupported operation was attempted.");
}

TEST_CASE("a class can be stored and loaded on its own")
{
    const Bytes bytes = Stored([](CArchive& archive) {
        archive.SerializeClass(CNode::GetThisClass());
        archive.WriteClass(CNode::GetThisClass());
    });
    // Both calls share the index map: the first writes the whole record, the second just the class
    // bit with index 1.
    CHECK(bytes == Hex(std::string(nodeClass) + "0180"));
    Loaded(bytes, [](CArchive& archive) {
        archive.SerializeClass(CNode::GetThisClass());
        CHECK(archive.GetObjectSchema() == 1);
        UINT schema = 0;
        // A class read by its index still reports the schema that came with its full record.
        CHECK(archive.ReadClass(nullptr, &schema) == CNode::GetThisClass());
        CHECK(schema == 1);
    });
}

namespace {

// More than 0x7FFF objects are needed for the references to pass from WORD to DWORD indexes, and
// the small buffer makes records straddle its end again and again.
constexpr int ManyObjects = 40'000;
constexpr int SmallBuffer = 128;

void StoreMany(CFile& file, const std::vector<std::unique_ptr<CNode>>& nodes)
{
    CArchive archive(&file, CArchive::Store, SmallBuffer);
    // The first pass writes the objects and the second their indexes. Both must run in one
    // archive, since the index map belongs to it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& node : nodes)
            archive << node.get();
    }
    archive.Close();
}

void CheckManyLoad(CFile& file)
{
    file.SeekToBegin();
    std::vector<std::unique_ptr<CNode>> loaded;
    CArchive archive(&file, CArchive::Load, SmallBuffer);
    for (int index = 0; index < ManyObjects; ++index) {
        CNode* node = nullptr;
        archive >> node;
        // The vector takes ownership in the first pass. The second pass yields the same pointers
        // again, which are compared and not owned.
        loaded.emplace_back(node);
        if (node->m_nValue != static_cast<DWORD>(index))
            FAIL_CHECK("object " << index << " holds " << node->m_nValue);
    }
    int same = 0;
    for (int index = 0; index < ManyObjects; ++index) {
        CNode* node = nullptr;
        archive >> node;
        same += node == loaded[index].get();
    }
    CHECK(same == ManyObjects);
}

Bytes ContentsOf(CFile& file)
{
    // Reading leaves the file at its end, so whoever reads next has to seek first, as
    // CheckManyLoad does.
    Bytes bytes(file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

} // namespace

TEST_CASE("many objects go through a plain, a memory and a shared file alike")
{
    std::vector<std::unique_ptr<CNode>> nodes;
    for (int index = 0; index < ManyObjects; ++index)
        nodes.push_back(std::make_unique<CNode>(index));

    const Test::ScratchFile scratch;
    CFile plain(scratch.Path(), FileOpen::ReadWrite);
    CMemFile memory;
    CSharedFile shared;
    CFile* const files[] = {&plain, &memory, &shared};
    for (CFile* file : files)
        StoreMany(*file, nodes);

    const Bytes bytes = ContentsOf(plain);
    // The first object brings its class; references below index 7FFF take a WORD, others six bytes.
    CHECK(bytes.size() == 17 + 8 * (ManyObjects - 1) + 2 * 0x7FFD + 6 * (ManyObjects - 0x7FFD));
    CHECK(ContentsOf(memory) == bytes);
    CHECK(ContentsOf(shared) == bytes);
    for (CFile* file : files)
        CheckManyLoad(*file);
}

TEST_CASE("a failing flush on destruction raises, unless an exception is on its way")
{
    const Test::ScratchFile scratch("x");
    CFile readOnly(scratch.Path(), FileOpen::Read);
    // The DWORD waits in the buffer, so the insertion succeeds and the read-only file refuses it
    // when the archive is destroyed at the end of the lambda.
    CHECK(Test::RaisedText(ERR_RYK_FILE, [&] {
              CArchive archive(&readOnly, CArchive::Store);
              archive << static_cast<DWORD>(1);
          }).starts_with(L"Access to "));

    struct CFirst {};
    CHECK_THROWS_AS(
        [&] {
            // Here the destructor runs while CFirst is unwinding the stack. A second exception
            // leaving it would end the program through std::terminate, so the failed flush has to
            // stay silent.
            CArchive archive(&readOnly, CArchive::Store);
            archive << static_cast<DWORD>(1);
            throw CFirst{};
        }(),
        CFirst);
    readOnly.Close();
    CHECK(scratch.Contents() == "x");
}
