/*
 * Stores and loads one graph of linked objects under normal conditions, with failing allocations
 * and from damaged bytes. MakeGraph builds it with shared, null and cyclic references, and
 * StoreGraph and LoadGraph carry it through an archive. Tracked objects enter themselves in
 * liveObjects when constructed and leave it when destroyed, so a test can delete what a load made
 * even if it returned no root. The set is shared by all the tests here, so each one has to empty
 * it before it ends.
 */
#include "archive_support.h"

#include <support/faults.h>

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/maps.h>
#include <corvexwin/core/string.h>
#include <corvexwin/core/time_value.h>

#include <set>

using namespace Ryk;
using namespace ArchiveTest;

namespace {

// Every object of the graph, so that whatever a load made can be deleted, however it ended.
std::set<CObject*> liveObjects;

/// Serializable only so that loads may ask for it.
class CTracked : public CObject {
    YEX_SERIAL_CLASS(CTracked, CObject, 1)

public:
    // Runs before the members of a derived class are constructed; if one of those throws, the
    // destructor below still takes the entry out.
    CTracked() { liveObjects.insert(this); }
    ~CTracked() override { liveObjects.erase(this); }
};

// An object takes itself out of the set when it is deleted.
void DeleteLiveObjectsBut(const std::set<CObject*>& kept)
{
    // The objects are copied out first, because each delete erases from liveObjects and would
    // invalidate an iterator into it. The set difference works since both sets are sorted by
    // address.
    std::vector<CObject*> doomed;
    std::ranges::set_difference(liveObjects, kept, std::back_inserter(doomed));
    for (CObject* object : doomed)
        delete object;
}

void DeleteLiveObjects()
{
    DeleteLiveObjectsBut({});
}

class CLeaf : public CTracked {
    YEX_SERIAL_CLASS(CLeaf, CTracked, 1)

public:
    // Both branches must name the fields in the same order, since the stream holds no field names.
    void Serialize(CArchive& archive) override
    {
        if (archive.IsStoring())
            archive << m_nValue << m_strText << m_dReal << m_time;
        else
            archive >> m_nValue >> m_strText >> m_dReal >> m_time;
    }

    DWORD m_nValue = 0;
    CString m_strText;
    double m_dReal = 0;
    CTimeValue m_time{0};
};

/// Refers to children and to one object anywhere in the graph, cycles included.
class CBranch : public CTracked {
    YEX_SERIAL_CLASS(CBranch, CTracked, 0x80000003)

public:
    void Serialize(CArchive& archive) override
    {
        if (archive.IsStoring()) {
            archive << m_strName;
            // The count goes ahead of the children, because loading has to know how many
            // references to read.
            archive.WriteCount(static_cast<DWORD>(m_children.size()));
            for (CTracked* child : m_children)
                archive << child;
            // May point to an object that is still being stored, such as the root; the archive
            // then writes a reference, which is what ends the cycle.
            archive << m_pBack;
            SerializeCollections(archive);
            return;
        }
        archive >> m_strName;
        const DWORD count = archive.ReadCount();
        for (DWORD index = 0; index < count; ++index) {
            CTracked* child = nullptr;
            archive >> child;
            // The list grows by one child actually read at a time, so a damaged count reserves no
            // memory in advance.
            m_children.push_back(child);
        }
        archive >> m_pBack;
        SerializeCollections(archive);
    }

    CString m_strName;
    std::vector<CTracked*> m_children;
    CObject* m_pBack = nullptr;
    CStringArray m_names;
    CMapStringToString m_labels;
    CDWordArray m_numbers;
    /// More references to tracked objects, through the collection's own format.
    CObArray m_extras;

private:
    // Serves both directions, as each collection asks the archive whether it is storing. The order
    // is part of the format.
    void SerializeCollections(CArchive& archive)
    {
        m_names.Serialize(archive);
        m_labels.Serialize(archive);
        m_numbers.Serialize(archive);
        m_extras.Serialize(archive);
    }
};

CBranch* MakeGraph()
{
    auto* root = new CBranch;
    root->m_strName = L"root";
    auto* inner = new CBranch;
    // 300 characters are more than a length of one byte can express.
    inner->m_strName = CString(L'n', 300);
    inner->m_pBack = root;
    for (DWORD index = 0; index < 5; ++index) {
        auto* leaf = new CLeaf;
        leaf->m_nValue = index;
        // Leaves 1 and 3 get the text; 0, 2 and 4 keep an empty one. Leaves 0 to 2 go to the root,
        // 3 and 4 to the inner branch.
        leaf->m_strText = index % 2 ? L"odd" : L"";
        leaf->m_dReal = index / 4.0;
        leaf->m_time = CTimeValue(1'000'000'000 + index);
        (index < 3 ? root : inner)->m_children.push_back(leaf);
    }
    root->m_children.push_back(inner);
    // The root's children are now leaves 0 to 2, the inner branch at 3 and leaf 0 again at 4; the
    // null that follows is at 5.
    root->m_children.push_back(root->m_children.front());
    root->m_children.push_back(nullptr);
    // Points to leaf 4, which the root reaches otherwise only through the inner branch.
    root->m_pBack = inner->m_children.back();
    root->m_names.Add(L"first");
    root->m_names.Add(CString(L'x', 70));
    root->m_labels.SetAt(L"key", L"value");
    root->m_labels.SetAt(L"other", L"");
    inner->m_numbers.Add(0xDEADBEEF);
    inner->m_numbers.Add(7);
    inner->m_extras.Add(root);
    inner->m_extras.Add(inner->m_children.front());
    return root;
}

Test::Bytes StoreGraph(CObject* root)
{
    return Stored([&](CArchive& archive) { archive << root; });
}

CObject* LoadGraph(const Test::Bytes& bytes)
{
    CObject* root = nullptr;
    // Asks for a CBranch, the class of the graph's root.
    Loaded(bytes, [&](CArchive& archive) { root = archive.ReadObject(CBranch::GetThisClass()); });
    return root;
}

} // namespace

TEST_CASE("a mixed graph survives storing and loading")
{
    // Declared before anything is made, so the objects are deleted even if a REQUIRE ends the test
    // early.
    const CScopeExit cleanUp(DeleteLiveObjects);
    CObject* original = MakeGraph();
    const Test::Bytes bytes = StoreGraph(original);
    const size_t made = liveObjects.size();

    auto* root = YexDynamicDownCast<CBranch>(LoadGraph(bytes));
    REQUIRE(root);
    // Two branches and five leaves make 7 objects, so 14 must live after the load. More would mean
    // that a shared object was loaded twice.
    CHECK(liveObjects.size() == 2 * made);
    // Storing the loaded copy must give the same bytes, which covers the fields that are not
    // checked one by one below.
    CHECK(StoreGraph(root) == bytes);
    REQUIRE(root->m_children.size() == 6);
    CHECK(root->m_children[4] == root->m_children[0]);
    CHECK(root->m_children[5] == nullptr);
    auto* inner = YexDynamicDownCast<CBranch>(root->m_children[3]);
    REQUIRE(inner);
    CHECK(inner->m_pBack == root);
    CHECK(root->m_pBack == inner->m_children.back());
    CHECK(root->m_names.GetAt(1) == CString(L'x', 70));
    CString value;
    CHECK(root->m_labels.Lookup(L"key", value));
    CHECK(value == L"value");
    CHECK(inner->m_numbers.GetAt(0) == 0xDEADBEEF);
    CHECK(inner->m_extras.GetAt(0) == root);
}

TEST_CASE("storing and loading the graph survive every failing allocation")
{
    const CScopeExit cleanUp(DeleteLiveObjects);
    CObject* original = MakeGraph();
    const Test::Bytes expected = StoreGraph(original);
    // The original graph has to outlast all the attempts, so its objects are noted here and spared
    // by the clean-up.
    const std::set<CObject*> kept = liveObjects;

    Test::SweepAllocationFailures(
        [&] {
            // Runs however the attempt ends, and removes the loaded objects even if LoadGraph
            // never returned a root.
            const CScopeExit forget([&] { DeleteLiveObjectsBut(kept); });
            const Test::Bytes bytes = StoreGraph(original);
            CObject* root = LoadGraph(bytes);
            // An attempt counts as successful only if the bytes match, a root came back, and that
            // root stores to the same bytes again.
            return bytes == expected && root && StoreGraph(root) == expected;
        },
        [&] { CHECK(liveObjects == kept); });
}

TEST_CASE("damaged copies of the graph load or fail, and leave nothing behind")
{
    const Test::Bytes valid = [] {
        // The bytes are built before this clean-up runs, so the graph is gone by the time the
        // damaged copies are loaded.
        const CScopeExit cleanUp(DeleteLiveObjects);
        return StoreGraph(MakeGraph());
    }();
    constexpr int Mutations = 3000;
    Test::LoadMutations(valid, Mutations, [](const Test::Bytes& bytes) {
        const CScopeExit cleanUp(DeleteLiveObjects);
        // The result is ignored, since both a graph and a failure are acceptable; the clean-up
        // above finds the objects through liveObjects.
        LoadGraph(bytes);
    });
    CHECK(liveObjects.empty());
}
