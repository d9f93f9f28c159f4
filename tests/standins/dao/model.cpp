/*
 * Turns SQL text into a Statement and tests rows against conditions, on top of a process-wide map
 * of in-memory databases. ParseStatement first takes off any PARAMETERS clause, then cuts the rest
 * into clauses by keyword and into tokens, without looking at any table. The WHERE text stays
 * unparsed until Meets splits it anew for a given row and resolves its operands as literals,
 * columns or names passed to the caller's lookup. Names are matched without regard to case or
 * surrounding brackets, while the file map is keyed by the upper-cased name.
 */
#include "model.h"

#include <algorithm>
#include <cwctype>

namespace DaoStandin {

namespace {

std::map<std::wstring, std::shared_ptr<DatabaseFile>>& Files()
{
    static std::map<std::wstring, std::shared_ptr<DatabaseFile>> files;
    return files;
}

// Works character by character, so the result has the same length as the input. Clause depends on
// this when it finds a position in the upper-cased text and cuts the original there.
std::wstring Upper(std::wstring text)
{
    for (wchar_t& character : text)
        character = static_cast<wchar_t>(std::towupper(character));
    return text;
}

/// Words and symbols of a statement; quoted strings keep their quotes, bracketed names their
/// brackets.
std::vector<std::wstring> Tokens(const std::wstring& text)
{
    std::vector<std::wstring> tokens;
    size_t at = 0;
    while (at < text.size()) {
        const wchar_t character = text[at];
        if (std::iswspace(character)) {
            ++at;
            continue;
        }
        size_t end = at + 1;
        if (character == L'\'' || character == L'"') {
            while (end < text.size() && text[end] != character)
                ++end;
            // Steps over the closing quote. When the quote is never closed this goes one past the
            // end, and the clamp below the branches brings it back.
            ++end;
        } else if (character == L'[') {
            while (end < text.size() && text[end] != L']')
                ++end;
            ++end;
        } else if (character == L'<' || character == L'>') {
            // Joins <=, >= and <> into one token, so that Meets can count on an operator taking
            // exactly one place.
            if (end < text.size() && (text[end] == L'=' || text[end] == L'>'))
                ++end;
        } else if (std::iswalnum(character) || character == L'_' || character == L'.' ||
                   character == L'-') {
            // A minus sign can start a word but not continue one: "-5" is one token, while "a-5"
            // gives "a" and "-5". Characters that fit no branch, such as commas, parentheses and
            // "=", become tokens of one character.
            while (end < text.size() &&
                   (std::iswalnum(text[end]) || text[end] == L'_' || text[end] == L'.'))
                ++end;
        }
        end = std::min(end, text.size());
        tokens.push_back(text.substr(at, end - at));
        at = end;
    }
    return tokens;
}

// The word must be given in upper case, since only the token is converted.
bool Is(const std::wstring& token, const wchar_t* word)
{
    return Upper(token) == word;
}

short ParameterType(const std::wstring& name)
{
    static const std::pair<const wchar_t*, short> types[] = {
        {L"BIT", TypeBoolean},       {L"BYTE", TypeByte},
        {L"SHORT", TypeInteger},     {L"LONG", TypeLong},
        {L"IEEESINGLE", TypeSingle}, {L"IEEEDOUBLE", TypeDouble},
        {L"CURRENCY", TypeCurrency}, {L"DATETIME", TypeDate},
        {L"TEXT", TypeText},         {L"LONGBINARY", TypeLongBinary}};
    for (const auto& [word, type] : types) {
        if (Is(name, word))
            return type;
    }
    return 0;
}

/// The text after the first ";" of a PARAMETERS clause, and the declarations before it.
std::wstring SplitParameters(const std::wstring& sql, std::vector<ParameterDecl>& declarations)
{
    // PARAMETERS has ten letters, so eleven characters are enough to see the word and whatever
    // ends it. A longer word such as PARAMETERSX becomes a different token, and the statement is
    // returned whole.
    const std::vector<std::wstring> start = Tokens(sql.substr(0, std::min<size_t>(sql.size(), 11)));
    if (start.empty() || !Is(start[0], L"PARAMETERS"))
        return sql;
    const size_t semicolon = sql.find(L';');
    // Without a semicolon there is no statement after the declarations. The empty text makes
    // ParseStatement return nothing and leaves the declarations empty.
    if (semicolon == std::wstring::npos)
        return std::wstring();
    const std::vector<std::wstring> tokens = Tokens(sql.substr(11, semicolon - 11));
    // Each declaration takes three tokens: name, type and comma. For "[a] LONG, [b] TEXT" the
    // names are at 0 and 3 and the types at 1 and 4; the last one needs no comma. An unknown type
    // is recorded as 0.
    for (size_t at = 0; at + 1 < tokens.size(); at += 3)
        declarations.push_back({tokens[at], ParameterType(tokens[at + 1])});
    return sql.substr(semicolon + 1);
}

/// The text from the keyword to the next of the others, or to the end.
std::wstring Clause(const std::wstring& upper, const std::wstring& text,
                    const std::wstring& keyword, std::initializer_list<const wchar_t*> ends)
{
    // Both texts must be the same statement, one of them upper-cased, because positions found in
    // one are used in the other. Keywords are passed with their spaces, so " FROM " is not found
    // inside a longer word. A missing keyword gives empty text, just as an empty clause does.
    const size_t start = upper.find(keyword);
    if (start == std::wstring::npos)
        return std::wstring();
    const size_t from = start + keyword.size();
    size_t to = text.size();
    for (const wchar_t* end : ends) {
        const size_t found = upper.find(end, from);
        // The nearest of the following keywords wins, whatever order they are listed in.
        if (found != std::wstring::npos)
            to = std::min(to, found);
    }
    return text.substr(from, to - from);
}

std::vector<std::wstring> CommaList(const std::wstring& text)
{
    std::vector<std::wstring> items;
    std::wstring current;
    for (const std::wstring& token : Tokens(text)) {
        if (token == L",") {
            items.push_back(current);
            current.clear();
        } else {
            // Tokens of one item are put back together with a single space, so "Name   DESC"
            // becomes "Name DESC". Spaces inside quotes survive because a quoted string is one
            // token.
            current += current.empty() ? token : L" " + token;
        }
    }
    if (!current.empty())
        items.push_back(current);
    return items;
}

} // namespace

Cell Cell::Text(const std::wstring& text)
{
    VARIANT value{};
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    Cell cell(value);
    // The Cell holds its own copy of the string, so the one allocated here has to be freed.
    VariantClear(&value);
    return cell;
}

Cell Cell::Long(long number)
{
    VARIANT value{};
    value.vt = VT_I4;
    value.lVal = number;
    return Cell(value);
}

std::wstring Cell::Show() const
{
    if (IsNull())
        return L"NULL";
    VARIANT text{};
    if (FAILED(ChangeVariantType(&text, &m_value, 0, VT_BSTR)))
        return L"?";
    // Takes the length from the BSTR instead of looking for a terminator, so embedded null
    // characters are kept and a null BSTR reads as empty.
    std::wstring shown(text.bstrVal, SysStringLen(text.bstrVal));
    VariantClear(&text);
    return shown;
}

VARTYPE VariantTypeOf(short fieldType) noexcept
{
    switch (fieldType) {
    case TypeBoolean:
        return VT_BOOL;
    case TypeByte:
        return VT_UI1;
    case TypeInteger:
        return VT_I2;
    case TypeLong:
        return VT_I4;
    case TypeCurrency:
        return VT_CY;
    case TypeSingle:
        return VT_R4;
    case TypeDouble:
        return VT_R8;
    case TypeDate:
        return VT_DATE;
    case TypeBinary:
    case TypeLongBinary:
        return VT_ARRAY | VT_UI1;
    // Text and any unlisted type, including the 0 that ParameterType gives for an unknown name,
    // are held as strings.
    default:
        return VT_BSTR;
    }
}

bool SameName(const std::wstring& first, const std::wstring& second)
{
    return Upper(Unbracket(first)) == Upper(Unbracket(second));
}

std::wstring Unbracket(const std::wstring& name)
{
    // The size check comes first because front and back may not be called on an empty string. Only
    // a full pair is removed: "[Name]" gives "Name", while "[Name" stays as it is.
    if (name.size() >= 2 && name.front() == L'[' && name.back() == L']')
        return name.substr(1, name.size() - 2);
    return name;
}

int Table::ColumnIndex(const std::wstring& name) const
{
    for (size_t index = 0; index < columns.size(); ++index) {
        if (SameName(columns[index]->name, name))
            return static_cast<int>(index);
    }
    return -1;
}

// The pointer leads into the rows vector, so adding or removing rows can invalidate it. Null means
// that no row has this id.
Row* Table::FindRow(long id)
{
    for (Row& row : rows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

std::shared_ptr<Table> DatabaseFile::FindTable(const std::wstring& name) const
{
    for (const auto& table : tables) {
        if (SameName(table->name, name))
            return table;
    }
    return nullptr;
}

// Rows and their cells are copied by value. Columns and indexes are held by shared pointers, so
// the copy refers to the same definitions as the live table.
std::vector<Table> DatabaseFile::Snapshot() const
{
    std::vector<Table> copy;
    for (const auto& table : tables)
        copy.push_back(*table);
    return copy;
}

void DatabaseFile::Restore(const std::vector<Table>& snapshot)
{
    for (const Table& saved : snapshot) {
        // Assigns into the existing Table object, so anyone already holding a pointer to it sees
        // the restored contents. Tables that are no longer found by name are passed over, and
        // tables missing from the snapshot stay untouched.
        if (const auto table = FindTable(saved.name))
            *table = saved;
    }
}

std::shared_ptr<DatabaseFile> FindFile(const std::wstring& name)
{
    const auto found = Files().find(Upper(name));
    return found == Files().end() ? nullptr : found->second;
}

std::shared_ptr<DatabaseFile> CreateFile(const std::wstring& name)
{
    auto file = std::make_shared<DatabaseFile>();
    file->name = name;
    // An entry with the same name in any case is replaced. Holders of the earlier database keep it
    // alive through their own pointers.
    Files()[Upper(name)] = file;
    return file;
}

void ForgetFiles()
{
    Files().clear();
}

std::vector<ParameterDecl> ParseParameters(const std::wstring& sql)
{
    std::vector<ParameterDecl> declarations;
    SplitParameters(sql, declarations);
    return declarations;
}

std::optional<Statement> ParseStatement(const std::wstring& sql)
{
    Statement statement;
    const std::wstring body = SplitParameters(sql, statement.parameters);
    const std::wstring upper = Upper(body);
    const std::vector<std::wstring> tokens = Tokens(body);
    if (tokens.empty())
        return std::nullopt;
    if (Is(tokens[0], L"SELECT")) {
        const std::wstring list = Clause(upper, body, L"SELECT ", {L" FROM "});
        // A lone "*" leaves the column list empty, which stands for every column.
        if (Tokens(list) != std::vector<std::wstring>{L"*"})
            statement.columns = CommaList(list);
        const std::vector<std::wstring> from =
            Tokens(Clause(upper, body, L" FROM ", {L" WHERE ", L" ORDER BY "}));
        // Only a single table name is accepted. A join, an alias or a missing FROM gives another
        // token count and is refused.
        if (from.size() != 1)
            return std::nullopt;
        statement.table = from[0];
        statement.where = Clause(upper, body, L" WHERE ", {L" ORDER BY "});
        for (const std::wstring& item : CommaList(Clause(upper, body, L" ORDER BY ", {}))) {
            const std::vector<std::wstring> words = Tokens(item);
            // Sorting is ascending unless the second word is DESC.
            statement.orderBy.push_back({words[0], words.size() > 1 && Is(words[1], L"DESC")});
        }
        return statement;
    }
    if (Is(tokens[0], L"DELETE") && tokens.size() >= 3 && Is(tokens[1], L"FROM")) {
        statement.kind = Statement::Delete;
        statement.table = tokens[2];
        statement.where = Clause(upper, body, L" WHERE ", {});
        return statement;
    }
    if (Is(tokens[0], L"INSERT") && tokens.size() >= 3 && Is(tokens[1], L"INTO")) {
        statement.kind = Statement::Insert;
        statement.table = tokens[2];
        const size_t open = body.find(L'(');
        const size_t close = body.find(L')', open);
        const std::wstring valuesText = Clause(upper, body, L"VALUES", {});
        if (open == std::wstring::npos || close == std::wstring::npos)
            return std::nullopt;
        // The first pair of parentheses holds the column names. "INSERT INTO T (a, b) VALUES (1,
        // 'x')" gives the columns a and b and the values 1 and 'x', the latter still in its
        // quotes; the two counts are not compared here.
        statement.columns = CommaList(body.substr(open + 1, close - open - 1));
        const size_t valuesOpen = valuesText.find(L'(');
        // Searches from the end, so a parenthesis inside a quoted value does not cut the list
        // short.
        const size_t valuesClose = valuesText.rfind(L')');
        if (valuesOpen == std::wstring::npos || valuesClose == std::wstring::npos)
            return std::nullopt;
        statement.values =
            CommaList(valuesText.substr(valuesOpen + 1, valuesClose - valuesOpen - 1));
        return statement;
    }
    return std::nullopt;
}

std::optional<Cell> ParseLiteral(const std::wstring& text)
{
    if (text.size() >= 2 && (text[0] == L'\'' || text[0] == L'"') && text.back() == text[0])
        return Cell::Text(text.substr(1, text.size() - 2));
    if (Is(text, L"NULL"))
        return Cell();
    if (Is(text, L"TRUE") || Is(text, L"FALSE")) {
        VARIANT value{};
        value.vt = VT_BOOL;
        value.boolVal = Is(text, L"TRUE") ? VARIANT_TRUE : VARIANT_FALSE;
        return Cell(value);
    }
    if (text.empty() || !(std::iswdigit(text[0]) || text[0] == L'-'))
        return std::nullopt;
    wchar_t* end = nullptr;
    if (text.find(L'.') == std::wstring::npos) {
        const long number = std::wcstol(text.c_str(), &end, 10);
        // The whole text has to be used up: "12" is a number, while "12a" and a lone "-" are not
        // literals and are left for the caller to try as names.
        if (*end == L'\0')
            return Cell::Long(number);
        return std::nullopt;
    }
    VARIANT value{};
    // A decimal point selects a double, so "2" becomes a VT_I4 and "2.0" a VT_R8.
    value.vt = VT_R8;
    value.dblVal = std::wcstod(text.c_str(), &end);
    if (*end != L'\0')
        return std::nullopt;
    return Cell(value);
}

int CompareCells(const Cell& first, const Cell& second)
{
    // VarCmp gives the order as its return value, and a null operand or a failure gives none of
    // the three codes tested below. In the text comparison that then follows, "10" sorts before
    // "9".
    const HRESULT order = VarCmp(const_cast<VARIANT*>(&first.Get()),
                                 const_cast<VARIANT*>(&second.Get()), LOCALE_USER_DEFAULT, 0);
    if (order == VARCMP_LT)
        return -1;
    if (order == VARCMP_GT)
        return 1;
    if (order == VARCMP_EQ)
        return 0;
    // Values of unlike kinds compare by their text.
    return first.Show().compare(second.Show());
}

namespace {

// Literals are tried before columns, so a column called Null or True must be written in brackets
// to be reached. The lookup gets the token as written, and false means that nothing recognised the
// name.
bool Operand(const std::wstring& token, const Table& table, const Row& row, ParameterLookup lookup,
             void* context, Cell& value)
{
    if (const auto literal = ParseLiteral(token)) {
        value = *literal;
        return true;
    }
    const int column = table.ColumnIndex(token);
    if (column >= 0) {
        value = row.cells[static_cast<size_t>(column)];
        return true;
    }
    return lookup && lookup(context, token, value);
}

bool Compare(const Cell& left, const std::wstring& op, const Cell& right, bool& valid)
{
    // Null matches nothing, not even with "<>". This is an ordinary false and leaves valid as it
    // was.
    if (left.IsNull() || right.IsNull())
        return false;
    const int order = CompareCells(left, right);
    if (op == L"=")
        return order == 0;
    if (op == L"<>")
        return order != 0;
    if (op == L"<")
        return order < 0;
    if (op == L">")
        return order > 0;
    if (op == L"<=")
        return order <= 0;
    if (op == L">=")
        return order >= 0;
    valid = false;
    return false;
}

} // namespace

namespace {

bool IsJoin(const std::wstring& token)
{
    return Is(token, L"AND") || Is(token, L"OR");
}

/// A value standing alone as a condition holds when it is set.
bool IsSet(const Cell& value)
{
    VARIANT flag{};
    // Text that cannot be converted to a boolean counts as not set and does not make the condition
    // invalid.
    return !value.IsNull() && SUCCEEDED(ChangeVariantType(&flag, &value.Get(), 0, VT_BOOL)) &&
           flag.boolVal != VARIANT_FALSE;
}

} // namespace

bool Meets(const std::wstring& condition, const Table& table, const Row& row,
           ParameterLookup lookup, void* context, bool& valid)
{
    valid = true;
    const std::vector<std::wstring> tokens = Tokens(condition);
    if (tokens.empty())
        return true;
    // Comparisons and lone values joined by AND and OR, read from the left.
    bool result = false;
    // Starting from false joined by OR makes the first result equal to the first term. AND has no
    // precedence over OR: "a=1 OR b=2 AND c=3" is read as (a=1 OR b=2) AND c=3.
    std::wstring join = L"OR";
    for (size_t at = 0; at < tokens.size();) {
        // A term is one token when it comes last or stands before AND or OR; otherwise it needs
        // three: left, operator and right. In "A = 1 AND B" the first term starts at 0, the join
        // is at 3, and B stands alone at 4.
        const bool alone = at + 1 == tokens.size() || IsJoin(tokens[at + 1]);
        if (!alone && at + 2 >= tokens.size()) {
            valid = false;
            return false;
        }
        Cell left;
        Cell right;
        // Operands are resolved even when the result is already decided, so an unknown name makes
        // the condition invalid wherever it stands.
        if (!Operand(tokens[at], table, row, lookup, context, left) ||
            (!alone && !Operand(tokens[at + 2], table, row, lookup, context, right))) {
            valid = false;
            return false;
        }
        const bool holds = alone ? IsSet(left) : Compare(left, tokens[at + 1], right, valid);
        if (!valid)
            return false;
        result = Is(join, L"AND") ? result && holds : result || holds;
        at += alone ? 1 : 3;
        if (at < tokens.size())
            join = tokens[at++];
    }
    return result;
}

} // namespace DaoStandin
