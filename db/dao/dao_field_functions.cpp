// The DFX_ functions: each type's part of the field exchange, before the common one.
#include <corvexwin/db/dao_exchange.h>
#include <corvexwin/db/dao_recordset.h>

#include "dao_calls.h"

namespace Ryk {

namespace {

using Exchange = CDaoFieldExchange;

/// How a type's member is bound for the fetch.
struct CBindingKind {
    // Selects the null value, copy and comparison rules in the exchange, whereas dataType is what
    // the engine is told to deliver.
    DWORD typeCode;
    DWORD dataType;
    // In bytes. For a direct binding this is the exact size of the target, and it is also added to
    // the recordset's fixed-length total.
    DWORD maximumLength;
    /// The callback of a variable-length type; null for a direct binding.
    DaoFillCallback callback;
};

// The largest positive signed 32-bit value; the byte array binding shares this limit.
constexpr DWORD UnlimitedText = 0x7FFFFFFF;
constexpr DWORD UnlimitedLongBinary = 0xFFFFFFFF;

constexpr CBindingKind BoolKind{Exchange::TypeBool, DAO_BOOL, sizeof(BOOL), nullptr};
constexpr CBindingKind ByteKind{Exchange::TypeByte, DAO_BYTE, sizeof(BYTE), nullptr};
constexpr CBindingKind ShortKind{Exchange::TypeShort, DAO_I2, sizeof(short), nullptr};
constexpr CBindingKind LongKind{Exchange::TypeLong, DAO_I4, sizeof(long), nullptr};
constexpr CBindingKind SingleKind{Exchange::TypeSingle, DAO_R4, sizeof(float), nullptr};
constexpr CBindingKind DoubleKind{Exchange::TypeDouble, DAO_R8, sizeof(double), nullptr};
// The size is that of the bare CURRENCY, since the binding points at m_cur and not at the whole
// value object.
constexpr CBindingKind CurrencyKind{Exchange::TypeCurrency, DAO_CURRENCY, sizeof(CURRENCY),
                                    nullptr};
constexpr CBindingKind DateKind{Exchange::TypeDate, DAO_DATE, sizeof(DATE), nullptr};
constexpr CBindingKind TextKind{Exchange::TypeText, DAO_WCHAR, UnlimitedText, YexDaoTextCallback};
constexpr CBindingKind BinaryKind{Exchange::TypeBinary, DAO_BYTES, UnlimitedText,
                                  YexDaoBinaryCallback};
constexpr CBindingKind LongBinaryKind{Exchange::TypeLongBinary, DAO_BYTES, UnlimitedLongBinary,
                                      YexDaoLongBinaryCallback};

/// Counts the call, and tells whether this pass has work for it.
bool Begin(Exchange* exchange)
{
    // Counting comes before the validity test, so a call that is skipped in this pass still
    // advances its number. Without that, later columns would use the wrong slots and the comma
    // logic in Default would fail.
    if (exchange->m_nFieldType == Exchange::outputColumn)
        ++exchange->m_nField;
    else
        ++exchange->m_nParam;
    return exchange->IsValidOperation();
}

void BindColumn(Exchange* exchange, void* member, const CBindingKind& kind)
{
    CDaoRecordset* recordset = exchange->m_prs;
    // Column numbers start at 1 and the binding array at 0, so column 3 uses slot 2.
    DAOCOLUMNBINDING& binding = recordset->m_prgDaoColBindInfo[exchange->m_nField - 1];
    binding.cbMaxLen = kind.maximumLength;
    binding.dwDataType = kind.dataType;
    if (kind.callback) {
        binding.dwBinding = DaoBindCallback;
        // The offset field carries the callback's address here, and dwUser carries the member's
        // address, which the callback receives as its second argument and casts back to the
        // member's type.
        binding.cbDataOffset = reinterpret_cast<ULONG>(kind.callback);
        binding.dwUser = reinterpret_cast<DWORD>(member);
        return;
    }
    binding.dwBinding = DaoBindDirect;
    // The engine writes straight to this address, so the member must stay where it is for as long
    // as the binding is in use.
    binding.cbDataOffset = reinterpret_cast<ULONG>(member);
    binding.dwUser = 0;
    recordset->m_cbFixedLengthFields += kind.maximumLength;
}

// Gives the fetched length in bytes, or DaoNullLength for a null column. It is meaningful once a
// fetch has filled the slot.
DWORD ColumnLength(Exchange* exchange)
{
    return exchange->m_prs->m_pulColumnLengths[exchange->m_nField - 1];
}

/// The small fixed-size types keep their value in the cache entry itself.
template <class Member>
void ExchangeFixed(Exchange* exchange, const wchar_t* name, Member& value, DWORD bindOptions,
                   const CBindingKind& kind, DWORD extraOptions)
{
    if (!Begin(exchange))
        return;
    // The column is described before Default runs, which then adds its name and length slot to the
    // same binding.
    if (exchange->m_nOperation == Exchange::BindField)
        BindColumn(exchange, &value, kind);
    exchange->Default(name, &value, kind.typeCode, bindOptions | extraOptions);
}

// The engine fills only the bare amount or date, so the status has to be derived from the column
// length after each fetch.
template <class Value>
void FixupStatus(Exchange* exchange, Value& value)
{
    value.m_status =
        ColumnLength(exchange) == DaoNullLength ? ValueStatus::Null : ValueStatus::Valid;
}

} // namespace

void DFX_Bool(CDaoFieldExchange* exchange, const wchar_t* name, BOOL& value, DWORD bindOptions)
{
    if (!Begin(exchange))
        return;
    if (exchange->m_nOperation == Exchange::BindField)
        BindColumn(exchange, &value, BoolKind);
    // A true value fetched as -1 becomes 1, so it compares equal to a member set to TRUE. This
    // must precede Default, which stores 2 in a null BOOL; run afterwards, it would turn that null
    // marker into TRUE.
    if (exchange->m_nOperation == Exchange::Fixup && value != 0)
        value = TRUE;
    exchange->Default(name, &value, BoolKind.typeCode, bindOptions | YEX_DAO_CACHE_BY_VALUE);
}

void DFX_Byte(CDaoFieldExchange* exchange, const wchar_t* name, BYTE& value, DWORD bindOptions)
{
    ExchangeFixed(exchange, name, value, bindOptions, ByteKind, YEX_DAO_CACHE_BY_VALUE);
}

void DFX_Short(CDaoFieldExchange* exchange, const wchar_t* name, short& value, DWORD bindOptions)
{
    ExchangeFixed(exchange, name, value, bindOptions, ShortKind, YEX_DAO_CACHE_BY_VALUE);
}

void DFX_Long(CDaoFieldExchange* exchange, const wchar_t* name, long& value, DWORD bindOptions)
{
    ExchangeFixed(exchange, name, value, bindOptions, LongKind, YEX_DAO_CACHE_BY_VALUE);
}

void DFX_Single(CDaoFieldExchange* exchange, const wchar_t* name, float& value, DWORD bindOptions)
{
    ExchangeFixed(exchange, name, value, bindOptions, SingleKind, YEX_DAO_CACHE_BY_VALUE);
}

void DFX_Double(CDaoFieldExchange* exchange, const wchar_t* name, double& value, DWORD bindOptions)
{
    // A double is cached in a separate block, as AllocCacheValue arranges, so the by-value option
    // is not added.
    ExchangeFixed(exchange, name, value, bindOptions, DoubleKind, 0);
}

void DFX_Currency(CDaoFieldExchange* exchange, const wchar_t* name, COleCurrencyValue& value,
                  DWORD bindOptions)
{
    if (!Begin(exchange))
        return;
    // The binding covers the amount; the status follows from the column's length.
    if (exchange->m_nOperation == Exchange::BindField)
        BindColumn(exchange, &value.m_cur, CurrencyKind);
    if (exchange->m_nOperation == Exchange::Fixup)
        FixupStatus(exchange, value);
    // Default gets the whole object and not just m_cur, so that caching and comparing include the
    // status.
    exchange->Default(name, &value, CurrencyKind.typeCode, bindOptions);
}

void DFX_DateTime(CDaoFieldExchange* exchange, const wchar_t* name, COleDateValue& value,
                  DWORD bindOptions)
{
    if (!Begin(exchange))
        return;
    if (exchange->m_nOperation == Exchange::BindField)
        BindColumn(exchange, &value.m_dt, DateKind);
    if (exchange->m_nOperation == Exchange::Fixup)
        FixupStatus(exchange, value);
    exchange->Default(name, &value, DateKind.typeCode, bindOptions);
}

void DFX_Text(CDaoFieldExchange* exchange, const wchar_t* name, CString& value, int preallocation,
              DWORD bindOptions)
{
    if (!Begin(exchange))
        return;
    if (exchange->m_nOperation == Exchange::BindField) {
        // Reserving the buffer early spares later fetches some allocations. Passing the saved
        // length back keeps the current text as it was.
        const int length = value.GetLength();
        value.GetBuffer(preallocation);
        value.ReleaseBuffer(length);
        BindColumn(exchange, &value, TextKind);
    }
    if (exchange->m_nOperation == Exchange::Fixup) {
        // The callback sized the string with the terminator included. For 12 bytes and a 2-byte
        // wchar_t that is 6 characters, and this step cuts it to the 5 of the real text. Zero
        // bytes and null both give an empty string, which also avoids a length of -1.
        const DWORD bytes = ColumnLength(exchange);
        // The engine's length counts the terminator.
        const int length = bytes == 0 || bytes == DaoNullLength
                               ? 0
                               : static_cast<int>(bytes / sizeof(wchar_t)) - 1;
        value.GetBuffer(length);
        value.ReleaseBuffer(length);
    }
    exchange->Default(name, &value, TextKind.typeCode, bindOptions);
}

void DFX_Binary(CDaoFieldExchange* exchange, const wchar_t* name, CByteArray& value,
                int preallocation, DWORD bindOptions)
{
    if (!Begin(exchange))
        return;
    if (exchange->m_nOperation == Exchange::BindField) {
        // This is only a starting size; the callback sets the array to the exact byte count at the
        // fetch, so no Fixup step is needed here.
        value.SetSize(preallocation);
        BindColumn(exchange, &value, BinaryKind);
    }
    exchange->Default(name, &value, BinaryKind.typeCode, bindOptions);
}

void DFX_LongBinary(CDaoFieldExchange* exchange, const wchar_t* name, CLongBinary& value,
                    DWORD preallocation, DWORD bindOptions)
{
    if (!Begin(exchange))
        return;
    if (exchange->m_nOperation == Exchange::BindField) {
        YexGrowLongBinary(value, preallocation);
        BindColumn(exchange, &value, LongBinaryKind);
    }
    // Releases the lock that the callback left on the block while the engine filled it. The
    // callback takes no lock for zero bytes, hence the length test. It must run before Default,
    // which may set the length to 0 for a null column and so hide that a lock is held.
    if (exchange->m_nOperation == Exchange::Fixup && value.m_dwDataLength != 0)
        GlobalUnlock(value.m_hData);
    exchange->Default(name, &value, LongBinaryKind.typeCode, bindOptions);
}

} // namespace Ryk
