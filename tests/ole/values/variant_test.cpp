/*
 * Checks COleVariantValue and the Yex helpers around it by reading the VARIANT's own fields, so a
 * wrong vt fails as surely as a wrong value. The tests go from assignment and conversion through
 * comparison to safe arrays, item-identifier lists and hashes. ArrayOf builds LONG arrays for the
 * comparisons, and ElementCount measures the byte arrays.
 */
#include <support/testing.h>

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/string.h>
#include <corvexwin/ole/currency_value.h>
#include <corvexwin/ole/date_time_value.h>
#include <corvexwin/ole/safe_array_value.h>
#include <corvexwin/ole/variant_value.h>

#include <cmath>
#include <cstring>

using namespace Ryk;

namespace {

// Ownership of the safe array passes by Detach into a plain VARIANT and by Attach into the result.
// The elements take indices from lowerBound on: three elements with bound 7 have indices 7 to 9.
COleVariantValue ArrayOf(std::vector<LONG> elements, long lowerBound)
{
    COleSafeArrayValue array;
    array.CreateVector(VT_I4, static_cast<DWORD>(elements.size()), elements.data(), lowerBound);
    COleVariantValue variant;
    VARIANT detached = array.Detach();
    variant.Attach(detached);
    return variant;
}

long ElementCount(const VARIANT& variant)
{
    // Safe-array bounds are inclusive, so bounds 0 and 2 give 3. These starting values make the
    // count 0 if neither bound can be read.
    LONG lower = 0;
    LONG upper = -1;
    SafeArrayGetLBound(variant.parray, 1, &lower);
    SafeArrayGetUBound(variant.parray, 1, &upper);
    return upper - lower + 1;
}

} // namespace

TEST_CASE("assignments keep the types that can hold the value")
{
    COleVariantValue flag(short{1}, VT_BOOL);
    // A VT_BOOL variant stays one when given an integer, and a nonzero value becomes VARIANT_TRUE
    // (-1), not 5.
    flag = 5L;
    CHECK(flag.vt == VT_BOOL);
    CHECK(flag.boolVal == VARIANT_TRUE);
    flag = short{0};
    CHECK(flag.boolVal == VARIANT_FALSE);

    COleVariantValue error(0L, VT_ERROR);
    // VT_ERROR can hold a long, so the type stays; a text variant given a long becomes VT_I4
    // instead.
    error = static_cast<long>(DISP_E_PARAMNOTFOUND);
    CHECK(error.vt == VT_ERROR);
    CHECK(error.scode == DISP_E_PARAMNOTFOUND);

    COleVariantValue value(L"text");
    value = short{7};
    CHECK(value.vt == VT_I2);
    value = 7L;
    CHECK(value.vt == VT_I4);
    value = BYTE{7};
    CHECK(value.vt == VT_UI1);
    value = 1.5f;
    CHECK(value.vt == VT_R4);
    value = 1.5;
    CHECK(value.vt == VT_R8);
    // Currency counts ten-thousandths, so 2 units are stored as 20000.
    value = COleCurrencyValue(2, 0);
    CHECK(value.vt == VT_CY);
    CHECK(value.cyVal.int64 == 20000);
    value = COleDateValue(-1.25);
    CHECK(value.vt == VT_DATE);
    CHECK(value.date == -1.25);

    value = CString(L"abc");
    CHECK(value.vt == VT_BSTR);
    CHECK(std::wstring(value.bstrVal) == L"abc");
    // The source is the variant's own BSTR, so its text must be copied before the old value is
    // freed.
    value = value.bstrVal;
    CHECK(std::wstring(value.bstrVal) == L"abc");

    // A null string is still a VT_BSTR, whereas a null item-identifier list gives VT_EMPTY; the
    // cast selects the constructor.
    const COleVariantValue nullText(static_cast<const wchar_t*>(nullptr));
    CHECK(nullText.vt == VT_BSTR);
    CHECK(nullText.bstrVal == nullptr);
}

TEST_CASE("changing type converts, and the same type changes nothing")
{
    COleVariantValue number(42L);
    number.ChangeType(VT_BSTR);
    CHECK(number.vt == VT_BSTR);
    CHECK(std::wstring(number.bstrVal) == L"42");

    COleVariantValue converted;
    // With a source argument the result goes into converted, and number keeps its text.
    converted.ChangeType(VT_I2, &number);
    CHECK(converted.vt == VT_I2);
    CHECK(converted.iVal == 42);

    COleVariantValue text(L"no number");
    CHECK(Test::RaisedResult([&] { text.ChangeType(VT_I4); }) == DISP_E_TYPEMISMATCH);

    VARIANT owned{};
    owned.vt = VT_BSTR;
    owned.bstrVal = SysAllocString(L"moved");
    COleVariantValue taker(3L);
    // Attach drops the long 3 and leaves owned empty, so the string has just one owner to free it.
    taker.Attach(owned);
    CHECK(owned.vt == VT_EMPTY);
    CHECK(std::wstring(taker.bstrVal) == L"moved");
}

TEST_CASE("comparison by type and contents")
{
    CHECK(COleVariantValue(L"abc") == COleVariantValue(L"abc"));
    CHECK_FALSE(COleVariantValue(L"abc") == COleVariantValue(L"abd"));
    CHECK_FALSE(COleVariantValue(L"abc") == COleVariantValue(L"ab"));
    CHECK_FALSE(COleVariantValue(1L) == COleVariantValue(short{1}));
    CHECK(COleVariantValue() == COleVariantValue());

    // Two NaNs differ as doubles do, yet a variant equals itself, which comparing the doubles
    // alone could not give.
    COleVariantValue notANumber;
    notANumber = std::nan("");
    COleVariantValue other;
    other = std::nan("");
    CHECK_FALSE(notANumber == other);
    CHECK(notANumber == notANumber);

    // The lower bound does not count in a comparison, only the elements and their number.
    CHECK(ArrayOf({1, 2, 3}, 0) == ArrayOf({1, 2, 3}, 7));
    CHECK_FALSE(ArrayOf({1, 2, 3}, 0) == ArrayOf({1, 2, 4}, 0));
    CHECK_FALSE(ArrayOf({1, 2, 3}, 0) == ArrayOf({1, 2}, 0));
}

TEST_CASE("byte arrays are resized only when their size differs")
{
    const BYTE bytes[] = {7, 8, 9};
    CByteArray byteArray;
    for (BYTE byte : bytes)
        byteArray.Add(byte);
    COleVariantValue variant;
    // Four elements against the three bytes assigned next force a resize, which must keep the same
    // SAFEARRAY descriptor.
    YexPrepareByteArray(variant, 4);
    SAFEARRAY* original = variant.parray;
    variant = byteArray;
    CHECK(variant.vt == (VT_ARRAY | VT_UI1));
    CHECK(ElementCount(variant) == 3);
    CHECK(variant.parray == original);

    byteArray.SetAt(0, 70);
    variant = byteArray;
    CHECK(variant.parray == original);
    BYTE* data = nullptr;
    REQUIRE(SUCCEEDED(SafeArrayAccessData(variant.parray, reinterpret_cast<void**>(&data))));
    CHECK(std::vector<BYTE>(data, data + 3) == std::vector<BYTE>{70, 8, 9});
    SafeArrayUnaccessData(variant.parray);
    YexCopyBytesToSafeArray(variant.parray, bytes, 3);
    CHECK(variant == COleVariantValue(variant));

    COleVariantValue text(L"replaced");
    YexPrepareByteArray(text, 2);
    CHECK(text.vt == (VT_ARRAY | VT_UI1));
    CHECK(ElementCount(text) == 2);
}

TEST_CASE("an item-identifier list becomes its bytes with the terminator")
{
    // Each item starts with its size in two bytes, low byte first: 20 leads to offset 20, and 30
    // from there to offset 50, where a zero size ends the list. The total is 20 + 30 + 2 = 52
    // bytes.
    std::vector<BYTE> list(52, 0xAB);
    list[0] = 20;
    list[1] = 0;
    list[20] = 30;
    list[21] = 0;
    list[50] = 0;
    list[51] = 0;
    const COleVariantValue variant(reinterpret_cast<const ITEMIDLIST*>(list.data()));
    CHECK(variant.vt == (VT_ARRAY | VT_UI1));
    CHECK(ElementCount(variant) == 52);
    BYTE* data = nullptr;
    REQUIRE(SUCCEEDED(SafeArrayAccessData(variant.parray, reinterpret_cast<void**>(&data))));
    CHECK(std::vector<BYTE>(data, data + 52) == list);
    SafeArrayUnaccessData(variant.parray);

    CHECK(COleVariantValue(static_cast<const ITEMIDLIST*>(nullptr)).vt == VT_EMPTY);
}

TEST_CASE("arrays of variants and their hash")
{
    COleVariantValue source[2] = {COleVariantValue(L"one"), COleVariantValue(2L)};
    // Raw storage runs no constructors or destructors, so the elements must be constructed before
    // they are copied to and destroyed by hand afterwards.
    alignas(COleVariantValue) BYTE place[sizeof(COleVariantValue) * 2];
    auto* copies = reinterpret_cast<COleVariantValue*>(place);
    YexConstructVariants(copies, 2);
    CHECK(copies[0].vt == VT_EMPTY);
    YexCopyVariants(copies, source, 2);
    CHECK(copies[0] == source[0]);
    CHECK(copies[1] == source[1]);
    YexDestroyVariants(copies, 2);

    // Integers are shifted right by four bits at their own width: short -16 is 0xFFF0 and gives
    // 0xFFF. Text multiplies the running hash by 33 and adds the next character.
    CHECK(YexHashVariant(COleVariantValue(0x120L)) == 0x12);
    CHECK(YexHashVariant(COleVariantValue(short{-16})) == 0xFFF);
    COleVariantValue real;
    real = 160.0;
    CHECK(YexHashVariant(real) == 10);
    CHECK(YexHashVariant(COleVariantValue(L"ab")) == 'a' * 33 + 'b');
    CHECK(YexHashVariant(COleVariantValue()) == 0);

    VARIANT held{};
    held.vt = VT_I4;
    CHECK(YexZeroVariant(&held) == 0);
    CHECK(held.vt == VT_EMPTY);
}
