/*
 * Turns what a record set is opened with into the SQL that its cursor runs, and decides from that
 * text whether the set can be updated. BuildSQL leads: it expands a bare table name into a SELECT,
 * appends the filter and the sort, and then has the finished text examined. The examination can
 * only take update rights away. It also leaves the table's name in m_strTableName, from which the
 * update statements are later written.
 */
#include <corvexwin/db/recordset.h>

#include <corvexwin/db/db_exception.h>

#include <cwctype>

namespace Ryk {

namespace {

constexpr wchar_t CallPrefix[] = L"{CALL ";
constexpr wchar_t ParamCallPrefix[] = L"{?";
constexpr wchar_t SelectPrefix[] = L"SELECT ";
constexpr wchar_t FromToken[] = L" FROM ";
constexpr int FromTokenLength = 6;
constexpr wchar_t ColumnSeparator[] = L",";

// Compared without case over the prefix's length less one, so "{?" takes any brace.
BOOL BeginsWith(const wchar_t* text, const wchar_t* prefix)
{
    const size_t count = wcslen(prefix) - 1;
    return _wcsnicmp(text, prefix, count) == 0;
}

BOOL IsProcedureCall(const wchar_t* sql)
{
    return BeginsWith(sql, CallPrefix) || BeginsWith(sql, ParamCallPrefix);
}

// Whether position `at` of the text lies inside a single-quoted literal or square brackets.
BOOL IsQuoted(const wchar_t* text, const wchar_t* at)
{
    BOOL literal = FALSE;
    int brackets = 0;
    for (const wchar_t* scan = text; scan < at; ++scan) {
        if (literal) {
            // A doubled quote stands for one quote inside the literal: in 'it''s' both middle
            // quotes are passed over and the literal stays open.
            if (*scan == L'\'' && scan[1] == L'\'')
                ++scan;
            else if (*scan == L'\'')
                literal = FALSE;
        } else if (brackets > 0) {
            if (*scan == L']' && scan[1] == L']')
                ++scan;
            else if (*scan == L']')
                --brackets;
        } else if (*scan == L'\'') {
            literal = TRUE;
        } else if (*scan == L'[') {
            // A further [ inside brackets is plain text and is not counted, so the count is 0 or
            // 1.
            ++brackets;
        }
    }
    return literal || brackets > 0;
}

} // namespace

// The token must be given in upper case, since it is sought in an upper-case copy. The result
// points into the caller's own text at the same offset, so callers may subtract it from other
// pointers into that text or search on from it.
const wchar_t* CRecordset::FindSQLToken(const wchar_t* text, const wchar_t* token)
{
    CString upper = text;
    upper.MakeUpper();
    const wchar_t* base = upper;
    for (const wchar_t* hit = wcsstr(base, token); hit; hit = wcsstr(hit + 1, token)) {
        if (!IsQuoted(base, hit))
            return text + (hit - base);
    }
    return nullptr;
}

void CRecordset::BuildSQL(const wchar_t* sql)
{
    m_strSQL = sql ? CString(sql) : GetDefaultSQL();
    if (m_nParams != 0)
        BindParams(m_hstmt);
    // Whatever is neither a call nor a SELECT is taken for a table's name.
    if (!BeginsWith(m_strSQL, CallPrefix) && !BeginsWith(m_strSQL, ParamCallPrefix) &&
        !BeginsWith(m_strSQL, SelectPrefix))
        SelectFromTable();
    if (!m_strFilter.IsEmpty()) {
        m_strSQL += L" WHERE ";
        m_strSQL += m_strFilter;
    }
    if (!m_strSort.IsEmpty()) {
        m_strSQL += L" ORDER BY ";
        m_strSQL += m_strSort;
    }
    // This comes before FOR UPDATE is considered, because it can clear m_bUpdatable or switch
    // m_bUseUpdateSQL on. It also comes before the brackets are replaced, since IsQuoted
    // recognises quoted names by them.
    if (m_bUpdatable || m_bAppendable)
        CheckUpdatable();
    if (m_bUpdatable && m_bUseUpdateSQL && m_pDatabase->m_bAddForUpdate)
        m_strSQL += L" FOR UPDATE ";
    m_pDatabase->ReplaceBracketQuotes(m_strSQL.GetBuffer(0));
    m_strSQL.ReleaseBuffer();
}

// The SQL is a table's name: the SELECT names every bound column.
void CRecordset::SelectFromTable()
{
    const CString table = m_strSQL;
    m_strSQL = SelectPrefix;
    SetFieldDirty(nullptr);
    COdbcFieldExchange names(COdbcFieldExchange::Name, this);
    names.m_pstr = &m_strSQL;
    names.m_lpszSeparator = ColumnSeparator;
    if (m_dwOptions & useMultiRowFetch)
        ExchangeBulkFields(&names);
    else
        ExchangeFields(&names);
    // Nothing was added after the prefix, so there is no column to select.
    if (m_strSQL.GetLength() == static_cast<int>(wcslen(SelectPrefix)))
        ThrowDBException(YEX_SQL_ERROR_EMPTY_COLUMN_LIST);
    // The exchange leaves a separator after the last name, which a blank replaces: "SELECT A,B,"
    // becomes "SELECT A,B ".
    m_strSQL.SetAt(m_strSQL.GetLength() - 1, L' ');
    m_strSQL += FromToken;
    m_strSQL += table;
}

// A SQL that updates no single table makes the set read-only, and so do long binary columns
// that SQLSetPos cannot leave unbound where no positioned statements can take over.
void CRecordset::CheckUpdatable()
{
    const BOOL positioned = (m_pDatabase->m_dwUpdateOptions & YEX_SQL_POSITIONEDSQL) != 0;
    const BOOL readsUnbound = (m_pDatabase->m_dwUpdateOptions & YEX_SQL_GDBOUND) != 0;
    BOOL updatable = IsSQLUpdatable(m_strSQL);
    if (updatable && m_bLongBinaryColumns && !m_bUseUpdateSQL && !readsUnbound) {
        m_bUseUpdateSQL = positioned;
        updatable = positioned;
    }
    if (!updatable) {
        m_bUpdatable = FALSE;
        m_bAppendable = FALSE;
    }
}

BOOL CRecordset::IsSQLUpdatable(const wchar_t* sql)
{
    if (IsProcedureCall(sql))
        return FALSE;
    return IsSelectUpdatable(sql);
}

BOOL CRecordset::IsSelectUpdatable(const wchar_t* sql)
{
    const wchar_t* from = FindSQLToken(sql, FromToken);
    if (!from || FindSQLToken(sql, L" GROUP BY ") || FindSQLToken(sql, L" UNION "))
        return FALSE;
    const wchar_t* where = FindSQLToken(from, L" WHERE ");
    const wchar_t* order = FindSQLToken(from, L" ORDER BY ");
    // The table part ends at whichever clause comes first. For "SELECT A FROM T WHERE A=1" it is "
    // FROM T", and cutting off the six characters of the token leaves "T".
    const wchar_t* end = where ? where : order;
    if (where && order && order < where)
        end = order;
    const CString tablePart = end ? CString(from, static_cast<int>(end - from)) : CString(from);
    // A comma or a join means more than one table. A comma within a bracketed name does not count,
    // as FindSQLToken passes over quoted text.
    if (FindSQLToken(tablePart, L",") || FindSQLToken(tablePart, L" JOIN "))
        return FALSE;
    m_strTableName = tablePart.Mid(FromTokenLength);
    return TRUE;
}

} // namespace Ryk
