/*
 * Checks the linked lists: where their nodes come from, how insertion and removal keep the links
 * in both directions, how searching works, and what failures leave behind. CInspected counts the
 * node blocks and finds the first node of the newest one. TextsOf follows the links forwards and
 * BackwardsOf the links back, so running both on a list finds a neighbour that was relinked on one
 * side only. Positions are node addresses and stay valid while other nodes come and go.
 */
#include <support/faults.h>
#include <support/testing.h>

#include <corvexwin/core/lists.h>

using namespace Ryk;

namespace {

/// Shows the node blocks, which the interface keeps to itself.
template <class List>
class CInspected : public List {
public:
    using List::List;

    // The newest block heads the chain, and an empty list has none, which gives 0.
    int Blocks() const
    {
        int count = 0;
        for (YEX_NODE_BLOCK* block = this->m_pBlocks; block; block = block->m_pNext)
            ++count;
        return count;
    }
    // The list must have a block, so at least one element has to be in it.
    YEX_POSITION FirstNodeOfNewestBlock() const
    {
        return static_cast<YEX_POSITION>(this->m_pBlocks->Nodes());
    }
};

std::vector<std::wstring> TextsOf(const CStringList& list)
{
    std::vector<std::wstring> texts;
    // GetNext returns the element at the position and moves the position on, to null after the
    // tail, so the loop needs no step of its own.
    for (YEX_POSITION position = list.GetHeadPosition(); position;)
        texts.emplace_back(list.GetNext(position));
    return texts;
}

std::vector<std::wstring> BackwardsOf(const CStringList& list)
{
    std::vector<std::wstring> texts;
    for (YEX_POSITION position = list.GetTailPosition(); position;)
        texts.emplace_back(list.GetPrev(position));
    return texts;
}

} // namespace

TEST_CASE("nodes come from blocks, which all go when the list empties")
{
    // With ten nodes to a block, the eleventh element needs a second block.
    CInspected<CPtrList> list(10);
    int values[11] = {};
    const YEX_POSITION first = list.AddTail(&values[0]);
    CHECK(first == list.FirstNodeOfNewestBlock());
    for (int index = 1; index < 11; ++index)
        list.AddTail(&values[index]);
    CHECK(list.Blocks() == 2);
    CHECK(list.GetCount() == 11);

    // A removed node is the next one handed out.
    const YEX_POSITION fifth = list.FindIndex(4);
    list.RemoveAt(fifth);
    // Index 3 is the element before the removed one. The freed node is used again, so the position
    // equals the old one and the values are back in their order for the loop below.
    CHECK(list.InsertAfter(list.FindIndex(3), &values[4]) == fifth);

    for (int index = 0; index < 10; ++index)
        CHECK(list.RemoveHead() == &values[index]);
    // The ten removed elements have emptied at least one block, but both stay while any element is
    // left; the removal of the last one frees them together.
    CHECK(list.Blocks() == 2);
    CHECK(list.RemoveTail() == &values[10]);
    CHECK(list.Blocks() == 0);
    CHECK(list.IsEmpty());
    CHECK(list.GetHeadPosition() == nullptr);
}

TEST_CASE("another list is added in its own order at either end")
{
    CStringList list;
    list.AddTail(L"x");
    CStringList other;
    for (const wchar_t* text : {L"a", L"b", L"c"})
        other.AddTail(text);

    // Adding the elements one at a time at the head would turn them round, so this checks that a,
    // b, c stay in that order in front of x.
    list.AddHead(other);
    CHECK(TextsOf(list) == std::vector<std::wstring>{L"a", L"b", L"c", L"x"});
    list.AddTail(other);
    CHECK(TextsOf(list) == std::vector<std::wstring>{L"a", L"b", L"c", L"x", L"a", L"b", L"c"});
    CHECK(BackwardsOf(list) == std::vector<std::wstring>{L"c", L"b", L"a", L"x", L"c", L"b", L"a"});

    // The list is its own source and must stop at the elements it had when the call began, or it
    // would go on copying what it has just added. Three elements become six, then twelve.
    other.AddHead(other);
    other.AddTail(other);
    CHECK(TextsOf(other) == std::vector<std::wstring>{L"a", L"b", L"c", L"a", L"b", L"c", L"a",
                                                      L"b", L"c", L"a", L"b", L"c"});
}

TEST_CASE("inserting and removing relink both neighbours")
{
    CStringList list;
    // A null position is accepted: in the empty list the new node becomes both head and tail.
    // Further down, InsertAfter with null adds "last" at the tail.
    const YEX_POSITION only = list.InsertBefore(nullptr, L"only");
    CHECK(list.GetHeadPosition() == only);
    CHECK(list.GetTailPosition() == only);

    const YEX_POSITION before = list.InsertBefore(only, L"before");
    list.InsertAfter(only, L"after");
    list.InsertAfter(before, CString(L"second"));
    list.InsertAfter(nullptr, L"last");
    CHECK(TextsOf(list) ==
          std::vector<std::wstring>{L"before", L"second", L"only", L"after", L"last"});
    // The three removals take a node from the middle, then the head, then the tail, so each way of
    // closing the gap is used once.
    list.RemoveAt(only);
    list.RemoveAt(list.GetHeadPosition());
    list.RemoveAt(list.GetTailPosition());
    CHECK(TextsOf(list) == std::vector<std::wstring>{L"second", L"after"});
    CHECK(BackwardsOf(list) == std::vector<std::wstring>{L"after", L"second"});
    CHECK(list.GetHead() == L"second");
    CHECK(list.GetTail() == L"after");
    CHECK(list.RemoveHead() == L"second");
    list.SetAt(list.GetHeadPosition(), L"changed");
    CHECK(list.GetAt(list.GetHeadPosition()) == L"changed");
}

TEST_CASE("find starts after the given node and compares strings exactly")
{
    CStringList list;
    for (const wchar_t* text : {L"a", L"B", L"b", L"b"})
        list.AddTail(text);
    // The match is at index 2, not at the "B" of index 1, so case counts.
    const YEX_POSITION first = list.Find(L"b");
    CHECK(first == list.FindIndex(2));
    // The search begins behind the given node. Passing the last match therefore finds the next one
    // or null, and a loop over all matches moves on.
    CHECK(list.Find(L"b", first) == list.FindIndex(3));
    CHECK(list.Find(L"b", list.FindIndex(3)) == nullptr);
    CHECK(list.Find(L"c") == nullptr);
    CHECK(list.FindIndex(4) == nullptr);
    CHECK(list.FindIndex(-1) == nullptr);

    CObList objects;
    CObList element;
    objects.AddTail(&element);
    // A CObList compares the pointers, so the object is found by its address.
    CHECK(objects.Find(&element) == objects.GetHeadPosition());
    CHECK(objects.Find(&element, objects.GetHeadPosition()) == nullptr);
}

TEST_CASE("a null text is stored as the empty string, and a locked string as a copy")
{
    CStringList list;
    list.AddTail(static_cast<const wchar_t*>(nullptr));
    CHECK(list.GetHead().IsEmpty());

    CString locked(L"locked");
    // A locked string may not share its buffer, so the list gets a text of its own with the same
    // contents at another address.
    locked.LockBuffer();
    list.AddTail(locked);
    CHECK(static_cast<const wchar_t*>(list.GetTail()) != static_cast<const wchar_t*>(locked));
    CHECK(list.GetTail() == L"locked");
}

TEST_CASE("a failed block allocation leaves the list as it was")
{
    // With two nodes to a block, "kept" and "one" fill the first block and "two" needs a second,
    // so node allocation is among the steps that can fail.
    CStringList list(2);
    list.AddTail(L"kept");
    Test::SweepAllocationFailures(
        [&] {
            list.AddTail(L"one");
            list.AddTail(L"two");
            return true;
        },
        [&] {
            // Only the element whose block could not be made is missing.
            CHECK(TextsOf(list).front() == L"kept");
            CHECK(list.GetCount() <= 2);
            // What the failed attempt did add is taken off again, so that the next attempt starts
            // from "kept" alone and the final order comes out right.
            while (list.GetCount() > 1)
                list.RemoveTail();
        });
    CHECK(TextsOf(list) == std::vector<std::wstring>{L"kept", L"one", L"two"});
}

TEST_CASE("removing from an empty list is an internal error")
{
    CObList list;
    const Test::ExpectedInternalErrors errors;
    // Removing from an empty list returns null besides counting one error, so the caller gets a
    // defined value.
    CHECK(list.RemoveHead() == nullptr);
    CHECK(list.RemoveTail() == nullptr);
    CHECK(errors.Count() == 2);
}
