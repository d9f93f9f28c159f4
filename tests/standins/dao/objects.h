// The stand-in engine's COM objects.
#pragma once

#include "model.h"
#include "standin.h"
#include "unserved.h"

#include <functional>

namespace DaoStandin {

using namespace Ryk;

/// Set while the engine of the later generation is the one created last; the first generation
/// hands out its own forms of workspaces and fields.
extern bool g_laterGeneration;
/// Whether record sets offer bookmarks.
extern bool g_bookmarksOffered;

/// Records a call for the tests.
void Log(const std::wstring& call);
/// The failure that a test asked for this call, or S_OK.
HRESULT Injected(const wchar_t* call);
/// Sets the engine's errors to one error and returns its status.
HRESULT Fail(long number, const std::wstring& description);

BSTR Text(const std::wstring& text);
std::wstring TextOf(BSTR text);
/// The text of a VARIANT argument: empty for a missing or empty one.
std::wstring TextOf(const VARIANT& value);
bool IsMissing(const VARIANT& value) noexcept;
long LongOf(const VARIANT& value, long fallback);
DATE Now();

/// A list of columns: a table's fields, a relation's, an index's or a record set's.
struct ColumnList {
    std::vector<std::shared_ptr<Column>>* columns;
    /// Rows to widen or narrow along with the columns; null for lists of no table.
    std::shared_ptr<Table> table;
    /// Keeps the owner of the list alive.
    std::shared_ptr<void> owner;
};

class Field;

HRESULT NewField(std::shared_ptr<Column> column, DAOField** field);
/// A field made by CreateField, which the test can look into.
Field* FieldOf(IDispatch* field);
std::shared_ptr<Column> ColumnOf(Field* field);
HRESULT NewFields(ColumnList list, bool appendable, DAOFields** fields);
HRESULT NewIndexFields(std::shared_ptr<Index> index, DAOIndexFields** fields);
HRESULT NewIndex(std::shared_ptr<Index> index, DAOIndex** object);
std::shared_ptr<Index> IndexOf(IDispatch* index);
HRESULT NewIndexes(std::shared_ptr<Table> table, DAOIndexes** indexes);
HRESULT NewTableDef(std::shared_ptr<DatabaseFile> file, std::shared_ptr<Table> table,
                    DAOTableDef** tableDef);
std::shared_ptr<Table> TableOf(IDispatch* tableDef);
HRESULT NewTableDefs(std::shared_ptr<DatabaseFile> file, DAOTableDefs** tableDefs);
HRESULT NewRelation(std::shared_ptr<Relation> relation, DAORelation** object);
HRESULT NewRelations(std::shared_ptr<DatabaseFile> file, DAORelations** relations);
HRESULT NewQueryDef(std::shared_ptr<DatabaseFile> file, std::shared_ptr<StoredQuery> query,
                    bool temporary, DAOQueryDef** queryDef);
HRESULT NewQueryDefs(std::shared_ptr<DatabaseFile> file, DAOQueryDefs** queryDefs);
HRESULT NewDatabase(std::shared_ptr<DatabaseFile> file, DAODatabase** database);
/// The changes of a statement; fails for one that is not understood.
HRESULT RunAction(DatabaseFile& file, const std::wstring& sql, long& affected);

/// Where a record set's statement finds its parameters' values.
struct ParameterSource {
    std::function<bool(const std::wstring&, Cell&)> find;
};

/// A set over a table (table type, in index order) or over a statement.
HRESULT NewTableRecordset(std::shared_ptr<DatabaseFile> file, std::shared_ptr<Table> table,
                          long type, long options, DAORecordset** recordset);
HRESULT NewStatementRecordset(std::shared_ptr<DatabaseFile> file, const std::wstring& sql,
                              ParameterSource parameters, IDispatch* queryDef, long type,
                              long options, DAORecordset** recordset);

} // namespace DaoStandin
