/*
 * Checks the growth policy, the editing operations and the failure behaviour of the array classes.
 * CInspected makes the capacity visible, and ElementsOf and TextsOf copy the contents into vectors
 * so that a whole array can be compared at once. The cases also pass an array, or one of its
 * elements, to its own methods, where a reallocation could pull the source away. The failure cases
 * check that an array which cannot grow keeps its contents.
 */
#include <support/faults.h>
#include <support/testing.h>

#include <corvexwin/core/arrays.h>

using namespace Ryk;

namespace {

/// Shows the capacity, which the interface keeps to itself.
template <class Array>
class CInspected : public Array {
public:
    // The base depends on the template parameter, so the member has to be named through this-> to
    // be found.
    int Capacity() const { return this->m_nMaxSize; }
};

template <class Array>
auto ElementsOf(const Array& array)
{
    std::vector<decltype(array.GetAt(0))> elements;
    for (int index = 0; index < array.GetSize(); ++index)
        elements.push_back(array.GetAt(index));
    return elements;
}

std::vector<std::wstring> TextsOf(const CStringArray& array)
{
    std::vector<std::wstring> texts;
    for (int index = 0; index < array.GetSize(); ++index)
        texts.emplace_back(array.GetAt(index));
    return texts;
}

} // namespace

TEST_CASE("a full array grows by an eighth of its size, at least 4 and at most 1024")
{
    const struct {
        int size;
        int capacity;
    } cases[] = {{100, 112}, {20, 24}, {10'000, 11'024}, {3, 7}};
    for (const auto& step : cases) {
        CAPTURE(step.size);
        CInspected<CDWordArray> array;
        // Sizing an empty array allocates exactly that many elements, so the Add below finds it
        // full and must grow it.
        array.SetSize(step.size);
        CHECK(array.Capacity() == step.size);
        array.Add(7);
        CHECK(array.Capacity() == step.capacity);
        CHECK(array.GetSize() == step.size + 1);
        CHECK(array.GetAt(step.size - 1) == 0);
        CHECK(array.GetAt(step.size) == 7);
    }
}

TEST_CASE("a stored grow-by sets the step, and shrinking keeps the buffer")
{
    CInspected<CWordArray> array;
    // This stores the step of 10 and allocates nothing. The first Add then makes room for one
    // element, and the second finds it full and grows it to 1 + 10.
    array.SetSize(0, 10);
    CHECK(array.GetData() == nullptr);
    array.Add(1);
    array.Add(2);
    CHECK(array.Capacity() == 1 + 10);

    // Passing the present size changes just the step. The capacity is still 11, so a size of 12
    // does not fit and 3 more are added.
    array.SetSize(array.GetSize(), 3);
    array.SetSize(12);
    CHECK(array.Capacity() == 11 + 3);

    array.SetSize(1);
    CHECK(array.Capacity() == 14);
    CHECK(array.GetAt(0) == 1);
    array.FreeExtra();
    CHECK(array.Capacity() == 1);

    array.RemoveAll();
    CHECK(array.GetData() == nullptr);
    array.FreeExtra();
    CHECK(array.GetData() == nullptr);
    CHECK(array.Capacity() == 0);
}

TEST_CASE("inserting past the end clears the elements between")
{
    CByteArray array;
    for (BYTE value = 1; value <= 5; ++value)
        array.Add(value);
    // The array has five elements, so indexes 5 and 6 are filled with zeros before the two nines
    // go to 7 and 8.
    array.InsertAt(7, 9, 2);
    CHECK(ElementsOf(array) == std::vector<BYTE>{1, 2, 3, 4, 5, 0, 0, 9, 9});

    array.InsertAt(1, 8, 2);
    CHECK(ElementsOf(array) == std::vector<BYTE>{1, 8, 8, 2, 3, 4, 5, 0, 0, 9, 9});

    CByteArray source;
    source.Add(6);
    source.Add(7);
    array.InsertAt(0, source);
    CHECK(ElementsOf(array) == std::vector<BYTE>{6, 7, 1, 8, 8, 2, 3, 4, 5, 0, 0, 9, 9});

    // Of the 13 elements, indexes 2 to 10 go, and the last two move down to close the gap.
    array.RemoveAt(2, 9);
    CHECK(ElementsOf(array) == std::vector<BYTE>{6, 7, 9, 9});
    array.RemoveAt(2, 2);
    CHECK(ElementsOf(array) == std::vector<BYTE>{6, 7});
    CHECK(array.GetUpperBound() == 1);
}

TEST_CASE("append returns the old size and copy makes an equal array")
{
    CPtrArray array;
    CPtrArray empty;
    int values[3] = {};
    CHECK(array.Append(empty) == 0);
    array.Add(&values[0]);
    array.Add(&values[1]);
    CHECK(array.Append(empty) == 2);

    CPtrArray other;
    other.Add(&values[2]);
    CHECK(array.Append(other) == 2);
    // The array is its own source. The count must be taken before it grows, and the elements must
    // be read from the buffer as it is after growing; the result is the three pointers twice.
    CHECK(array.Append(array) == 3);
    CHECK(ElementsOf(array) == std::vector<void*>{&values[0], &values[1], &values[2], &values[0],
                                                  &values[1], &values[2]});

    // The element that other already holds is replaced, not kept in front.
    other.Copy(array);
    CHECK(ElementsOf(other) == ElementsOf(array));
}

TEST_CASE("string elements share their texts and are released when dropped")
{
    CString text(L"shared");
    {
        CStringArray array;
        array.Add(text);
        array.Add(L"plain");
        array.Add(static_cast<const wchar_t*>(nullptr));
        // The array has three elements, so index 3 is made as an empty string and index 4 takes
        // the text.
        array.SetAtGrow(4, text);
        // Equal pointers mean that the element refers to the same text block as the variable and
        // holds no copy.
        CHECK(static_cast<const wchar_t*>(array.ElementAt(0)) == static_cast<const wchar_t*>(text));
        CHECK(TextsOf(array) ==
              std::vector<std::wstring>{L"shared", L"plain", L"", L"", L"shared"});

        array.InsertAt(1, L"new", 2);
        // The argument refers to an element of the array that is being changed. Its value must be
        // held before elements move or the buffer is replaced, or something other than "new" would
        // be inserted.
        array.InsertAt(0, array.ElementAt(2));
        CHECK(TextsOf(array) == std::vector<std::wstring>{L"new", L"shared", L"new", L"new",
                                                          L"plain", L"", L"", L"shared"});
        array.RemoveAt(0, 3);
        array.SetSize(2);
        CHECK(TextsOf(array) == std::vector<std::wstring>{L"new", L"plain"});

        CStringArray copy;
        copy.Copy(array);
        // Inserting a copy into itself at 1 must use the contents from before the call: "new" and
        // "plain" go between the old "new" and "plain".
        copy.InsertAt(1, copy);
        CHECK(TextsOf(copy) == std::vector<std::wstring>{L"new", L"new", L"plain", L"plain"});
    }
    // Had the array not released its references, this would write into a shared block.
    text.SetAt(0, L'S');
    CHECK(text == L"Shared");
}

TEST_CASE("a size whose bytes cannot be counted is lack of memory, and changes nothing")
{
    CDWordArray array;
    array.Add(1);
    // A DWORD takes four bytes, so 0x40000001 elements need 0x100000004 bytes, which would wrap to
    // 4 in 32 bits and pass for a tiny request.
    for (const int size : {-1, 0x40000001, 0x7FFFFFFF}) {
        CAPTURE(size);
        CHECK(Test::Raised<Cvx::CMemoryException>([&] { array.SetSize(size); }));
        CHECK(array.GetSize() == 1);
        CHECK(array.GetAt(0) == 1);
    }
}

TEST_CASE("a failed allocation leaves the array as it was")
{
    CStringArray array;
    array.Add(L"first");
    Test::SweepAllocationFailures(
        [&] {
            // Each attempt starts by going back to one element and no spare room, so that Add has
            // to allocate whatever an earlier attempt left behind.
            array.SetSize(1);
            array.FreeExtra();
            array.Add(CString(L'x', 600));
            return true;
        },
        [&] { CHECK(array.GetAt(0) == L"first"); });
    CHECK(array.GetSize() == 2);
}

TEST_CASE("the serializable arrays are registered by name")
{
    // The schema tells the two kinds apart: 0 for an array that can be serialized, 0xFFFF for one
    // that cannot. The latter also has no function to create it.
    CHECK(CByteArray::GetThisClass()->m_nSchema == 0);
    CHECK(static_cast<bool>(CStringArray::GetThisClass()->m_pfnCreate));
    constexpr UINT notSerializable = 0xFFFF;
    CHECK(CPtrArray::GetThisClass()->m_nSchema == notSerializable);
    CHECK_FALSE(static_cast<bool>(CUIntArray::GetThisClass()->m_pfnCreate));

    CObject* created = CObArray::GetThisClass()->CreateObject();
    CHECK(created->IsKindOf(CObArray::GetThisClass()));
    delete created;
}

TEST_CASE("removing past the end is an internal error and removes only what is there")
{
    CByteArray array;
    for (BYTE value = 1; value <= 4; ++value)
        array.Add(value);
    // The counter has to exist before the first faulty call. RemoveAt(2, 5) still drops the two
    // elements that are there, while the calls with index 3 and -1 change nothing; each of the
    // three counts as one error.
    const Test::ExpectedInternalErrors errors;
    array.RemoveAt(2, 5);
    CHECK(ElementsOf(array) == std::vector<BYTE>{1, 2});
    array.RemoveAt(3);
    array.InsertAt(-1, 9);
    CHECK(ElementsOf(array) == std::vector<BYTE>{1, 2});
    CHECK(errors.Count() == 3);
}
