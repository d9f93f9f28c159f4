// The description records of the engine's objects, read from the engine and applied to new ones.
#include <corvexwin/db/dao.h>

#include "dao_calls.h"

namespace Ryk {

CDaoIndexFieldInfo::CDaoIndexFieldInfo() = default;

CDaoIndexInfo::CDaoIndexInfo() = default;

// Frees the field array only when the record owns it. The flag may be set only for an array from
// YexNewInfoArray, because YexDeleteInfoArray reads the element count stored in front of the first
// record. An array that a caller supplied is left alone.
CDaoIndexInfo::~CDaoIndexInfo()
{
    if (m_bCleanupFieldInfo)
        YexDeleteInfoArray(std::exchange(m_pFieldInfos, nullptr));
}

CDaoRelationInfo::CDaoRelationInfo() = default;

// Follows the same ownership rule as the index record above.
CDaoRelationInfo::~CDaoRelationInfo()
{
    if (m_bCleanupFieldInfo)
        YexDeleteInfoArray(std::exchange(m_pFieldInfos, nullptr));
}

namespace {

// The levels nest: asking for all information includes the secondary part. Any other level gives
// just the primary part.
bool WantsSecondary(DWORD level) noexcept
{
    return level == YEX_DAO_SECONDARY_INFO || level == YEX_DAO_ALL_INFO;
}

bool WantsAll(DWORD level) noexcept
{
    return level == YEX_DAO_ALL_INFO;
}

/// Makes the record's array hold that many fresh elements. An array that the record does not
/// own stays its owner's.
template <class Info>
void ResizeFieldArray(Info& info, short count)
{
    // With an equal count the present array is kept, whoever owns it, and the caller writes over
    // its elements. A record that holds 2 elements and needs 2 allocates nothing.
    if (count == info.m_nFields)
        return;
    using Record = std::remove_pointer_t<decltype(info.m_pFieldInfos)>;
    // Runs while m_pFieldInfos still points to the old array. If the record does not own it, only
    // the pointer is dropped below.
    if (info.m_bCleanupFieldInfo)
        YexDeleteInfoArray(info.m_pFieldInfos);
    // The record is emptied before the allocation. If YexNewInfoArray throws, the destructor then
    // finds no array and no ownership flag, and nothing is freed twice.
    info.m_pFieldInfos = nullptr;
    info.m_nFields = 0;
    info.m_bCleanupFieldInfo = FALSE;
    // A count of zero leaves a null array that is not owned.
    if (count > 0) {
        info.m_pFieldInfos = YexNewInfoArray<Record>(count);
        info.m_bCleanupFieldInfo = TRUE;
    }
    // Set last, so the count never promises elements that were not allocated.
    info.m_nFields = count;
}

// Takes the object out of a VARIANT that the engine returned. Another type, or a null object,
// raises a type mismatch, so the callers can use the result without a test.
CInterfacePtr<IDispatch> DispatchOf(const VARIANT& value)
{
    if (value.vt != VT_DISPATCH || !value.pdispVal)
        DaoCheck(DISP_E_TYPEMISMATCH);
    return CInterfacePtr<IDispatch>(value.pdispVal);
}

// The field interface has a different identifier in the first DAO generation, so a query has to
// ask for the one that the loaded engine knows.
const IID& FieldInterface() noexcept
{
    return YexIsLaterDaoGeneration() ? IID_IDAOFieldW : IID_DaoFieldFirst;
}

} // namespace

// Reads the primary members first and returns early when level asks for no more. Members beyond
// the requested level are not cleared: a record used again keeps its earlier values there. The
// fill functions below that use level work the same way.
void YexFillDatabaseInfo(DAODatabase* database, CDaoDatabaseInfo& info, DWORD level)
{
    info.m_strName = DaoGetText([&](BSTR* value) { return database->get_Name(value); });
    info.m_bUpdatable =
        DaoGetBool([&](VARIANT_BOOL* value) { return database->get_Updatable(value); });
    info.m_bTransactions =
        DaoGetBool([&](VARIANT_BOOL* value) { return database->get_Transactions(value); });
    if (!WantsSecondary(level))
        return;
    info.m_strVersion = DaoGetText([&](BSTR* value) { return database->get_Version(value); });
    info.m_lCollatingOrder =
        DaoGet<long>([&](long* value) { return database->get_CollatingOrder(value); });
    info.m_nQueryTimeout =
        DaoGet<short>([&](short* value) { return database->get_QueryTimeout(value); });
    // The connect string is read only at the full level, while GetConnect on the database asks for
    // it directly.
    if (WantsAll(level))
        info.m_strConnect = DaoGetText([&](BSTR* value) { return database->get_Connect(value); });
}

// Name, updatability and attributes are read at every level. Dates, source, connect string and
// validation come with the secondary level, and the record count only with the full one.
void YexFillTableDefInfo(DAOTableDef* tableDef, CDaoTableDefInfo& info, DWORD level)
{
    info.m_strName = DaoGetText([&](BSTR* value) { return tableDef->get_Name(value); });
    info.m_bUpdatable =
        DaoGetBool([&](VARIANT_BOOL* value) { return tableDef->get_Updatable(value); });
    info.m_lAttributes = DaoGet<long>([&](long* value) { return tableDef->get_Attributes(value); });
    if (!WantsSecondary(level))
        return;
    // DaoGetDate converts the engine's VARIANT and marks the date valid.
    info.m_dateCreated =
        DaoGetDate([&](VARIANT* value) { return tableDef->get_DateCreated(value); });
    info.m_dateLastUpdated =
        DaoGetDate([&](VARIANT* value) { return tableDef->get_LastUpdated(value); });
    info.m_strSrcTableName =
        DaoGetText([&](BSTR* value) { return tableDef->get_SourceTableName(value); });
    info.m_strConnect = DaoGetText([&](BSTR* value) { return tableDef->get_Connect(value); });
    info.m_strValidationRule =
        DaoGetText([&](BSTR* value) { return tableDef->get_ValidationRule(value); });
    info.m_strValidationText =
        DaoGetText([&](BSTR* value) { return tableDef->get_ValidationText(value); });
    if (WantsAll(level))
        info.m_lRecordCount =
            DaoGet<long>([&](long* value) { return tableDef->get_RecordCount(value); });
}

// The primary level gives only name and type. The SQL text and the connect string need the full
// level, unlike a table definition, whose connect string comes with the secondary one.
void YexFillQueryDefInfo(DAOQueryDef* queryDef, CDaoQueryDefInfo& info, DWORD level)
{
    info.m_strName = DaoGetText([&](BSTR* value) { return queryDef->get_Name(value); });
    info.m_nType = DaoGet<short>([&](short* value) { return queryDef->get_Type(value); });
    if (!WantsSecondary(level))
        return;
    info.m_bUpdatable =
        DaoGetBool([&](VARIANT_BOOL* value) { return queryDef->get_Updatable(value); });
    info.m_dateCreated =
        DaoGetDate([&](VARIANT* value) { return queryDef->get_DateCreated(value); });
    info.m_dateLastUpdated =
        DaoGetDate([&](VARIANT* value) { return queryDef->get_LastUpdated(value); });
    info.m_bReturnsRecords =
        DaoGetBool([&](VARIANT_BOOL* value) { return queryDef->get_ReturnsRecords(value); });
    if (!WantsAll(level))
        return;
    info.m_strSQL = DaoGetText([&](BSTR* value) { return queryDef->get_SQL(value); });
    info.m_strConnect = DaoGetText([&](BSTR* value) { return queryDef->get_Connect(value); });
    // The engine's timeout belongs to ODBC connections, which a description does not ask.
    info.m_nODBCTimeout = -1;
}

// The primary level gives the names of the relation and its two tables. Attributes and field pairs
// need the secondary level; below it, m_pFieldInfos and m_nFields stay as the caller left them.
void YexFillRelationInfo(DAORelation* relation, CDaoRelationInfo& info, DWORD level)
{
    info.m_strName = DaoGetText([&](BSTR* value) { return relation->get_Name(value); });
    info.m_strTable = DaoGetText([&](BSTR* value) { return relation->get_Table(value); });
    info.m_strForeignTable =
        DaoGetText([&](BSTR* value) { return relation->get_ForeignTable(value); });
    if (!WantsSecondary(level))
        return;
    info.m_lAttributes = DaoGet<long>([&](long* value) { return relation->get_Attributes(value); });
    CInterfacePtr<DAOFields> fields;
    DaoCheck(relation->get_Fields(fields.Receive()));
    const short count = DaoGet<short>([&](short* value) { return fields->get_Count(value); });
    // Must come before the loop, which writes into elements 0 to count - 1 and relies on the array
    // having exactly that many.
    ResizeFieldArray(info, count);
    for (short index = 0; index < count; ++index) {
        // The short index is promoted to int and so picks the DaoVarItem overload that makes a
        // VT_I4.
        const CInterfacePtr<DAOField> field = DaoItem<DAOField>(fields.Get(), index);
        CDaoRelationFieldInfo& pair = info.m_pFieldInfos[index];
        pair.m_strName = DaoGetText([&](BSTR* value) { return field->get_Name(value); });
        pair.m_strForeignName =
            DaoGetText([&](BSTR* value) { return field->get_ForeignName(value); });
    }
}

// The level is ignored: name, type and value are read each time.
void YexFillParameterInfo(DAOParameter* parameter, CDaoParameterInfo& info, DWORD)
{
    info.m_strName = DaoGetText([&](BSTR* value) { return parameter->get_Name(value); });
    const int length = info.m_strName.GetLength();
    // Removes one outer pair of brackets and keeps those inside the name. "[Start Date]" has
    // length 12, so Mid(1, 10) gives "Start Date". The test for at least 2 characters also covers
    // an empty name, whose first character must not be read, and a lone bracket.
    if (length >= 2 && info.m_strName[0] == L'[' && info.m_strName[length - 1] == L']')
        info.m_strName = info.m_strName.Mid(1, length - 2);
    info.m_nType = DaoGet<short>([&](short* value) { return parameter->get_Type(value); });
    CVariantHolder value;
    DaoCheck(parameter->get_Value(value.Receive()));
    info.m_varValue = value;
}

// Name, type, size and attributes are read at every level, and the settings and source names at
// the secondary one. The full level adds the default value and the validation texts.
void YexFillFieldInfo(DAOField* field, CDaoFieldInfo& info, DWORD level)
{
    info.m_strName = DaoGetText([&](BSTR* value) { return field->get_Name(value); });
    info.m_nType = DaoGet<short>([&](short* value) { return field->get_Type(value); });
    info.m_lSize = DaoGet<long>([&](long* value) { return field->get_Size(value); });
    info.m_lAttributes = DaoGet<long>([&](long* value) { return field->get_Attributes(value); });
    if (!WantsSecondary(level))
        return;
    info.m_nOrdinalPosition =
        DaoGet<short>([&](short* value) { return field->get_OrdinalPosition(value); });
    info.m_bRequired = DaoGetBool([&](VARIANT_BOOL* value) { return field->get_Required(value); });
    info.m_bAllowZeroLength =
        DaoGetBool([&](VARIANT_BOOL* value) { return field->get_AllowZeroLength(value); });
    info.m_lCollatingOrder =
        DaoGet<long>([&](long* value) { return field->get_CollatingOrder(value); });
    info.m_strSourceField = DaoGetText([&](BSTR* value) { return field->get_SourceField(value); });
    info.m_strSourceTable = DaoGetText([&](BSTR* value) { return field->get_SourceTable(value); });
    info.m_strForeignName = DaoGetText([&](BSTR* value) { return field->get_ForeignName(value); });
    if (!WantsAll(level))
        return;
    // A field whose default value cannot be read is still described. A failure that YexIsDaoCheck
    // recognizes gives an empty default, and the validation texts after it are read as usual.
    try {
        YexGetDefaultValue(field, info.m_strDefaultValue);
    } catch (Cvx::CException* failure) {
        // Other failures go on to the caller. The bare throw passes on the same exception object,
        // so it must not be deleted on this path.
        if (!YexIsDaoCheck(failure))
            throw;
        // Exceptions are thrown as pointers, so the handler that ends one has to delete it.
        failure->Delete();
        info.m_strDefaultValue.Empty();
    }
    info.m_strValidationRule =
        DaoGetText([&](BSTR* value) { return field->get_ValidationRule(value); });
    info.m_strValidationText =
        DaoGetText([&](BSTR* value) { return field->get_ValidationText(value); });
}

// Hides a difference between engine generations: the first one gives the default value as a BSTR,
// later ones as a VARIANT that may hold another type or nothing.
void YexGetDefaultValue(DAOField* field, CString& value)
{
    if (!YexIsLaterDaoGeneration()) {
        // The pointer is the same, but its interface has the first generation's method signatures.
        // The cast holds only inside this generation test; using it with a later engine would call
        // with the wrong argument type.
        auto* first = reinterpret_cast<DAOFieldFirst*>(field);
        value = DaoGetText([&](BSTR* text) { return first->get_DefaultValue(text); });
        return;
    }
    CVariantHolder holder;
    DaoCheck(field->get_DefaultValue(holder.Receive()));
    // A field without a default gives an empty string and not a failure.
    if (holder.vt == VT_EMPTY || holder.vt == VT_NULL) {
        value.Empty();
        return;
    }
    // Another type is shown as the engine's own text of the value.
    if (holder.vt != VT_BSTR)
        DaoCheck(VariantChangeType(&holder, &holder, 0, VT_BSTR));
    // The length comes from the BSTR itself, so embedded null characters are kept, and a null BSTR
    // counts as length 0.
    value = CString(holder.bstrVal, static_cast<int>(SysStringLen(holder.bstrVal)));
}

// The counterpart of YexGetDefaultValue, with the same split: a BSTR for the first generation and
// a VT_BSTR VARIANT for later ones.
void YexSetDefaultValue(DAOField* field, const CString& value)
{
    if (!YexIsLaterDaoGeneration()) {
        auto* first = reinterpret_cast<DAOFieldFirst*>(field);
        DaoCheck(first->put_DefaultValue(YexMakeBstr(value).Get()));
        return;
    }
    DaoCheck(field->put_DefaultValue(DaoVarText(value)));
}

// Sends only the members that differ from zero, FALSE or empty, and leaves the engine's defaults
// for the rest. It therefore suits a newly created field: a FALSE m_bRequired, for example, does
// not switch off a setting that is already on.
void YexApplyFieldInfo(DAOField* field, const CDaoFieldInfo& info)
{
    if (info.m_lAttributes != 0)
        DaoCheck(field->put_Attributes(info.m_lAttributes));
    // Position 0 counts as not given and is not sent.
    if (info.m_nOrdinalPosition != 0)
        DaoCheck(field->put_OrdinalPosition(info.m_nOrdinalPosition));
    if (info.m_bRequired)
        DaoCheck(field->put_Required(VARIANT_TRUE));
    if (info.m_bAllowZeroLength)
        DaoCheck(field->put_AllowZeroLength(VARIANT_TRUE));
    if (!info.m_strForeignName.IsEmpty())
        DaoCheck(field->put_ForeignName(YexMakeBstr(info.m_strForeignName).Get()));
    if (!info.m_strValidationRule.IsEmpty())
        DaoCheck(field->put_ValidationRule(YexMakeBstr(info.m_strValidationRule).Get()));
    if (!info.m_strValidationText.IsEmpty())
        DaoCheck(field->put_ValidationText(YexMakeBstr(info.m_strValidationText).Get()));
    if (!info.m_strDefaultValue.IsEmpty())
        YexSetDefaultValue(field, info.m_strDefaultValue);
}

// The engine returns an index's fields as a VARIANT with a dispatch object, which is then asked
// for the collection interface of the loaded generation. On success the caller owns the reference
// written to fields; the callers here pass an interface pointer's Receive().
void YexGetIndexFieldsCollection(DAOIndex* index, DAOIndexFields** fields)
{
    CVariantHolder holder;
    DaoCheck(index->get_Fields(holder.Receive()));
    const IID& collection =
        YexIsLaterDaoGeneration() ? IID_IDAOIndexFieldsW : IID_DaoIndexFieldsFirst;
    DaoCheck(DispatchOf(holder)->QueryInterface(collection, reinterpret_cast<void**>(fields)));
}

// Brings the record's array to the index's field count and fills each element with a name and a
// sort direction.
void YexFillIndexFields(DAOIndex* index, CDaoIndexInfo& info)
{
    CInterfacePtr<DAOIndexFields> fields;
    YexGetIndexFieldsCollection(index, fields.Receive());
    const short count = DaoGet<short>([&](short* value) { return fields->get_Count(value); });
    ResizeFieldArray(info, count);
    for (short position = 0; position < count; ++position) {
        CVariantHolder item;
        // The item arrives in a VARIANT, not as an interface pointer, so DaoItem does not fit
        // here. It needs the same two steps as the collection: DispatchOf, then a query for the
        // field interface.
        DaoCheck(fields->get_Item(DaoVarShort(position), item.Receive()));
        CInterfacePtr<DAOField> field;
        DaoCheck(DispatchOf(item)->QueryInterface(FieldInterface(), field.ReceiveVoid()));
        CDaoIndexFieldInfo& element = info.m_pFieldInfos[position];
        element.m_strName = DaoGetText([&](BSTR* value) { return field->get_Name(value); });
        const long attributes =
            DaoGet<long>([&](long* value) { return field->get_Attributes(value); });
        // The direction is one bit among the field's attributes. The mask ignores the others, and
        // a clear bit means ascending.
        element.m_bDescending = (attributes & DaoFieldDescending) != 0;
    }
}

// The field array is read at every level, whereas a relation's fields need the secondary one. The
// flags follow at the secondary level and the distinct count at the full level.
void YexFillIndexInfo(DAOIndex* index, CDaoIndexInfo& info, DWORD level)
{
    info.m_strName = DaoGetText([&](BSTR* value) { return index->get_Name(value); });
    YexFillIndexFields(index, info);
    if (!WantsSecondary(level))
        return;
    info.m_bPrimary = DaoGetBool([&](VARIANT_BOOL* value) { return index->get_Primary(value); });
    info.m_bUnique = DaoGetBool([&](VARIANT_BOOL* value) { return index->get_Unique(value); });
    info.m_bClustered =
        DaoGetBool([&](VARIANT_BOOL* value) { return index->get_Clustered(value); });
    info.m_bIgnoreNulls =
        DaoGetBool([&](VARIANT_BOOL* value) { return index->get_IgnoreNulls(value); });
    info.m_bRequired = DaoGetBool([&](VARIANT_BOOL* value) { return index->get_Required(value); });
    info.m_bForeign = DaoGetBool([&](VARIANT_BOOL* value) { return index->get_Foreign(value); });
    if (WantsAll(level))
        info.m_lDistinctCount =
            DaoGet<long>([&](long* value) { return index->get_DistinctCount(value); });
}

// Adds the fields in array order, which becomes their order in the index's key. The caller must
// keep m_nFields in step with the array, since the loop trusts it.
void YexAppendIndexFields(DAOIndex* index, const CDaoIndexInfo& info)
{
    CInterfacePtr<DAOIndexFields> fields;
    YexGetIndexFieldsCollection(index, fields.Receive());
    for (int position = 0; position < info.m_nFields; ++position) {
        const CDaoIndexFieldInfo& element = info.m_pFieldInfos[position];
        CInterfacePtr<DAOField> field;
        // Only the name is given. Type and size are those of the table's field.
        DaoCheck(index->CreateField(DaoVarText(element.m_strName), DaoVarMissing(), DaoVarMissing(),
                                    field.Receive()));
        // Set before the append, so the field joins the index with its direction. Zero stands for
        // ascending.
        DaoCheck(field->put_Attributes(element.m_bDescending ? DaoFieldDescending : 0));
        // An index made without one of its fields would sort and find wrongly.
        DaoCheck(fields->Append(field.Get()));
    }
}

// Prepares a new index from a record: first its fields, then its flags. Only flags that are set
// are sent, so the engine's defaults stand for the others. The m_bForeign and m_lDistinctCount
// members, which YexFillIndexInfo reads, are not applied.
void YexApplyIndexInfo(DAOIndex* index, const CDaoIndexInfo& info)
{
    YexAppendIndexFields(index, info);
    if (info.m_bPrimary)
        DaoCheck(index->put_Primary(VARIANT_TRUE));
    if (info.m_bUnique)
        DaoCheck(index->put_Unique(VARIANT_TRUE));
    if (info.m_bClustered)
        DaoCheck(index->put_Clustered(VARIANT_TRUE));
    if (info.m_bIgnoreNulls)
        DaoCheck(index->put_IgnoreNulls(VARIANT_TRUE));
    if (info.m_bRequired)
        DaoCheck(index->put_Required(VARIANT_TRUE));
}

} // namespace Ryk
