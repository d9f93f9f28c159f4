// The stand-in engine's COM objects.
#pragma once

#include "model.h"
#include "standin.h"

#include <corvexwin/db/dao_interfaces.h>

#include <functional>

namespace DaoStandin {

using namespace Ryk;

/// Counts the engine's live objects.
extern LONG g_liveObjects;
/// Set while the engine of the later generation is the one created last; the first generation
/// hands out its own forms of workspaces and fields.
extern bool g_laterGeneration;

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

/// A reference that releases itself.
template <class Interface>
class Ref {
public:
    Ref() = default;
    Ref(Interface* pointer) : m_pPointer(pointer)
    {
        if (m_pPointer)
            m_pPointer->AddRef();
    }
    Ref(const Ref& other) : Ref(other.m_pPointer) {}
    Ref& operator=(const Ref& other)
    {
        Ref copy(other);
        std::swap(m_pPointer, copy.m_pPointer);
        return *this;
    }
    ~Ref()
    {
        if (m_pPointer)
            m_pPointer->Release();
    }
    Interface* operator->() const { return m_pPointer; }
    Interface* Get() const { return m_pPointer; }
    explicit operator bool() const { return m_pPointer != nullptr; }
    /// Hands out a reference of its own.
    template <class Out>
    HRESULT Give(Out** out) const
    {
        *out = m_pPointer;
        if (m_pPointer)
            m_pPointer->AddRef();
        return S_OK;
    }

private:
    Interface* m_pPointer = nullptr;
};

/// IUnknown and an IDispatch that is not served, once for every object.
template <class Interface>
class Object : public Interface {
public:
    Object() { InterlockedIncrement(&g_liveObjects); }
    virtual ~Object() { InterlockedDecrement(&g_liveObjects); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch)
            *object = static_cast<Interface*>(this);
        else
            *object = Other(iid);
        if (!*object)
            return E_NOINTERFACE;
        static_cast<IUnknown*>(*object)->AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_nReferences); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG left = InterlockedDecrement(&m_nReferences);
        if (left == 0)
            delete this;
        return left;
    }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                        UINT*) override
    {
        return E_NOTIMPL;
    }

protected:
    /// Further interfaces of the object.
    virtual void* Other(REFIID) { return nullptr; }

private:
    LONG m_nReferences = 1;
};

/// Makes an object whose creation reference the holder takes.
template <class Class, class... Arguments>
Ref<Class> Make(Arguments&&... arguments)
{
    auto* object = new Class(std::forward<Arguments>(arguments)...);
    Ref<Class> held(object);
    object->Release();
    return held;
}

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
