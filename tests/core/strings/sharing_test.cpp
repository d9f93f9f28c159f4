#include <support/allocations.h>
#include <support/testing.h>

#include <corvexwin/core/string.h>

using namespace Ryk;

namespace {

/// The text pointer, to see whether two strings share a block.
const void* TextOf(const CString& text)
{
    return static_cast<const wchar_t*>(text);
}

} // namespace

TEST_CASE("a copy shares the text until either side writes")
{
    CString original(L"shared text");
    CString copy(original);
    CHECK(TextOf(copy) == TextOf(original));

    copy.SetAt(0, L'S');
    CHECK(TextOf(copy) != TextOf(original));
    CHECK(original == L"shared text");
    CHECK(copy == L"Shared text");

    CString assigned;
    assigned = original;
    CHECK(TextOf(assigned) == TextOf(original));
    original += L"!";
    CHECK(TextOf(assigned) != TextOf(original));
    CHECK(assigned == L"shared text");
    CHECK(original == L"shared text!");
}

TEST_CASE("empty and locked strings are never shared")
{
    const CString empty;
    const CString emptyCopy(empty);
    CHECK(TextOf(emptyCopy) == TextOf(YexGetEmptyString()));
    CHECK(emptyCopy.IsEmpty());

    CString locked(L"locked");
    wchar_t* text = locked.LockBuffer();
    const CString copy(locked);
    CHECK(TextOf(copy) != text);
    CHECK(copy == L"locked");

    // Assigning to a locked string copies into its own block.
    CString other(L"other");
    locked = other;
    CHECK(TextOf(locked) == text);
    CHECK(locked == L"other");
    locked.UnlockBuffer();

    const CString shared(locked);
    CHECK(TextOf(shared) == text);
}

TEST_CASE("a whole substring shares the block, a part does not")
{
    const CString text(L"abcdef");
    CHECK(TextOf(text.Mid(0, 6)) == TextOf(text));
    CHECK(TextOf(text.Left(10)) == TextOf(text));
    CHECK(TextOf(text.Right(6)) == TextOf(text));
    CHECK(text.Mid(2, 3) == L"cde");
    CHECK(text.Mid(-1, 2) == L"ab");
    CHECK(text.Mid(4, 99) == L"ef");
    CHECK(text.Mid(7).IsEmpty());
    CHECK(text.Left(-1).IsEmpty());
    CHECK(text.Right(2) == L"ef");
}

namespace {

/// Shows the block header, which the interface keeps to itself.
class CInspectedString : public CString {
public:
    using CString::CString;

    LONG References() const { return GetBlock()->m_nReferences; }
    int Capacity() const { return GetBlock()->m_nCapacity; }
};

} // namespace

TEST_CASE("short texts come from four pools, longer ones from the allocator")
{
    const struct {
        int length;
        int capacity;
    } cases[] = {{1, 64}, {64, 64}, {65, 128}, {256, 256}, {257, 512}, {512, 512}, {513, 513}};
    for (const auto& size : cases) {
        CAPTURE(size.length);
        const CInspectedString text(L'x', size.length);
        CHECK(text.Capacity() == size.capacity);
    }

    // The pools have their blocks by now, so short strings need no allocation.
    const int before = Test::Allocations::Count();
    {
        const CString texts[] = {CString(L'a', 10), CString(L'b', 100), CString(L'c', 200),
                                 CString(L'd', 500)};
        CHECK(texts[3].GetLength() == 500);
    }
    CHECK(Test::Allocations::Count() == before);
    const CString longer(L'e', 513);
    CHECK(Test::Allocations::Count() == before + 1);
}

TEST_CASE("the buffer can be written directly and then measured")
{
    CInspectedString text(L"abc");
    wchar_t* buffer = text.GetBuffer(100);
    CHECK(text.Capacity() == 128);
    CHECK(std::wstring(buffer) == L"abc");
    lstrcpyW(buffer, L"written");
    text.ReleaseBuffer();
    CHECK(text == L"written");
    CHECK(text.GetLength() == 7);

    text.GetBuffer(0)[2] = L'\0';
    text.ReleaseBuffer(5);
    CHECK(text.GetLength() == 5);
    CHECK(text.GetAt(3) == L't');

    text.FreeExtra();
    CHECK(text.Capacity() == 64);
    lstrcpyW(text.GetBufferSetLength(2), L"x");
    CHECK(text.GetLength() == 2);

    // A shared block is copied first, and the other holder keeps its text.
    CInspectedString original(L"original");
    const CString copy(original);
    CHECK(original.References() == 2);
    original.GetBuffer(3)[0] = L'O';
    original.ReleaseBuffer();
    CHECK(original == L"Original");
    CHECK(copy == L"original");
    CHECK(original.References() == 1);
}

TEST_CASE("the shared empty text is never written")
{
    // It lies in read-only memory: any of these writing to it would end the program.
    CString text;
    text.ReleaseBuffer();
    text.ReleaseBuffer(0);
    text.LockBuffer();
    text.UnlockBuffer();
    text.GetBufferSetLength(0);
    text = L"";
    text = CString();
    text.Empty();
    text.FreeExtra();
    text.MakeUpper();
    CHECK(static_cast<const wchar_t*>(text) == static_cast<const wchar_t*>(YexGetEmptyString()));
}

TEST_CASE("emptying a locked string keeps its block")
{
    CInspectedString text(L"locked");
    const wchar_t* block = text.LockBuffer();
    CHECK(text.References() == -1);
    text.Empty();
    CHECK(text.IsEmpty());
    CHECK(static_cast<const wchar_t*>(text) == block);
    text.UnlockBuffer();
    CHECK(text.References() == 1);
    text = L"again";
    text.Empty();
    CHECK(static_cast<const wchar_t*>(text) == static_cast<const wchar_t*>(YexGetEmptyString()));
}

TEST_CASE("copies may be made and dropped on several threads at once")
{
    const CInspectedString shared(L"shared between threads");
    constexpr int threads = 4;
    constexpr int copies = 5000;
    Test::RunOnThreads(threads, [&] {
        for (int copy = 0; copy < copies; ++copy) {
            const CString first(shared);
            CString second;
            second = first;
        }
    });
    CHECK(shared.References() == 1);
}

TEST_CASE("a string made from the base library's string copies its text")
{
    const Cvx::CUnicodeString base(L"base");
    CHECK(CString(base) == L"base");
    CHECK(CString(Cvx::CUnicodeString()).IsEmpty());
}
