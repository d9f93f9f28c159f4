// The DAO database engine's published COM interfaces, through which the DAO classes work, and
// what the classes need of the engine beyond them: the class and interface ids of both engine
// generations and the first generation's own call forms.
#pragma once

#include <ole2.h>

#include <dbdaoid.h>
#include <dbdaoint.h>

#include <daogetrw.h>

namespace Ryk {

// The engine's interfaces are the platform's wide-character ones, whose ids a source of the
// library defines. The later engine's class, and the first generation's class and interfaces,
// are declared by no platform header.
inline constexpr CLSID CLSID_DaoEngineLater = {
    0x00000100, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr CLSID CLSID_DaoEngineFirst = {
    0x00025E15, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_DaoEngineFirst = {
    0x00025E17, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_DaoIndexFieldsFirst = {
    0x00025E5B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_DaoFieldFirst = {
    0x00025E4E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

/// The framework version from which the later generation is used.
inline constexpr DWORD DaoLaterGenerationVersion = 0x421;

// Record-set types and options of the engine.
inline constexpr long DaoOpenTable = dbOpenTable;
inline constexpr long DaoOpenDynaset = dbOpenDynaset;
inline constexpr long DaoOpenSnapshot = dbOpenSnapshot;
inline constexpr long DaoReadOnly = dbReadOnly;
inline constexpr long DaoAppendOnly = dbAppendOnly;
inline constexpr long DaoForwardOnly = dbForwardOnly;

// Edit modes.
inline constexpr short DaoEditNone = dbEditNone;
inline constexpr short DaoEditInProgress = dbEditInProgress;
inline constexpr short DaoEditAdd = dbEditAdd;

/// The attribute bit of a descending index field.
inline constexpr long DaoFieldDescending = dbDescending;

// The bound fetch: its column bindings, its request, and the statuses of its own failures.
static_assert(sizeof(DAOCOLUMNBINDING) == 32);
/// A binding's data offset is this fill callback: asked for room for that many bytes, it gives
/// the place.
using DaoFillCallback = LPDAOBINDFUNC;
inline constexpr DWORD DaoColumnByName = DAOCOLKIND_WSTR;
inline constexpr DWORD DaoBindDirect = DAOBINDING_DIRECT;
inline constexpr DWORD DaoBindCallback = DAOBINDING_DIRECT | DAOBINDING_CALLBACK;
/// A column's length when it is null.
inline constexpr DWORD DaoNullLength = DAO_NULL;
/// The bindings hold absolute addresses.
inline constexpr DWORD DaoFetchAbsoluteAddresses = DAOROWFETCH_BINDABSOLUTE;
inline constexpr HRESULT DaoRowsShortRow = E_ROWTOOSHORT;
inline constexpr HRESULT DaoRowsBindingError = E_BADBINDINFO;
inline constexpr HRESULT DaoRowsNoSuchColumn = E_COLUMNUNAVAILABLE;
inline constexpr HRESULT DaoRowsDeleted = S_RECORDDELETED;

#define YEX_DAO_SLOT(name) virtual HRESULT STDMETHODCALLTYPE name

/// The first generation's workspace, as far as its commit: the slots of the later workspace, with
/// a commit that takes no options.
struct DAOWorkspaceFirst : _DAO {
    YEX_DAO_SLOT(get_Name)(BSTR* name) = 0;
    YEX_DAO_SLOT(put_Name)(BSTR name) = 0;
    YEX_DAO_SLOT(get_UserName)(BSTR* user) = 0;
    YEX_DAO_SLOT(put__30_UserName)(BSTR user) = 0;
    YEX_DAO_SLOT(put__30_Password)(BSTR password) = 0;
    YEX_DAO_SLOT(get_IsolateODBCTrans)(short* isolate) = 0;
    YEX_DAO_SLOT(put_IsolateODBCTrans)(short isolate) = 0;
    YEX_DAO_SLOT(get_Databases)(DAODatabases** databases) = 0;
    YEX_DAO_SLOT(get_Users)(DAOUsers** users) = 0;
    YEX_DAO_SLOT(get_Groups)(DAOGroups** groups) = 0;
    YEX_DAO_SLOT(BeginTrans)() = 0;
    YEX_DAO_SLOT(CommitTrans)() = 0;
};

/// The first generation's field, as far as its default value: the slots of the later field, with
/// the default value as text.
struct DAOFieldFirst : _DAO {
    YEX_DAO_SLOT(get_CollatingOrder)(long* order) = 0;
    YEX_DAO_SLOT(get_Type)(short* type) = 0;
    YEX_DAO_SLOT(put_Type)(short type) = 0;
    YEX_DAO_SLOT(get_Name)(BSTR* name) = 0;
    YEX_DAO_SLOT(put_Name)(BSTR name) = 0;
    YEX_DAO_SLOT(get_Size)(long* size) = 0;
    YEX_DAO_SLOT(put_Size)(long size) = 0;
    YEX_DAO_SLOT(get_SourceField)(BSTR* name) = 0;
    YEX_DAO_SLOT(get_SourceTable)(BSTR* name) = 0;
    YEX_DAO_SLOT(get_Value)(VARIANT* value) = 0;
    YEX_DAO_SLOT(put_Value)(VARIANT value) = 0;
    YEX_DAO_SLOT(get_Attributes)(long* attributes) = 0;
    YEX_DAO_SLOT(put_Attributes)(long attributes) = 0;
    YEX_DAO_SLOT(get_OrdinalPosition)(short* position) = 0;
    YEX_DAO_SLOT(put_OrdinalPosition)(short position) = 0;
    YEX_DAO_SLOT(get_ValidationText)(BSTR* text) = 0;
    YEX_DAO_SLOT(put_ValidationText)(BSTR text) = 0;
    YEX_DAO_SLOT(get_ValidateOnSet)(VARIANT_BOOL* validate) = 0;
    YEX_DAO_SLOT(put_ValidateOnSet)(VARIANT_BOOL validate) = 0;
    YEX_DAO_SLOT(get_ValidationRule)(BSTR* rule) = 0;
    YEX_DAO_SLOT(put_ValidationRule)(BSTR rule) = 0;
    YEX_DAO_SLOT(get_DefaultValue)(BSTR* value) = 0;
    YEX_DAO_SLOT(put_DefaultValue)(BSTR value) = 0;
};

#undef YEX_DAO_SLOT

} // namespace Ryk
