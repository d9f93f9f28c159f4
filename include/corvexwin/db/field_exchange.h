// What the record set knows of its columns and fields, and the context of an exchange pass.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/db/odbc_api.h>

namespace Ryk {

class CRecordset;

/// One result column, as the driver describes it.
struct YEX_ODBC_COLUMN_INFO {
    CString m_strName;
    SWORD m_nSQLType = 0;
    UDWORD m_nPrecision = 0;
    SWORD m_nScale = 0;
    /// 0: not nullable.
    SWORD m_nNullability = 0;
};

/// One bound field: its cached copy and the length buffer that the driver writes.
struct YEX_FIELD_INFO {
    /// A separate copy, or the value itself for data types of up to 32 bits.
    void* m_pvDataCache;
    SQLLEN m_nLength;
    /// How the cache is held (see the field exchange functions).
    int m_nDataType;
    /// Bit 1: the cached value is null.
    BYTE m_bStatus;
};
static_assert(sizeof(SQLLEN) == sizeof(LONG), "Length buffers are 32-bit");

/// Bits of a field's or parameter's status byte.
enum FieldStatusBit : BYTE {
    YEX_SQL_FIELD_FLAG_DIRTY = 0x1,
    YEX_SQL_FIELD_FLAG_NULL = 0x2,
};

/// The context in which the record set runs its subclass's exchange function. Made on the stack
/// for one pass.
class YEX_API COdbcFieldExchange {
public:
    /// What every exchange call does in this pass.
    enum Operation : UINT {
        BindParam,
        RebindParam,
        BindFieldToColumn,
        BindFieldForUpdate,
        UnbindFieldForUpdate,
        Fixup,
        MarkForAddNew,
        MarkForUpdate,
        Name,
        NameValue,
        Value,
        SetFieldNull,
        StoreField,
        LoadField,
        AllocCache,
        AllocMultiRowBuffer,
        DeleteMultiRowBuffer,
    };

    /// The field kinds beside the ODBC parameter types (SQL_PARAM_INPUT and so on).
    enum FieldKind : int {
        /// Before the subclass names a kind; counts as a parameter.
        noFieldType = -1,
        outputColumn = 0,
    };

    static constexpr DWORD DefaultLongBinarySize = 0x10000;

    /// `field` aims the pass at one member; null means every field.
    COdbcFieldExchange(UINT operation, CRecordset* recordset, void* field = nullptr) noexcept;

    /// Counts the call as the next parameter or field, gives its 1-based number, and answers
    /// whether the call takes part in the pass: parameters in the parameter passes, output
    /// columns in all others.
    BOOL IsFieldType(UINT* number);

    /// The handling that the typed exchange functions share. `length` is the member's length
    /// buffer, `size` its value size.
    void Default(const wchar_t* name, void* value, SQLLEN* length, int cType, UINT size,
                 UINT precision);

    UINT m_nOperation;
    CRecordset* m_prs;
    /// noFieldType, outputColumn, or an ODBC parameter type.
    int m_nFieldType = noFieldType;
    /// The names and values passes append here.
    CString* m_pstr = nullptr;
    /// Set by the mark pass; the flag of the set-null pass.
    BOOL m_bField = FALSE;
    void* m_pvField;
    const wchar_t* m_lpszSeparator = nullptr;
    UINT m_nFields = 0;
    UINT m_nParams = 0;
    UINT m_nParamFields = 0;
    /// The statement that the pass binds on.
    HSTMT m_hstmt = SQL_NULL_HSTMT;
    DWORD m_lDefaultLBFetchSize = DefaultLongBinarySize;
    DWORD m_lDefaultLBReallocSize = DefaultLongBinarySize;

private:
    void BindParameter(void* value, SQLLEN* length, int cType, UINT size, UINT precision,
                       UINT number);
    void BindColumn(void* value, SQLLEN* length, int cType, UINT size, UINT number);
    /// Marks the field dirty when its value or null state differs from the cache.
    void MarkIfChanged(const void* value, UINT index);
    void BindValue(void* value, SQLLEN* length, int cType, UINT size, UINT index);
};

/// The data types of a field's cache: how YexCopyValue and YexCompareValue treat a member.
enum FieldDataType : int {
    YEX_FIELD_BOOL = 1,
    YEX_FIELD_BYTE = 2,
    YEX_FIELD_INT = 3,
    YEX_FIELD_LONG = 4,
    YEX_FIELD_SINGLE = 6,
    YEX_FIELD_DOUBLE = 7,
    YEX_FIELD_TIME_VALUE = 8,
    YEX_FIELD_BYTE_ARRAY = 9,
    YEX_FIELD_STRING = 10,
    YEX_FIELD_TIMESTAMP = 15,
    YEX_FIELD_OLE_DATE = 16,
    YEX_FIELD_FIXED_TEXT = 17,
};

/// The types of up to 32 bits, whose cache is the cache pointer itself. The others point to a
/// copy: a block from new BYTE[] for 7, 8, 15, 16 and 17, a CByteArray for 9, a CString for 10.
YEX_API BOOL YexIsCachedInPlace(int dataType) noexcept;

/// Copies the field's status into its cache and, unless the field is null, its value. `number`
/// is 1-based.
YEX_API void YexStoreField(CRecordset* recordset, UINT number, void* member);
/// ORs the cached status into the field's and, unless it is null, copies the cached value back;
/// a null field gets SQL_NULL_DATA.
YEX_API void YexLoadField(CRecordset* recordset, UINT number, void* member, SQLLEN* length);
/// Whether the member holds the cached value. `cache` is the cache pointer's address for types
/// held in place, else the copy.
YEX_API BOOL YexCompareValue(const void* member, const void* cache, int dataType);
/// Copies a value between a member and a cache of the data type, and gives its length.
YEX_API void YexCopyValue(const void* source, void* destination, SQLLEN* length, int dataType);

} // namespace Ryk
