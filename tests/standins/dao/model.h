// The stand-in engine's databases: tables of VARIANT cells in memory, kept for the process by
// file name, and the little SQL that the tests send.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace DaoStandin {

inline HRESULT CopyVariant(VARIANT* to, const VARIANT* from)
{
    return VariantCopy(to, const_cast<VARIANT*>(from));
}

inline HRESULT ChangeVariantType(VARIANT* to, const VARIANT* from, USHORT flags, VARTYPE type)
{
    return VariantChangeType(to, const_cast<VARIANT*>(from), flags, type);
}

/// A VARIANT that copies and clears itself.
class Cell {
public:
    Cell() noexcept : m_value{} { m_value.vt = VT_NULL; }
    explicit Cell(const VARIANT& value) : m_value{} { CopyVariant(&m_value, &value); }
    Cell(const Cell& other) : Cell(other.m_value) {}
    Cell& operator=(const Cell& other)
    {
        if (this != &other)
            CopyVariant(&m_value, &other.m_value);
        return *this;
    }
    ~Cell() { VariantClear(&m_value); }

    static Cell Text(const std::wstring& text);
    static Cell Long(long value);

    const VARIANT& Get() const noexcept { return m_value; }
    VARIANT& Get() noexcept { return m_value; }
    bool IsNull() const noexcept { return m_value.vt == VT_NULL || m_value.vt == VT_EMPTY; }
    /// The value as text, "NULL" for null.
    std::wstring Show() const;

private:
    VARIANT m_value;
};

// The engine's field types.
enum FieldType : short {
    TypeBoolean = 1,
    TypeByte = 2,
    TypeInteger = 3,
    TypeLong = 4,
    TypeCurrency = 5,
    TypeSingle = 6,
    TypeDouble = 7,
    TypeDate = 8,
    TypeBinary = 9,
    TypeText = 10,
    TypeLongBinary = 11,
};

VARTYPE VariantTypeOf(short fieldType) noexcept;

struct Column {
    std::wstring name;
    short type = TypeText;
    long size = 0;
    long attributes = 0;
    short ordinal = 0;
    bool required = false;
    bool allowZeroLength = false;
    std::wstring foreignName;
    std::wstring validationRule;
    std::wstring validationText;
    /// VT_EMPTY when none is set.
    Cell defaultValue;
};

struct Index {
    std::wstring name;
    /// Attribute bit 0x1 marks a descending field.
    std::vector<std::shared_ptr<Column>> fields;
    bool primary = false;
    bool unique = false;
    bool clustered = false;
    bool ignoreNulls = false;
    bool required = false;
};

struct Row {
    /// The row's bookmark; never reused within a table.
    long id = 0;
    std::vector<Cell> cells;
};

struct Table {
    std::wstring name;
    long attributes = 0;
    std::wstring sourceTable;
    std::wstring connect;
    std::wstring validationRule;
    std::wstring validationText;
    DATE created = 0;
    DATE updated = 0;
    std::vector<std::shared_ptr<Column>> columns;
    std::vector<std::shared_ptr<Index>> indexes;
    std::vector<Row> rows;
    long nextId = 1;

    /// -1 when there is no such column; names compare without regard to case.
    int ColumnIndex(const std::wstring& name) const;
    Row* FindRow(long id);
};

struct Relation {
    std::wstring name;
    std::wstring table;
    std::wstring foreignTable;
    long attributes = 0;
    /// Each with its foreign name.
    std::vector<std::shared_ptr<Column>> fields;
};

struct StoredQuery {
    std::wstring name;
    std::wstring sql;
    std::wstring connect;
    short timeout = 60;
    DATE created = 0;
    DATE updated = 0;
};

struct DatabaseFile {
    std::wstring name;
    std::vector<std::shared_ptr<Table>> tables;
    std::vector<std::shared_ptr<Relation>> relations;
    std::vector<std::shared_ptr<StoredQuery>> queries;

    std::shared_ptr<Table> FindTable(const std::wstring& name) const;
    /// A copy of every table, for a transaction to go back to.
    std::vector<Table> Snapshot() const;
    void Restore(const std::vector<Table>& snapshot);
};

/// The files of the process: they outlive the engine, so a database can be opened again.
std::shared_ptr<DatabaseFile> FindFile(const std::wstring& name);
std::shared_ptr<DatabaseFile> CreateFile(const std::wstring& name);
void ForgetFiles();

bool SameName(const std::wstring& first, const std::wstring& second);
std::wstring Unbracket(const std::wstring& name);

/// One declared parameter of a statement.
struct ParameterDecl {
    /// As written, brackets and all.
    std::wstring name;
    short type = TypeText;
};

/// A statement that the engine understands.
struct Statement {
    enum Kind { Select, Insert, Delete } kind = Select;
    std::vector<ParameterDecl> parameters;
    /// Empty: every column.
    std::vector<std::wstring> columns;
    std::wstring table;
    /// Kept as text: conditions are read again against each row.
    std::wstring where;
    struct Order {
        std::wstring column;
        bool descending = false;
    };
    std::vector<Order> orderBy;
    /// An insert's values, as literal text.
    std::vector<std::wstring> values;
};

/// Empty when the statement is not understood.
std::optional<Statement> ParseStatement(const std::wstring& sql);
/// Reads the declared parameters alone.
std::vector<ParameterDecl> ParseParameters(const std::wstring& sql);

/// Looks up a name in a condition that is neither a column nor a literal.
using ParameterLookup = bool (*)(void* context, const std::wstring& name, Cell& value);

/// Whether the row meets the condition. False with `valid` cleared for a condition that is not
/// understood.
bool Meets(const std::wstring& condition, const Table& table, const Row& row,
           ParameterLookup lookup, void* context, bool& valid);

/// Compares two non-null values: below zero, zero, above zero.
int CompareCells(const Cell& first, const Cell& second);
/// A literal of SQL text: a number, a quoted string, TRUE, FALSE or NULL.
std::optional<Cell> ParseLiteral(const std::wstring& text);

} // namespace DaoStandin
