// The cursor data source of the binding tests: a cursor over the table, written to this
// library's own method order of the cursor interfaces.
#include "binding_fixture.h"
#include "one_sink_point.h"

#include <corvexwin/olectl/data_source_control.h>

#include <map>

using namespace Ryk;

namespace Test {
namespace {

// Serves one in-memory table through cursor interfaces: one class reads and writes the current
// row, another describes the two columns. A consumer gets the cursor from the control's source
// part, binds columns with SetBindings, then reads with Move, or writes with BeginUpdate,
// SetColumn and Update in that order. Rows, current row and log live in the table behind
// CRowsetSource::s_pTable, which must be set before a CCursorSource is constructed. MoveTo changes
// the current row, asking the connected sink first and telling it afterwards.
constexpr ULONG NameColumn = 1;
constexpr ULONG CountColumn = 2;
/// Reason 6 of a cursor notification: the current row moved.
constexpr DWORD ReasonMoved = 6;
constexpr DWORD CurrentRowChanged = 1;
constexpr DWORD EditInProgress = 2;

template <class Interface>
struct CCounted : Interface {
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nReferences; }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The result is kept in a local because the member no longer exists once delete this has
        // run.
        const ULONG left = --m_nReferences;
        if (left == 0)
            delete this;
        return left;
    }
    // Release deletes through this base, so the destructor must be virtual for the derived class's
    // containers to be freed.
    virtual ~CCounted() = default;

    ULONG m_nReferences = 1;
};

/// The columns of the table, one metadata row each: the column id and the name.
class CMetadataCursor : public CCounted<ICursor> {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ICursor)) {
            *object = static_cast<ICursor*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP GetColumnsCursor(REFIID, IUnknown**, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP SetBindings(ULONG count, YEX_CURSOR_BINDING* bindings, ULONG rowLength,
                             DWORD) override
    {
        m_bindings.assign(bindings, bindings + count);
        m_nRowLength = rowLength;
        return S_OK;
    }
    STDMETHODIMP GetNextRows(LARGE_INTEGER, YEX_CURSOR_FETCH* fetch) override
    {
        // Name fills bytes 0 to 4 with its terminator, so Count starts at 5; sizeof gives 11,
        // counting the last terminator.
        static const char names[] = "Name\0Count";
        // The rows are filled by position: binding 0 receives the column id and binding 1 the name
        // pointer.
        if (m_bindings.size() != 2 || !(fetch->m_dwFlags & CursorFetchCalleeAllocates))
            return E_INVALIDARG;
        fetch->m_cRowsReturned = 2;
        if (CCursorSource::s_bColumnsWithoutData) {
            fetch->m_pData = nullptr;
            fetch->m_pVarData = nullptr;
            return S_OK;
        }
        // The caller owns both blocks and frees them with CoTaskMemFree. The rows hold pointers
        // into the text block, so it has to live as long as the rows are read.
        auto* rows = static_cast<BYTE*>(CoTaskMemAlloc(2 * m_nRowLength));
        auto* text = static_cast<char*>(CoTaskMemAlloc(sizeof(names)));
        std::memset(rows, 0, 2 * m_nRowLength);
        std::memcpy(text, names, sizeof(names));
        for (ULONG row = 0; row < 2; ++row) {
            YEX_CURSOR_COLUMNID id{};
            id.m_dwKind = CursorColumnKind::GuidAndNumber;
            // The numbers 1 and 2 match NameColumn and CountColumn, by which Move and Update tell
            // the columns apart.
            id.m_nNumber = row + 1;
            BYTE* start = rows + row * m_nRowLength;
            std::memcpy(start + m_bindings[0].m_obData, &id, sizeof(id));
            const char* name = text + (row == 0 ? 0 : 5);
            std::memcpy(start + m_bindings[1].m_obData, &name, sizeof(name));
        }
        fetch->m_pData = rows;
        fetch->m_pVarData = text;
        fetch->m_cbVarData = sizeof(names);
        return S_OK;
    }

private:
    std::vector<YEX_CURSOR_BINDING> m_bindings;
    ULONG m_nRowLength = 0;
};

class CTableCursor : public CCounted<ICursorMove>, public ICursorUpdateARow {
public:
    explicit CTableCursor(Table& table) : m_table(table) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        // IUnknown is answered from the ICursorMove base every time, since COM compares IUnknown
        // pointers to decide whether two interfaces belong to one object.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ICursor) ||
            IsEqualIID(iid, IID_ICursorMove))
            *object = static_cast<ICursorMove*>(this);
        else if (IsEqualIID(iid, IID_ICursorUpdateARow))
            *object = static_cast<ICursorUpdateARow*>(this);
        else
            *object = nullptr;
        if (!*object)
            return E_NOINTERFACE;
        CCounted::AddRef();
        return S_OK;
    }
    // ICursorUpdateARow brings its own IUnknown, so AddRef and Release are overridden here to make
    // calls through either base reach the one count.
    STDMETHODIMP_(ULONG) AddRef() override { return CCounted::AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return CCounted::Release(); }

    STDMETHODIMP GetColumnsCursor(REFIID iid, IUnknown** columns, ULONG* rows) override
    {
        auto* metadata = new CMetadataCursor;
        const HRESULT answered = metadata->QueryInterface(iid, reinterpret_cast<void**>(columns));
        // Drops the reference from new. After a successful query the caller's reference is the one
        // left; after a failed one this deletes the metadata cursor.
        metadata->Release();
        *rows = 2;
        return answered;
    }
    STDMETHODIMP SetBindings(ULONG count, YEX_CURSOR_BINDING* bindings, ULONG, DWORD) override
    {
        m_bindings.assign(bindings, bindings + count);
        return S_OK;
    }
    STDMETHODIMP GetNextRows(LARGE_INTEGER, YEX_CURSOR_FETCH*) override { return E_NOTIMPL; }
    STDMETHODIMP Move(ULONG bookmarkLength, const BYTE* bookmark, LARGE_INTEGER offset,
                      YEX_CURSOR_FETCH* fetch) override
    {
        // Only a re-read of the current row is served, so Move never changes the position;
        // CCursorSource::MoveTo does that.
        if (bookmarkLength != 1 || *bookmark != CursorBookmarkCurrent || offset.QuadPart != 0)
            return E_INVALIDARG;
        const Table::Row& row = m_table.rows[static_cast<std::size_t>(m_table.current)];
        auto* values = static_cast<BYTE*>(fetch->m_pData);
        for (const YEX_CURSOR_BINDING& binding : m_bindings) {
            auto* value = reinterpret_cast<VARIANT*>(values + binding.m_obData);
            // The caller's buffer may hold arbitrary bytes, so each slot is initialised, not
            // cleared. A string from an earlier read has to be freed by the caller beforehand.
            VariantInit(value);
            if (binding.m_columnId.m_nNumber == CountColumn) {
                V_VT(value) = VT_I4;
                V_I4(value) = row.count;
            } else if (row.name) {
                V_VT(value) = VT_BSTR;
                V_BSTR(value) = SysAllocString(row.name->c_str());
            } else {
                V_VT(value) = VT_NULL;
            }
        }
        fetch->m_cRowsReturned = 1;
        return S_OK;
    }

    STDMETHODIMP BeginUpdate(DWORD) override
    {
        m_bEditing = true;
        return S_OK;
    }
    STDMETHODIMP SetColumn(YEX_CURSOR_COLUMNID* column, YEX_CURSOR_BINDING* binding, void* data,
                           ULONG, DWORD information) override
    {
        if (!m_bEditing || binding->m_dwBinding != CursorBindVariant)
            return E_UNEXPECTED;
        // Values wait here until Update and the table stays untouched. A second call for the same
        // column replaces the first value.
        COleVariantValue& pending = m_pending[column->m_nNumber];
        // A null is kept as an empty variant, without reading data; Update turns anything that is
        // not a string into a cleared name.
        if (information == CursorInfoNull)
            pending = COleVariantValue();
        else
            pending = *static_cast<const VARIANT*>(data);
        return S_OK;
    }
    STDMETHODIMP Update(BYTE*, ULONG*, ULONG*) override
    {
        // The edit ends and the pending values are taken before the failure check, so a failed
        // Update drops them and leaves the table as it was.
        m_bEditing = false;
        const auto pending = std::move(m_pending);
        m_pending.clear();
        if (m_table.failWrites)
            return E_FAIL;
        Table::Row& row = m_table.rows[static_cast<std::size_t>(m_table.current)];
        for (const auto& [column, value] : pending) {
            // A value for the count column is accepted but neither stored nor logged.
            if (column != NameColumn)
                continue;
            std::string written = "null";
            if (V_VT(&value) == VT_BSTR) {
                row.name = V_BSTR(&value);
                // Each wide character is cut to one char for the log, which keeps plain ASCII
                // names readable.
                written.assign(row.name->begin(), row.name->end());
            } else {
                row.name.reset();
            }
            m_table.log.push_back("write " + std::to_string(m_table.current) + " " + written);
        }
        return S_OK;
    }
    STDMETHODIMP GetEditMode(DWORD* mode) override
    {
        *mode = m_bEditing ? EditInProgress : CursorEditNone;
        return S_OK;
    }

private:
    // Held by reference, so the table must outlive the cursor, even when a consumer keeps the
    // cursor longer than the control.
    Table& m_table;
    std::vector<YEX_CURSOR_BINDING> m_bindings;
    std::map<ULONG, COleVariantValue> m_pending;
    bool m_bEditing = false;
};

/// The one sink of the control's cursor notifications.
using CDbEventsPoint = COneSinkPoint<INotifyDBEvents, IID_INotifyDBEvents>;

} // namespace

/// The control's cursor-source interface: the cursor is its third method's answer.
struct CCursorSourcePart final : CInterfacePart<CCursorSource, ICursorSourceControl> {
    using CInterfacePart::CInterfacePart;

    STDMETHODIMP GetSourceName(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetSourceName(BSTR) override { return E_NOTIMPL; }
    // The caller receives its own reference and must release it; the control keeps the one from
    // construction.
    STDMETHODIMP GetCursor(IUnknown** cursor) override
    {
        *cursor = Owner().m_pCursor;
        (*cursor)->AddRef();
        return S_OK;
    }
};

// The cursor has two IUnknown bases, so the cast through ICursorMove picks one. Its initial
// reference belongs to m_pCursor until the destructor releases it.
CCursorSource::CCursorSource()
    : m_pSourcePart(new CCursorSourcePart(this)),
      m_pCursor(static_cast<ICursorMove*>(new CTableCursor(*CRowsetSource::s_pTable))),
      m_pNotifications(new CDbEventsPoint)
{}

CCursorSource::~CCursorSource()
{
    // IUnknown has no virtual destructor, so the pointer is cast back to the real type, step by
    // step, before the delete.
    delete static_cast<CCursorSourcePart*>(
        static_cast<ICursorSourceControl*>(static_cast<IUnknown*>(m_pSourcePart)));
    m_pCursor->Release();
    delete static_cast<CDbEventsPoint*>(m_pNotifications);
}

HRESULT CCursorSource::GetClassID(CLSID* classId)
{
    *classId = CLSID_CursorSource;
    return S_OK;
}

IUnknown* CCursorSource::GetInterfaceOverride(REFIID iid)
{
    if (IsEqualIID(iid, IID_ICursorSourceControl))
        return m_pSourcePart;
    return CHostedControl::GetInterfaceOverride(iid);
}

IConnectionPoint* CCursorSource::GetExtraConnectionPoint(REFIID iid)
{
    if (IsEqualIID(iid, IID_INotifyDBEvents))
        return m_pNotifications;
    return CHostedControl::GetExtraConnectionPoint(iid);
}

HRESULT CCursorSource::MoveTo(int row)
{
    INotifyDBEvents* sink = static_cast<CDbEventsPoint*>(m_pNotifications)->m_pSink;
    YEX_DB_NOTIFY_REASON reasons[1] = {};
    reasons[0].m_dwReason = ReasonMoved;
    if (sink) {
        // Only a failure code refuses the move, so S_FALSE lets it go on. A refusal leaves both
        // the current row and the log unchanged.
        const HRESULT allowed = sink->OKToDo(CurrentRowChanged, 1, reasons);
        if (FAILED(allowed))
            return allowed;
    }
    // The row changes before SyncAfter, so a sink that reads through the cursor then gets the new
    // row. The index is used unchecked by Move and must name an existing row.
    CRowsetSource::s_pTable->current = row;
    CRowsetSource::s_pTable->log.push_back("move " + std::to_string(row));
    if (sink) {
        sink->SyncAfter(CurrentRowChanged, 1, reasons);
        sink->DidEvent(CurrentRowChanged, 1, reasons);
    }
    return S_OK;
}

} // namespace Test
