/*
 * Checks the conversion of a long binary to an OLE byte array and the clearing of a database
 * variant. Both tests fill the objects' public members by hand, partly with global memory blocks
 * made from hex text, and then look at type codes, lengths and bytes.
 */
#include <support/testing.h>

#include <corvexwin/core/string.h>
#include <corvexwin/db/db_variant.h>
#include <corvexwin/db/long_binary.h>
#include <corvexwin/ole/variant_value.h>

#include <cstring>

using namespace Ryk;

namespace {

HGLOBAL BlockOf(const Test::Bytes& bytes)
{
    // The block is four bytes larger than the data, so a reader that went by GlobalSize instead of
    // the stored length would return too much.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 4);
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

} // namespace

TEST_CASE("a long binary becomes a byte array of its stored length, not of its block")
{
    CLongBinary value;
    value.m_hData = BlockOf(Test::Hex("01 02 03 04 05"));
    value.m_dwDataLength = 3;
    COleVariantValue variant;
    variant = value;
    REQUIRE(variant.vt == (VT_ARRAY | VT_UI1));
    REQUIRE(variant.parray->rgsabound[0].cElements == 3);
    CHECK(std::memcmp(variant.parray->pvData, "\x01\x02\x03", 3) == 0);

    // Without any data the result is still a byte array, of zero elements, and it replaces the
    // three-element one.
    CLongBinary empty;
    variant = empty;
    CHECK(variant.vt == (VT_ARRAY | VT_UI1));
    CHECK(variant.parray->rgsabound[0].cElements == 0);
}

TEST_CASE("clearing a variant frees what it points to and makes it null")
{
    CDBVariant variant;
    CHECK(variant.m_dwType == DBVT_NULL);

    variant.m_pstring = new CString(L"text");
    variant.m_dwType = DBVT_STRING;
    variant.Clear();
    CHECK(variant.m_dwType == DBVT_NULL);

    auto* binary = new CLongBinary;
    binary->m_hData = BlockOf(Test::Hex("AA BB"));
    binary->m_dwDataLength = 2;
    variant.m_pbinary = binary;
    variant.m_dwType = DBVT_BINARY;
    CHECK(binary->IsKindOf(CLongBinary::GetThisClass()));
    CHECK(std::string(CLongBinary::GetThisClass()->m_pszName) == "CLongBinary");
    variant.Clear();
    CHECK(variant.m_dwType == DBVT_NULL);

    variant.m_dwType = DBVT_DATE;
    variant.m_pdate = new TIMESTAMP_STRUCT{2026, 12, 28, 1, 2, 3, 0};
    // The destructor clears the date.
}
