// Data-path properties: paths opened as asynchronous moniker files with the control's client
// site as the binding host, and their exchange.
#include <corvexwin/core/scopes.h>
#include <corvexwin/olectl/data_path_property.h>
#include <corvexwin/olectl/prop_exchange.h>

#include "olectl/control/control_internal.h"

namespace Ryk {

// Keeps a path for each data-path property and opens it as an asynchronous moniker file. The Open
// overloads store the path or control they are given and end in Open(error), which passes the
// stored path and the client site to the base class. YexExchangeDataPath moves the path in the
// ordinary pass; a load opens it at once when the control has a site, otherwise the open is left
// to an asynchronous load. The cached variant gathers arriving data in m_Cache.
YEX_DEFINE_CLASS(CDataPathProperty)
YEX_DEFINE_CLASS(CCachedDataPathProperty)

namespace {

constexpr UINT CopyChunk = 1024;

} // namespace

BOOL CDataPathProperty::Open(CFileException* error)
{
    IUnknown* caller = m_pControl ? m_pControl->GetClientSite() : nullptr;
    const CScopedValue<bool> opening(m_bOpening, true);
    return CAsyncMonikerFile::Open(static_cast<const wchar_t*>(m_strPath), caller, error);
}

BOOL CDataPathProperty::Open(const wchar_t* path, CFileException* error)
{
    // While Open(error) is running, a call that comes back in here goes straight to the base;
    // otherwise it would start Open(error) again without end.
    if (m_bOpening)
        return CAsyncMonikerFile::Open(path, error);
    m_strPath = path;
    return Open(error);
}

BOOL CDataPathProperty::Open(const wchar_t* path, COleControl* control, CFileException* error)
{
    m_strPath = path;
    m_pControl = control;
    return Open(error);
}

BOOL CDataPathProperty::Open(COleControl* control, CFileException* error)
{
    m_pControl = control;
    return Open(error);
}

void CDataPathProperty::ResetData() {}

// Keeps the version of the current exchange on the control, because the path is opened only after
// that exchange has ended.
void CDataPathProperty::DeferOpen(COleControl& control, DWORD version) noexcept
{
    control.m_bDataPathPropertiesLoaded = FALSE;
    control.m_dwDataPathVersion = version;
}

void CCachedDataPathProperty::Close()
{
    m_Cache.SetLength(0);
    CAsyncMonikerFile::Close();
}

// Drops the cached bytes but, unlike Close, leaves the moniker file open.
void CCachedDataPathProperty::ResetData()
{
    m_Cache.SetLength(0);
}

// The cache has one position for both reading and appending, so the reader's place is saved and
// put back. With 3000 bytes cached and the reader at 100, new bytes go in from 3000 on and the
// reader continues at 100.
void CCachedDataPathProperty::OnDataAvailable(DWORD /*size*/, DWORD /*flags*/)
{
    const DWORD reader = m_Cache.GetPosition();
    m_Cache.SeekToEnd();
    try {
        BYTE chunk[CopyChunk];
        while (const UINT read = Read(chunk, CopyChunk))
            m_Cache.Write(chunk, read);
    } catch (...) {
        // Chunks written before the failure stay in the cache; only the position is restored
        // before the exception goes on.
        m_Cache.Seek(static_cast<LONG>(reader), FileSeek::FromStart);
        throw;
    }
    m_Cache.Seek(static_cast<LONG>(reader), FileSeek::FromStart);
}

void COleControl::LoadDataPathProperty(const wchar_t* path, CDataPathProperty& property)
{
    property.SetControl(this);
    property.Open(path, static_cast<CFileException*>(nullptr));
}

BOOL YexExchangeDataPath(CPropExchange* exchange, const wchar_t* name, CDataPathProperty& property,
                         VARTYPE type, const void* defaultValue)
{
    COleControl* control = property.m_pControl;
    if (!exchange->IsAsynchronous()) {
        // The exchange works on a copy, so a failed one leaves the property's path as it was.
        CString path = property.m_strPath;
        if (!exchange->ExchangeSimpleValue(name, type, &path, defaultValue))
            return FALSE;
        if (exchange->IsLoading())
            property.m_strPath = path;
        if (control && !control->GetClientSite()) {
            CDataPathProperty::DeferOpen(*control, exchange->GetVersion());
            return TRUE;
        }
    }
    // A save never opens. An ordinary load without a control only keeps the path, and a failed
    // open becomes the result of the exchange.
    const bool opens = exchange->IsLoading() &&
                       (exchange->IsAsynchronous() || (control && control->GetClientSite()));
    return opens ? property.Open(static_cast<CFileException*>(nullptr)) : TRUE;
}

BOOL PEX_DataPath(CPropExchange* exchange, const wchar_t* name, CDataPathProperty& property)
{
    return YexExchangeDataPath(exchange, name, property, VT_BSTR, nullptr);
}

BOOL PEX_DataPath(CPropExchange* exchange, const wchar_t* name, CDataPathProperty& property,
                  const wchar_t* defaultPath)
{
    // The type goes with the form of the default: VT_LPSTR with plain characters, VT_BSTR with the
    // address of a CString.
    return YexExchangeDataPath(exchange, name, property, VT_LPSTR, defaultPath);
}

BOOL PEX_DataPath(CPropExchange* exchange, const wchar_t* name, CDataPathProperty& property,
                  const CString& defaultPath)
{
    return YexExchangeDataPath(exchange, name, property, VT_BSTR, &defaultPath);
}

} // namespace Ryk
