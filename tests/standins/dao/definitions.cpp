// The stand-in engine's databases with their table, query and relation definitions, fields,
// indexes and parameters.
#include "objects.h"

#include <algorithm>

namespace DaoStandin {

namespace {

constexpr long ErrorNoSuchItem = 3265;
// Serves for a field as well as for a table whose name is taken; the text says which.
constexpr long ErrorDuplicateName = 3010;
constexpr long ErrorParameterMissing = 3061;

HRESULT NoSuchItem()
{
    return Fail(ErrorNoSuchItem, L"Item not found in this collection.");
}

// VARIANT_TRUE is -1, so a plain conversion of true, which gives 1, would not equal it.
VARIANT_BOOL Flag(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

/// The position of a VT_I2, VT_I4 or VT_BSTR key in a list of named things; -1 when none.
template <class Items, class Name>
int Find(const Items& items, const VARIANT& key, Name&& nameOf)
{
    // A text key is a name, and the first item that SameName accepts wins.
    if (key.vt == VT_BSTR) {
        for (size_t at = 0; at < items.size(); ++at) {
            if (SameName(nameOf(items[at]), TextOf(key)))
                return static_cast<int>(at);
        }
        return -1;
    }
    // Other keys are positions counted from 0. The fallback of -1 fails the range test, as does a
    // position past the end: with three items, 2 gives 2 and 3 gives -1.
    const long at = LongOf(key, -1);
    return at >= 0 && at < static_cast<long>(items.size()) ? static_cast<int>(at) : -1;
}

} // namespace

/// Serves both generations: the first one's default value is a text.
class Field : public UnservedField {
public:
    // The column is shared, not copied. A change through this object therefore shows in the table
    // that holds the column, and the object stays usable after the column has been deleted there.
    explicit Field(std::shared_ptr<Column> column) : m_column(std::move(column)) {}

    /// The form that the engine of the current generation hands out.
    DAOField* Handed()
    {
        // The object has both interfaces as bases, at different addresses. Which one goes out
        // depends on the generation, and FieldOf must make the same choice on the way back.
        if (g_laterGeneration)
            return static_cast<DAOField*>(this);
        // The cast only fits the pointer into the return type. What it points to is still a
        // FirstField, so it must not be called as a DAOField.
        return reinterpret_cast<DAOField*>(static_cast<FirstField*>(this));
    }

    STDMETHODIMP get_DefaultValue(BSTR* value) override
    {
        VARIANT text{};
        // Goes through the VARIANT form, so a failure injected there reaches this form too. The
        // string of the copy passes to the caller, which is why the variant is not cleared here. A
        // default that is not a text, or none at all, comes out as an empty text.
        const HRESULT result = get_DefaultValue(&text);
        if (FAILED(result))
            return result;
        *value = text.vt == VT_BSTR ? text.bstrVal : Text(L"");
        return S_OK;
    }
    STDMETHODIMP put_DefaultValue(BSTR value) override
    {
        // The word "text" in the entry tells this form from the VARIANT form below.
        Log(L"Field.put_DefaultValue text " + m_column->name);
        m_column->defaultValue = Cell::Text(TextOf(value));
        return S_OK;
    }

    // The comma operator stores the value first and then yields S_OK as the result; the short
    // getters and setters here share this pattern.
    STDMETHODIMP get_Name(BSTR* name) override { return *name = Text(m_column->name), S_OK; }
    STDMETHODIMP get_Type(short* type) override { return *type = m_column->type, S_OK; }
    STDMETHODIMP get_Size(long* size) override { return *size = m_column->size, S_OK; }
    STDMETHODIMP get_Attributes(long* attributes) override
    {
        *attributes = m_column->attributes;
        return S_OK;
    }
    STDMETHODIMP put_Attributes(long attributes) override
    {
        Log(L"Field.put_Attributes " + m_column->name + L" " + std::to_wstring(attributes));
        m_column->attributes = attributes;
        return S_OK;
    }
    STDMETHODIMP get_OrdinalPosition(short* position) override
    {
        *position = m_column->ordinal;
        return S_OK;
    }
    STDMETHODIMP put_OrdinalPosition(short position) override
    {
        m_column->ordinal = position;
        return S_OK;
    }
    STDMETHODIMP get_Required(VARIANT_BOOL* required) override
    {
        *required = Flag(m_column->required);
        return S_OK;
    }
    STDMETHODIMP put_Required(VARIANT_BOOL required) override
    {
        Log(L"Field.put_Required " + m_column->name);
        // Exactly VARIANT_TRUE counts as true, here and in the other flag setters.
        m_column->required = required == VARIANT_TRUE;
        return S_OK;
    }
    STDMETHODIMP get_AllowZeroLength(VARIANT_BOOL* allow) override
    {
        *allow = Flag(m_column->allowZeroLength);
        return S_OK;
    }
    STDMETHODIMP put_AllowZeroLength(VARIANT_BOOL allow) override
    {
        m_column->allowZeroLength = allow == VARIANT_TRUE;
        return S_OK;
    }
    STDMETHODIMP get_CollatingOrder(long* order) override { return *order = 1033, S_OK; }
    STDMETHODIMP get_SourceField(BSTR* name) override { return *name = Text(m_column->name), S_OK; }
    STDMETHODIMP get_SourceTable(BSTR* name) override { return *name = Text(L""), S_OK; }
    STDMETHODIMP get_ForeignName(BSTR* name) override
    {
        *name = Text(m_column->foreignName);
        return S_OK;
    }
    STDMETHODIMP put_ForeignName(BSTR name) override
    {
        m_column->foreignName = TextOf(name);
        return S_OK;
    }
    STDMETHODIMP get_ValidationRule(BSTR* rule) override
    {
        *rule = Text(m_column->validationRule);
        return S_OK;
    }
    STDMETHODIMP put_ValidationRule(BSTR rule) override
    {
        m_column->validationRule = TextOf(rule);
        return S_OK;
    }
    STDMETHODIMP get_ValidationText(BSTR* text) override
    {
        *text = Text(m_column->validationText);
        return S_OK;
    }
    STDMETHODIMP put_ValidationText(BSTR text) override
    {
        m_column->validationText = TextOf(text);
        return S_OK;
    }
    STDMETHODIMP get_DefaultValue(VARIANT* value) override
    {
        // Asked before the output is touched, so an injected failure leaves the caller's variant
        // as it was.
        if (const HRESULT failure = Injected(L"Field.get_DefaultValue"))
            return failure;
        // A null default is reported as success with VT_EMPTY, not as VT_NULL. The variant has to
        // be initialised before the copy, as its old content is unknown.
        VariantInit(value);
        if (m_column->defaultValue.Get().vt == VT_NULL)
            return S_OK;
        return CopyVariant(value, &m_column->defaultValue.Get());
    }
    STDMETHODIMP put_DefaultValue(VARIANT value) override
    {
        Log(L"Field.put_DefaultValue " + m_column->name);
        m_column->defaultValue = Cell(value);
        return S_OK;
    }

    // Public because ColumnOf reads it when a collection takes the field in.
    std::shared_ptr<Column> m_column;

protected:
    // The result travels as a void pointer, so the cast has to pick the base that belongs to the
    // id; a pointer to the wrong base would call the wrong methods. No reference is added here,
    // since QueryInterface does that with whatever comes back.
    void* Other(REFIID iid) override
    {
        if (iid == IID_IDAOFieldW)
            return static_cast<DAOField*>(this);
        if (iid == IID_DaoFieldFirst)
            return static_cast<FirstField*>(this);
        return nullptr;
    }
};

// Give cannot be used here, because the pointer to hand out depends on the generation. The
// reference is added on the object itself, whose one count serves both interfaces, so the caller
// may release through either. It is added while the local reference still holds the object.
HRESULT NewField(std::shared_ptr<Column> column, DAOField** field)
{
    const Ref<Field> made = Make<Field>(std::move(column));
    *field = made->Handed();
    made->AddRef();
    return S_OK;
}

// Undoes Handed: the pointer must be cast down through the interface it went out as, or it would
// land at the wrong place in the object. It must be a field of this engine, handed out under the
// current generation, as nothing checks it.
Field* FieldOf(IDispatch* field)
{
    if (g_laterGeneration)
        return static_cast<Field*>(static_cast<DAOField*>(field));
    return static_cast<Field*>(reinterpret_cast<FirstField*>(field));
}

// Returns a share of the column, which stays valid after the field object is released.
std::shared_ptr<Column> ColumnOf(Field* field)
{
    return field->m_column;
}

namespace {

// A collection over a list of columns that belongs to something else, such as a table or a
// relation. Field objects are made on request and are not stored; what the list holds is the
// columns behind them.
class Fields : public UnservedDynaCollection<DAOFields> {
public:
    Fields(ColumnList list, bool appendable) : m_list(std::move(list)), m_bAppendable(appendable) {}

    // The interface counts in short, hence the cast here and in the other collections.
    STDMETHODIMP get_Count(short* count) override
    {
        *count = static_cast<short>(m_list.columns->size());
        return S_OK;
    }
    STDMETHODIMP get_Item(VARIANT index, DAOField** item) override
    {
        *item = nullptr;
        Log(L"Fields.get_Item " + TextOf(index));
        const int at =
            Find(*m_list.columns, index, [](const auto& column) { return column->name; });
        if (at < 0)
            return NoSuchItem();
        // Two requests for one item give two objects over the same column, so a change through one
        // is seen through the other.
        return NewField((*m_list.columns)[static_cast<size_t>(at)], item);
    }
    STDMETHODIMP Append(IDispatch* field) override
    {
        Log(L"Fields.Append");
        // An injected failure comes before the other tests and before the list changes, so it
        // leaves the table as it was.
        if (const HRESULT failure = Injected(L"Fields.Append"))
            return failure;
        // Fields of a query are made with this flag off and refuse new columns.
        if (!m_bAppendable)
            return E_NOTIMPL;
        // The column moves into the list, not the object passed in. The caller's field then shares
        // it with the table and can still change it.
        const auto column = ColumnOf(FieldOf(field));
        for (const auto& existing : *m_list.columns) {
            if (SameName(existing->name, column->name))
                return Fail(ErrorDuplicateName,
                            L"The field '" + column->name + L"' already exists.");
        }
        m_list.columns->push_back(column);
        // Rows hold their cells by column position, so existing rows need a cell for the new
        // column. With two columns and three rows, a third column adds one cell to each of the
        // three rows, holding the column's default if it has one.
        if (m_list.table) {
            for (Row& row : m_list.table->rows)
                row.cells.push_back(column->defaultValue.IsNull() ? Cell() : column->defaultValue);
        }
        return S_OK;
    }
    STDMETHODIMP Delete(BSTR name) override
    {
        // Wraps the caller's string to fit Find. The string still belongs to the caller, so the
        // variant must not be cleared.
        VARIANT key{};
        key.vt = VT_BSTR;
        key.bstrVal = name;
        const int at = Find(*m_list.columns, key, [](const auto& column) { return column->name; });
        if (at < 0)
            return NoSuchItem();
        Log(L"Fields.Delete " + TextOf(name));
        m_list.columns->erase(m_list.columns->begin() + at);
        // The same position goes from the rows as from the columns. Deleting position 1 of three
        // moves the third column to 1, and its cells have to move with it.
        if (m_list.table) {
            for (Row& row : m_list.table->rows)
                row.cells.erase(row.cells.begin() + at);
        }
        return S_OK;
    }

private:
    // The vector is reached by pointer, so Append and Delete change the owner's list itself. The
    // table member, when set, is the one whose rows have to keep step with the columns.
    ColumnList m_list;
    bool m_bAppendable;
};

} // namespace

// Make's temporary reference ends with the statement, after Give has added the caller's. The
// object is thus left with one reference, which the caller must release.
HRESULT NewFields(ColumnList list, bool appendable, DAOFields** fields)
{
    return Make<Fields>(std::move(list), appendable).Give(fields);
}

namespace {

// The fields of an index, in the order in which they were appended. It works on the shared Index
// directly, so an index that is already in a table changes at once.
class IndexFields : public UnservedDynaCollection<DAOIndexFields> {
public:
    explicit IndexFields(std::shared_ptr<Index> index) : m_index(std::move(index)) {}

    STDMETHODIMP get_Count(short* count) override
    {
        *count = static_cast<short>(m_index->fields.size());
        return S_OK;
    }
    STDMETHODIMP get_Item(VARIANT index, VARIANT* item) override
    {
        VariantInit(item);
        // Positions must come as VT_I2. A name or a VT_I4 is refused here, though Find could look
        // it up.
        if (index.vt != VT_I2)
            return E_INVALIDARG;
        const int at =
            Find(m_index->fields, index, [](const auto& column) { return column->name; });
        if (at < 0)
            return NoSuchItem();
        // NewField's reference passes into the variant, so the caller releases the field by
        // clearing the variant.
        DAOField* field = nullptr;
        NewField(m_index->fields[static_cast<size_t>(at)], &field);
        item->vt = VT_DISPATCH;
        item->pdispVal = field;
        return S_OK;
    }
    STDMETHODIMP Append(IDispatch* field) override
    {
        Log(L"IndexFields.Append");
        if (const HRESULT failure = Injected(L"IndexFields.Append"))
            return failure;
        // Takes a share of the field's column. Names are not compared with those already there.
        m_index->fields.push_back(ColumnOf(FieldOf(field)));
        return S_OK;
    }

protected:
    // Both generations' ids get the same pointer, unlike Field, where the two interfaces need
    // different bases.
    void* Other(REFIID iid) override
    {
        const bool own = iid == IID_IDAOIndexFieldsW || iid == IID_DaoIndexFieldsFirst;
        return own ? static_cast<DAOIndexFields*>(this) : nullptr;
    }

private:
    std::shared_ptr<Index> m_index;
};

// A thin object over a shared Index, without state of its own. Objects over the same Index see
// each other's changes, also after it was appended to a table.
class IndexObject : public UnservedIndex {
public:
    explicit IndexObject(std::shared_ptr<Index> index) : m_index(std::move(index)) {}

    STDMETHODIMP get_Name(BSTR* name) override { return *name = Text(m_index->name), S_OK; }
    STDMETHODIMP get_Fields(VARIANT* fields) override
    {
        VariantInit(fields);
        // The collection goes out inside a variant, which takes over the reference that Give adds.
        DAOIndexFields* collection = nullptr;
        Make<IndexFields>(m_index).Give(&collection);
        fields->vt = VT_DISPATCH;
        fields->pdispVal = collection;
        return S_OK;
    }
    STDMETHODIMP get_Primary(VARIANT_BOOL* value) override
    {
        return *value = Flag(m_index->primary), S_OK;
    }
    STDMETHODIMP put_Primary(VARIANT_BOOL value) override
    {
        return m_index->primary = value == VARIANT_TRUE, S_OK;
    }
    STDMETHODIMP get_Unique(VARIANT_BOOL* value) override
    {
        return *value = Flag(m_index->unique), S_OK;
    }
    STDMETHODIMP put_Unique(VARIANT_BOOL value) override
    {
        return m_index->unique = value == VARIANT_TRUE, S_OK;
    }
    STDMETHODIMP get_Clustered(VARIANT_BOOL* value) override
    {
        return *value = Flag(m_index->clustered), S_OK;
    }
    STDMETHODIMP put_Clustered(VARIANT_BOOL value) override
    {
        return m_index->clustered = value == VARIANT_TRUE, S_OK;
    }
    STDMETHODIMP get_IgnoreNulls(VARIANT_BOOL* value) override
    {
        return *value = Flag(m_index->ignoreNulls), S_OK;
    }
    STDMETHODIMP put_IgnoreNulls(VARIANT_BOOL value) override
    {
        return m_index->ignoreNulls = value == VARIANT_TRUE, S_OK;
    }
    STDMETHODIMP get_Required(VARIANT_BOOL* value) override
    {
        return *value = Flag(m_index->required), S_OK;
    }
    STDMETHODIMP put_Required(VARIANT_BOOL value) override
    {
        return m_index->required = value == VARIANT_TRUE, S_OK;
    }
    STDMETHODIMP get_Foreign(VARIANT_BOOL* value) override { return *value = VARIANT_FALSE, S_OK; }
    STDMETHODIMP get_DistinctCount(long* count) override
    {
        *count = 0;
        return S_OK;
    }
    // The column has a name and nothing else, since type and size are ignored. It is separate from
    // the table's column of that name and joins the index only through IndexFields.Append.
    STDMETHODIMP CreateField(VARIANT name, VARIANT, VARIANT, DAOField** field) override
    {
        auto column = std::make_shared<Column>();
        column->name = TextOf(name);
        return NewField(column, field);
    }

    std::shared_ptr<Index> m_index;
};

// The indexes of one table. The collection shares the table, so it stays usable after the TableDef
// it came from is released.
class Indexes : public UnservedDynaCollection<DAOIndexes> {
public:
    explicit Indexes(std::shared_ptr<Table> table) : m_table(std::move(table)) {}

    STDMETHODIMP get_Count(short* count) override
    {
        *count = static_cast<short>(m_table->indexes.size());
        return S_OK;
    }
    STDMETHODIMP get_Item(VARIANT index, DAOIndex** item) override
    {
        *item = nullptr;
        const int at = Find(m_table->indexes, index, [](const auto& held) { return held->name; });
        if (at < 0)
            return NoSuchItem();
        return NewIndex(m_table->indexes[static_cast<size_t>(at)], item);
    }
    STDMETHODIMP Append(IDispatch* index) override
    {
        Log(L"Indexes.Append");
        // Names are not compared, unlike in Fields.Append. If two indexes have the same name, a
        // lookup by name gives the first.
        m_table->indexes.push_back(IndexOf(index));
        return S_OK;
    }
    STDMETHODIMP Delete(BSTR name) override
    {
        VARIANT key{};
        key.vt = VT_BSTR;
        key.bstrVal = name;
        const int at = Find(m_table->indexes, key, [](const auto& held) { return held->name; });
        if (at < 0)
            return NoSuchItem();
        // An index object that a caller still holds keeps its Index alive; the table just no
        // longer lists it.
        m_table->indexes.erase(m_table->indexes.begin() + at);
        return S_OK;
    }

private:
    std::shared_ptr<Table> m_table;
};

} // namespace

HRESULT NewIndexFields(std::shared_ptr<Index> index, DAOIndexFields** fields)
{
    return Make<IndexFields>(std::move(index)).Give(fields);
}

HRESULT NewIndex(std::shared_ptr<Index> index, DAOIndex** object)
{
    return Make<IndexObject>(std::move(index)).Give(object);
}

// The casts are not checked, so the pointer must come from NewIndex. They go by way of DAOIndex
// because that is the base through which the object was handed out.
std::shared_ptr<Index> IndexOf(IDispatch* index)
{
    return static_cast<IndexObject*>(static_cast<DAOIndex*>(index))->m_index;
}

HRESULT NewIndexes(std::shared_ptr<Table> table, DAOIndexes** indexes)
{
    return Make<Indexes>(std::move(table)).Give(indexes);
}

namespace {

// A table definition over a shared Table. One made by CreateTableDef belongs to no list yet: it
// can be given fields and indexes first, and enters the file when TableDefs.Append takes its
// table. Later changes reach the file's table directly, because it is the same one.
class TableDef : public UnservedTableDef {
public:
    TableDef(std::shared_ptr<DatabaseFile> file, std::shared_ptr<Table> table)
        : m_file(std::move(file)), m_table(std::move(table))
    {}
    // The entry marks the moment the last reference goes. The table's name can still be read, as
    // members are destroyed after this body.
    ~TableDef() override { Log(L"TableDef.Free " + m_table->name); }

    STDMETHODIMP get_Updatable(VARIANT_BOOL* value) override { return *value = VARIANT_TRUE, S_OK; }
    STDMETHODIMP get_Name(BSTR* name) override { return *name = Text(m_table->name), S_OK; }
    // Renames the shared table itself, so a table already in the file is found by its new name
    // from then on.
    STDMETHODIMP put_Name(BSTR name) override { return m_table->name = TextOf(name), S_OK; }
    STDMETHODIMP get_SourceTableName(BSTR* name) override
    {
        return *name = Text(m_table->sourceTable), S_OK;
    }
    STDMETHODIMP put_SourceTableName(BSTR name) override
    {
        return m_table->sourceTable = TextOf(name), S_OK;
    }
    STDMETHODIMP get_Connect(BSTR* connect) override
    {
        return *connect = Text(m_table->connect), S_OK;
    }
    STDMETHODIMP get_Attributes(long* attributes) override
    {
        return *attributes = m_table->attributes, S_OK;
    }
    STDMETHODIMP put_Attributes(long attributes) override
    {
        return m_table->attributes = attributes, S_OK;
    }
    STDMETHODIMP get_DateCreated(VARIANT* date) override { return Date(m_table->created, date); }
    STDMETHODIMP get_LastUpdated(VARIANT* date) override { return Date(m_table->updated, date); }
    STDMETHODIMP get_ValidationRule(BSTR* rule) override
    {
        return *rule = Text(m_table->validationRule), S_OK;
    }
    STDMETHODIMP put_ValidationRule(BSTR rule) override
    {
        return m_table->validationRule = TextOf(rule), S_OK;
    }
    STDMETHODIMP get_ValidationText(BSTR* text) override
    {
        return *text = Text(m_table->validationText), S_OK;
    }
    STDMETHODIMP put_ValidationText(BSTR text) override
    {
        return m_table->validationText = TextOf(text), S_OK;
    }
    STDMETHODIMP get_RecordCount(long* count) override
    {
        *count = static_cast<long>(m_table->rows.size());
        return S_OK;
    }
    STDMETHODIMP RefreshLink() override
    {
        // The call leaves a log entry and changes nothing.
        Log(L"TableDef.RefreshLink " + m_table->name);
        return S_OK;
    }
    STDMETHODIMP get_Fields(DAOFields** fields) override
    {
        // The table is passed twice: once as the one whose rows follow the columns, and once as
        // the owner that keeps the vector alive after this object is gone.
        return NewFields({&m_table->columns, m_table, m_table}, true, fields);
    }
    STDMETHODIMP get_Indexes(DAOIndexes** indexes) override { return NewIndexes(m_table, indexes); }
    // Makes a loose column, which the table gets only when it is appended to Fields. A missing
    // type becomes text and a missing size 0. The ordinal is the present number of columns: with
    // two columns in the table it is 2, and a second field created before the first is appended
    // gets 2 as well.
    STDMETHODIMP CreateField(VARIANT name, VARIANT type, VARIANT size, DAOField** field) override
    {
        Log(L"TableDef.CreateField " + TextOf(name));
        auto column = std::make_shared<Column>();
        column->name = TextOf(name);
        column->type = static_cast<short>(LongOf(type, TypeText));
        column->size = LongOf(size, 0);
        column->ordinal = static_cast<short>(m_table->columns.size());
        return NewField(column, field);
    }
    STDMETHODIMP CreateIndex(VARIANT name, DAOIndex** index) override
    {
        // The index stays loose until Indexes.Append puts it into the table.
        auto made = std::make_shared<Index>();
        made->name = TextOf(name);
        return NewIndex(made, index);
    }
    STDMETHODIMP OpenRecordset(VARIANT type, VARIANT options, DAORecordset** recordset) override
    {
        Log(L"TableDef.OpenRecordset " + m_table->name);
        // Without a type a table opens as a table recordset, whereas a query opens as a dynaset.
        return NewTableRecordset(m_file, m_table, LongOf(type, DaoOpenTable), LongOf(options, 0),
                                 recordset);
    }

    std::shared_ptr<DatabaseFile> m_file;
    // Public for TableOf, which passes the table on to TableDefs.Append.
    std::shared_ptr<Table> m_table;

private:
    static HRESULT Date(DATE value, VARIANT* date)
    {
        VariantInit(date);
        date->vt = VT_DATE;
        date->date = value;
        return S_OK;
    }
};

// The tables of a file. Table definitions are made afresh on each request, over the file's own
// shared tables.
class TableDefs : public UnservedDynaCollection<DAOTableDefs> {
public:
    explicit TableDefs(std::shared_ptr<DatabaseFile> file) : m_file(std::move(file)) {}

    STDMETHODIMP get_Count(short* count) override
    {
        *count = static_cast<short>(m_file->tables.size());
        return S_OK;
    }
    STDMETHODIMP get_Item(VARIANT index, DAOTableDef** item) override
    {
        *item = nullptr;
        const int at = Find(m_file->tables, index, [](const auto& table) { return table->name; });
        if (at < 0)
            return NoSuchItem();
        return NewTableDef(m_file, m_file->tables[static_cast<size_t>(at)], item);
    }
    STDMETHODIMP Append(IDispatch* tableDef) override
    {
        Log(L"TableDefs.Append");
        const auto table = TableOf(tableDef);
        // The name is looked up before the list changes, so a refused table leaves the file as it
        // was.
        if (m_file->FindTable(table->name))
            return Fail(ErrorDuplicateName, L"Table '" + table->name + L"' already exists.");
        m_file->tables.push_back(table);
        return S_OK;
    }
    STDMETHODIMP Delete(BSTR name) override
    {
        auto& tables = m_file->tables;
        // Deletion goes by name alone, so it searches directly and keeps the iterator for the
        // erase.
        const auto found = std::find_if(tables.begin(), tables.end(), [&](const auto& table) {
            return SameName(table->name, TextOf(name));
        });
        if (found == tables.end())
            return NoSuchItem();
        // The file forgets the table, but an object that still shares it can go on using it.
        tables.erase(found);
        return S_OK;
    }

private:
    std::shared_ptr<DatabaseFile> m_file;
};

} // namespace

HRESULT NewTableDef(std::shared_ptr<DatabaseFile> file, std::shared_ptr<Table> table,
                    DAOTableDef** tableDef)
{
    return Make<TableDef>(std::move(file), std::move(table)).Give(tableDef);
}

// As with IndexOf, the pointer must be one that this engine handed out, since the casts are not
// checked. The table returned is shared with the definition, not copied.
std::shared_ptr<Table> TableOf(IDispatch* tableDef)
{
    return static_cast<TableDef*>(static_cast<DAOTableDef*>(tableDef))->m_table;
}

HRESULT NewTableDefs(std::shared_ptr<DatabaseFile> file, DAOTableDefs** tableDefs)
{
    return Make<TableDefs>(std::move(file)).Give(tableDefs);
}

namespace {

// A relation between two tables that are known by name only: nothing here looks the tables up or
// ties their rows together.
class RelationObject : public UnservedRelation {
public:
    explicit RelationObject(std::shared_ptr<Relation> relation) : m_relation(std::move(relation)) {}

    STDMETHODIMP get_Name(BSTR* name) override { return *name = Text(m_relation->name), S_OK; }
    STDMETHODIMP get_Table(BSTR* table) override { return *table = Text(m_relation->table), S_OK; }
    STDMETHODIMP get_ForeignTable(BSTR* table) override
    {
        *table = Text(m_relation->foreignTable);
        return S_OK;
    }
    STDMETHODIMP get_Attributes(long* attributes) override
    {
        *attributes = m_relation->attributes;
        return S_OK;
    }
    STDMETHODIMP get_Fields(DAOFields** fields) override
    {
        // No table is passed, as a relation has no rows to fill when a field is added. The
        // relation itself goes along as the owner of the list.
        return NewFields({&m_relation->fields, nullptr, m_relation}, true, fields);
    }
    STDMETHODIMP CreateField(VARIANT name, VARIANT, VARIANT, DAOField** field) override
    {
        // The column starts with the name in the first table. The matching name in the other table
        // is set afterwards with put_ForeignName, on this same column.
        auto column = std::make_shared<Column>();
        column->name = TextOf(name);
        return NewField(column, field);
    }

    std::shared_ptr<Relation> m_relation;
};

// The relations of a file, which Append takes in without comparing names or checking that their
// tables exist.
class Relations : public UnservedDynaCollection<DAORelations> {
public:
    explicit Relations(std::shared_ptr<DatabaseFile> file) : m_file(std::move(file)) {}

    STDMETHODIMP get_Count(short* count) override
    {
        *count = static_cast<short>(m_file->relations.size());
        return S_OK;
    }
    STDMETHODIMP get_Item(VARIANT index, DAORelation** item) override
    {
        *item = nullptr;
        const int at = Find(m_file->relations, index, [](const auto& held) { return held->name; });
        if (at < 0)
            return NoSuchItem();
        return Make<RelationObject>(m_file->relations[static_cast<size_t>(at)]).Give(item);
    }
    STDMETHODIMP Append(IDispatch* relation) override
    {
        Log(L"Relations.Append");
        // The cast is not checked: the object must be a RelationObject. Its Relation is shared, so
        // the caller's object still reaches the stored one.
        m_file->relations.push_back(
            static_cast<RelationObject*>(static_cast<DAORelation*>(relation))->m_relation);
        return S_OK;
    }
    STDMETHODIMP Delete(BSTR name) override
    {
        auto& relations = m_file->relations;
        const auto found = std::find_if(relations.begin(), relations.end(), [&](const auto& held) {
            return SameName(held->name, TextOf(name));
        });
        if (found == relations.end())
            return NoSuchItem();
        relations.erase(found);
        return S_OK;
    }

private:
    std::shared_ptr<DatabaseFile> m_file;
};

} // namespace

HRESULT NewRelation(std::shared_ptr<Relation> relation, DAORelation** object)
{
    return Make<RelationObject>(std::move(relation)).Give(object);
}

HRESULT NewRelations(std::shared_ptr<DatabaseFile> file, DAORelations** relations)
{
    return Make<Relations>(std::move(file)).Give(relations);
}

namespace {

// One parameter of a query. The value is not kept here but in the owner's m_values, where
// OpenRecordset looks for it. That makes a value set through this object count for the query.
class Parameter : public UnservedParameter {
public:
    Parameter(Ref<DAOQueryDef> owner, ParameterDecl declaration, Cell* value)
        : m_owner(std::move(owner)), m_declaration(std::move(declaration)), m_pValue(value)
    {}

    STDMETHODIMP get_Name(BSTR* name) override { return *name = Text(m_declaration.name), S_OK; }
    STDMETHODIMP get_Type(short* type) override { return *type = m_declaration.type, S_OK; }
    STDMETHODIMP get_Value(VARIANT* value) override
    {
        VariantInit(value);
        return CopyVariant(value, &m_pValue->Get());
    }
    STDMETHODIMP put_Value(VARIANT value) override
    {
        Log(L"Parameter.put_Value " + m_declaration.name + L" " + Cell(value).Show());
        *m_pValue = Cell(value);
        return S_OK;
    }

private:
    // Keeps the query alive, and with it the map that m_pValue points into.
    Ref<DAOQueryDef> m_owner;
    ParameterDecl m_declaration;
    // Points to an element of a std::map, which stays in place when others are added. put_SQL
    // clears the map, so a Parameter fetched before a new text must not be used after it.
    Cell* m_pValue;
};

// A query over a shared StoredQuery, with parameter values of its own. Values come in through
// Parameters and Parameter, rest in m_values and are read again by OpenRecordset. The SQL text is
// parsed anew at every use, so a new text takes effect without further steps.
class QueryDef : public UnservedQueryDef {
public:
    QueryDef(std::shared_ptr<DatabaseFile> file, std::shared_ptr<StoredQuery> query, bool temporary)
        : m_file(std::move(file)), m_query(std::move(query)), m_bTemporary(temporary)
    {}

    STDMETHODIMP get_Updatable(VARIANT_BOOL* value) override { return *value = VARIANT_TRUE, S_OK; }
    STDMETHODIMP get_Name(BSTR* name) override { return *name = Text(m_query->name), S_OK; }
    STDMETHODIMP put_Name(BSTR name) override
    {
        m_query->name = TextOf(name);
        return S_OK;
    }
    STDMETHODIMP get_SQL(BSTR* sql) override { return *sql = Text(m_query->sql), S_OK; }
    STDMETHODIMP put_SQL(BSTR sql) override
    {
        Log(L"QueryDef.put_SQL " + TextOf(sql));
        m_query->sql = TextOf(sql);
        // The values belonged to the old text, whose parameters the new one may not declare.
        m_values.clear();
        return S_OK;
    }
    STDMETHODIMP get_Type(short* type) override { return *type = 0, S_OK; }
    STDMETHODIMP get_DateCreated(VARIANT* date) override { return Date(m_query->created, date); }
    STDMETHODIMP get_LastUpdated(VARIANT* date) override { return Date(m_query->updated, date); }
    STDMETHODIMP get_Connect(BSTR* connect) override
    {
        return *connect = Text(m_query->connect), S_OK;
    }
    STDMETHODIMP put_Connect(BSTR connect) override
    {
        return m_query->connect = TextOf(connect), S_OK;
    }
    STDMETHODIMP get_ODBCTimeout(short* seconds) override
    {
        return *seconds = m_query->timeout, S_OK;
    }
    STDMETHODIMP put_ODBCTimeout(short seconds) override
    {
        return m_query->timeout = seconds, S_OK;
    }
    STDMETHODIMP get_ReturnsRecords(VARIANT_BOOL* value) override
    {
        // A text that cannot be parsed counts as returning no records; it is not an error here.
        const auto statement = ParseStatement(m_query->sql);
        *value = Flag(statement && statement->kind == Statement::Select);
        return S_OK;
    }
    STDMETHODIMP get_RecordsAffected(long* count) override { return *count = m_nAffected, S_OK; }
    STDMETHODIMP Execute(VARIANT) override
    {
        Log(L"QueryDef.Execute");
        // The count of affected rows comes back through the member, from which get_RecordsAffected
        // reads it afterwards.
        return RunAction(*m_file, m_query->sql, m_nAffected);
    }
    STDMETHODIMP get_Fields(DAOFields** fields) override
    {
        // The list is a member because the collection below points at it; a local vector would be
        // gone on return. It is built again on each call to follow the current SQL.
        m_fieldList.clear();
        const auto statement = ParseStatement(m_query->sql);
        // An unreadable statement or an unknown table leads to an empty collection, not to a
        // failure.
        const auto table = statement ? m_file->FindTable(statement->table) : nullptr;
        if (table) {
            for (const auto& column : table->columns) {
                // A statement without column names takes all of the table's columns. Named columns
                // come out in the table's order, not the statement's: with a table of Id, Name and
                // City, asking for City and Id gives Id, City. A name that the table lacks is
                // passed over.
                const bool chosen =
                    statement->columns.empty() ||
                    std::any_of(
                        statement->columns.begin(), statement->columns.end(),
                        [&](const std::wstring& name) { return SameName(name, column->name); });
                if (chosen)
                    m_fieldList.push_back(column);
            }
        }
        return NewFields({&m_fieldList, nullptr, nullptr}, false, fields);
    }
    // Defined after Parameters, which it creates and which itself needs the complete QueryDef.
    STDMETHODIMP get_Parameters(DAOParameters** parameters) override;
    STDMETHODIMP Close() override
    {
        Log(L"QueryDef.Close " + m_query->name);
        // Closing releases nothing and does not bar later calls. The result is S_OK unless a test
        // has injected a failure.
        return Injected(L"QueryDef.Close");
    }
    STDMETHODIMP _30_OpenRecordset(VARIANT type, VARIANT options, DAORecordset** recordset) override
    {
        Log(L"QueryDef.OpenRecordset");
        if (const HRESULT failure = Injected(L"QueryDef.OpenRecordset"))
            return failure;
        // The source looks values up at the moment it is asked, through this object, and so must
        // not be used once the object is gone.
        ParameterSource source{
            [this](const std::wstring& name, Cell& value) { return FindValue(name, value); }};
        const auto declared = ParseParameters(m_query->sql);
        for (const ParameterDecl& declaration : declared) {
            Cell value;
            // A parameter counts as missing when it has no cell or an empty one, because
            // Parameters.get_Item makes a cell merely by being asked. The message gives the number
            // declared, not the number missing: with two declared and one set it says "Expected
            // 2."
            if (!FindValue(declaration.name, value) || value.Get().vt == VT_EMPTY)
                return Fail(ErrorParameterMissing, L"Too few parameters. Expected " +
                                                       std::to_wstring(declared.size()) + L".");
        }
        // The query passes itself along with the source that reads its values.
        return NewStatementRecordset(m_file, m_query->sql, source, this,
                                     LongOf(type, DaoOpenDynaset), LongOf(options, 0), recordset);
    }

    /// Values by declared name, as written.
    std::map<std::wstring, Cell> m_values;

private:
    bool FindValue(const std::wstring& name, Cell& value)
    {
        // Walks through the map instead of using its lookup, which compares exactly, so that names
        // match by SameName here too. The caller's cell is left alone when nothing matches.
        for (const auto& [declared, held] : m_values) {
            if (SameName(declared, name)) {
                value = held;
                return true;
            }
        }
        return false;
    }

    static HRESULT Date(DATE value, VARIANT* date)
    {
        VariantInit(date);
        date->vt = VT_DATE;
        date->date = value;
        return S_OK;
    }

    std::shared_ptr<DatabaseFile> m_file;
    long m_nAffected = 0;
    // Rebuilt by get_Fields, and the target of the pointer in the collection it returns.
    std::vector<std::shared_ptr<Column>> m_fieldList;

public:
    // Public for QueryOf, so that QueryDefs.Append can store the query behind the object.
    std::shared_ptr<StoredQuery> m_query;
    bool m_bTemporary;
};

std::shared_ptr<StoredQuery> QueryOf(IDispatch* queryDef)
{
    return static_cast<QueryDef*>(static_cast<DAOQueryDef*>(queryDef))->m_query;
}

// The parameters that the SQL declared when the collection was made. A later change of the text
// does not alter this list, so the collection has to be fetched again after put_SQL.
class Parameters : public UnservedCollection<DAOParameters> {
public:
    explicit Parameters(Ref<QueryDef> owner, std::vector<ParameterDecl> declared)
        : m_owner(std::move(owner)), m_declared(std::move(declared))
    {}

    STDMETHODIMP get_Count(short* count) override
    {
        *count = static_cast<short>(m_declared.size());
        return S_OK;
    }
    STDMETHODIMP get_Item(VARIANT index, DAOParameter** item) override
    {
        *item = nullptr;
        const int at = Find(m_declared, index, [](const ParameterDecl& held) { return held.name; });
        if (at < 0)
            return NoSuchItem();
        const ParameterDecl& declaration = m_declared[static_cast<size_t>(at)];
        // Asking for a parameter makes its cell if there is none yet, under the name as declared.
        // Asking again gives the same cell, so a value set earlier is found.
        Cell& value = m_owner->m_values[declaration.name];
        return Make<Parameter>(Ref<DAOQueryDef>(m_owner.Get()), declaration, &value).Give(item);
    }

private:
    Ref<QueryDef> m_owner;
    std::vector<ParameterDecl> m_declared;
};

STDMETHODIMP QueryDef::get_Parameters(DAOParameters** parameters)
{
    // The reference to this object lets the collection outlive the caller's own reference to the
    // query.
    return Make<Parameters>(Ref<QueryDef>(this), ParseParameters(m_query->sql)).Give(parameters);
}

// The stored queries of a file. Query objects made here share the stored text but start without
// parameter values.
class QueryDefs : public UnservedDynaCollection<DAOQueryDefs> {
public:
    explicit QueryDefs(std::shared_ptr<DatabaseFile> file) : m_file(std::move(file)) {}

    STDMETHODIMP get_Count(short* count) override
    {
        *count = static_cast<short>(m_file->queries.size());
        return S_OK;
    }
    STDMETHODIMP get_Item(VARIANT index, DAOQueryDef** item) override
    {
        *item = nullptr;
        const int at = Find(m_file->queries, index, [](const auto& held) { return held->name; });
        if (at < 0)
            return NoSuchItem();
        return NewQueryDef(m_file, m_file->queries[static_cast<size_t>(at)], false, item);
    }
    STDMETHODIMP Append(IDispatch* queryDef) override
    {
        Log(L"QueryDefs.Append");
        const auto query = QueryOf(queryDef);
        // A query gets its dates when it is stored, whereas a table gets them in CreateTableDef.
        query->created = Now();
        query->updated = query->created;
        m_file->queries.push_back(query);
        return S_OK;
    }
    STDMETHODIMP Delete(BSTR name) override
    {
        auto& queries = m_file->queries;
        const auto found = std::find_if(queries.begin(), queries.end(), [&](const auto& held) {
            return SameName(held->name, TextOf(name));
        });
        if (found == queries.end())
            return NoSuchItem();
        // Query objects already handed out keep their StoredQuery and can still run it.
        queries.erase(found);
        return S_OK;
    }

private:
    std::shared_ptr<DatabaseFile> m_file;
};

// An open database over a shared DatabaseFile. Tables, queries and relations lie in the file, so
// two objects over one file see the same ones. The timeout, the count of affected rows and the
// closed mark belong to the object.
class Database : public UnservedDatabase {
public:
    explicit Database(std::shared_ptr<DatabaseFile> file) : m_file(std::move(file)) {}

    STDMETHODIMP get_Name(BSTR* name) override { return *name = Text(m_file->name), S_OK; }
    STDMETHODIMP get_Updatable(VARIANT_BOOL* value) override { return *value = VARIANT_TRUE, S_OK; }
    STDMETHODIMP get_Transactions(VARIANT_BOOL* value) override
    {
        return *value = VARIANT_TRUE, S_OK;
    }
    STDMETHODIMP get_Version(BSTR* version) override { return *version = Text(L"4.0"), S_OK; }
    STDMETHODIMP get_CollatingOrder(long* order) override { return *order = 1033, S_OK; }
    STDMETHODIMP get_QueryTimeout(short* seconds) override { return *seconds = m_nTimeout, S_OK; }
    STDMETHODIMP put_QueryTimeout(short seconds) override { return m_nTimeout = seconds, S_OK; }
    STDMETHODIMP get_Connect(BSTR* connect) override { return *connect = Text(L""), S_OK; }
    STDMETHODIMP get_RecordsAffected(long* count) override { return *count = m_nAffected, S_OK; }
    STDMETHODIMP get_TableDefs(DAOTableDefs** tableDefs) override
    {
        return NewTableDefs(m_file, tableDefs);
    }
    STDMETHODIMP get_QueryDefs(DAOQueryDefs** queryDefs) override
    {
        return Make<QueryDefs>(m_file).Give(queryDefs);
    }
    STDMETHODIMP get_Relations(DAORelations** relations) override
    {
        return NewRelations(m_file, relations);
    }
    STDMETHODIMP Execute(BSTR sql, VARIANT) override
    {
        Log(L"Database.Execute " + TextOf(sql));
        // The count goes into this object's member; a query's Execute keeps its own count in the
        // QueryDef.
        return RunAction(*m_file, TextOf(sql), m_nAffected);
    }
    STDMETHODIMP CreateTableDef(VARIANT name, VARIANT attributes, VARIANT sourceTable,
                                VARIANT connect, DAOTableDef** tableDef) override
    {
        // The new table is not in the file yet: TableDefs.Append adds it, and that is also where a
        // duplicate name is refused.
        auto table = std::make_shared<Table>();
        table->name = TextOf(name);
        table->attributes = LongOf(attributes, 0);
        table->sourceTable = TextOf(sourceTable);
        table->connect = TextOf(connect);
        table->created = Now();
        table->updated = table->created;
        return NewTableDef(m_file, table, tableDef);
    }
    STDMETHODIMP CreateQueryDef(VARIANT name, VARIANT sql, DAOQueryDef** queryDef) override
    {
        auto query = std::make_shared<StoredQuery>();
        query->name = TextOf(name);
        query->sql = TextOf(sql);
        // A name that is given but empty asks for a temporary query. Leaving the argument out does
        // not: "" gives true, a missing name and "Q1" give false. In none of these cases is the
        // query stored here; that takes QueryDefs.Append.
        const bool temporary = !IsMissing(name) && query->name.empty();
        Log(temporary ? L"Database.CreateQueryDef temporary" : L"Database.CreateQueryDef");
        return NewQueryDef(m_file, query, temporary, queryDef);
    }
    STDMETHODIMP OpenQueryDef(BSTR name, DAOQueryDef** queryDef) override
    {
        *queryDef = nullptr;
        // Each opening makes a new object over the same stored query. Two of them share the SQL
        // text but hold separate parameter values.
        for (const auto& query : m_file->queries) {
            if (SameName(query->name, TextOf(name)))
                return NewQueryDef(m_file, query, false, queryDef);
        }
        return NoSuchItem();
    }
    STDMETHODIMP CreateRelation(VARIANT name, VARIANT table, VARIANT foreignTable,
                                VARIANT attributes, DAORelation** relation) override
    {
        // Like a new table, the relation stays outside the file until its collection's Append. The
        // table names are taken as given, without a look into the file.
        auto made = std::make_shared<Relation>();
        made->name = TextOf(name);
        made->table = TextOf(table);
        made->foreignTable = TextOf(foreignTable);
        made->attributes = LongOf(attributes, 0);
        return NewRelation(made, relation);
    }
    STDMETHODIMP Close() override
    {
        // A second Close succeeds without a log entry and without asking for an injected failure.
        if (m_bClosed)
            return S_OK;
        // Set before the result is known, so a Close that fails by injection still counts as done.
        // The other methods do not look at this mark.
        m_bClosed = true;
        Log(L"Database.Close " + m_file->name);
        return Injected(L"Database.Close");
    }

private:
    bool m_bClosed = false;
    std::shared_ptr<DatabaseFile> m_file;
    short m_nTimeout = 60;
    long m_nAffected = 0;
};

} // namespace

// The query is shared with the new object, so a stored one can be changed through it. Parameter
// values start out empty.
HRESULT NewQueryDef(std::shared_ptr<DatabaseFile> file, std::shared_ptr<StoredQuery> query,
                    bool temporary, DAOQueryDef** queryDef)
{
    return Make<QueryDef>(std::move(file), std::move(query), temporary).Give(queryDef);
}

HRESULT NewQueryDefs(std::shared_ptr<DatabaseFile> file, DAOQueryDefs** queryDefs)
{
    return Make<QueryDefs>(std::move(file)).Give(queryDefs);
}

HRESULT NewDatabase(std::shared_ptr<DatabaseFile> file, DAODatabase** database)
{
    return Make<Database>(std::move(file)).Give(database);
}

} // namespace DaoStandin
