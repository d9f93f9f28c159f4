// The OLE DB data source of the binding tests: a row position and a rowset over the table.
#include "binding_fixture.h"
#include "one_sink_point.h"

#include <corvexwin/olectl/data_source_control.h>

#include <map>

using namespace Ryk;

namespace Test {
namespace {

// Serves the table as a small OLE DB provider in which one object is rowset, accessor store,
// column description, row writer and row position. A consumer gets it through the control's data
// member, creates an accessor, fetches a row handle with GetNextRows, then calls GetData or
// SetData, which find each value by the accessor's bindings. Rows, current row, log and live
// accessor count are kept in the shared table, while the fetch position, the bindings and the one
// sink belong to the rowset. MoveTo and ChangeColumns send the notifications.
constexpr DBORDINAL BookmarkColumn = 0;
constexpr DBORDINAL NameColumn = 1;
constexpr DBORDINAL CountColumn = 2;
// Reported as the longest name in characters. GetData also copies a terminator, so a buffer needs
// room for 21, and names in the table have to stay within 20.
constexpr DBLENGTH NameCharacters = 20;

/// Rows are numbered from 1: row handle = index + 1.
HROW HandleOf(int index)
{
    // Index 0 becomes handle 1, which keeps the null handle 0 from naming a row. A handle is just
    // a number, so AddRefRows and ReleaseRows have nothing to count.
    return static_cast<HROW>(index + 1);
}

/// One sink, for the rowset's notifications.
using CNotifyPoint = COneSinkPoint<IRowsetNotify, IID_IRowsetNotify>;

class CTableRowset final : public IRowset,
                           public IAccessor,
                           public IColumnsInfo,
                           public IRowsetChange,
                           public IConnectionPointContainer,
                           public IRowPosition {
public:
    explicit CTableRowset(Table& table) : m_table(table) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        // Each base has its own vtable pointer, so the casts are needed to hand out the address
        // that belongs to the requested interface.
        return AnswerQuery(
            iid, object,
            {{IID_IRowset, static_cast<IRowset*>(this)},
             {IID_IAccessor, static_cast<IAccessor*>(this)},
             {IID_IColumnsInfo, static_cast<IColumnsInfo*>(this)},
             {IID_IRowsetChange, static_cast<IRowsetChange*>(this)},
             {IID_IConnectionPointContainer, static_cast<IConnectionPointContainer*>(this)},
             {IID_IRowPosition, static_cast<IRowPosition*>(this)}});
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nReferences; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG left = --m_nReferences;
        if (left == 0)
            delete this;
        return left;
    }

    // IRowset
    STDMETHODIMP AddRefRows(DBCOUNTITEM, const HROW[], DBREFCOUNT[], DBROWSTATUS[]) override
    {
        return S_OK;
    }
    STDMETHODIMP GetData(HROW row, HACCESSOR accessor, void* data) override;
    // The caller must supply the array behind rows, because the handle is written into it and none
    // is allocated.
    STDMETHODIMP GetNextRows(HCHAPTER, DBROWOFFSET offset, DBROWCOUNT count, DBCOUNTITEM* obtained,
                             HROW** rows) override
    {
        *obtained = 0;
        // The size is made signed so that it can be added to and compared with negative offsets.
        const auto size = static_cast<DBROWOFFSET>(m_table.rows.size());
        DBROWOFFSET index = m_nPosition + offset;
        // From the start position a negative offset counts back from the end: with 3 rows, offset
        // -1 gives index 2. Elsewhere it is relative, so position 2 with offset -1 gives index 1.
        if (offset < 0 && m_nPosition == 0)
            index = size + offset;
        // At most one row is returned, however many are asked for. A zero or negative count also
        // ends here, and the position stays where it was.
        if (count < 1 || index < 0 || index >= size)
            return DB_S_ENDOFROWSET;
        (*rows)[0] = HandleOf(static_cast<int>(index));
        *obtained = 1;
        m_nPosition = index + 1;
        return S_OK;
    }
    STDMETHODIMP ReleaseRows(DBCOUNTITEM, const HROW[], DBROWOPTIONS[], DBREFCOUNT[],
                             DBROWSTATUS[]) override
    {
        return S_OK;
    }
    STDMETHODIMP RestartPosition(HCHAPTER) override
    {
        m_nPosition = 0;
        return S_OK;
    }

    // IAccessor
    STDMETHODIMP AddRefAccessor(HACCESSOR, DBREFCOUNT*) override { return S_OK; }
    STDMETHODIMP CreateAccessor(DBACCESSORFLAGS, DBCOUNTITEM count, const DBBINDING bindings[],
                                DBLENGTH, HACCESSOR* accessor, DBBINDSTATUS[]) override
    {
        // Handles count up from 1 and are not reused, so a released handle cannot match a later
        // accessor.
        const HACCESSOR made = ++m_nLastAccessor;
        // The bindings are copied, so the caller's array need not outlive this call.
        m_accessors[made].assign(bindings, bindings + count);
        *accessor = made;
        // Kept in the table, so it can still be read after the rowset is gone; it returns to its
        // earlier value once each created accessor is released.
        ++m_table.liveAccessors;
        return S_OK;
    }
    STDMETHODIMP GetBindings(HACCESSOR, DBACCESSORFLAGS*, DBCOUNTITEM*, DBBINDING**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP ReleaseAccessor(HACCESSOR accessor, DBREFCOUNT*) override
    {
        // Erasing an unknown or already released handle removes nothing, so the live count is not
        // lowered twice.
        if (!m_accessors.erase(accessor))
            return DB_E_BADACCESSORHANDLE;
        --m_table.liveAccessors;
        return S_OK;
    }

    // IColumnsInfo
    STDMETHODIMP GetColumnInfo(DBORDINAL* count, DBCOLUMNINFO** info, OLECHAR** names) override
    {
        if (m_table.failColumns)
            return E_FAIL;
        // The names start at 0, 5 and 11. They are copied to a task-allocated block because the
        // caller frees names and info with CoTaskMemFree.
        static const wchar_t text[] = L"Name\0Count\0Bookmark";
        const DBORDINAL columns = m_table.bookmarkColumn ? 3 : 2;
        *names = static_cast<OLECHAR*>(CoTaskMemAlloc(sizeof(text)));
        std::memcpy(*names, text, sizeof(text));
        *info = static_cast<DBCOLUMNINFO*>(CoTaskMemAlloc(columns * sizeof(DBCOLUMNINFO)));
        // Zeroing leaves the fields not set below, such as the type info pointer, null.
        std::memset(*info, 0, columns * sizeof(DBCOLUMNINFO));
        DBCOLUMNINFO* next = *info;
        // The bookmark entry comes first to keep the ordinals rising. Stepping next past it lets
        // the code below fill the name and count entries the same way with 2 or 3 columns.
        if (m_table.bookmarkColumn) {
            next->pwszName = *names + 11;
            next->iOrdinal = BookmarkColumn;
            next->wType = DBTYPE_I4;
            next->ulColumnSize = sizeof(LONG);
            next->dwFlags = DBCOLUMNFLAGS_ISBOOKMARK;
            ++next;
        }
        next[0].pwszName = *names;
        next[0].iOrdinal = NameColumn;
        next[0].wType = DBTYPE_WSTR;
        next[0].ulColumnSize = NameCharacters;
        next[1].pwszName = *names + 5;
        next[1].iOrdinal = CountColumn;
        next[1].wType = DBTYPE_I4;
        next[1].ulColumnSize = sizeof(LONG);
        *count = columns;
        return S_OK;
    }
    STDMETHODIMP MapColumnIDs(DBORDINAL, const DBID[], DBORDINAL[]) override { return E_NOTIMPL; }

    // IRowsetChange
    STDMETHODIMP DeleteRows(HCHAPTER, DBCOUNTITEM, const HROW[], DBROWSTATUS[]) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP SetData(HROW row, HACCESSOR accessor, void* data) override;
    STDMETHODIMP InsertRow(HCHAPTER, HACCESSOR, void*, HROW*) override { return E_NOTIMPL; }

    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override
    {
        if (!IsEqualIID(iid, IID_IRowsetNotify)) {
            *point = nullptr;
            return CONNECT_E_NOCONNECTION;
        }
        *point = &m_notify;
        return S_OK;
    }

    // IRowPosition
    STDMETHODIMP ClearRowPosition() override { return S_OK; }
    // This is the table's current row, not the fetch position, so GetNextRows does not affect it.
    STDMETHODIMP GetRowPosition(HCHAPTER* chapter, HROW* row, DBPOSITIONFLAGS* flags) override
    {
        *chapter = DB_NULL_HCHAPTER;
        *row = HandleOf(m_table.current);
        *flags = DBPOSITION_OK;
        return S_OK;
    }
    STDMETHODIMP GetRowset(REFIID iid, IUnknown** rowset) override
    {
        // The rowset is its own row position, so asking for the rowset is a query on the same
        // object.
        return QueryInterface(iid, reinterpret_cast<void**>(rowset));
    }
    STDMETHODIMP Initialize(IUnknown*) override { return S_OK; }
    STDMETHODIMP SetRowPosition(HCHAPTER, HROW, DBPOSITIONFLAGS) override { return E_NOTIMPL; }

    /// Row activation, as a rowset tells its listeners: first may they, then they did.
    HRESULT MoveTo(int index)
    {
        const HROW row = HandleOf(index);
        if (IRowsetNotify* sink = m_notify.m_pSink) {
            const HRESULT allowed =
                sink->OnRowChange(this, 1, &row, DBREASON_ROW_ACTIVATE, DBEVENTPHASE_OKTODO, FALSE);
            // Any answer other than S_OK stops the move, S_FALSE included, and goes back to the
            // caller with the table unchanged.
            if (allowed != S_OK)
                return allowed;
        }
        // Set before the second notification, so a listener that calls GetRowPosition from it sees
        // the new row.
        m_table.current = index;
        m_table.log.push_back("move " + std::to_string(index));
        // The sink is read again because the listener may have disconnected during the first call,
        // which sets the pointer to null.
        if (IRowsetNotify* sink = m_notify.m_pSink)
            sink->OnRowChange(this, 1, &row, DBREASON_ROW_ACTIVATE, DBEVENTPHASE_DIDEVENT, TRUE);
        return S_OK;
    }

    // Only sends the notification. Change the table's column settings first, since a listener may
    // call GetColumnInfo at once.
    void ChangeColumns()
    {
        if (IRowsetNotify* sink = m_notify.m_pSink)
            sink->OnRowsetChange(this, DBREASON_ROWSET_CHANGED, DBEVENTPHASE_DIDEVENT, TRUE);
    }

private:
    Table& m_table;
    ULONG m_nReferences = 1;
    // Index of the row that GetNextRows returns next for offset 0.
    DBROWOFFSET m_nPosition = 0;
    HACCESSOR m_nLastAccessor = 0;
    std::map<HACCESSOR, std::vector<DBBINDING>> m_accessors;
    // Part of the rowset and not counted, so a pointer from FindConnectionPoint is valid only
    // while the rowset lives.
    CNotifyPoint m_notify;
};

template <class Value>
void Put(BYTE* data, DBBYTEOFFSET offset, const Value& value)
{
    // Offsets come from the consumer's bindings and may be unaligned for the type, so the bytes
    // are copied. The argument's type sets the size, which is why callers spell out DBSTATUS and
    // DBLENGTH.
    std::memcpy(data + offset, &value, sizeof(value));
}

STDMETHODIMP CTableRowset::GetData(HROW row, HACCESSOR accessor, void* data)
{
    const auto found = m_accessors.find(accessor);
    // Handle 0 wraps to the largest unsigned value, so the single range check below refuses it
    // along with handles past the end.
    const auto index = static_cast<std::size_t>(row) - 1;
    if (found == m_accessors.end() || index >= m_table.rows.size())
        return DB_E_BADROWHANDLE;
    auto* bytes = static_cast<BYTE*>(data);
    const Table::Row& values = m_table.rows[index];
    for (const DBBINDING& binding : found->second) {
        // For a null name the value bytes are left as they were, so the consumer must look at the
        // status first.
        if (binding.iOrdinal == NameColumn && !values.name) {
            Put(bytes, binding.obStatus, DBSTATUS{DBSTATUS_S_ISNULL});
            Put(bytes, binding.obLength, DBLENGTH{0});
        } else if (binding.iOrdinal == NameColumn) {
            const std::wstring& name = *values.name;
            std::memcpy(bytes + binding.obValue, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
            Put(bytes, binding.obStatus, DBSTATUS{DBSTATUS_S_OK});
            // The length is in bytes without the terminator: with 2-byte characters, a 3-letter
            // name copies 8 bytes and reports 6.
            Put(bytes, binding.obLength, DBLENGTH{name.size() * sizeof(wchar_t)});
        } else if (binding.iOrdinal == BookmarkColumn) {
            // The bookmark is the row handle itself, so the first row has bookmark 1.
            Put(bytes, binding.obValue, static_cast<LONG>(row));
            Put(bytes, binding.obStatus, DBSTATUS{DBSTATUS_S_OK});
            Put(bytes, binding.obLength, DBLENGTH{sizeof(LONG)});
        } else {
            Put(bytes, binding.obValue, values.count);
            Put(bytes, binding.obStatus, DBSTATUS{DBSTATUS_S_OK});
            Put(bytes, binding.obLength, DBLENGTH{sizeof(LONG)});
        }
    }
    return S_OK;
}

STDMETHODIMP CTableRowset::SetData(HROW row, HACCESSOR accessor, void* data)
{
    const auto found = m_accessors.find(accessor);
    const auto index = static_cast<std::size_t>(row) - 1;
    if (found == m_accessors.end() || index >= m_table.rows.size())
        return DB_E_BADROWHANDLE;
    // Checked before the first binding is applied, so a failed write leaves no partial change and
    // no log entry.
    if (m_table.failWrites)
        return DB_E_ERRORSOCCURRED;
    const auto* bytes = static_cast<const BYTE*>(data);
    for (const DBBINDING& binding : found->second) {
        DBSTATUS status = 0;
        std::memcpy(&status, bytes + binding.obStatus, sizeof(status));
        std::string written;
        if (binding.iOrdinal == NameColumn) {
            // A null status clears the name without reading length or value; any other status is
            // taken as a value being present.
            if (status == DBSTATUS_S_ISNULL) {
                m_table.rows[index].name.reset();
                written = "null";
            } else {
                DBLENGTH length = 0;
                std::memcpy(&length, bytes + binding.obLength, sizeof(length));
                const auto* text = reinterpret_cast<const wchar_t*>(bytes + binding.obValue);
                // The length is in bytes, so 6 bytes make 3 characters, and the text needs no
                // terminator.
                m_table.rows[index].name = std::wstring(text, length / sizeof(wchar_t));
                written.assign(text, text + length / sizeof(wchar_t));
            }
        }
        // Logs the index, not the handle: clearing the name through handle 1 gives "write 0 null".
        // A binding for another column stores nothing and logs an empty text.
        m_table.log.push_back("write " + std::to_string(index) + " " + written);
    }
    return S_OK;
}

CTableRowset& TableRowsetOf(IUnknown* rowset)
{
    // The object has several IUnknown bases, so the cast goes back through IRowset. It holds only
    // for pointers that were made from the IRowset base, as m_pRowset is.
    return *static_cast<CTableRowset*>(static_cast<IRowset*>(rowset));
}

} // namespace

IRowset* MakeTableRowset(Table& table)
{
    // The caller owns the first reference and must keep the table alive until the last one is
    // released.
    return new CTableRowset(table);
}

/// The control's DataSource: its one data member is the rowset's position.
struct CRowsetSource::XDataSource : CInterfacePart<CRowsetSource, DataSource> {
    using CInterfacePart::CInterfacePart;

    STDMETHODIMP getDataMember(DataMember, REFIID iid, IUnknown** member) override
    {
        // The member name is ignored, so every name leads to the same rowset; the reference added
        // by the query belongs to the caller.
        return Owner().m_pRowset->QueryInterface(iid, reinterpret_cast<void**>(member));
    }
    STDMETHODIMP getDataMemberName(LONG, DataMember*) override { return E_NOTIMPL; }
    STDMETHODIMP getDataMemberCount(LONG* count) override
    {
        *count = 1;
        return S_OK;
    }
    // Listeners are accepted but not kept, so column changes are reported only through the
    // rowset's own sink.
    STDMETHODIMP addDataSourceListener(DataSourceListener*) override { return S_OK; }
    STDMETHODIMP removeDataSourceListener(DataSourceListener*) override { return S_OK; }
};

CRowsetSource::CRowsetSource()
    : m_pDataSource(std::make_unique<XDataSource>(this)),
      m_pRowset(static_cast<IRowset*>(new CTableRowset(*s_pTable)))
{}

CRowsetSource::~CRowsetSource()
{
    // Gives up the reference from construction; a consumer that still holds the rowset keeps it
    // alive beyond the control.
    m_pRowset->Release();
}

HRESULT CRowsetSource::GetClassID(CLSID* classId)
{
    *classId = CLSID_RowsetSource;
    return S_OK;
}

IUnknown* CRowsetSource::GetInterfaceOverride(REFIID iid)
{
    if (IsEqualIID(iid, IID_YexDataSource))
        return m_pDataSource.get();
    return CHostedControl::GetInterfaceOverride(iid);
}

HRESULT CRowsetSource::MoveTo(int row)
{
    return TableRowsetOf(m_pRowset).MoveTo(row);
}

void CRowsetSource::ChangeColumns()
{
    TableRowsetOf(m_pRowset).ChangeColumns();
}

} // namespace Test
