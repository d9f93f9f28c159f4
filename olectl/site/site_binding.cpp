// The site's side of data binding, which waits for the data-source controls.
#include <corvexwin/olectl/control_site.h>

namespace Ryk {

void COleControlSite::EnableDataSourceControl()
{
    // TODO(olectl): make and initialise the CDataSourceControl of this site.
}

void COleControlSite::BindDefaultProperty(DISPID /*member*/, VARTYPE /*type*/,
                                          const wchar_t* /*column*/, CWnd* /*dataSource*/)
{
    // TODO(olectl): leave the old data source and bind to the new one's column.
}

void COleControlSite::BindProperty(DISPID /*member*/, CWnd* /*dataSource*/)
{
    // TODO(olectl): add the binding to the data source's control, or remove matching ones.
}

void COleControlSite::LeaveDataSources()
{
    // TODO(olectl): hand each binding to its data source for removal, drop the default binding
    // from its data source, then destroy this site's own data-source control.
}

STDMETHODIMP COleControlSite::XBoundObjectSite::GetCursor(DISPID /*member*/, IUnknown** cursor,
                                                          void** columnId)
{
    if (!cursor)
        return E_POINTER;
    *cursor = nullptr;
    if (columnId)
        *columnId = nullptr;
    // TODO(olectl): the cursor of the data source of the first binding of that property.
    return S_OK;
}

// TODO(olectl): each cursor notification fires the data-source event and keeps the bound
// controls and the cursor in step.

STDMETHODIMP COleControlSite::XNotifyDBEvents::OKToDo(DWORD /*flags*/, ULONG /*count*/,
                                                      YEX_DB_NOTIFY_REASON* /*reasons*/)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::XNotifyDBEvents::Cancelled(DWORD /*flags*/, ULONG /*count*/,
                                                         YEX_DB_NOTIFY_REASON* /*reasons*/)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::XNotifyDBEvents::SyncBefore(DWORD /*flags*/, ULONG /*count*/,
                                                          YEX_DB_NOTIFY_REASON* /*reasons*/)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::XNotifyDBEvents::AboutToDo(DWORD /*flags*/, ULONG /*count*/,
                                                         YEX_DB_NOTIFY_REASON* /*reasons*/)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::XNotifyDBEvents::FailedToDo(DWORD /*flags*/, ULONG /*count*/,
                                                          YEX_DB_NOTIFY_REASON* /*reasons*/)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::XNotifyDBEvents::SyncAfter(DWORD /*flags*/, ULONG /*count*/,
                                                         YEX_DB_NOTIFY_REASON* /*reasons*/)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::XNotifyDBEvents::DidEvent(DWORD /*flags*/, ULONG /*count*/,
                                                        YEX_DB_NOTIFY_REASON* /*reasons*/)
{
    return S_OK;
}

// TODO(olectl): each rowset notification fires the data-source event and keeps the bound
// controls and the rowset in step.

STDMETHODIMP COleControlSite::XRowsetNotify::OnFieldChange(
    IRowset* /*rowset*/, HROW /*row*/, DBORDINAL /*columnCount*/, DBORDINAL* /*columns*/,
    DBREASON /*reason*/, DBEVENTPHASE /*phase*/, BOOL /*cannotDeny*/)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::XRowsetNotify::OnRowChange(IRowset* /*rowset*/,
                                                         DBCOUNTITEM /*rowCount*/,
                                                         const HROW* /*rows*/, DBREASON /*reason*/,
                                                         DBEVENTPHASE /*phase*/,
                                                         BOOL /*cannotDeny*/)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::XRowsetNotify::OnRowsetChange(IRowset* /*rowset*/,
                                                            DBREASON /*reason*/,
                                                            DBEVENTPHASE /*phase*/,
                                                            BOOL /*cannotDeny*/)
{
    return S_OK;
}

} // namespace Ryk
