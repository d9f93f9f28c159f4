#include <support/faults.h>
#include <support/testing.h>

#include "string_ids.h"

#include <corvexwin/core/string.h>

using namespace Ryk;

TEST_CASE("a format takes UTF-16 text, 8-bit text and 64-bit numbers")
{
    CString text;
    text.Format(L"%s|%S|%I64d", L"a", "b", 5000000000LL);
    CHECK(text == L"a|b|5000000000");
    CHECK(text.GetLength() == 14);

    text.Format(L"%c%C%hs%ls %5.2s|%-3d|%%|%#x", L'x', 'y', "narrow", L"wide", L"abc", 7, 255);
    CHECK(text == L"xynarrowwide    ab|7  |%|0xff");
}

TEST_CASE("items longer than their estimate are formatted whole")
{
    const struct {
        const wchar_t* format;
        std::function<void(CString&)> run;
        int length;
    } cases[] = {
        {L"%-600d", [](CString& text) { text.Format(L"%-600d", -1); }, 600},
        {L"%.600e", [](CString& text) { text.Format(L"%.600e", 1.5); }, 607},
        {L"%*s", [](CString& text) { text.Format(L"%*s", -600, L"x"); }, 600},
        {L"%400f", [](CString& text) { text.Format(L"%400f", 2.0); }, 400},
        {L"%E", [](CString& text) { text.Format(L"%E", 1e300); }, 13},
        {L"%f", [](CString& text) { text.Format(L"%f", 1e300); }, 308},
        {L"%s", [](CString& text) { text.Format(L"%s", static_cast<const wchar_t*>(nullptr)); }, 6},
    };
    for (const auto& item : cases) {
        CAPTURE(Test::ToUtf8(item.format));
        CString text;
        item.run(text);
        CHECK(text.GetLength() == item.length);
    }

    // The system runtime of this platform damages its heap for integer precisions above about
    // thirty, so the longest items here are floating-point and text ones.
    CString number;
    number.Format(L"%.600e", -1.0);
    CHECK(number.Left(3) == L"-1.");
    CHECK(number.Mid(3, 600) == CString(L'0', 600));
    CHECK(number.Right(5) == L"e+000");
}

TEST_CASE("a string may be one of its own format's arguments")
{
    CString text(L"abc");
    const CString copy(text);
    text.Format(L"[%s][%s]", static_cast<const wchar_t*>(text), static_cast<const wchar_t*>(text));
    CHECK(text == L"[abc][abc]");
    CHECK(copy == L"abc");

    CString longer(L'y', 300);
    longer.Format(L"%s%s", static_cast<const wchar_t*>(longer),
                  static_cast<const wchar_t*>(longer));
    CHECK(longer == CString(L'y', 600));

    // A locked string keeps its block.
    CString locked(L"locked");
    const wchar_t* block = locked.LockBuffer();
    locked.Format(L"%d", 42);
    CHECK(locked == L"42");
    CHECK(static_cast<const wchar_t*>(locked) == block);
    locked.UnlockBuffer();
}

TEST_CASE("a failed format leaves the string as it was")
{
    CString text(L"before");
    Test::SweepAllocationFailures(
        [&] {
            text.Format(L"%s %700d", L"after", 1);
            return true;
        },
        [&] { CHECK(text == L"before"); });
    CHECK(text.GetLength() == 706);
    CHECK(text.Right(2) == L" 1");
}

TEST_CASE("formats and messages come from resources too")
{
    CString text;
    text.Format(IdsFormat, 3);
    CHECK(text == L"3 items");

    text.FormatMessage(L"%2 then %1", L"first", L"second");
    CHECK(text == L"second then first");
    text.FormatMessage(IdsMessage, L"this", L"that");
    CHECK(text == L"this and that");
}

TEST_CASE("string resources load whole, also past the first buffer")
{
    const struct {
        UINT id;
        int length;
        BOOL loaded;
    } cases[] = {{IdsShort, 11, TRUE},
                 {IdsLongest255, 255, TRUE},
                 {IdsLong600, 600, TRUE},
                 {IdsMissing, 0, FALSE}};
    for (const auto& resource : cases) {
        CAPTURE(resource.id);
        CString text(L"old");
        CHECK(text.LoadString(resource.id) == resource.loaded);
        CHECK(text.GetLength() == resource.length);
    }

    CString longest;
    longest.LoadString(IdsLongest255);
    CHECK(longest.Left(3) == L"abc");
    CHECK(longest.Right(1) == L"u");
    CString long600;
    long600.LoadString(IdsLong600);
    CHECK(long600.Right(2) == L"AB");

    CHECK(CString(MAKEINTRESOURCEW(IdsShort)) == L"Loaded text");
    CHECK(CString(MAKEINTRESOURCEW(0)).IsEmpty());
    CHECK(CString(static_cast<const wchar_t*>(nullptr)).IsEmpty());

    const CString missing(MAKEINTRESOURCEW(IdsMissing));
    CHECK(missing.IsEmpty());
}

TEST_CASE("8-bit texts are converted in the system's code page")
{
    CHECK(CString("plain") == L"plain");
    CHECK(CString("") == L"");
    CHECK(CString(static_cast<const char*>(nullptr)).IsEmpty());
    CHECK(CString("abcdef", 3) == L"abc");
    CHECK(CString("a\0b", 3).GetLength() == 3);

    CString assigned(L"old");
    assigned = "new";
    CHECK(assigned == L"new");

    char narrow[8];
    CHECK(YexWideToMultiByteZ(narrow, L"text", sizeof narrow) == 5);
    CHECK(std::string(narrow) == "text");
    wchar_t wide[8];
    CHECK(YexMultiByteToWideZ(wide, "text", 8) == 5);
    CHECK(std::wstring(wide) == L"text");

    // A text that does not fit is cut and still terminated.
    char small[4];
    CHECK(YexWideToMultiByteZ(small, L"longer", sizeof small) == 0);
    CHECK(std::string(small) == "lon");
    wchar_t cut[4];
    CHECK(YexMultiByteToWideZ(cut, "longer", 4) == 0);
    CHECK(std::wstring(cut) == L"lon");
    CHECK(std::string(YexWideToAnsiBuffer(small, L"longer", sizeof small)) == "lon");
    wchar_t smallWide[4];
    CHECK(std::wstring(YexAnsiToWideBuffer(smallWide, "longer", 4)) == L"lon");
    CHECK(YexAnsiToWideBuffer(smallWide, nullptr, 4) == nullptr);
}

TEST_CASE("BSTRs hold the whole text, zeros included")
{
    const CString text(L"a\0b", 3);
    BSTR copy = text.AllocBstr();
    CHECK(SysStringLen(copy) == 3);
    CHECK(copy[2] == L'b');

    const CString other(L"other");
    CHECK(other.CopyToBstr(&copy) == copy);
    CHECK(std::wstring(copy) == L"other");
    SysFreeString(copy);
}
