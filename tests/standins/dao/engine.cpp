// The stand-in engine, its errors, workspaces and databases, and what the tests ask of it.
#include "objects.h"

#include <algorithm>
#include <map>

namespace DaoStandin {

LONG g_liveObjects = 0;
bool g_laterGeneration = true;
bool g_bookmarksOffered = true;

namespace {

constexpr wchar_t DefaultWorkspaceName[] = L"#Default Workspace#";
constexpr wchar_t EngineVersion[] = L"3.6";
constexpr wchar_t ErrorSource[] = L"DAO.Standin";
constexpr long ErrorNoSuchFile = 3024;
constexpr long ErrorNoSuchItem = 3265;
constexpr long ErrorNotInTransaction = 3034;
constexpr long ErrorBadStatement = 3129;

std::vector<std::wstring> g_calls;
std::vector<ErrorRecord> g_errors;

struct InjectedFailure {
    HRESULT status;
    std::vector<ErrorRecord> errors;
};
std::multimap<std::wstring, InjectedFailure> g_failures;

class Error : public UnservedError {
public:
    explicit Error(ErrorRecord record) : m_record(std::move(record)) {}

    STDMETHODIMP get_Number(long* number) override
    {
        *number = m_record.number;
        return S_OK;
    }
    STDMETHODIMP get_Source(BSTR* source) override { return *source = Text(m_record.source), S_OK; }
    STDMETHODIMP get_Description(BSTR* text) override
    {
        *text = Text(m_record.description);
        return S_OK;
    }
    STDMETHODIMP get_HelpFile(BSTR* file) override { return *file = Text(L""), S_OK; }
    STDMETHODIMP get_HelpContext(long* context) override { return *context = 0, S_OK; }

private:
    ErrorRecord m_record;
};

class Errors : public UnservedCollection<DAOErrors> {
public:
    STDMETHODIMP get_Count(short* count) override
    {
        if (const HRESULT failure = Injected(L"Errors.get_Count"))
            return failure;
        *count = static_cast<short>(g_errors.size());
        return S_OK;
    }
    STDMETHODIMP get_Item(VARIANT index, DAOError** item) override
    {
        *item = nullptr;
        if (const HRESULT failure = Injected(L"Errors.get_Item"))
            return failure;
        const long at = LongOf(index, -1);
        if (at < 0 || at >= static_cast<long>(g_errors.size()))
            return E_INVALIDARG;
        return Make<Error>(g_errors[static_cast<size_t>(at)]).Give(item);
    }
};

class Workspace;

class Databases : public UnservedCollection<DAODatabases> {
public:
    explicit Databases(std::vector<Ref<DAODatabase>> databases) : m_databases(std::move(databases))
    {}
    STDMETHODIMP get_Count(short* count) override
    {
        *count = static_cast<short>(m_databases.size());
        return S_OK;
    }
    STDMETHODIMP get_Item(VARIANT index, DAODatabase** item) override
    {
        *item = nullptr;
        if (index.vt == VT_BSTR) {
            for (const auto& database : m_databases) {
                BSTR name = nullptr;
                database->get_Name(&name);
                const bool same = SameName(TextOf(name), TextOf(index));
                SysFreeString(name);
                if (same)
                    return database.Give(item);
            }
            return Fail(ErrorNoSuchItem, L"Item not found in this collection.");
        }
        const long at = LongOf(index, -1);
        if (at < 0 || at >= static_cast<long>(m_databases.size()))
            return Fail(ErrorNoSuchItem, L"Item not found in this collection.");
        return m_databases[static_cast<size_t>(at)].Give(item);
    }

private:
    std::vector<Ref<DAODatabase>> m_databases;
};

/// Serves both generations: the first one's commit takes no options.
class Workspace : public UnservedWorkspace {
public:
    Workspace(std::wstring name, std::wstring user)
        : m_name(std::move(name)), m_user(std::move(user))
    {}

    /// The form that the engine of the current generation hands out.
    DAOWorkspace* Handed()
    {
        if (g_laterGeneration)
            return static_cast<DAOWorkspace*>(this);
        return reinterpret_cast<DAOWorkspace*>(static_cast<FirstWorkspace*>(this));
    }
    static Workspace* From(IDispatch* workspace)
    {
        if (g_laterGeneration)
            return static_cast<Workspace*>(static_cast<DAOWorkspace*>(workspace));
        return static_cast<Workspace*>(reinterpret_cast<FirstWorkspace*>(workspace));
    }
    HRESULT Give(DAOWorkspace** out)
    {
        *out = Handed();
        AddRef();
        return S_OK;
    }

    STDMETHODIMP CommitTrans() override
    {
        Log(L"Workspace.CommitTrans without options");
        return Commit();
    }

    STDMETHODIMP get_Name(BSTR* name) override { return *name = Text(m_name), S_OK; }
    STDMETHODIMP get_UserName(BSTR* user) override { return *user = Text(m_user), S_OK; }
    STDMETHODIMP get_IsolateODBCTrans(VARIANT_BOOL* isolate) override
    {
        *isolate = m_bIsolate ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    STDMETHODIMP put_IsolateODBCTrans(VARIANT_BOOL isolate) override
    {
        m_bIsolate = isolate == VARIANT_TRUE;
        return S_OK;
    }
    STDMETHODIMP get_Databases(DAODatabases** databases) override
    {
        return Make<Databases>(m_databases).Give(databases);
    }
    STDMETHODIMP BeginTrans() override
    {
        Log(L"Workspace.BeginTrans");
        m_snapshots.clear();
        for (const auto& file : m_files)
            m_snapshots.emplace_back(file, file->Snapshot());
        m_bInTransaction = true;
        return S_OK;
    }
    STDMETHODIMP CommitTrans(long options) override
    {
        Log(L"Workspace.CommitTrans " + std::to_wstring(options));
        return Commit();
    }
    HRESULT Commit()
    {
        if (!m_bInTransaction)
            return Fail(ErrorNotInTransaction, L"Commit or Rollback without BeginTrans.");
        m_bInTransaction = false;
        m_snapshots.clear();
        return S_OK;
    }
    STDMETHODIMP Rollback() override
    {
        Log(L"Workspace.Rollback");
        if (!m_bInTransaction)
            return Fail(ErrorNotInTransaction, L"Commit or Rollback without BeginTrans.");
        for (auto& [file, snapshot] : m_snapshots)
            file->Restore(snapshot);
        m_bInTransaction = false;
        m_snapshots.clear();
        return S_OK;
    }
    STDMETHODIMP Close() override;
    STDMETHODIMP OpenDatabase(BSTR name, VARIANT, VARIANT, VARIANT connect,
                              DAODatabase** database) override
    {
        *database = nullptr;
        Log(L"Workspace.OpenDatabase " + TextOf(name) + L" " + TextOf(connect));
        if (const HRESULT failure = Injected(L"Workspace.OpenDatabase"))
            return failure;
        const auto file = FindFile(TextOf(name));
        if (!file)
            return Fail(ErrorNoSuchFile, L"Could not find file '" + TextOf(name) + L"'.");
        return Adopt(file, database);
    }
    STDMETHODIMP CreateDatabase(BSTR name, BSTR locale, VARIANT, DAODatabase** database) override
    {
        *database = nullptr;
        Log(L"Workspace.CreateDatabase " + TextOf(name) + L" " + TextOf(locale));
        return Adopt(CreateFile(TextOf(name)), database);
    }

private:
    HRESULT Adopt(std::shared_ptr<DatabaseFile> file, DAODatabase** database)
    {
        DAODatabase* made = nullptr;
        const HRESULT result = NewDatabase(file, &made);
        if (FAILED(result))
            return result;
        m_databases.push_back(made);
        m_files.push_back(file);
        *database = made;
        return S_OK;
    }

    std::wstring m_name;
    std::wstring m_user;
    bool m_bIsolate = false;
    bool m_bInTransaction = false;
    std::vector<Ref<DAODatabase>> m_databases;
    std::vector<std::shared_ptr<DatabaseFile>> m_files;
    std::vector<std::pair<std::shared_ptr<DatabaseFile>, std::vector<Table>>> m_snapshots;
};

class Engine;
Engine* g_engine = nullptr;

class Workspaces : public UnservedDynaCollection<DAOWorkspaces> {
public:
    explicit Workspaces(Engine* engine) : m_pEngine(engine) {}
    STDMETHODIMP get_Count(short* count) override;
    STDMETHODIMP get_Item(VARIANT index, DAOWorkspace** item) override;
    STDMETHODIMP Append(IDispatch* workspace) override;

private:
    Ref<Engine> m_pEngine;
};

class Engine : public UnservedEngine {
public:
    explicit Engine(bool later) : m_bLater(later)
    {
        m_workspaces.push_back(Make<Workspace>(DefaultWorkspaceName, L"admin"));
        g_engine = this;
    }
    ~Engine() override
    {
        if (g_engine == this)
            g_engine = nullptr;
    }

    STDMETHODIMP get_Version(BSTR* version) override
    {
        return *version = Text(EngineVersion), S_OK;
    }
    STDMETHODIMP get_IniPath(BSTR* path) override { return *path = Text(m_iniPath), S_OK; }
    STDMETHODIMP put_IniPath(BSTR path) override
    {
        m_iniPath = TextOf(path);
        return S_OK;
    }
    STDMETHODIMP put_DefaultUser(BSTR user) override
    {
        Log(L"Engine.put_DefaultUser " + TextOf(user));
        return S_OK;
    }
    STDMETHODIMP put_DefaultPassword(BSTR) override
    {
        Log(L"Engine.put_DefaultPassword");
        return S_OK;
    }
    STDMETHODIMP get_LoginTimeout(short* seconds) override { return *seconds = m_nTimeout, S_OK; }
    STDMETHODIMP put_LoginTimeout(short seconds) override
    {
        m_nTimeout = seconds;
        return S_OK;
    }
    STDMETHODIMP get_Workspaces(DAOWorkspaces** workspaces) override
    {
        Log(L"Engine.get_Workspaces");
        return Make<Workspaces>(this).Give(workspaces);
    }
    STDMETHODIMP get_Errors(DAOErrors** errors) override
    {
        *errors = nullptr;
        Log(L"Engine.get_Errors");
        if (const HRESULT failure = Injected(L"Engine.get_Errors"))
            return failure;
        return Make<Errors>().Give(errors);
    }
    STDMETHODIMP Idle(VARIANT action) override
    {
        Log(L"Engine.Idle " + std::to_wstring(LongOf(action, -1)));
        return S_OK;
    }
    STDMETHODIMP CompactDatabase(BSTR source, BSTR destination, VARIANT locale, VARIANT options,
                                 VARIANT password) override
    {
        Log(L"Engine.CompactDatabase " + TextOf(source) + L" " + TextOf(destination) + L" " +
            TextOf(locale) + L" " + std::to_wstring(LongOf(options, -1)) + L" " +
            (IsMissing(password) ? L"(missing)" : TextOf(password)));
        return S_OK;
    }
    STDMETHODIMP RepairDatabase(BSTR name) override
    {
        Log(L"Engine.RepairDatabase " + TextOf(name));
        return S_OK;
    }
    STDMETHODIMP _30_CreateWorkspace(BSTR name, BSTR user, BSTR, DAOWorkspace** workspace) override
    {
        Log(L"Engine.CreateWorkspace " + TextOf(name));
        return Make<Workspace>(TextOf(name), TextOf(user))->Give(workspace);
    }

    bool m_bLater;
    std::vector<Ref<Workspace>> m_workspaces;

protected:
    void* Other(REFIID iid) override
    {
        const IID& own = m_bLater ? IID_IDAODBEngineW : IID_DaoEngineFirst;
        return iid == own ? static_cast<DAODBEngine*>(this) : nullptr;
    }

private:
    std::wstring m_iniPath;
    short m_nTimeout = 20;
};

STDMETHODIMP Workspaces::get_Count(short* count)
{
    *count = static_cast<short>(m_pEngine->m_workspaces.size());
    return S_OK;
}

STDMETHODIMP Workspaces::get_Item(VARIANT index, DAOWorkspace** item)
{
    *item = nullptr;
    if (const HRESULT failure = Injected(L"Workspaces.get_Item"))
        return failure;
    const auto& all = m_pEngine->m_workspaces;
    if (index.vt == VT_BSTR) {
        for (const auto& workspace : all) {
            BSTR name = nullptr;
            workspace->get_Name(&name);
            const bool same = SameName(TextOf(name), TextOf(index));
            SysFreeString(name);
            if (same)
                return workspace.Give(item);
        }
        return Fail(ErrorNoSuchItem, L"Item not found in this collection.");
    }
    const long at = LongOf(index, -1);
    if (at < 0 || at >= static_cast<long>(all.size()))
        return Fail(ErrorNoSuchItem, L"Item not found in this collection.");
    return all[static_cast<size_t>(at)]->Give(item);
}

STDMETHODIMP Workspaces::Append(IDispatch* workspace)
{
    Log(L"Workspaces.Append");
    if (const HRESULT failure = Injected(L"Workspaces.Append"))
        return failure;
    m_pEngine->m_workspaces.push_back(
        static_cast<Workspace*>(static_cast<DAOWorkspace*>(workspace)));
    return S_OK;
}

STDMETHODIMP Workspace::Close()
{
    Log(L"Workspace.Close " + m_name);
    for (const auto& database : m_databases)
        database->Close();
    m_databases.clear();
    m_files.clear();
    if (g_engine) {
        auto& all = g_engine->m_workspaces;
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [&](const Ref<Workspace>& held) { return held.Get() == this; }),
                  all.end());
    }
    return S_OK;
}

class Factory : public IClassFactory {
public:
    explicit Factory(bool later) : m_bLater(later) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IClassFactory ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        Log(m_bLater ? L"Engine.Create later" : L"Engine.Create first");
        g_laterGeneration = m_bLater;
        if (const HRESULT failure = Injected(L"Engine.Create"))
            return failure;
        const Ref<Engine> engine = Make<Engine>(m_bLater);
        return engine->QueryInterface(iid, object);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    bool m_bLater;
};

Factory g_laterFactory(true);
Factory g_firstFactory(false);

} // namespace

void Log(const std::wstring& call)
{
    g_calls.push_back(call);
}

HRESULT Injected(const wchar_t* call)
{
    const auto found = g_failures.find(call);
    if (found == g_failures.end())
        return S_OK;
    const InjectedFailure failure = found->second;
    g_failures.erase(found);
    g_errors = failure.errors;
    return failure.status;
}

HRESULT Fail(long number, const std::wstring& description)
{
    g_errors = {{number, ErrorSource, description}};
    return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number);
}

BSTR Text(const std::wstring& text)
{
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

std::wstring TextOf(BSTR text)
{
    return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

std::wstring TextOf(const VARIANT& value)
{
    if (value.vt == VT_BSTR)
        return TextOf(value.bstrVal);
    if (value.vt == VT_EMPTY || IsMissing(value))
        return std::wstring();
    return Cell(value).Show();
}

bool IsMissing(const VARIANT& value) noexcept
{
    return value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND;
}

long LongOf(const VARIANT& value, long fallback)
{
    VARIANT number{};
    if (IsMissing(value) || FAILED(ChangeVariantType(&number, &value, 0, VT_I4)))
        return fallback;
    return number.lVal;
}

DATE Now()
{
    SYSTEMTIME time;
    GetLocalTime(&time);
    DATE date = 0;
    SystemTimeToVariantTime(&time, &date);
    return date;
}

HRESULT NewDatabase(std::shared_ptr<DatabaseFile> file, DAODatabase** database);

Registration::Registration()
{
    CoRegisterClassObject(CLSID_DaoEngineLater, &g_laterFactory, CLSCTX_INPROC_SERVER,
                          REGCLS_MULTIPLEUSE, &m_cookies[0]);
    CoRegisterClassObject(CLSID_DaoEngineFirst, &g_firstFactory, CLSCTX_INPROC_SERVER,
                          REGCLS_MULTIPLEUSE, &m_cookies[1]);
}

Registration::~Registration()
{
    for (DWORD cookie : m_cookies)
        CoRevokeClassObject(cookie);
}

LONG LiveObjects()
{
    return g_liveObjects;
}

const std::vector<std::wstring>& Calls()
{
    return g_calls;
}

void ClearCalls()
{
    g_calls.clear();
}

std::vector<std::wstring> CallsOf(const std::wstring& prefix)
{
    std::vector<std::wstring> matching;
    for (const std::wstring& call : g_calls) {
        if (call.compare(0, prefix.size(), prefix) == 0)
            matching.push_back(call);
    }
    return matching;
}

void FailNext(const std::wstring& call, HRESULT status, std::vector<ErrorRecord> errors)
{
    if (errors.empty())
        errors.push_back({HRESULT_CODE(status), ErrorSource, L"Injected failure of " + call});
    g_failures.emplace(call, InjectedFailure{status, std::move(errors)});
}

void OfferBookmarks(bool offered)
{
    g_bookmarksOffered = offered;
}

void Reset()
{
    ForgetFiles();
    g_bookmarksOffered = true;
    g_failures.clear();
    g_errors.clear();
    g_calls.clear();
}

void AddTable(const std::wstring& fileName, const std::wstring& tableName,
              const std::vector<std::pair<std::wstring, short>>& columns)
{
    auto file = FindFile(fileName);
    if (!file)
        file = CreateFile(fileName);
    auto table = std::make_shared<Table>();
    table->name = tableName;
    for (const auto& [name, type] : columns) {
        auto column = std::make_shared<Column>();
        column->name = name;
        column->type = type;
        column->ordinal = static_cast<short>(table->columns.size());
        table->columns.push_back(column);
    }
    file->tables.push_back(table);
}

void AddRow(const std::wstring& fileName, const std::wstring& tableName,
            const std::vector<std::wstring>& values)
{
    const auto table = FindFile(fileName)->FindTable(tableName);
    Row row;
    row.id = table->nextId++;
    for (const std::wstring& value : values)
        row.cells.push_back(ParseLiteral(value).value_or(Cell()));
    table->rows.push_back(row);
}

std::vector<std::vector<std::wstring>> RowsOf(const std::wstring& fileName,
                                              const std::wstring& tableName)
{
    std::vector<std::vector<std::wstring>> rows;
    const auto file = FindFile(fileName);
    const auto table = file ? file->FindTable(tableName) : nullptr;
    if (!table)
        return rows;
    for (const Row& row : table->rows) {
        std::vector<std::wstring> cells;
        for (const Cell& cell : row.cells)
            cells.push_back(cell.Show());
        rows.push_back(cells);
    }
    return rows;
}

HRESULT RunAction(DatabaseFile& file, const std::wstring& sql, long& affected)
{
    affected = 0;
    const auto statement = ParseStatement(sql);
    if (!statement || statement->kind == Statement::Select)
        return Fail(ErrorBadStatement, L"Invalid SQL statement.");
    const auto table = file.FindTable(statement->table);
    if (!table)
        return Fail(3078, L"The engine cannot find the input table or query '" + statement->table +
                              L"'.");
    if (statement->kind == Statement::Delete) {
        auto& rows = table->rows;
        const auto kept = std::remove_if(rows.begin(), rows.end(), [&](const Row& row) {
            bool valid = true;
            return Meets(statement->where, *table, row, nullptr, nullptr, valid) && valid;
        });
        affected = static_cast<long>(rows.end() - kept);
        rows.erase(kept, rows.end());
        return S_OK;
    }
    Row row;
    row.id = table->nextId++;
    row.cells.resize(table->columns.size());
    for (size_t at = 0; at < statement->columns.size() && at < statement->values.size(); ++at) {
        const int column = table->ColumnIndex(statement->columns[at]);
        if (column < 0)
            return Fail(3127, L"The INSERT INTO statement contains an unknown field name.");
        row.cells[static_cast<size_t>(column)] =
            ParseLiteral(statement->values[at]).value_or(Cell());
    }
    table->rows.push_back(row);
    affected = 1;
    return S_OK;
}

} // namespace DaoStandin
