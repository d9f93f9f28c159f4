#include <support/testing.h>

#include <corvex/array.h>
#include <corvex/rational.h>
#include <corvex/unicode_string.h>

#include <climits>
#include <cstring>

namespace {

std::wstring Text(const Cvx::CUnicodeString& text)
{
    return std::wstring(text.View());
}

bool SameBits(double left, double right)
{
    return std::memcmp(&left, &right, sizeof(double)) == 0;
}

} // namespace

TEST_CASE("integers are read whole, in their radix, and refused when they overflow")
{
    struct Case {
        const wchar_t* text;
        int radix;
        bool read;
        int value;
    };
    const Case cases[] = {
        {L"42", 10, true, 42},
        {L" -17\t", 10, true, -17},
        {L"+5", 10, true, 5},
        {L"2147483647", 10, true, INT_MAX},
        {L"-2147483648", 10, true, INT_MIN},
        {L"2147483648", 10, false, 0},
        {L"-2147483649", 10, false, 0},
        {L"ff", 16, true, 255},
        {L"12a", 10, false, 0},
        {L"", 10, false, 0},
        {L"-", 10, false, 0},
        {L"1 2", 10, false, 0},
        {L"102", 2, false, 0},
        {L"1.5", 10, false, 0},
    };
    for (const Case& test : cases) {
        CAPTURE(Test::ToUtf8(test.text));
        int value = -99;
        CHECK(Cvx::CUnicodeString(test.text).Value(value, test.radix) == test.read);
        CHECK(value == (test.read ? test.value : -99));
    }
}

TEST_CASE("doubles are read whole and finite")
{
    double value = 0;
    CHECK(Cvx::CUnicodeString(L" 12.5 ").Value(value));
    CHECK(value == 12.5);
    CHECK(Cvx::CUnicodeString(L"-.25e2").Value(value));
    CHECK(value == -25.0);
    for (const wchar_t* refused :
         {L"", L".", L"1e", L"1e400", L"inf", L"nan", L"0x10", L"1,5", L"1.2.3", L"e5", L"5 x"}) {
        CAPTURE(Test::ToUtf8(refused));
        value = 7;
        CHECK_FALSE(Cvx::CUnicodeString(refused).Value(value));
        CHECK(value == 7);
    }
}

TEST_CASE("the text of a double reads back as the same double, without an exponent when ordinary")
{
    struct Case {
        double value;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0.0, L"0"},
        {0.1, L"0.1"},
        {-2.5, L"-2.5"},
        {12.5, L"12.5"},
        {1e15, L"1000000000000000"},
        {1.0 / 3, L"0.3333333333333333"},
        {123456.789, L"123456.789"},
    };
    for (const Case& test : cases)
        CHECK(Text(Cvx::UnicodeStr(test.value)) == test.text);

    for (const double value :
         {1.7976931348623157e308, -4.9e-324, 2.220446049250313e-16, 1e20, 0.1 + 0.2, 1e-7}) {
        double back = 0;
        CAPTURE(value);
        REQUIRE(Cvx::UnicodeStr(value).Value(back));
        CHECK(SameBits(back, value));
    }
}

TEST_CASE("integers are written in their radix")
{
    CHECK(Text(Cvx::UnicodeStr(0)) == L"0");
    CHECK(Text(Cvx::UnicodeStr(-1234)) == L"-1234");
    CHECK(Text(Cvx::UnicodeStr(INT_MIN)) == L"-2147483648");
    CHECK(Text(Cvx::UnicodeStr(255, 16)) == L"ff");
    CHECK(Text(Cvx::UnicodeStr(5, 2)) == L"101");
}

TEST_CASE("rationals are reduced, have a positive denominator, and are approximated to fit")
{
    CHECK(Cvx::rational::make(125, 10) == Cvx::rational{25, 2});
    CHECK(Cvx::rational::make(3, -6) == Cvx::rational{-1, 2});
    CHECK(Cvx::rational::make(-4, -2) == Cvx::rational{2, 1});
    CHECK(Cvx::rational::make(0, -7) == Cvx::rational{0, 1});

    const Cvx::rational approximated = Cvx::rational::make(3123456789LL, 1000000000LL);
    CHECK(approximated.denominator > 0);
    CHECK(approximated.AsDouble() == doctest::Approx(3.123456789).epsilon(1e-15));

    const Test::ExpectedInternalErrors errors;
    CHECK(Cvx::rational::make(1, 0) == Cvx::rational{0, 1});
    CHECK(errors.Count() == 1);
}

TEST_CASE("rational texts are integers or fractions, and never decimals")
{
    Cvx::rational value;
    CHECK(Cvx::CUnicodeString(L"5").Value(value));
    CHECK(value == Cvx::rational{5, 1});
    CHECK(Cvx::CUnicodeString(L" -10/4 ").Value(value));
    CHECK(value == Cvx::rational{-5, 2});
    for (const wchar_t* refused : {L"1.5", L"1/0", L"1/-2", L"/2", L"3/", L"x", L"99999999999"}) {
        CAPTURE(Test::ToUtf8(refused));
        CHECK_FALSE(Cvx::CUnicodeString(refused).Value(value));
    }
}

TEST_CASE("parts, trimming, case and search of strings")
{
    const Cvx::CUnicodeString text(L"  Harbour, studies \r\n");
    Cvx::CUnicodeString trimmed = text;
    CHECK(Text(trimmed.Trim()) == L"Harbour, studies");
    CHECK(Text(trimmed.Left(3)) == L"Har");
    CHECK(Text(trimmed.Left(99)) == L"Harbour, studies");
    CHECK(Text(trimmed.Mid(9)) == L"studies");
    CHECK(Text(trimmed.Mid(9, 3)) == L"stu");
    CHECK(trimmed.Mid(40).IsEmpty());
    CHECK(trimmed.FindOneOf(L".,") == 7);
    CHECK(trimmed.FindOneOf(L"!?") == -1);
    CHECK(trimmed.StartsWith(L"Harb"));
    CHECK_FALSE(trimmed.StartsWith(L"harb"));
    Cvx::CUnicodeString upper = trimmed;
    CHECK(Text(upper.MakeUpper()) == L"HARBOUR, STUDIES");
    Cvx::CUnicodeString blank(L" \t ");
    CHECK(blank.Trim().IsEmpty());
    CHECK(Text(trimmed + L"!") == L"Harbour, studies!");
}

TEST_CASE("the writable buffer keeps the start and is measured on release")
{
    Cvx::CUnicodeString text(L"abc");
    wchar_t* buffer = text.GetBufferSetLength(6);
    CHECK(std::wstring(buffer) == L"abc");
    std::wcscpy(buffer + 3, L"de");
    text.ReleaseBuffer();
    CHECK(Text(text) == L"abcde");

    text.GetBufferSetLength(10);
    text.ReleaseBuffer(2);
    CHECK(Text(text) == L"ab");
    CHECK(text.Length() == 2);
}

TEST_CASE("Sprintf writes UTF-16 text for %s")
{
    CHECK(Text(Cvx::Sprintf(L"%s::/%s.htm", L"help.chm", L"Intro")) == L"help.chm::/Intro.htm");
    CHECK(Text(Cvx::Sprintf(L"%d-%04x", -3, 255)) == L"-3-00ff");
    CHECK(Cvx::Sprintf(L"").IsEmpty());
}

TEST_CASE("placeholders of two texts are put in once")
{
    const Cvx::CUnicodeString pattern(L"from %0 to %1, %2 stays");
    CHECK(Text(pattern.SubstParam(L"%1", L"10")) == L"from %1 to 10, %2 stays");
}

TEST_CASE("the array grows and keeps its elements")
{
    Cvx::CArray<int> values{3, 5};
    for (int index = 0; index < 20; ++index)
        values.Add(index);
    CHECK(values.GetSize() == 22);
    CHECK(values[0] == 3);
    CHECK(values[21] == 19);
    const Cvx::CArray<int> copy = values;
    CHECK(copy[1] == 5);
    CHECK(Cvx::CArray<int>().IsEmpty());
}
