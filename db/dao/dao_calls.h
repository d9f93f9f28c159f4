// How the DAO classes call the engine: statuses through the check, texts as BSTRs, booleans as
// VARIANT_BOOL and optional arguments as VARIANTs.
#pragma once

#include <corvexwin/core/maps.h>
#include <corvexwin/core/string.h>
#include <corvexwin/db/dao_errors.h>
#include <corvexwin/ole/holders.h>
#include <corvexwin/ole/variant_value.h>

#include <corvex/exceptions.h>
#include <corvex/memory.h>

#include <cstddef>
#include <new>

namespace Ryk {

class COleDateValue;

/// The missing-argument VARIANT's code.
inline constexpr SCODE DaoMissingArgument = DISP_E_PARAMNOTFOUND;
/// Bucket count of the maps of open objects.
inline constexpr UINT DaoMapBuckets = 17;
/// Room before an array of records for its length, aligned for any record.
inline constexpr std::size_t ArrayHeaderBytes = 8;

/// The status through the DAO check, with no library code.
inline SCODE DaoCheck(SCODE status)
{
    return YexDaoCheck(status, nullptr, nullptr, nullptr, YEX_DAO_ERROR_NONE, FALSE);
}

/// Raises only when the engine is out of memory.
inline void DaoCheckMemory(SCODE status)
{
    YexDaoCheck(status, nullptr, nullptr, nullptr, YEX_DAO_ERROR_NONE, TRUE);
}

/// The text of a BSTR that the engine gave, which is freed.
CString YexTakeBstr(BSTR text);

template <class Getter>
CString DaoGetText(Getter&& get)
{
    BSTR text = nullptr;
    const SCODE status = get(&text);
    CString value = YexTakeBstr(text);
    DaoCheck(status);
    return value;
}

template <class Value, class Getter>
Value DaoGet(Getter&& get)
{
    Value value{};
    DaoCheck(get(&value));
    return value;
}

template <class Getter>
BOOL DaoGetBool(Getter&& get)
{
    return DaoGet<VARIANT_BOOL>(get) == VARIANT_TRUE;
}

inline VARIANT_BOOL DaoBool(BOOL value) noexcept
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

CVariantHolder DaoVarText(const wchar_t* text);
CVariantHolder DaoVarLong(long value);
CVariantHolder DaoVarShort(short value);
CVariantHolder DaoVarBool(BOOL value);
/// The VARIANT of a left-out optional argument.
CVariantHolder DaoVarMissing();
/// A VT_I4 index or a VT_BSTR name.
CVariantHolder DaoVarItem(int index);
CVariantHolder DaoVarItem(const wchar_t* name);

/// A copy of a VT_NULL VARIANT. A failure of the copy raises the OLE exception.
COleVariantValue DaoNullValue();

/// The type of a bookmark: an array of bytes.
inline constexpr VARTYPE DaoBookmarkType = VT_ARRAY | VT_UI1;

/// A bookmark that the engine gave, which the VARIANT then owns.
template <class Getter>
COleVariantValue DaoGetBookmark(Getter&& get)
{
    SAFEARRAY* bookmark = nullptr;
    DaoCheck(get(&bookmark));
    COleVariantValue value;
    value.vt = DaoBookmarkType;
    value.parray = bookmark;
    return value;
}

/// The array of a bookmark, as the engine takes it; another VARIANT raises a type mismatch.
inline SAFEARRAY** DaoBookmarkArray(const VARIANT& bookmark)
{
    if (bookmark.vt != DaoBookmarkType)
        DaoCheck(DISP_E_TYPEMISMATCH);
    return const_cast<SAFEARRAY**>(&bookmark.parray);
}

/// A date that the engine gave as a VARIANT, marked valid.
template <class Getter>
COleDateValue DaoGetDate(Getter&& get);

/// Every "[" and "]" taken out.
CString YexStripBrackets(const wchar_t* name);

/// An array of description records from Cvx::doAlloc, which remembers its length.
template <class Record>
Record* YexNewInfoArray(int count)
{
    void* block = Cvx::doAlloc(sizeof(Record) * count + ArrayHeaderBytes);
    if (!block)
        Cvx::ThrowMemoryException();
    *static_cast<int*>(block) = count;
    auto* records = reinterpret_cast<Record*>(static_cast<BYTE*>(block) + ArrayHeaderBytes);
    for (int index = 0; index < count; ++index)
        new (records + index) Record;
    return records;
}

template <class Record>
void YexDeleteInfoArray(Record* records) noexcept
{
    if (!records)
        return;
    BYTE* block = reinterpret_cast<BYTE*>(records) - ArrayHeaderBytes;
    const int count = *reinterpret_cast<int*>(block);
    for (int index = 0; index < count; ++index)
        records[index].~Record();
    Cvx::doFree(block);
}

/// Calls the virtual Close of every object that the map holds; each close takes its own entry
/// out, so the walk starts again after each one. Then empties the map.
template <class Object>
void YexCloseAll(CMapPtrToPtr& map)
{
    while (YEX_POSITION position = map.GetStartPosition()) {
        void* key = nullptr;
        void* value = nullptr;
        map.GetNextEntry(position, key, value);
        const int before = map.GetCount();
        static_cast<Object*>(value)->Close();
        if (map.GetCount() == before)
            map.RemoveKey(key);
    }
    map.RemoveAll();
}

/// Runs a step of a destructor, or of the way of another failure, dropping its own failure.
template <class Step>
void YexDropFailure(Step&& step) noexcept
{
    try {
        step();
    } catch (Cvx::CException* failure) {
        failure->Delete();
    } catch (CException* failure) {
        failure->Delete();
    }
}

/// Closes an object that is being destroyed, or on the way of another failure; a failure of the
/// close itself, which nobody could catch there or which would hide the first, is dropped.
template <class Object>
void YexCloseQuietly(Object& object) noexcept
{
    YexDropFailure([&] { object.Close(); });
}

/// The count of an engine collection, obtained first when it is not held.
template <class Collection, class Init>
short DaoCount(CInterfacePtr<Collection>& collection, Init&& init)
{
    if (!collection)
        init();
    return DaoGet<short>([&](short* count) { return collection->get_Count(count); });
}

/// One item of an engine collection, by index or name.
template <class Item, class Collection, class Key>
CInterfacePtr<Item> DaoItem(Collection* collection, Key key)
{
    CInterfacePtr<Item> item;
    DaoCheck(collection->get_Item(DaoVarItem(key), item.Receive()));
    return item;
}

/// Describes one item of an engine collection, by index or name, with the collection obtained
/// first when it is not held.
template <class Item, class Collection, class Init, class Key, class Info>
void DaoDescribe(CInterfacePtr<Collection>& collection, Init&& init, Key key, Info& info,
                 DWORD level, void (*fill)(Item*, Info&, DWORD))
{
    if (!collection)
        init();
    fill(DaoItem<Item>(collection.Get(), key).Get(), info, level);
}

} // namespace Ryk

#include <corvexwin/ole/date_time_value.h>

namespace Ryk {

template <class Getter>
COleDateValue DaoGetDate(Getter&& get)
{
    CVariantHolder date;
    DaoCheck(get(date.Receive()));
    COleDateValue value;
    value = date;
    value.m_status = ValueStatus::Valid;
    return value;
}

} // namespace Ryk
