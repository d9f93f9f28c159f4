// The DAO field exchange's values by type: null values, cache entries, copies, comparisons,
// VARIANTs, and the fill callbacks of the variable-length columns.
#include <corvexwin/db/dao_exchange.h>
#include <corvexwin/ole/variant_value.h>

#include "../odbc/long_binary_block.h"
#include "dao_calls.h"

#include <bit>
#include <cstring>

namespace Ryk {

namespace {

using Exchange = CDaoFieldExchange;

// The values that stand for null in a member.
constexpr BOOL NullBool = 2;
// A null marker is an ordinary value of its type, so a member that really holds 255 is also taken
// as null by IsNullValue.
constexpr BYTE NullByte = 0xFF;
constexpr short NullShort = 0x7EE4;
constexpr long NullLong = 0x4A4D4120;
// Kept as bits so that the marker is exact. The pattern is a finite number, not a NaN, which is
// why the equality test in IsNullValue can match it.
constexpr DWORD NullSingleBits = 0xE09E4242;
constexpr ULONGLONG NullDoubleBits = 0xC413C84846922B8C;

float NullSingle() noexcept
{
    return std::bit_cast<float>(NullSingleBits);
}

double NullDouble() noexcept
{
    return std::bit_cast<double>(NullDoubleBits);
}

// Pairs with DeleteInBlock: the memory comes from doAlloc, so plain delete must not be used on it.
// The block is zeroed before construction.
template <class Value>
Value* NewInBlock()
{
    void* block = Cvx::doAlloc(sizeof(Value));
    if (!block)
        Cvx::ThrowMemoryException();
    std::memset(block, 0, sizeof(Value));
    return new (block) Value();
}

template <class Value>
void DeleteInBlock(void* value) noexcept
{
    static_cast<Value*>(value)->~Value();
    Cvx::doFree(value);
}

// No check is made here; the type code passed along with the pointer must match the member's real
// type.
template <class Value>
Value& As(void* member) noexcept
{
    return *static_cast<Value*>(member);
}

// Both blocks are locked only while they are compared or copied.
class CLockedBytes : CNonCopyable {
public:
    explicit CLockedBytes(const CLongBinary& value)
        : m_hData(value.m_hData),
          m_pBytes(m_hData ? static_cast<BYTE*>(GlobalLock(m_hData)) : nullptr)
    {
        // A null pointer is accepted for an empty value, but a value with a length must be
        // readable. When this throws, no lock is held, so nothing is lost by the destructor not
        // running.
        if (value.m_dwDataLength && !m_pBytes)
            Cvx::ThrowMemoryException();
    }
    ~CLockedBytes()
    {
        if (m_pBytes)
            GlobalUnlock(m_hData);
    }
    BYTE* Get() const noexcept { return m_pBytes; }

private:
    // The handle must stay declared before the pointer, because members are initialised in this
    // order and the lock uses m_hData.
    HGLOBAL m_hData;
    BYTE* m_pBytes;
};

} // namespace

// Numeric types get a marker value, while dates and currencies change only their status and keep
// the old amount. A long binary drops its length to 0 but keeps its block for reuse.
void CDaoFieldExchange::SetNullValue(void* member, DWORD type)
{
    switch (type) {
    case TypeBool:
        As<BOOL>(member) = NullBool;
        break;
    case TypeByte:
        As<BYTE>(member) = NullByte;
        break;
    case TypeShort:
        As<short>(member) = NullShort;
        break;
    case TypeLong:
        As<long>(member) = NullLong;
        break;
    case TypeSingle:
        As<float>(member) = NullSingle();
        break;
    case TypeDouble:
        As<double>(member) = NullDouble();
        break;
    case TypeDate:
        As<COleDateValue>(member).m_status = ValueStatus::Null;
        break;
    case TypeCurrency:
        As<COleCurrencyValue>(member).m_status = ValueStatus::Null;
        break;
    case TypeBinary: {
        auto& bytes = As<CByteArray>(member);
        bytes.RemoveAll();
        break;
    }
    case TypeText:
        As<CString>(member).Empty();
        break;
    case TypeLongBinary:
        As<CLongBinary>(member).m_dwDataLength = 0;
        break;
    default:
        break;
    }
}

// Mirrors SetNullValue case by case, so a new type needs an entry in both. Empty text and empty
// binary values count as null here, which is why callers that must tell them apart look at the
// column's status bit.
BOOL CDaoFieldExchange::IsNullValue(void* member, DWORD type)
{
    switch (type) {
    case TypeBool:
        return As<BOOL>(member) == NullBool;
    case TypeByte:
        return As<BYTE>(member) == NullByte;
    case TypeShort:
        return As<short>(member) == NullShort;
    case TypeLong:
        return As<long>(member) == NullLong;
    case TypeSingle:
        return As<float>(member) == NullSingle();
    case TypeDouble:
        return As<double>(member) == NullDouble();
    case TypeDate:
        return As<COleDateValue>(member).m_status == ValueStatus::Null;
    case TypeCurrency:
        return As<COleCurrencyValue>(member).m_status == ValueStatus::Null;
    case TypeBinary:
        return As<CByteArray>(member).GetSize() == 0;
    case TypeText:
        return As<CString>(member).GetLength() == 0;
    case TypeLongBinary:
        return As<CLongBinary>(member).m_dwDataLength == 0;
    default:
        return FALSE;
    }
}

// Bool, byte, short, long and single need no block of their own: their m_value starts at 0 and
// later holds the value itself. For the other types m_value receives the address of a new object.
void CDaoFieldExchange::AllocCacheValue(CCacheEntry*& entry, DWORD type)
{
    entry = NewInBlock<CCacheEntry>();
    entry->m_type = static_cast<BYTE>(type);
    void* value = nullptr;
    try {
        switch (type) {
        case TypeDouble:
            value = NewInBlock<double>();
            break;
        case TypeDate:
            value = NewInBlock<COleDateValue>();
            break;
        case TypeCurrency:
            value = NewInBlock<COleCurrencyValue>();
            break;
        case TypeBinary:
            // Created with new, unlike the date, text and currency values, so DeleteCacheValue has
            // to use delete for it.
            value = new CByteArray;
            break;
        case TypeText:
            value = NewInBlock<CString>();
            break;
        case TypeLongBinary:
            value = new CLongBinary;
            break;
        default:
            break;
        }
    } catch (...) {
        // The entry is freed and the caller's pointer cleared, so a failed allocation leaves
        // nothing half built.
        Cvx::doFree(std::exchange(entry, nullptr));
        throw;
    }
    entry->m_value = reinterpret_cast<DWORD_PTR>(value);
}

// The type must be the one the entry was allocated with, since it decides how the value is
// released. Types held in m_value need only the entry freed.
void CDaoFieldExchange::DeleteCacheValue(CCacheEntry* entry, DWORD type)
{
    void* value = reinterpret_cast<void*>(entry->m_value);
    switch (type) {
    case TypeDouble:
        DeleteInBlock<double>(value);
        break;
    case TypeDate:
        DeleteInBlock<COleDateValue>(value);
        break;
    case TypeCurrency:
        DeleteInBlock<COleCurrencyValue>(value);
        break;
    case TypeBinary:
        delete static_cast<CByteArray*>(value);
        break;
    case TypeText:
        DeleteInBlock<CString>(value);
        break;
    case TypeLongBinary:
        delete static_cast<CLongBinary*>(value);
        break;
    default:
        break;
    }
    Cvx::doFree(entry);
}

void CDaoFieldExchange::CopyValue(void* source, void* destination, DWORD type)
{
    switch (type) {
    case TypeBool:
    case TypeLong:
    case TypeSingle:
        // These three types are 4 bytes each on Windows. Copying bytes keeps a float's null marker
        // bit for bit.
        std::memcpy(destination, source, sizeof(DWORD));
        break;
    case TypeByte:
        As<BYTE>(destination) = As<BYTE>(source);
        break;
    case TypeShort:
        As<short>(destination) = As<short>(source);
        break;
    case TypeDouble:
        std::memcpy(destination, source, sizeof(double));
        break;
    case TypeDate:
        As<COleDateValue>(destination) = As<COleDateValue>(source);
        break;
    case TypeCurrency:
        As<COleCurrencyValue>(destination) = As<COleCurrencyValue>(source);
        break;
    case TypeBinary:
        As<CByteArray>(destination).Copy(As<CByteArray>(source));
        break;
    case TypeText:
        As<CString>(destination) = As<CString>(source);
        break;
    case TypeLongBinary: {
        const auto& from = As<CLongBinary>(source);
        auto& to = As<CLongBinary>(destination);
        // The target is resized before either block is locked, because resizing may replace the
        // block and a pointer taken earlier would then be stale.
        YexGrowLongBinary(to, from.m_dwDataLength);
        to.m_dwDataLength = from.m_dwDataLength;
        // An empty value may have no block at all, so there is nothing to lock or copy.
        if (from.m_dwDataLength) {
            const CLockedBytes fromBytes(from);
            const CLockedBytes toBytes(to);
            std::memcpy(toBytes.Get(), fromBytes.Get(), from.m_dwDataLength);
        }
        break;
    }
    default:
        break;
    }
}

// Used to compare a member with its cached copy. It sees values only; the column's null bit is
// compared separately by MarkEdited.
BOOL CDaoFieldExchange::IsDifferent(void* value, void* other, DWORD type)
{
    switch (type) {
    case TypeByte:
        return As<BYTE>(value) != As<BYTE>(other);
    case TypeShort:
        return As<short>(value) != As<short>(other);
    case TypeBool:
    case TypeLong:
        return As<long>(value) != As<long>(other);
    case TypeSingle:
        // Written as a negated equality: a NaN equals nothing, itself included, so it is reported
        // as different.
        return !(As<float>(value) == As<float>(other));
    case TypeDouble:
        return !(As<double>(value) == As<double>(other));
    case TypeDate: {
        const auto& first = As<COleDateValue>(value);
        const auto& second = As<COleDateValue>(other);
        return first.m_status != second.m_status || !(first.m_dt == second.m_dt);
    }
    case TypeCurrency: {
        const auto& first = As<COleCurrencyValue>(value);
        const auto& second = As<COleCurrencyValue>(other);
        // The amount is compared as the scaled integer inside CURRENCY, where 1.5 is stored as
        // 15000, so no rounding enters.
        return first.m_status != second.m_status || first.m_cur.int64 != second.m_cur.int64;
    }
    case TypeBinary: {
        const auto& first = As<CByteArray>(value);
        const auto& second = As<CByteArray>(other);
        // Sizes are compared first, so memcmp runs only when both arrays have the number of bytes
        // it reads.
        return first.GetSize() != second.GetSize() ||
               std::memcmp(first.GetData(), second.GetData(),
                           static_cast<std::size_t>(first.GetSize())) != 0;
    }
    case TypeText:
        return As<CString>(value) != As<CString>(other);
    case TypeLongBinary: {
        const auto& first = As<CLongBinary>(value);
        const auto& second = As<CLongBinary>(other);
        if (first.m_dwDataLength != second.m_dwDataLength)
            return TRUE;
        // Two empty values are equal, and returning here avoids locking blocks that may not exist.
        if (first.m_dwDataLength == 0)
            return FALSE;
        const CLockedBytes firstBytes(first);
        const CLockedBytes secondBytes(second);
        return std::memcmp(firstBytes.Get(), secondBytes.Get(), first.m_dwDataLength) != 0;
    }
    default:
        return FALSE;
    }
}

// On success the caller owns the result and must release it with VariantClear and then doFree, as
// CFilledVariant does. The output pointer is written only at the end, so it is untouched if a
// conversion throws.
void CDaoFieldExchange::FillVariant(void* member, DWORD type, VARIANT** variant)
{
    auto* value = NewInBlock<COleVariantValue>();
    try {
        switch (type) {
        case TypeText:
            value->vt = VT_BSTR;
            // Detach passes ownership of the string to the VARIANT, and VariantClear frees it
            // later.
            value->bstrVal = YexMakeBstr(As<CString>(member)).Detach();
            break;
        case TypeBool:
            // The type is set by hand because BOOL is a plain int, and assigning it directly would
            // not mark the VARIANT as a boolean.
            value->vt = VT_BOOL;
            value->boolVal = DaoBool(As<BOOL>(member));
            break;
        case TypeByte:
            *value = As<BYTE>(member);
            break;
        case TypeShort:
            *value = As<short>(member);
            break;
        case TypeLong:
            *value = As<long>(member);
            break;
        case TypeSingle:
            *value = As<float>(member);
            break;
        case TypeDouble:
            *value = As<double>(member);
            break;
        case TypeDate:
            *value = As<COleDateValue>(member);
            break;
        case TypeCurrency:
            *value = As<COleCurrencyValue>(member);
            break;
        case TypeBinary:
            *value = As<CByteArray>(member);
            break;
        case TypeLongBinary:
            *value = As<CLongBinary>(member);
            break;
        default:
            break;
        }
    } catch (...) {
        VariantClear(value);
        Cvx::doFree(value);
        throw;
    }
    *variant = value;
}

// Prepares the value for binding, copying and the fetch callback alike.
void YexGrowLongBinary(CLongBinary& value, DWORD bytes)
{
    // A value without a block needs none for no bytes.
    if (value.m_hData != nullptr || bytes != 0)
        LongBinaryBlock::Reserve(value, bytes, bytes);
    // The length is set even when no block was reserved, so an empty value reports 0 bytes.
    value.m_dwDataLength = bytes;
}

namespace {

// No exception may reach the engine, which called in.
template <class Fill>
HRESULT FillColumn(Fill&& fill) noexcept
{
    try {
        // Exceptions are thrown as pointers, so both handlers delete the object and report the
        // failure as a lack of memory. An exception of another kind would end the program, since
        // the function is noexcept.
        return fill();
    } catch (Cvx::CException* failure) {
        failure->Delete();
    } catch (CException* failure) {
        failure->Delete();
    }
    return E_OUTOFMEMORY;
}

} // namespace

HRESULT STDMETHODCALLTYPE YexDaoTextCallback(ULONG bytes, DWORD_PTR member, void** data)
{
    return FillColumn([&] {
        auto& text = *reinterpret_cast<CString*>(member);
        const int characters = static_cast<int>(bytes / sizeof(wchar_t));
        // The byte count includes the terminator, so 12 bytes give a length of 6 with a 2-byte
        // wchar_t. DFX_Text removes the extra character in its Fixup pass, once the engine has
        // written the text.
        wchar_t* buffer = text.GetBufferSetLength(characters);
        buffer[characters] = L'\0';
        *data = bytes ? buffer : nullptr;
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE YexDaoBinaryCallback(ULONG bytes, DWORD_PTR member, void** data)
{
    return FillColumn([&] {
        auto& array = *reinterpret_cast<CByteArray*>(member);
        // The engine writes into the array's own storage, so the array must not be resized between
        // this call and the end of the fetch.
        array.SetSize(static_cast<int>(bytes));
        *data = bytes ? array.GetData() : nullptr;
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE YexDaoLongBinaryCallback(ULONG bytes, DWORD_PTR member, void** data)
{
    return FillColumn([&] {
        auto& value = *reinterpret_cast<CLongBinary*>(member);
        YexGrowLongBinary(value, bytes);
        *data = nullptr;
        // Zero bytes return success with a null data pointer and no lock, which matches the length
        // test before the unlock in DFX_LongBinary.
        if (value.m_dwDataLength == 0)
            return S_OK;
        *data = GlobalLock(value.m_hData);
        // On success the block stays locked after the return, because the engine still has to
        // write through the pointer; the Fixup pass unlocks it.
        if (!*data) {
            GlobalFree(std::exchange(value.m_hData, nullptr));
            return E_OUTOFMEMORY;
        }
        return S_OK;
    });
}

} // namespace Ryk
