// The stand-in engine's record sets and their bound row fetch.
#include "objects.h"

#include <algorithm>
#include <cstring>

// The row fetch's interface declares these members without making them pure, so whoever
// implements it gives them their bodies. The stand-in serves none of them.

STDMETHODIMP ICDAORecordset::SetNotify(REFIID, WINBOOL)
{
    return E_NOTIMPL;
}

STDMETHODIMP ICDAORecordset::GetNotify(REFIID, WINBOOL*)
{
    return E_NOTIMPL;
}

STDMETHODIMP ICDAORecordset::OnBeforeNotify(REFIID, DWORD, DWORD, VARIANT, VARIANT)
{
    return E_NOTIMPL;
}

STDMETHODIMP ICDAORecordset::OnAfterNotify(REFIID, DWORD, DWORD, VARIANT, VARIANT, HRESULT)
{
    return E_NOTIMPL;
}

STDMETHODIMP ICDAORecordset::PutLock(WINBOOL)
{
    return E_NOTIMPL;
}

STDMETHODIMP ICDAORecordset::GetLock(WINBOOL*)
{
    return E_NOTIMPL;
}

namespace DaoStandin {

namespace {

// DAO error numbers that go to Fail, which records the error for the caller to read and returns
// the status that the method passes on.
constexpr long ErrorNoCurrentRecord = 3021;
constexpr long ErrorNotEditing = 3020;
constexpr long ErrorReadOnly = 3027;
constexpr long ErrorNoSuchTable = 3078;
constexpr long ErrorBadStatement = 3129;
constexpr long ErrorNoSuchField = 3265;
constexpr long ErrorNoIndex = 3019;
constexpr long ErrorBadBookmark = 3159;
constexpr long ErrorRequired = 3314;
// The number of key parameters in Seek's signature; the array that gathers them there has this
// size.
constexpr long SeekKeyCount = 13;

/// A bound column type of a fixed size: the VARIANT type that its value is changed to first.
struct FixedColumnType {
    DWORD daoType;
    VARTYPE variantType;
    DWORD bytes;
};

// What a bound fetch can deliver in a fixed number of bytes. The size must match the VARIANT type
// beside it, since that many bytes are copied from the converted value. A DAO_BOOL goes out as a
// four-byte LONG, so a VARIANT_TRUE arrives as -1. Text and byte arrays vary in size and are
// handled in WriteColumn.
constexpr FixedColumnType FixedColumnTypes[] = {
    {DAO_I2, VT_I2, sizeof(SHORT)},    {DAO_I4, VT_I4, sizeof(LONG)},
    {DAO_BOOL, VT_I4, sizeof(LONG)},   {DAO_R4, VT_R4, sizeof(FLOAT)},
    {DAO_R8, VT_R8, sizeof(DOUBLE)},   {DAO_CURRENCY, VT_CY, sizeof(CY)},
    {DAO_DATE, VT_DATE, sizeof(DATE)}, {DAO_BYTE, VT_UI1, sizeof(BYTE)}};

// Null for a type outside the table, which WriteColumn takes as the cue to try the types of
// varying size.
const FixedColumnType* FixedColumnTypeOf(DWORD daoType)
{
    for (const FixedColumnType& type : FixedColumnTypes) {
        if (type.daoType == daoType)
            return &type;
    }
    return nullptr;
}

// COM's true is -1, not 1, so a plain bool must not be assigned to a VARIANT_BOOL where callers
// compare with VARIANT_TRUE.
VARIANT_BOOL Flag(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

// A bookmark is the raw bytes of the row's id in a one-dimensional byte array. It names the row
// and not its position, so it still fits after the set is sorted or chosen again. The caller owns
// the array.
SAFEARRAY* BookmarkOf(long id)
{
    SAFEARRAY* bookmark = SafeArrayCreateVector(VT_UI1, 0, sizeof id);
    void* data = nullptr;
    SafeArrayAccessData(bookmark, &data);
    std::memcpy(data, &id, sizeof id);
    SafeArrayUnaccessData(bookmark);
    return bookmark;
}

// The reverse of BookmarkOf. An array of another element size or length is refused before the
// copy, so id is left as it was. Whether a row of that id is in the set is for put_Bookmark to
// find out.
bool IdOf(SAFEARRAY* bookmark, long& id)
{
    if (!bookmark || bookmark->cbElements != 1 || bookmark->rgsabound[0].cElements != sizeof id)
        return false;
    std::memcpy(&id, bookmark->pvData, sizeof id);
    return true;
}

// Declared ahead because RowFetch points to its record set while Recordset holds a RowFetch by
// value; RowFetch's bodies therefore follow the complete Recordset below.
class Recordset;

/// The bound row fetch, an interface of its record set's.
class RowFetch : public UnservedDispatch<ICDAORecordset> {
public:
    // The fetch is a member of its owner and lives exactly as long, so a plain pointer is enough.
    // A counted one would make the record set keep itself alive.
    explicit RowFetch(Recordset* owner) : m_pOwner(owner) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetRows(LONG skip, LONG columns, DAOCOLUMNBINDING* bindings, ULONG rowLength,
                         DAOFETCHROWS* request) override;
    STANDIN_UNSERVED(AddGetRowsErr, HRESULT)

private:
    Recordset* m_pOwner;
};

// A cursor over one table. The set is a list of row ids plus a position in it, while the cells
// stay in the shared table and are looked up by id at each use. Edits go to a buffer first and
// reach the table in _30_Update. Cells and buffer are indexed by the table's columns, not by the
// selected ones, so a selected column must be translated through ColumnFor or ColumnIndex first.
class Recordset : public UnservedRecordset {
public:
    // Leaves the set empty: the factory functions at the end still have to fill in columns and
    // name and run Select before the object is handed out.
    Recordset(std::shared_ptr<DatabaseFile> file, std::shared_ptr<Table> table, long type,
              long options)
        : m_file(std::move(file)), m_table(std::move(table)), m_nType(type), m_nOptions(options)
    {}

    /// Chooses the rows again; false for a statement that is not understood.
    HRESULT Select()
    {
        // Rebuilds the list from the table, so rows added or deleted since the last selection are
        // accounted for here and the position goes back to the first row.
        m_ids.clear();
        m_nPosition = 0;
        for (const Row& row : m_table->rows) {
            // Meets reports a condition that it can't evaluate through this flag, apart from its
            // result, so a bad WHERE is not mistaken for a row that doesn't match.
            bool valid = true;
            const bool meets = Meets(m_where, *m_table, row, &Recordset::Lookup, this, valid);
            if (!valid)
                return Fail(ErrorBadStatement, L"Syntax error in WHERE clause.");
            if (meets)
                m_ids.push_back(row.id);
        }
        // Sorting comes after the filter because it works on the collected ids. Without an ORDER
        // BY the table's own row order stands.
        SortBy(m_order);
        return S_OK;
    }

    // Takes over the parts of a parsed statement and then chooses the rows. Filter and order are
    // evaluated against the whole table, so a statement may filter or sort by a column that it
    // doesn't select.
    HRESULT FromStatement(const Statement& statement)
    {
        m_where = statement.where;
        m_order = statement.orderBy;
        m_name = statement.table;
        m_columns.clear();
        // An empty column list stands for every column of the table.
        if (statement.columns.empty()) {
            m_columns = m_table->columns;
        } else {
            for (const std::wstring& name : statement.columns) {
                const int column = m_table->ColumnIndex(name);
                if (column < 0)
                    return Fail(ErrorNoSuchField, L"Unknown field '" + name + L"'.");
                m_columns.push_back(m_table->columns[static_cast<size_t>(column)]);
            }
        }
        // Has to come last, since Select reads the condition and order stored above.
        return Select();
    }

    // Navigation.

    STDMETHODIMP get_BOF(VARIANT_BOOL* bof) override
    {
        *bof = Flag(m_ids.empty() || m_nPosition < 0);
        // The position runs from -1 (before the first row) to Count() (after the last). An empty
        // set reports both BOF and EOF, whatever its position is.
        return S_OK;
    }
    STDMETHODIMP get_EOF(VARIANT_BOOL* eof) override
    {
        *eof = Flag(m_ids.empty() || m_nPosition >= Count());
        return S_OK;
    }
    STDMETHODIMP get_Bookmark(SAFEARRAY** bookmark) override
    {
        *bookmark = nullptr;
        // Checks the position alone, so a row that was deleted while current still yields its
        // bookmark.
        if (!OnRow())
            return NoCurrent();
        *bookmark = BookmarkOf(m_ids[static_cast<size_t>(m_nPosition)]);
        return S_OK;
    }
    STDMETHODIMP put_Bookmark(SAFEARRAY** bookmark) override
    {
        long id = 0;
        if (!bookmark || !IdOf(*bookmark, id))
            return Fail(ErrorBadBookmark, L"Not a valid bookmark.");
        // The id is searched for in this set and not in the table, so a bookmark of a row that the
        // WHERE left out is refused and the position stays put.
        const auto found = std::find(m_ids.begin(), m_ids.end(), id);
        if (found == m_ids.end())
            return Fail(ErrorBadBookmark, L"Not a valid bookmark.");
        m_nPosition = static_cast<long>(found - m_ids.begin());
        return S_OK;
    }
    STDMETHODIMP get_Bookmarkable(VARIANT_BOOL* value) override
    {
        // Just reports the setting; get_Bookmark and put_Bookmark work the same either way.
        return *value = Flag(g_bookmarksOffered), S_OK;
    }
    STDMETHODIMP get_LastUpdated(VARIANT* date) override
    {
        VariantInit(date);
        date->vt = VT_DATE;
        date->date = m_table->updated;
        return S_OK;
    }
    STDMETHODIMP get_EditMode(short* mode) override
    {
        Log(L"Recordset.get_EditMode");
        return *mode = m_nEditMode, S_OK;
    }
    STDMETHODIMP get_Name(BSTR* name) override { return *name = Text(m_name), S_OK; }
    STDMETHODIMP get_NoMatch(VARIANT_BOOL* noMatch) override
    {
        return *noMatch = Flag(m_bNoMatch), S_OK;
    }
    // Counts the ids in the set, which includes rows deleted since the last Select.
    STDMETHODIMP get_RecordCount(long* count) override { return *count = Count(), S_OK; }
    STDMETHODIMP get_Restartable(VARIANT_BOOL* value) override
    {
        return *value = VARIANT_TRUE, S_OK;
    }
    STDMETHODIMP get_Transactions(VARIANT_BOOL* value) override
    {
        return *value = VARIANT_TRUE, S_OK;
    }
    STDMETHODIMP get_Type(short* type) override
    {
        return *type = static_cast<short>(m_nType), S_OK;
    }
    STDMETHODIMP get_Updatable(VARIANT_BOOL* value) override
    {
        return *value = Flag(Updatable()), S_OK;
    }
    STDMETHODIMP get_ValidationRule(BSTR* rule) override
    {
        return *rule = Text(m_table->validationRule), S_OK;
    }
    STDMETHODIMP get_ValidationText(BSTR* text) override
    {
        return *text = Text(m_table->validationText), S_OK;
    }
    STDMETHODIMP get_LastModified(SAFEARRAY** bookmark) override
    {
        *bookmark = m_nLastModified ? BookmarkOf(m_nLastModified) : nullptr;
        // An id of 0 means that nothing has been saved through this set yet.
        return m_nLastModified ? S_OK : NoCurrent();
    }
    STDMETHODIMP put_LockEdits(VARIANT_BOOL pessimistic) override
    {
        Log(std::wstring(L"Recordset.put_LockEdits ") +
            (pessimistic == VARIANT_TRUE ? L"-1" : L"0"));
        return S_OK;
    }
    STDMETHODIMP put_Index(BSTR name) override
    {
        for (const auto& index : m_table->indexes) {
            if (SameName(index->name, TextOf(name))) {
                // The index is kept for Seek, which compares its keys with the index's fields.
                // Sorting moves the position to the first row. An unknown name leaves the earlier
                // index and order in place.
                m_index = index;
                SortByIndex();
                return S_OK;
            }
        }
        return Fail(ErrorNoIndex, L"'" + TextOf(name) + L"' isn't an index in this table.");
    }
    STDMETHODIMP get_AbsolutePosition(long* position) override
    {
        *position = OnRow() ? m_nPosition : -1;
        return S_OK;
    }
    STDMETHODIMP put_AbsolutePosition(long position) override
    {
        // Positions before the first or after the last row can't be set this way; the current
        // position is kept on failure.
        if (position < 0 || position >= Count())
            return NoCurrent();
        m_nPosition = position;
        return S_OK;
    }
    STDMETHODIMP get_PercentPosition(float* percent) override
    {
        *percent =
            Count() ? 100.0f * static_cast<float>(m_nPosition) / static_cast<float>(Count()) : 0;
        return S_OK;
    }
    STDMETHODIMP put_PercentPosition(float percent) override
    {
        if (percent < 0 || percent > 100)
            return E_INVALIDARG;
        // The cap keeps 100 percent on the last row instead of past it. With four rows, 50 gives
        // position 2, and 100 gives min(3, 4) = 3.
        m_nPosition =
            std::min(Count() - 1, static_cast<long>(percent * static_cast<float>(Count()) / 100));
        return S_OK;
    }
    STDMETHODIMP get_CacheSize(long* size) override { return *size = m_nCacheSize, S_OK; }
    STDMETHODIMP put_CacheSize(long size) override { return m_nCacheSize = size, S_OK; }
    STDMETHODIMP get_CacheStart(SAFEARRAY** bookmark) override { return get_Bookmark(bookmark); }
    STDMETHODIMP put_CacheStart(SAFEARRAY**) override
    {
        Log(L"Recordset.put_CacheStart");
        return S_OK;
    }
    STDMETHODIMP get_Fields(DAOFields** fields) override
    {
        return NewFields({&m_columns, nullptr, nullptr}, false, fields);
    }
    STDMETHODIMP get_Collect(VARIANT index, VARIANT* value) override
    {
        VariantInit(value);
        const int column = ColumnFor(index);
        if (column < 0)
            return Fail(ErrorNoSuchField, L"Item not found in this collection.");
        // While a row is being added or edited, reads come from the buffer, so the caller sees the
        // values it has just put and not those in the table.
        if (m_nEditMode != DaoEditNone)
            return CopyVariant(value, &m_buffer[static_cast<size_t>(column)].Get());
        const Row* row = Current();
        if (!row)
            return NoCurrent();
        return CopyVariant(value, &row->cells[static_cast<size_t>(column)].Get());
    }
    STDMETHODIMP put_Collect(VARIANT index, VARIANT value) override
    {
        const int column = ColumnFor(index);
        if (column < 0)
            return Fail(ErrorNoSuchField, L"Item not found in this collection.");
        // Logged before the edit mode is checked, so that tests also see a put that is then
        // refused.
        Log(L"Recordset.put_Collect " + m_table->columns[static_cast<size_t>(column)]->name + L" " +
            Cell(value).Show());
        if (m_nEditMode == DaoEditNone)
            return NotEditing();
        // The value is changed to the column's own VARIANT type before it is buffered, so the
        // table keeps one type per column. Nulls are stored as they are; required columns are
        // checked in _30_Update. A failed conversion leaves the buffer untouched.
        Cell stored(value);
        const VARTYPE type = VariantTypeOf(m_table->columns[static_cast<size_t>(column)]->type);
        if (!stored.IsNull() && stored.Get().vt != type) {
            const HRESULT converted = ChangeVariantType(&stored.Get(), &stored.Get(), 0, type);
            if (FAILED(converted))
                return Fail(3421, L"Data type conversion error.");
        }
        m_buffer[static_cast<size_t>(column)] = stored;
        return S_OK;
    }
    STDMETHODIMP AddNew() override
    {
        Log(L"Recordset.AddNew");
        if (!Updatable())
            return Fail(ErrorReadOnly, L"Database or object is read-only.");
        m_nEditMode = DaoEditAdd;
        // One cell for each column of the table, including those that the statement doesn't
        // select, since the buffer becomes the whole row in _30_Update. Assigning also drops what
        // an earlier edit left behind.
        m_buffer.assign(m_table->columns.size(), Cell());
        for (size_t at = 0; at < m_table->columns.size(); ++at) {
            if (!m_table->columns[at]->defaultValue.IsNull())
                m_buffer[at] = m_table->columns[at]->defaultValue;
        }
        return S_OK;
    }
    STDMETHODIMP _30_CancelUpdate() override
    {
        Log(L"Recordset.CancelUpdate");
        if (m_nEditMode == DaoEditNone)
            return NotEditing();
        // The buffer may keep its old cells: it is read only while an edit mode is set, and AddNew
        // and Edit both overwrite it.
        m_nEditMode = DaoEditNone;
        return S_OK;
    }
    STDMETHODIMP Close() override
    {
        Log(L"Recordset.Close " + m_name);
        return Injected(L"Recordset.Close");
    }
    STDMETHODIMP Delete() override
    {
        Log(L"Recordset.Delete");
        const Row* row = Current();
        if (!row)
            return NoCurrent();
        // Copied before the erase, because remove_if shifts rows and the pointer may then show
        // another row. The id itself stays in m_ids, so count and position don't move. With ids 1,
        // 2, 3 and the second one deleted, the position is still 1 but Current() finds nothing,
        // until MoveNext goes on to 3.
        const long id = row->id;
        auto& rows = m_table->rows;
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const Row& held) { return held.id == id; }),
                   rows.end());
        return S_OK;
    }
    STDMETHODIMP Edit() override
    {
        Log(L"Recordset.Edit");
        if (!Updatable())
            return Fail(ErrorReadOnly, L"Database or object is read-only.");
        const Row* row = Current();
        if (!row)
            return NoCurrent();
        m_nEditMode = DaoEditInProgress;
        // Works on a copy of the whole row, so CancelUpdate has nothing to undo in the table.
        m_buffer = row->cells;
        return S_OK;
    }
    STDMETHODIMP _30_Update() override
    {
        Log(L"Recordset.Update");
        if (m_nEditMode == DaoEditNone)
            return NotEditing();
        // Checked before anything is written. On failure the edit mode and buffer remain, so the
        // caller can supply the value and call Update again.
        for (size_t at = 0; at < m_table->columns.size(); ++at) {
            if (m_table->columns[at]->required && m_buffer[at].IsNull())
                return Fail(ErrorRequired, L"The field '" + m_table->columns[at]->name +
                                               L"' cannot contain a Null value.");
        }
        if (m_nEditMode == DaoEditAdd) {
            Row row;
            // Each new row takes the next number of its table, which is what bookmarks and the id
            // lists of other sets rely on to tell rows apart.
            row.id = m_table->nextId++;
            row.cells = m_buffer;
            m_table->rows.push_back(row);
            // The new row joins the end of this set, regardless of filter and order, until Select
            // runs again. Other open sets on the table don't list it before then.
            m_ids.push_back(row.id);
            m_nLastModified = row.id;
        } else {
            Row* row = Current();
            if (!row)
                return NoCurrent();
            row->cells = m_buffer;
            m_nLastModified = row->id;
        }
        m_table->updated = Now();
        m_nEditMode = DaoEditNone;
        return S_OK;
    }
    // The four searches share FindFrom and differ in start and direction. Next and Previous begin
    // beside the current row, so the current row itself is not found again.
    STDMETHODIMP FindFirst(BSTR criteria) override { return FindFrom(criteria, 0, 1); }
    STDMETHODIMP FindLast(BSTR criteria) override { return FindFrom(criteria, Count() - 1, -1); }
    STDMETHODIMP FindNext(BSTR criteria) override { return FindFrom(criteria, m_nPosition + 1, 1); }
    STDMETHODIMP FindPrevious(BSTR criteria) override
    {
        return FindFrom(criteria, m_nPosition - 1, -1);
    }
    STDMETHODIMP MoveFirst() override { return MoveTo(0, L"Recordset.MoveFirst"); }
    STDMETHODIMP _30_MoveLast() override { return MoveTo(Count() - 1, L"Recordset.MoveLast"); }
    STDMETHODIMP MoveNext() override
    {
        Log(L"Recordset.MoveNext");
        // Stepping from the last row to Count() succeeds and sets EOF; the step after that fails.
        // From -1 the step leads to the first row.
        if (m_ids.empty() || m_nPosition >= Count())
            return NoCurrent();
        ++m_nPosition;
        return S_OK;
    }
    STDMETHODIMP MovePrevious() override
    {
        Log(L"Recordset.MovePrevious");
        if ((m_nOptions & DaoForwardOnly) != 0)
            return Fail(3219, L"Invalid operation on a forward-only set.");
        if (m_ids.empty() || m_nPosition < 0)
            return NoCurrent();
        --m_nPosition;
        return S_OK;
    }
    STDMETHODIMP Move(long rows, VARIANT) override
    {
        Log(L"Recordset.Move " + std::to_wstring(rows));
        // Overshooting is no error: with five rows, moving 10 from position 3 stops at 5, which is
        // EOF, and moving -10 stops at -1, which is BOF.
        m_nPosition = std::clamp(m_nPosition + rows, -1L, Count());
        return S_OK;
    }
    STDMETHODIMP Seek(BSTR comparison, VARIANT key1, VARIANT key2, VARIANT key3, VARIANT key4,
                      VARIANT key5, VARIANT key6, VARIANT key7, VARIANT key8, VARIANT key9,
                      VARIANT key10, VARIANT key11, VARIANT key12, VARIANT key13) override
    {
        const VARIANT* keys[SeekKeyCount] = {&key1, &key2, &key3,  &key4,  &key5,  &key6, &key7,
                                             &key8, &key9, &key10, &key11, &key12, &key13};
        std::vector<Cell> given;
        int missing = 0;
        // Optional arguments arrive as VARIANTs marked missing. They are counted apart from the
        // given keys so that a test can check in the log how the caller filled the unused ones.
        for (const VARIANT* key : keys) {
            if (IsMissing(*key))
                ++missing;
            else
                given.emplace_back(*key);
        }
        Log(L"Recordset.Seek " + TextOf(comparison) + L" " + std::to_wstring(given.size()) +
            L" given " + std::to_wstring(missing) + L" missing");
        if (!m_index)
            return Fail(ErrorNoIndex, L"Operation invalid without a current index.");
        return SeekRow(TextOf(comparison), given);
    }
    STDMETHODIMP Requery(VARIANT queryDef) override
    {
        Log(std::wstring(L"Recordset.Requery ") +
            (queryDef.vt == VT_DISPATCH ? L"query" : L"none"));
        // The query argument is merely logged. The stored condition is evaluated afresh, and
        // parameter values are asked for again through m_parameters, so changed values take effect
        // here.
        return Select();
    }
    STDMETHODIMP FillCache(VARIANT rows, VARIANT) override
    {
        Log(L"Recordset.FillCache " + std::to_wstring(LongOf(rows, -1)));
        return S_OK;
    }

    // The bound row fetch.

    HRESULT Fetch(long columns, DAOCOLUMNBINDING* bindings, DAOFETCHROWS* request)
    {
        Log(L"Recordset.GetRows " + std::to_wstring(columns));
        if (!OnRow())
            return NoCurrent();
        // Null here means that the position is valid but its row has been deleted. Every binding
        // then gets the null length and the call returns DaoRowsDeleted, with no data written.
        Row* row = Current();
        request->cRowsReturned = 1;
        HRESULT status = S_OK;
        for (long at = 0; at < columns; ++at) {
            DAOCOLUMNBINDING& binding = bindings[at];
            // The binding's offsets are used as complete addresses, not as distances from a row
            // buffer.
            auto* length = reinterpret_cast<DWORD*>(binding.cbInfoOffset);
            if (!row) {
                *length = DaoNullLength;
                status = DaoRowsDeleted;
                continue;
            }
            // The name is looked up among the selected columns first, so a column of the table
            // that the statement left out counts as unknown. The table's index of that column then
            // picks the cell.
            const auto selected =
                std::find_if(m_columns.begin(), m_columns.end(), [&](const auto& column) {
                    return SameName(column->name, binding.columnID.lpwstr);
                });
            if (selected == m_columns.end())
                return DaoRowsNoSuchColumn;
            const int column = m_table->ColumnIndex((*selected)->name);
            const HRESULT written =
                WriteColumn(binding, row->cells[static_cast<size_t>(column)], *length);
            // Stops at the first failing column; columns bound before it have already been
            // written.
            if (FAILED(written))
                return written;
        }
        return status;
    }

    std::shared_ptr<DatabaseFile> m_file;
    std::shared_ptr<Table> m_table;
    std::vector<std::shared_ptr<Column>> m_columns;
    // The table's name, for a statement as well as for a table; get_Name and the log of Close show
    // it.
    std::wstring m_name;
    ParameterSource m_parameters;
    /// Held for the parameters that the statement reads.
    Ref<IDispatch> m_queryDef;
    std::wstring m_where;
    std::vector<Statement::Order> m_order;
    // Built with the record set and stores its address; nothing is called through it during
    // construction.
    RowFetch m_rowFetch{this};

protected:
    // Supplies the row fetch as a further interface. The member's own address is needed, since
    // Recordset itself doesn't derive from ICDAORecordset.
    void* Other(REFIID iid) override
    {
        return iid == IID_ICDAORecordset ? static_cast<ICDAORecordset*>(&m_rowFetch) : nullptr;
    }

private:
    // A static function, because Meets takes a function and a context pointer; the context is the
    // record set passed as this. It returns false when no parameter source was given, as for a set
    // over a table.
    static bool Lookup(void* context, const std::wstring& name, Cell& value)
    {
        auto* recordset = static_cast<Recordset*>(context);
        return recordset->m_parameters.find && recordset->m_parameters.find(name, value);
    }

    long Count() const { return static_cast<long>(m_ids.size()); }
    bool OnRow() const { return m_nPosition >= 0 && m_nPosition < Count(); }
    // Null both off the rows and on a row that has been deleted, so callers must check it even
    // when OnRow() holds.
    Row* Current()
    {
        return OnRow() ? m_table->FindRow(m_ids[static_cast<size_t>(m_nPosition)]) : nullptr;
    }
    // A snapshot can't be changed, whatever its options; other types can unless opened read-only.
    bool Updatable() const { return m_nType != DaoOpenSnapshot && !(m_nOptions & DaoReadOnly); }
    HRESULT NoCurrent() { return Fail(ErrorNoCurrentRecord, L"No current record."); }
    HRESULT NotEditing()
    {
        return Fail(ErrorNotEditing, L"Update or CancelUpdate without AddNew or Edit.");
    }

    // Finds a column by name or by number among the selected ones and returns its index in the
    // table, or -1. For a table with A, B, C and a statement that selects just B, number 0 gives
    // 1, while 1 and the name C give -1.
    int ColumnFor(const VARIANT& index) const
    {
        if (index.vt == VT_BSTR) {
            for (const auto& column : m_columns) {
                if (SameName(column->name, TextOf(index)))
                    return m_table->ColumnIndex(column->name);
            }
            return -1;
        }
        const long at = LongOf(index, -1);
        if (at < 0 || at >= static_cast<long>(m_columns.size()))
            return -1;
        return m_table->ColumnIndex(m_columns[static_cast<size_t>(at)]->name);
    }

    HRESULT MoveTo(long position, const wchar_t* call)
    {
        Log(call);
        // Also covers MoveLast on an empty set, where the position passed in is -1.
        if (m_ids.empty())
            return NoCurrent();
        m_nPosition = position;
        return S_OK;
    }

    HRESULT FindFrom(BSTR criteria, long start, long step)
    {
        Log(L"Recordset.Find " + TextOf(criteria));
        // A start outside the set, such as FindNext on the last row, skips the loop and ends as no
        // match.
        for (long at = start; at >= 0 && at < Count(); at += step) {
            const Row* row = m_table->FindRow(m_ids[static_cast<size_t>(at)]);
            bool valid = true;
            const bool meets =
                row && Meets(TextOf(criteria), *m_table, *row, &Recordset::Lookup, this, valid);
            if (!valid)
                return Fail(ErrorBadStatement, L"Syntax error in criteria.");
            if (meets) {
                m_nPosition = at;
                m_bNoMatch = false;
                return S_OK;
            }
        }
        // Finding nothing is a success in COM terms: the caller must read NoMatch, and the
        // position is unchanged.
        m_bNoMatch = true;
        return S_OK;
    }

    void SortBy(const std::vector<Statement::Order>& order)
    {
        if (order.empty())
            return;
        // Stable, so rows with equal keys keep the order that they had before, which makes the
        // results repeatable.
        std::stable_sort(m_ids.begin(), m_ids.end(), [&](long first, long second) {
            const Row* left = m_table->FindRow(first);
            const Row* right = m_table->FindRow(second);
            // Rows deleted since the set chose them go last.
            if (!left || !right)
                return left != nullptr && right == nullptr;
            for (const Statement::Order& key : order) {
                const int column = m_table->ColumnIndex(key.column);
                if (column < 0)
                    continue;
                const int compared = CompareCells(left->cells[static_cast<size_t>(column)],
                                                  right->cells[static_cast<size_t>(column)]);
                // The first key that differs decides. For values 7 and 3, compared is positive, so
                // the 7 goes first when descending and last when ascending.
                if (compared != 0)
                    return key.descending ? compared > 0 : compared < 0;
            }
            return false;
        });
    }

    void SortByIndex()
    {
        std::vector<Statement::Order> order;
        // Turns the index's fields into sort keys, so that SortBy serves both ORDER BY and
        // indexes.
        for (const auto& field : m_index->fields)
            order.push_back({field->name, (field->attributes & DaoFieldDescending) != 0});
        SortBy(order);
        m_nPosition = 0;
    }

    // Scans the set in its present order and stops at the first row that satisfies the comparison.
    // Fields are compared one after the other until one differs. Fewer keys than index fields
    // compare just the leading ones: on an index over A and B, "=" with the single key 5 lands on
    // the first row whose A is 5.
    HRESULT SeekRow(const std::wstring& comparison, const std::vector<Cell>& keys)
    {
        for (long at = 0; at < Count(); ++at) {
            const Row* row = m_table->FindRow(m_ids[static_cast<size_t>(at)]);
            if (!row)
                continue;
            int compared = 0;
            bool null = false;
            for (size_t key = 0; key < keys.size() && key < m_index->fields.size() && compared == 0;
                 ++key) {
                const int column = m_table->ColumnIndex(m_index->fields[key]->name);
                const Cell& cell = row->cells[static_cast<size_t>(column)];
                null = null || cell.IsNull();
                compared = null ? 0 : CompareCells(cell, keys[key]);
            }
            // A null key sorts nowhere: seeking never lands on it.
            if (null)
                continue;
            // A comparison other than the four spelled out here is treated as "<".
            const bool holds = comparison == L"="    ? compared == 0
                               : comparison == L">=" ? compared >= 0
                               : comparison == L">"  ? compared > 0
                               : comparison == L"<=" ? compared <= 0
                                                     : compared < 0;
            if (holds) {
                m_nPosition = at;
                m_bNoMatch = false;
                return S_OK;
            }
        }
        m_bNoMatch = true;
        return S_OK;
    }

    static HRESULT Convert(const Cell& cell, VARTYPE type, VARIANT& converted)
    {
        // The target must be a valid empty VARIANT before the conversion, which releases whatever
        // it finds there.
        VariantInit(&converted);
        return ChangeVariantType(&converted, &cell.Get(), 0, type);
    }

    // Converts one cell to its bound type and delivers it into the caller's buffer or through the
    // caller's callback. The length reports the size of the value in bytes.
    HRESULT WriteColumn(const DAOCOLUMNBINDING& binding, const Cell& cell, DWORD& length)
    {
        // A null is told by the length alone: the data buffer isn't touched and a callback isn't
        // called.
        if (cell.IsNull()) {
            length = DaoNullLength;
            return S_OK;
        }
        VARIANT value{};
        HRESULT converted = S_OK;
        void* source = nullptr;
        DWORD bytes = 0;
        if (const FixedColumnType* fixed = FixedColumnTypeOf(binding.dwDataType)) {
            converted = Convert(cell, fixed->variantType, value);
            // Every value of a fixed size stands at the start of the VARIANT's value.
            source = &value.bVal;
            bytes = fixed->bytes;
        } else if (binding.dwDataType == DAO_WCHAR) {
            converted = Convert(cell, VT_BSTR, value);
            if (SUCCEEDED(converted)) {
                source = value.bstrVal;
                // The terminator is counted in the length, so "abc" takes (3 + 1) * 2 = 8 bytes
                // with Windows' two-byte characters.
                bytes = (SysStringLen(value.bstrVal) + 1) * sizeof(wchar_t);
            }
        } else if (binding.dwDataType == DAO_BYTES) {
            converted = Convert(cell, VT_ARRAY | VT_UI1, value);
            if (SUCCEEDED(converted)) {
                source = value.parray->pvData;
                // The elements are single bytes, so their count is the size.
                bytes = value.parray->rgsabound[0].cElements;
            }
        } else {
            return DaoRowsBindingError;
        }
        if (FAILED(converted))
            return DaoRowsBindingError;
        HRESULT result = S_OK;
        if (binding.dwBinding == DaoBindCallback) {
            // Here the data offset holds a function. It is told the size and hands back the memory
            // to fill; the copy is skipped if it gives none or the value is empty.
            auto fill = reinterpret_cast<DaoFillCallback>(binding.cbDataOffset);
            void* target = nullptr;
            result = fill(bytes, binding.dwUser, &target);
            if (SUCCEEDED(result) && target && bytes)
                std::memcpy(target, source, bytes);
        } else if (bytes > binding.cbMaxLen) {
            // Nothing is copied in part, but the length below still gives the full size, so the
            // caller can see how much room the value needs.
            result = DaoRowsShortRow;
        } else {
            std::memcpy(reinterpret_cast<void*>(binding.cbDataOffset), source, bytes);
        }
        length = bytes;
        // Frees the converted string or array, so it must follow the copy: source points into it.
        VariantClear(&value);
        return result;
    }

    long m_nType;
    long m_nOptions;
    // Ids instead of pointers to rows, since the table's rows can be added to or erased, also
    // through other sets, while this one is open.
    std::vector<long> m_ids;
    long m_nPosition = 0;
    short m_nEditMode = DaoEditNone;
    std::vector<Cell> m_buffer;
    bool m_bNoMatch = false;
    long m_nLastModified = 0;
    long m_nCacheSize = 0;
    std::shared_ptr<Index> m_index;
};

STDMETHODIMP RowFetch::QueryInterface(REFIID iid, void** object)
{
    // All three IUnknown methods go to the record set. Both interfaces then share one identity and
    // one reference count, and holding the row fetch alone keeps the record set alive.
    return m_pOwner->QueryInterface(iid, object);
}

STDMETHODIMP_(ULONG) RowFetch::AddRef()
{
    return m_pOwner->AddRef();
}

STDMETHODIMP_(ULONG) RowFetch::Release()
{
    return m_pOwner->Release();
}

STDMETHODIMP RowFetch::GetRows(LONG skip, LONG columns, DAOCOLUMNBINDING* bindings, ULONG,
                               DAOFETCHROWS* request)
{
    // Skipping rows isn't supported; the caller positions the record set itself before fetching.
    if (skip != 0)
        return E_INVALIDARG;
    // Any status but S_OK that a test has asked for is returned as it is, before the request or
    // the bindings are touched.
    if (const HRESULT failure = Injected(L"Recordset.GetRows"))
        return failure;
    return m_pOwner->Fetch(columns, bindings, request);
}

} // namespace

// Opens a set over a whole table, with every column and the table's row order until put_Index
// picks an index. The caller's pointer is null if the selection fails.
HRESULT NewTableRecordset(std::shared_ptr<DatabaseFile> file, std::shared_ptr<Table> table,
                          long type, long options, DAORecordset** recordset)
{
    *recordset = nullptr;
    auto made = Make<Recordset>(file, table, type, options);
    made->m_columns = table->columns;
    made->m_name = table->name;
    const HRESULT selected = made->Select();
    if (FAILED(selected))
        return selected;
    return made.Give(recordset);
}

HRESULT NewStatementRecordset(std::shared_ptr<DatabaseFile> file, const std::wstring& sql,
                              ParameterSource parameters, IDispatch* queryDef, long type,
                              long options, DAORecordset** recordset)
{
    *recordset = nullptr;
    const auto statement = ParseStatement(sql);
    // Only a SELECT yields rows; statements that change data go through RunAction.
    if (!statement || statement->kind != Statement::Select)
        return Fail(ErrorBadStatement, L"Invalid SQL statement.");
    const auto table = file->FindTable(statement->table);
    if (!table)
        return Fail(ErrorNoSuchTable, L"The engine cannot find the input table or query '" +
                                          statement->table + L"'.");
    auto made = Make<Recordset>(file, table, type, options);
    // Must be in place before FromStatement, which evaluates the WHERE at once and asks for
    // parameter values through Lookup.
    made->m_parameters = std::move(parameters);
    made->m_queryDef = queryDef;
    const HRESULT chosen = made->FromStatement(*statement);
    if (FAILED(chosen))
        return chosen;
    return made.Give(recordset);
}

} // namespace DaoStandin
