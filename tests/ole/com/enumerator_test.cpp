/*
 * Checks the enumerators over plain integers, interface pointers and connections: what they fetch,
 * how clones copy the position, and who owns what. The integer tests work on raw pointers and
 * release them by hand. The others put the first reference into a holder, clone it and drop the
 * source before they read from the clone, so a clone that relied on its source staying referenced
 * by the client would fail. Final counts of 1 on the shapes show that no reference was leaked or
 * dropped twice.
 */
#include <support/com_objects.h>
#include <support/com_rules.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/ole/enum_array.h>

#include <array>

using namespace Ryk;
using namespace Test;

namespace {

constexpr std::array<int, 3> numbers = {10, 20, 30};

struct Fetched {
    HRESULT result;
    std::vector<int> elements;
};

Fetched Next(IEnumVOID* enumerator, ULONG count)
{
    // One element more than asked for, so that data() has storage to point to even when count is
    // 0.
    std::vector<int> elements(count + 1, -1);
    // An enumerator that fails to write the count leaves 99 here, and the resized vector then
    // matches no expected list.
    ULONG fetched = 99;
    const HRESULT result = enumerator->Next(count, elements.data(), &fetched);
    elements.resize(fetched);
    return {result, elements};
}

// The caller owns the new object's first reference and gives it up with Release on the returned
// part.
IEnumVOID* NewNumbers()
{
    return &(new CEnumArray(sizeof(int), numbers.data(), numbers.size(), FALSE))->m_xEnumVOID;
}

} // namespace

TEST_CASE("an enumerator walks its elements")
{
    IEnumVOID* enumerator = NewNumbers();

    // Asking for nothing succeeds and does not move the position, as the fetch of 10 below shows.
    CHECK(Next(enumerator, 0).result == S_OK);
    CHECK(Next(enumerator, 0).elements.empty());
    const Fetched first = Next(enumerator, 1);
    CHECK(first.result == S_OK);
    CHECK(first.elements == std::vector<int>{10});

    const Fetched rest = Next(enumerator, 3);
    // Three were asked for and two were left: S_FALSE reports the shortage, yet 20 and 30 are
    // delivered.
    CHECK(rest.result == S_FALSE);
    CHECK(rest.elements == std::vector<int>{20, 30});

    CHECK(enumerator->Reset() == S_OK);
    CHECK(enumerator->Skip(2) == S_OK);
    // Skipping 2 and then 1 lands exactly behind the last element, which is still a success; one
    // step more is S_FALSE.
    CHECK(enumerator->Skip(1) == S_OK);
    CHECK(enumerator->Skip(1) == S_FALSE);
    CHECK(Next(enumerator, 1).result == S_FALSE);

    CHECK(enumerator->Reset() == S_OK);
    CHECK(Next(enumerator, 1).elements == std::vector<int>{10});
    enumerator->Release();
}

TEST_CASE("a clone starts where its source is and keeps the first enumerator alive")
{
    IEnumVOID* first = NewNumbers();
    CHECK(first->Skip(1) == S_OK);

    IEnumVOID* clone = nullptr;
    REQUIRE(first->Clone(&clone) == S_OK);
    IEnumVOID* cloneOfClone = nullptr;
    REQUIRE(clone->Clone(&cloneOfClone) == S_OK);
    // The creator's reference and one for each clone make 3, so the clone of the clone holds the
    // first enumerator and not the clone between them.
    CHECK(ReferenceCount(first) == 3);

    first->Release();
    clone->Release();
    CHECK(Next(cloneOfClone, 5).elements == std::vector<int>{20, 30});
    cloneOfClone->Release();
}

TEST_CASE("interface enumerators hand out references, and so do their clones")
{
    std::array<CShape, 2> shapes;
    auto* enumerator = new CEnumUnknown;
    for (CShape& shape : shapes)
        enumerator->AddUnknown(shape.GetOuterUnknown());
    // The shape's own first reference and the one that the enumerator took.
    CHECK(shapes[0].m_nReferences == 2);

    CInterfacePtr<IEnumUnknown> source;
    REQUIRE(source.QueryFrom(enumerator->GetOuterUnknown()) == S_OK);
    // Must follow the query: source now holds its own reference, so giving up the creator's does
    // not destroy the object.
    enumerator->ReleaseSelf();
    CheckComRules(source.Get(), {{IID_IEnumUnknown}, {IID_IEnumConnections}});

    CInterfacePtr<IEnumUnknown> clone;
    REQUIRE(source->Clone(clone.Receive()) == S_OK);
    CheckComRules(clone.Get(), {{IID_IEnumUnknown}, {IID_IEnumConnections}});
    source.Reset();

    std::array<IUnknown*, 3> handedOut = {};
    ULONG fetched = 0;
    CHECK(clone->Next(3, handedOut.data(), &fetched) == S_FALSE);
    REQUIRE(fetched == 2);
    CHECK(handedOut[0] == shapes[0].GetOuterUnknown());
    // Its own reference, one from the enumerators together and one handed out by Next make 3.
    CHECK(shapes[1].m_nReferences == 3);
    for (ULONG index = 0; index < fetched; ++index)
        handedOut[index]->Release();

    clone.Reset();
    CHECK(shapes[0].m_nReferences == 1);
    CHECK(shapes[1].m_nReferences == 1);
}

TEST_CASE("a clone of the connections answers their interface and outlives its source")
{
    std::array<CShape, 3> sinks;
    auto* connections = new CEnumConnections;
    for (CShape& sink : sinks) {
        IUnknown* pointer = sink.GetOuterUnknown();
        connections->AddConnection(
            {pointer, static_cast<DWORD>(reinterpret_cast<UINT_PTR>(pointer))});
    }

    CInterfacePtr<IEnumConnections> source;
    REQUIRE(source.QueryFrom(connections->GetOuterUnknown()) == S_OK);
    connections->ReleaseSelf();
    CInterfacePtr<IEnumConnections> clone;
    REQUIRE(source->Clone(clone.Receive()) == S_OK);
    CInterfacePtr<IEnumConnections> asked;
    CHECK(asked.QueryFrom(clone.Get()) == S_OK);
    source.Reset();

    std::array<CONNECTDATA, 3> listed = {};
    ULONG fetched = 0;
    CHECK(clone->Next(3, listed.data(), &fetched) == S_OK);
    REQUIRE(fetched == 3);
    for (std::size_t index = 0; index < sinks.size(); ++index) {
        CHECK(listed[index].pUnk == sinks[index].GetOuterUnknown());
        CHECK(listed[index].dwCookie == reinterpret_cast<UINT_PTR>(listed[index].pUnk));
        // Next handed out a reference with the connection; without this release the sink's count
        // would end at 2.
        listed[index].pUnk->Release();
    }
    asked.Reset();
    clone.Reset();
    for (const CShape& sink : sinks)
        CHECK(sink.m_nReferences == 1);
}
