// Every column type of an OLE DB row, read into a VARIANT and written back from a bound control's
// value, through a rowset of one column.
#include "binding_fixture.h"

#include <corvexwin/ole/holders.h>
#include <corvexwin/olectl.h>

#include <cstring>
#include <map>

using namespace Ryk;
using namespace Test;

namespace {

// Column ordinals count from 1, since 0 is kept for a bookmark column. The row handle has to
// differ from DB_NULL_HROW, which is 0.
constexpr DBORDINAL TheColumn = 1;
constexpr HROW TheRow = 1;
/// The rowset's row, as the provider keeps it: the value's bytes and its status.
struct StoredValue {
    // The number of bytes is also the length that GetData reports, so no separate length is kept.
    Bytes bytes;
    DBSTATUS status = DBSTATUS_S_OK;
};

/// A rowset of one row and one column of any type; it answers DataSource too, so that it can
/// stand for its own data source.
class CTypedRowset final : public IRowset,
                           public IAccessor,
                           public IColumnsInfo,
                           public IRowsetChange,
                           public DataSource {
public:
    CTypedRowset(DBTYPE type, DBLENGTH size) : m_type(type), m_size(size) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        // The casts choose one of several IUnknown bases, as a direct conversion would be
        // ambiguous. IRowset comes first and so answers IUnknown as well; TypedSource passes the
        // DataSource base by pointer, without a query.
        return AnswerQuery(iid, object,
                           {{IID_IRowset, static_cast<IRowset*>(this)},
                            {IID_IAccessor, static_cast<IAccessor*>(this)},
                            {IID_IColumnsInfo, static_cast<IColumnsInfo*>(this)},
                            {IID_IRowsetChange, static_cast<IRowsetChange*>(this)}});
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nReferences; }
    // Reaching zero destroys nothing, because the rowset is a member of TypedSource and lives as
    // long as that does.
    STDMETHODIMP_(ULONG) Release() override { return --m_nReferences; }

    // IRowset
    STDMETHODIMP AddRefRows(DBCOUNTITEM, const HROW[], DBREFCOUNT[], DBROWSTATUS[]) override
    {
        return S_OK;
    }
    // Value, length and status go to the offsets named by the accessor's bindings. The value is
    // not cut to the binding's maximum length, so the bytes of a test case must fit the column it
    // declares. An unknown accessor gives the same error as a wrong row.
    STDMETHODIMP GetData(HROW row, HACCESSOR accessor, void* data) override
    {
        const auto found = m_accessors.find(accessor);
        if (row != TheRow || found == m_accessors.end())
            return DB_E_BADROWHANDLE;
        auto* bytes = static_cast<BYTE*>(data);
        for (const DBBINDING& binding : found->second) {
            std::memcpy(bytes + binding.obValue, stored.bytes.data(), stored.bytes.size());
            const DBLENGTH length = stored.bytes.size();
            std::memcpy(bytes + binding.obLength, &length, sizeof(length));
            std::memcpy(bytes + binding.obStatus, &stored.status, sizeof(stored.status));
        }
        return S_OK;
    }
    STDMETHODIMP GetNextRows(HCHAPTER, DBROWOFFSET, DBROWCOUNT, DBCOUNTITEM*, HROW**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP ReleaseRows(DBCOUNTITEM, const HROW[], DBROWOPTIONS[], DBREFCOUNT[],
                             DBROWSTATUS[]) override
    {
        return S_OK;
    }
    STDMETHODIMP RestartPosition(HCHAPTER) override { return S_OK; }

    // IAccessor
    STDMETHODIMP AddRefAccessor(HACCESSOR, DBREFCOUNT*) override { return S_OK; }
    // Handles count up from 1, so 0 is never handed out. The bindings are copied because the
    // caller's array need not outlive the call.
    STDMETHODIMP CreateAccessor(DBACCESSORFLAGS, DBCOUNTITEM count, const DBBINDING bindings[],
                                DBLENGTH, HACCESSOR* accessor, DBBINDSTATUS[]) override
    {
        *accessor = ++m_nLastAccessor;
        m_accessors[*accessor].assign(bindings, bindings + count);
        return S_OK;
    }
    STDMETHODIMP GetBindings(HACCESSOR, DBACCESSORFLAGS*, DBCOUNTITEM*, DBBINDING**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP ReleaseAccessor(HACCESSOR accessor, DBREFCOUNT*) override
    {
        // The erase count is 0 for a handle that is unknown or already released, which turns a
        // second release into an error.
        return m_accessors.erase(accessor) ? S_OK : DB_E_BADACCESSORHANDLE;
    }

    // IColumnsInfo
    STDMETHODIMP GetColumnInfo(DBORDINAL* count, DBCOLUMNINFO** info, OLECHAR** names) override
    {
        // The caller frees the names and the column information with CoTaskMemFree, so both come
        // from the task allocator. The column's name pointer leads into the names block, which
        // must therefore last as long as the information does.
        static const wchar_t name[] = L"Value";
        *names = static_cast<OLECHAR*>(CoTaskMemAlloc(sizeof(name)));
        std::memcpy(*names, name, sizeof(name));
        *info = static_cast<DBCOLUMNINFO*>(CoTaskMemAlloc(sizeof(DBCOLUMNINFO)));
        // Flags, precision and scale stay zero; only the fields set below describe the column.
        std::memset(*info, 0, sizeof(DBCOLUMNINFO));
        (*info)->pwszName = *names;
        (*info)->iOrdinal = TheColumn;
        (*info)->wType = m_type;
        (*info)->ulColumnSize = m_size;
        *count = 1;
        return S_OK;
    }
    STDMETHODIMP MapColumnIDs(DBORDINAL, const DBID[], DBORDINAL[]) override { return E_NOTIMPL; }

    // IRowsetChange
    STDMETHODIMP DeleteRows(HCHAPTER, DBCOUNTITEM, const HROW[], DBROWSTATUS[]) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP SetData(HROW row, HACCESSOR accessor, void* data) override
    {
        const auto found = m_accessors.find(accessor);
        if (row != TheRow || found == m_accessors.end())
            return DB_E_BADROWHANDLE;
        const auto* bytes = static_cast<const BYTE*>(data);
        for (const DBBINDING& binding : found->second) {
            // The length is read first because it decides how many value bytes are taken. The
            // stored bytes are then exactly what the writer declared, and a length of 0 leaves
            // them empty.
            DBLENGTH length = 0;
            std::memcpy(&length, bytes + binding.obLength, sizeof(length));
            std::memcpy(&stored.status, bytes + binding.obStatus, sizeof(stored.status));
            stored.bytes.assign(bytes + binding.obValue, bytes + binding.obValue + length);
        }
        return S_OK;
    }
    STDMETHODIMP InsertRow(HCHAPTER, HACCESSOR, void*, HROW*) override { return E_NOTIMPL; }

    // DataSource
    STDMETHODIMP getDataMember(DataMember, REFIID, IUnknown**) override { return E_NOTIMPL; }
    STDMETHODIMP getDataMemberName(LONG, DataMember*) override { return E_NOTIMPL; }
    STDMETHODIMP getDataMemberCount(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP addDataSourceListener(DataSourceListener*) override { return E_NOTIMPL; }
    STDMETHODIMP removeDataSourceListener(DataSourceListener*) override { return E_NOTIMPL; }

    // Public so that TypedSource can set the row before a read or a write and the tests can look
    // at it afterwards.
    StoredValue stored;

private:
    DBTYPE m_type;
    DBLENGTH m_size;
    ULONG m_nReferences = 1;
    HACCESSOR m_nLastAccessor = 0;
    std::map<HACCESSOR, std::vector<DBBINDING>> m_accessors;
};

/// A data-source control over a typed rowset, with one site bound to its column.
struct TypedSource : CNonCopyable {
    // Puts together by hand the state of a source control that is already bound. The steps depend
    // on each other: the rowset holder comes first, then its row handle, and the column
    // information has to be filled by YexBindRowset before the holder uses it.
    TypedSource(DBTYPE type, DBLENGTH size) : rowset(type, size), site(nullptr), control(&site)
    {
        // This reference stands for the pointer stored in m_pDataSource on the next line.
        rowset.AddRef();
        control.m_pDataSource = &rowset;
        control.m_pDynamicAccessor = new COleDBRowset(&rowset);
        // The handle is set directly because this rowset does not implement GetNextRows;
        // FetchCurrentRow then reads this very row.
        control.m_pDynamicAccessor->m_hRow = TheRow;
        control.m_pColumnInfo = new YEX_OLEDB_COLUMNS;
        REQUIRE(YexBindRowset(&rowset, control.m_pColumnInfo) == S_OK);
        control.m_pDynamicAccessor->m_pColumns = control.m_pColumnInfo;
        control.m_nColumns = 1;
        control.m_pMetaRowData =
            static_cast<YEX_DATA_SOURCE_COLUMN*>(CoTaskMemAlloc(sizeof(YEX_DATA_SOURCE_COLUMN)));
        // The task allocator runs no constructor, so the fields are zeroed before the client list
        // is attached.
        std::memset(control.m_pMetaRowData, 0, sizeof(YEX_DATA_SOURCE_COLUMN));
        control.m_pMetaRowData->m_pClientList = new CPtrList;
        control.m_pMetaRowData->m_pClientList->AddTail(&site);
    }

    /// The stored value, as the control reads it.
    CVariantHolder Read(const Bytes& bytes, DBSTATUS status = DBSTATUS_S_OK)
    {
        // The row must be in place before the fetch, which copies it into the row buffer;
        // GetColumnValue then makes the VARIANT from that buffer.
        rowset.stored = {bytes, status};
        REQUIRE(control.FetchCurrentRow() == S_OK);
        CVariantHolder value;
        control.GetColumnValue(&value, TheColumn);
        return value;
    }

    /// Writes the site's edit back; the rowset then holds what was written.
    HRESULT Write(const VARIANT& edit)
    {
        REQUIRE(VariantCopy(&site.m_boundValue, const_cast<VARIANT*>(&edit)) == S_OK);
        // Stands in for the notification of an edit: without the flag the site would have nothing
        // to write.
        site.m_bBoundValueChanged = TRUE;
        // The single byte and the error status mark an untouched row. If they are still there
        // after UpdateCursor, SetData was not reached.
        rowset.stored = {Hex("EE"), DBSTATUS_E_UNAVAILABLE};
        return control.UpdateCursor();
    }

    // The order of these members matters. The control is given a pointer to the site and points to
    // the rowset, so it is declared last and destroyed first.
    CTypedRowset rowset;
    COleControlSite site;
    CDataSourceControl control;
};

// Copies the object's memory as it stands. For a string literal this includes the terminator, so
// "Narrow" gives 7 bytes and L"Wide" gives 10.
template <class Value>
Bytes BytesOf(const Value& value)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(&value);
    return Bytes(bytes, bytes + sizeof(value));
}

// Starts from a double and converts in place, so one helper serves the numeric types:
// Number(VT_CY, 3) would hold 30000 ten-thousandths. A value outside the range of the target type
// fails the REQUIRE.
CVariantHolder Number(VARTYPE type, double value)
{
    CVariantHolder result;
    V_VT(&result) = VT_R8;
    V_R8(&result) = value;
    REQUIRE(VariantChangeType(&result, &result, 0, type) == S_OK);
    return result;
}

CVariantHolder Text(const wchar_t* text)
{
    CVariantHolder result;
    V_VT(&result) = VT_BSTR;
    // The holder owns this string from here on and frees it.
    V_BSTR(&result) = SysAllocString(text);
    return result;
}

double AsDouble(const VARIANT& value)
{
    // The conversion goes into a separate holder, so the value under test stays unchanged despite
    // the const_cast. A true VT_BOOL comes out as -1.
    CVariantHolder converted;
    REQUIRE(VariantChangeType(&converted, const_cast<VARIANT*>(&value), 0, VT_R8) == S_OK);
    return V_R8(&converted);
}

/// 2 January 2000, as an automation date.
constexpr double SecondOf2000 = 36527.0;

// The number is the mantissa divided by ten to the power of the scale, and a sign of 1 means
// positive, 0 negative: 12345 with scale 2 and sign 0 is -123.45. The mantissa fills the low eight
// bytes of val, and the upper eight stay zero.
DB_NUMERIC NumericOf(LONGLONG mantissa, BYTE scale, BYTE sign)
{
    DB_NUMERIC number = {};
    number.precision = 10;
    number.scale = scale;
    number.sign = sign;
    std::memcpy(number.val, &mantissa, sizeof(mantissa));
    return number;
}

} // namespace

TEST_CASE("each column type reaches the bound control as its VARIANT")
{
    struct Case {
        const char* name;
        DBTYPE type;
        DBLENGTH size;
        Bytes stored;
        VARTYPE shown;
        double value;
    };
    const DBTIME sixInTheMorning = {6, 0, 0};
    // The fraction counts billionths of a second, so 999 of them do not noticeably move the result
    // from half past the day, SecondOf2000 + 0.5.
    const DBTIMESTAMP noon = {2000, 1, 2, 12, 0, 0, 999};
    // The bytes are little-endian, so FBFF is 0xFFFB, or -5 as I2. Integer types without a VARIANT
    // type of their own here keep their bits and change their meaning: UI2 0xFFFF shows as -1, I1
    // 0x80 as 128. A BOOL of 5 becomes VARIANT_TRUE, hence -1, and six o'clock is 6/24 = 0.25 of a
    // day. DECIMAL and GUID columns are shown as VT_EMPTY.
    const Case cases[] = {
        {"I2", DBTYPE_I2, 2, Hex("FBFF"), VT_I2, -5},
        {"UI2 as I2", DBTYPE_UI2, 2, Hex("FFFF"), VT_I2, -1},
        {"I4", DBTYPE_I4, 4, BytesOf(LONG{-70000}), VT_I4, -70000},
        {"UI4 as I4", DBTYPE_UI4, 4, Hex("FFFFFFFF"), VT_I4, -1},
        {"R4", DBTYPE_R4, 4, BytesOf(2.5F), VT_R4, 2.5},
        {"R8", DBTYPE_R8, 8, BytesOf(-0.125), VT_R8, -0.125},
        {"CY", DBTYPE_CY, 8, BytesOf(LONGLONG{12345}), VT_CY, 1.2345},
        {"DATE", DBTYPE_DATE, 8, BytesOf(2.25), VT_DATE, 2.25},
        {"BOOL", DBTYPE_BOOL, 2, Hex("0500"), VT_BOOL, -1},
        {"false BOOL", DBTYPE_BOOL, 2, Hex("0000"), VT_BOOL, 0},
        {"I1 as UI1", DBTYPE_I1, 1, Hex("80"), VT_UI1, 128},
        {"UI1", DBTYPE_UI1, 1, Hex("C8"), VT_UI1, 200},
        {"NUMERIC", DBTYPE_NUMERIC, sizeof(DB_NUMERIC), BytesOf(NumericOf(12345, 2, 1)), VT_R8,
         123.45},
        {"negative NUMERIC", DBTYPE_NUMERIC, sizeof(DB_NUMERIC), BytesOf(NumericOf(12345, 2, 0)),
         VT_R8, -123.45},
        {"DBDATE", DBTYPE_DBDATE, sizeof(DBDATE), BytesOf(DBDATE{2000, 1, 2}), VT_DATE,
         SecondOf2000},
        {"DBTIME", DBTYPE_DBTIME, sizeof(DBTIME), BytesOf(sixInTheMorning), VT_DATE, 0.25},
        {"DBTIMESTAMP", DBTYPE_DBTIMESTAMP, sizeof(DBTIMESTAMP), BytesOf(noon), VT_DATE,
         SecondOf2000 + 0.5},
        {"DECIMAL", DBTYPE_DECIMAL, sizeof(DECIMAL), Bytes(sizeof(DECIMAL)), VT_EMPTY, 0},
        {"GUID", DBTYPE_GUID, sizeof(GUID), Bytes(sizeof(GUID)), VT_EMPTY, 0},
    };
    for (const Case& each : cases) {
        CAPTURE(each.name);
        TypedSource source(each.type, each.size);
        const CVariantHolder value = source.Read(each.stored);
        CHECK(V_VT(&value) == each.shown);
        // An empty VARIANT would convert to 0, so its type alone is checked.
        if (each.shown != VT_EMPTY)
            CHECK(AsDouble(value) == doctest::Approx(each.value));
        // The null status decides, even though the same value bytes are still delivered with it.
        CHECK(source.Read(each.stored, DBSTATUS_S_ISNULL).vt == VT_EMPTY);
    }
}

TEST_CASE("text columns are read as BSTRs, and a VARIANT column as a copy")
{
    // For text columns the size counts characters, not bytes: the 8 here leave room for the five
    // characters of L"Wide" with its terminator.
    TypedSource wide(DBTYPE_WSTR, 8);
    const CVariantHolder wideText = wide.Read(BytesOf(L"Wide"));
    REQUIRE(V_VT(&wideText) == VT_BSTR);
    CHECK(std::wstring(V_BSTR(&wideText)) == L"Wide");

    TypedSource narrow(DBTYPE_STR, 8);
    const CVariantHolder narrowText = narrow.Read(BytesOf("Narrow"));
    REQUIRE(V_VT(&narrowText) == VT_BSTR);
    CHECK(std::wstring(V_BSTR(&narrowText)) == L"Narrow");

    TypedSource variant(DBTYPE_VARIANT, sizeof(VARIANT));
    const CVariantHolder original = Text(L"Inner");
    // The stored bytes hold the original's string pointer, not its text. The read must therefore
    // duplicate the string; with a shared pointer, both holders would free the same BSTR.
    const CVariantHolder copy = variant.Read(BytesOf(static_cast<const VARIANT&>(original)));
    REQUIRE(V_VT(&copy) == VT_BSTR);
    CHECK(V_BSTR(&copy) != V_BSTR(&original));
    CHECK(std::wstring(V_BSTR(&copy)) == L"Inner");
}

TEST_CASE("a bound control's edit is stored in its column's own type")
{
    struct Case {
        const char* name;
        DBTYPE type;
        DBLENGTH size;
        CVariantHolder edit;
        Bytes written;
    };
    DBTIMESTAMP noon = {2000, 1, 2, 12, 0, 0, 0};
    // The expected bytes are exactly what SetData receives. The number 1 becomes VARIANT_TRUE
    // (FFFF) in a BOOL column, and 3 becomes 30000 in a CY column. Text is written without its
    // terminator, and a column of 3 characters takes only "Hel", which is 6 bytes.
    const Case cases[] = {
        {"I2 from text", DBTYPE_I2, 2, Text(L"12"), Hex("0C00")},
        {"UI2", DBTYPE_UI2, 2, Number(VT_I4, 65535), Hex("FFFF")},
        {"BOOL", DBTYPE_BOOL, 2, Number(VT_I4, 1), Hex("FFFF")},
        {"I4", DBTYPE_I4, 4, Number(VT_I2, -2), Hex("FEFFFFFF")},
        {"UI4", DBTYPE_UI4, 4, Number(VT_I4, 7), Hex("07000000")},
        {"R4", DBTYPE_R4, 4, Number(VT_R8, 2.5), BytesOf(2.5F)},
        {"R8", DBTYPE_R8, 8, Number(VT_I4, 3), BytesOf(3.0)},
        {"CY", DBTYPE_CY, 8, Number(VT_I4, 3), BytesOf(LONGLONG{30000})},
        {"DATE", DBTYPE_DATE, 8, Number(VT_R8, 1.5), BytesOf(1.5)},
        {"I1", DBTYPE_I1, 1, Number(VT_I4, -3), Hex("FD")},
        {"UI1", DBTYPE_UI1, 1, Number(VT_I4, 200), Hex("C8")},
        {"WSTR cut to its column", DBTYPE_WSTR, 3, Text(L"Hello"), Hex("480065006C00")},
        {"STR", DBTYPE_STR, 8, Text(L"Hello"), Hex("48656C6C6F")},
        {"DBTIMESTAMP without its fraction", DBTYPE_DBTIMESTAMP, sizeof(DBTIMESTAMP),
         Number(VT_R8, SecondOf2000 + 0.5), BytesOf(noon)},
    };
    for (const Case& each : cases) {
        CAPTURE(each.name);
        TypedSource source(each.type, each.size);
        CHECK(source.Write(each.edit) == S_OK);
        CHECK(source.rowset.stored.status == DBSTATUS_S_OK);
        CHECK(source.rowset.stored.bytes == each.written);
        // A successful write clears the flag, so the same edit is not written again at the next
        // move.
        CHECK_FALSE(source.site.m_bBoundValueChanged);
    }
}

TEST_CASE("a DECIMAL edit keeps its scale, sign and digits")
{
    CVariantHolder edit;
    V_DECIMAL(&edit).scale = 2;
    V_DECIMAL(&edit).sign = DECIMAL_NEG;
    V_DECIMAL(&edit).Lo64 = 125;
    // A DECIMAL shares the VARIANT's storage, with its reserved first word lying under vt, so the
    // type is set after the parts of the number. The edit is 125 with scale 2 and a negative sign,
    // that is -1.25.
    V_VT(&edit) = VT_DECIMAL;
    TypedSource source(DBTYPE_DECIMAL, sizeof(DECIMAL));
    REQUIRE(source.Write(edit) == S_OK);
    REQUIRE(source.rowset.stored.bytes.size() == sizeof(DECIMAL));
    // The fields are compared one by one because the reserved word is no part of the number and
    // may differ.
    DECIMAL written = {};
    std::memcpy(&written, source.rowset.stored.bytes.data(), sizeof(written));
    CHECK(written.scale == 2);
    CHECK(written.sign == DECIMAL_NEG);
    CHECK(written.Lo64 == 125);
}

TEST_CASE("an empty edit stores null, and a column type that cannot be written keeps the edit")
{
    TypedSource nullable(DBTYPE_I4, 4);
    // An empty VARIANT is written as a null status with length 0, which also removes the marker
    // byte that Write had put into the row.
    CHECK(nullable.Write(CVariantHolder()) == S_OK);
    CHECK(nullable.rowset.stored.status == DBSTATUS_S_ISNULL);
    CHECK(nullable.rowset.stored.bytes.empty());

    TypedSource guid(DBTYPE_GUID, sizeof(GUID));
    // A GUID column has no conversion for writing, so UpdateCursor fails before SetData: the
    // marker status is still in the row, and the changed flag stays set to keep the edit pending.
    CHECK(guid.Write(Text(L"any")) == DB_E_UNSUPPORTEDCONVERSION);
    CHECK(guid.site.m_bBoundValueChanged);
    CHECK(guid.rowset.stored.status == DBSTATUS_E_UNAVAILABLE);
}
