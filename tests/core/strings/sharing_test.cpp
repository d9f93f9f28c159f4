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
