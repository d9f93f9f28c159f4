// The DAO field exchange: one DFX_ call per column or parameter in a record set's
// DoFieldExchange binds a member to it.
//
//     void CPersonSet::DoFieldExchange(Ryk::CDaoFieldExchange* exchange)
//     {
//         exchange->SetFieldType(Ryk::CDaoFieldExchange::outputColumn);
//         Ryk::DFX_Text(exchange, L"[Name]", m_strName);
//         Ryk::DFX_Long(exchange, L"[Age]", m_nAge);
//     }
#pragma once

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/string.h>
#include <corvexwin/db/long_binary.h>
#include <corvexwin/ole/currency_value.h>
#include <corvexwin/ole/date_time_value.h>

namespace Ryk {

class CDaoRecordset;

/// The member takes part in the value cache, so that edits of it are found.
inline constexpr DWORD YEX_DAO_ENABLE_FIELD_CACHE = 0x1;
/// The cache entry holds the value itself; the small fixed-size types add it themselves.
inline constexpr DWORD YEX_DAO_CACHE_BY_VALUE = 0x80;

/// The text and binary members' room made at binding, when none is given.
inline constexpr int DaoDefaultPreallocation = 255;

/// One pass of a record set over the members of its DoFieldExchange.
class YEX_API CDaoFieldExchange {
public:
    enum Operation : UINT {
        AddToParameterList,
        AddToSelectList,
        BindField,
        BindParam,
        Fixup,
        AllocCache,
        StoreField,
        LoadField,
        FreeCache,
        SetFieldNull,
        MarkForAddNew,
        MarkForEdit,
        SetDirtyField,
        MaxDFXOperation,
    };
    enum FieldType : UINT { none, outputColumn, param };

    // The members' type codes.
    enum TypeCode : DWORD {
        TypeBool = 1,
        TypeByte = 2,
        TypeLong = 4,
        TypeSingle = 6,
        TypeDouble = 7,
        TypeDate = 8,
        TypeBinary = 9,
        TypeText = 10,
        TypeLongBinary = 11,
        TypeShort = 12,
        TypeCurrency = 13,
    };

    /// The value and null flag that an edit started from.
    struct CCacheEntry {
        /// The value of the small types, else a pointer to a copy.
        DWORD_PTR m_value;
        BYTE m_status;
        BYTE m_type;
    };

    CDaoFieldExchange(UINT operation, CDaoRecordset* recordset, void* target = nullptr);

    void SetFieldType(UINT fieldType) noexcept { m_nFieldType = fieldType; }
    BOOL IsValidOperation() const noexcept;

    /// The work common to every type, after the type's own.
    void Default(const wchar_t* name, void* member, DWORD type, DWORD bindOptions);

    static void SetNullValue(void* member, DWORD type);
    static BOOL IsNullValue(void* member, DWORD type);
    static void AllocCacheValue(CCacheEntry*& entry, DWORD type);
    static void DeleteCacheValue(CCacheEntry* entry, DWORD type);
    static void CopyValue(void* source, void* destination, DWORD type);
    static BOOL IsDifferent(void* value, void* other, DWORD type);
    /// A VARIANT from Cvx::doAlloc, which the caller clears and frees.
    static void FillVariant(void* member, DWORD type, VARIANT** variant);
    /// Raises library error 2001 when the member has no entry.
    static CCacheEntry* GetCacheValue(CDaoRecordset* recordset, void* member);
    static void AppendParamType(CString& sql, DWORD type);

    UINT m_nOperation;
    CDaoRecordset* m_prs;
    UINT m_nFieldType = none;
    /// The one member that SetFieldNull aims at; null for every column.
    void* m_pvTarget;
    /// The 1-based numbers of the column or parameter being handled.
    int m_nField = 0;
    int m_nParam = 0;

private:
    int Column() const noexcept { return m_nField - 1; }
    BYTE& Status() const noexcept;
    /// The member's own value or the copy the entry points to.
    static void* CachedValue(CCacheEntry* entry, DWORD bindOptions) noexcept;
    void Bind(const wchar_t* name, void* member);
    void HandParameter(const wchar_t* name, void* member, DWORD type);
    void Store(void* member, DWORD type, DWORD bindOptions);
    void Load(void* member, DWORD type, DWORD bindOptions);
    void MarkEdited(void* member, DWORD type, DWORD bindOptions);
    void WriteDirty(const wchar_t* name, void* member, DWORD type);
};

YEX_API void DFX_Bool(CDaoFieldExchange* exchange, const wchar_t* name, BOOL& value,
                      DWORD bindOptions = YEX_DAO_ENABLE_FIELD_CACHE);
YEX_API void DFX_Byte(CDaoFieldExchange* exchange, const wchar_t* name, BYTE& value,
                      DWORD bindOptions = YEX_DAO_ENABLE_FIELD_CACHE);
YEX_API void DFX_Short(CDaoFieldExchange* exchange, const wchar_t* name, short& value,
                       DWORD bindOptions = YEX_DAO_ENABLE_FIELD_CACHE);
YEX_API void DFX_Long(CDaoFieldExchange* exchange, const wchar_t* name, long& value,
                      DWORD bindOptions = YEX_DAO_ENABLE_FIELD_CACHE);
YEX_API void DFX_Single(CDaoFieldExchange* exchange, const wchar_t* name, float& value,
                        DWORD bindOptions = YEX_DAO_ENABLE_FIELD_CACHE);
YEX_API void DFX_Double(CDaoFieldExchange* exchange, const wchar_t* name, double& value,
                        DWORD bindOptions = YEX_DAO_ENABLE_FIELD_CACHE);
YEX_API void DFX_Currency(CDaoFieldExchange* exchange, const wchar_t* name,
                          COleCurrencyValue& value, DWORD bindOptions = YEX_DAO_ENABLE_FIELD_CACHE);
YEX_API void DFX_DateTime(CDaoFieldExchange* exchange, const wchar_t* name, COleDateValue& value,
                          DWORD bindOptions = YEX_DAO_ENABLE_FIELD_CACHE);
/// The room is in characters.
YEX_API void DFX_Text(CDaoFieldExchange* exchange, const wchar_t* name, CString& value,
                      int preallocation = DaoDefaultPreallocation,
                      DWORD bindOptions = YEX_DAO_ENABLE_FIELD_CACHE);
/// The room is in bytes.
YEX_API void DFX_Binary(CDaoFieldExchange* exchange, const wchar_t* name, CByteArray& value,
                        int preallocation = DaoDefaultPreallocation,
                        DWORD bindOptions = YEX_DAO_ENABLE_FIELD_CACHE);
YEX_API void DFX_LongBinary(CDaoFieldExchange* exchange, const wchar_t* name, CLongBinary& value,
                            DWORD preallocation = DaoDefaultPreallocation,
                            DWORD bindOptions = YEX_DAO_ENABLE_FIELD_CACHE);

// The fill callbacks of the variable-length columns, which the engine's fetch calls.

YEX_API HRESULT STDMETHODCALLTYPE YexDaoTextCallback(ULONG bytes, DWORD_PTR member, void** data);
YEX_API HRESULT STDMETHODCALLTYPE YexDaoBinaryCallback(ULONG bytes, DWORD_PTR member, void** data);
YEX_API HRESULT STDMETHODCALLTYPE YexDaoLongBinaryCallback(ULONG bytes, DWORD_PTR member,
                                                           void** data);
/// Gives the value at least that many bytes of memory, and that length.
YEX_API void YexGrowLongBinary(CLongBinary& value, DWORD bytes);

} // namespace Ryk
