/*
 * Tests how CString edits, searches, compares and joins text, using short literals whose results
 * can be counted by hand. Copies share one text until one of them changes, so several tests keep a
 * second copy and check that it stays as it was. Replacing works on the stored length and passes
 * embedded zeros, whereas the searches end at the first zero. Return values matter as much as the
 * text: some calls give a count of changes, others a length or an index.
 */
#include <support/testing.h>

#include <corvexwin/core/string.h>

using namespace Ryk;

namespace {

std::wstring Whole(const CString& text)
{
    return {static_cast<const wchar_t*>(text), static_cast<size_t>(text.GetLength())};
}

} // namespace

TEST_CASE("replacing a text reaches past zero characters, in every segment")
{
    const wchar_t original[] = L"xaax\0ax\0aa";
    // The length of 10 takes in the segments "xaax", "ax" and "aa" with the two zeros between
    // them.
    CString text(original, 10);
    const CString shared(text);

    // The segments hold two, one and two matches. Each adds two characters, so 10 becomes 20.
    CHECK(text.Replace(L"a", L"bcd") == 5);
    CHECK(Whole(text) == std::wstring(L"xbcdbcdx\0bcdx\0bcdbcd", 20));
    CHECK(text.GetLength() == 20);
    CHECK(Whole(shared) == std::wstring(original, 10));

    CHECK(text.Replace(L"bcd", L"") == 5);
    CHECK(Whole(text) == std::wstring(L"xx\0x\0", 5));

    CString same(L"abab");
    // A null replacement counts as an empty one, so both matches are cut out.
    CHECK(same.Replace(L"ab", static_cast<const wchar_t*>(nullptr)) == 2);
    CHECK(same.IsEmpty());
    CHECK(same.Replace(L"", L"x") == 0);
    CHECK(same.Replace(static_cast<const wchar_t*>(nullptr), L"x") == 0);

    // The texts may be parts of the string itself.
    CString self(L"one two");
    // Both arguments point into the text being edited: "two" is sought and the whole "one two" put
    // in its place. They have to be read before the buffer is overwritten.
    CHECK(self.Replace(static_cast<const wchar_t*>(self) + 4, self) == 1);
    CHECK(self == L"one one two");
}

TEST_CASE("replacing and removing characters count what they changed")
{
    CString text(L"a-b-c", 5);
    const CString shared(text);
    CHECK(text.Replace(L'-', L'-') == 0);
    // Replacing a character by itself changes nothing, so the copies go on sharing one buffer.
    CHECK(static_cast<const wchar_t*>(text) == static_cast<const wchar_t*>(shared));
    CHECK(text.Replace(L'-', L'+') == 2);
    CHECK(text == L"a+b+c");
    CHECK(shared == L"a-b-c");
    CHECK(text.Remove(L'+') == 2);
    CHECK(text == L"abc");
    CHECK(text.GetLength() == 3);
    CHECK(text.Remove(L'z') == 0);
}

TEST_CASE("deleting returns the old length and stops at the end")
{
    const struct {
        int position;
        int count;
        // A negative position counts as 0, so {-3, 2} removes "ab". A count past the end is cut,
        // so {2, 100} leaves "ab", and position 6 has nothing left to delete.
        const wchar_t* result;
    } cases[] = {{2, 100, L"ab"},   {-3, 2, L"cdef"}, {1, 0, L"abcdef"},
                 {6, 1, L"abcdef"}, {0, 6, L""},      {1, 2, L"adef"}};
    for (const auto& step : cases) {
        CAPTURE(step.position);
        CAPTURE(step.count);
        CString text(L"abcdef");
        CHECK(text.Delete(step.position, step.count) == 6);
        CHECK(text == step.result);
        CHECK(text.GetLength() == lstrlenW(step.result));
    }
}

TEST_CASE("inserting clamps the position and grows the block when needed")
{
    CString text(L"ace");
    CHECK(text.Insert(1, L'b') == 4);
    CHECK(text.Insert(3, L"d") == 5);
    // Positions outside the text move to the nearest end: -5 inserts at the front, 99 at the back.
    // The result is the new length.
    CHECK(text.Insert(-5, L"<") == 6);
    CHECK(text.Insert(99, L">") == 7);
    CHECK(text == L"<abcde>");
    CHECK(text.Insert(2, static_cast<const wchar_t*>(nullptr)) == 7);
    CHECK(text.Insert(2, L"") == 7);

    CString itself(L"xy");
    // The source is the string itself, so its old text "xy" must survive the shift that makes
    // room: x, xy, y.
    CHECK(itself.Insert(1, itself) == 4);
    CHECK(itself == L"xxyy");

    CString longer(L'a', 64);
    longer.Insert(64, CString(L'b', 600));
    CHECK(longer.GetLength() == 664);
    CHECK(longer.Right(1) == L"b");
}

TEST_CASE("searches stop at the first zero and give -1 when they find nothing")
{
    const CString text(L"abcabc\0abc", 10);
    CHECK(text.Find(L'c') == 2);
    CHECK(text.Find(L'c', 3) == 5);
    CHECK(text.Find(L'a', 10) == -1);
    CHECK(text.Find(L'x') == -1);
    CHECK(CString().Find(L'a') == -1);
    CHECK(text.Find(L"bc") == 1);
    CHECK(text.Find(L"bc", 2) == 4);
    CHECK(text.Find(L"bc", 6) == -1);
    CHECK(text.Find(L"bc", 11) == -1);
    // The last "a" is at 9 - 2 = 7, but it lies behind the zero at 6, so the answer is 3.
    CHECK(text.ReverseFind(L'a') == 3);
    CHECK(text.FindOneOf(L"xc") == 2);
    CHECK(text.SpanIncluding(L"ab") == L"ab");
    CHECK(text.SpanExcluding(L"c") == L"ab");
}

TEST_CASE("comparison is by code units, and joining widens 8-bit characters with their sign")
{
    CHECK(CString(L"abc").Compare(L"abd") == -1);
    CHECK(CString(L"b").Compare(L"abc") == 1);
    // Units compare as unsigned values; taken as signed, 0xFFFF would be -1 and sort before "a".
    CHECK(CString(L"\xFFFF").Compare(L"a") == 1);
    CHECK(CString(L"abc").Compare(L"abc") == 0);
    CHECK(CString(L"A") != L"a");
    CHECK(L"a" == CString(L"a"));

    // As a signed char E9 is negative, so widening fills the upper byte with ones and gives FFE9.
    // 'A' is positive and keeps its value.
    CHECK(Whole(CString(L"x") + '\xE9') == L"x\xFFE9");
    CHECK(Whole(CString(L"x") + 'A') == L"xA");
    CHECK(CString(L"ab") + CString(L"cd") == L"abcd");
    CHECK(L"ab" + CString(L"cd") == L"abcd");
    CHECK(CString(L"ab") + static_cast<const wchar_t*>(nullptr) == L"ab");
    CHECK(L'<' + CString(L"b") + L'>' == L"<b>");
    CHECK((CString() + CString()).IsEmpty());

    CString text(L"ab");
    text += text;
    text += L'c';
    text += L"de";
    CHECK(text == L"ababcde");
}

TEST_CASE("trimming cuts runs of spaces, one character, or a set")
{
    CString text(L" \t x y \n");
    text.TrimRight();
    CHECK(text == L" \t x y");
    text.TrimLeft();
    CHECK(text == L"x y");

    CString marks(L"--x--");
    marks.TrimLeft(L'-');
    marks.TrimRight(L'-');
    CHECK(marks == L"x");

    CString set(L"abcxcba");
    set.TrimLeft(L"ab");
    // The left trim took "ab" and stopped at "c", leaving "cxcba". The right trim takes "a", "b"
    // and "c" in any order and stops at "x".
    set.TrimRight(L"abc");
    CHECK(set == L"cx");
    set.TrimLeft(L"");
    set.TrimRight(static_cast<const wchar_t*>(nullptr));
    CHECK(set == L"cx");
}

TEST_CASE("case and order change on a copy of a shared text")
{
    CString text(L"Mixed");
    const CString shared(text);
    text.MakeUpper();
    CHECK(text == L"MIXED");
    text.MakeLower();
    CHECK(text == L"mixed");
    text.MakeReverse();
    CHECK(text == L"dexim");
    CHECK(shared == L"Mixed");
    CString empty;
    empty.MakeUpper();
    CHECK(empty.IsEmpty());
}

TEST_CASE("pieces between separators are extracted by index")
{
    CString piece(L"old");
    CHECK(YexExtractSubString(piece, L"a|bc||d", 1, L'|'));
    CHECK(piece == L"bc");
    // Two separators in a row enclose an empty piece. It exists, so the call succeeds, unlike the
    // index past the last piece below, which also empties the string but returns false.
    CHECK(YexExtractSubString(piece, L"a|bc||d", 2, L'|'));
    CHECK(piece.IsEmpty());
    CHECK(YexExtractSubString(piece, L"a|bc||d", 3, L'|'));
    CHECK(piece == L"d");
    CHECK_FALSE(YexExtractSubString(piece, L"a|bc||d", 4, L'|'));
    CHECK(piece.IsEmpty());
    piece = L"kept";
    CHECK_FALSE(YexExtractSubString(piece, nullptr, 0, L'|'));
    // A null source fails before the target is touched, so the old text remains.
    CHECK(piece == L"kept");
}
