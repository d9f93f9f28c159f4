#include <corvexwin/net/internet_find.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/net/internet_connection.h>

#include "net/internet/internet_search.h"

#include <corvex/memory.h>

namespace Ryk {
namespace {

// The finder's buffers hold gopher records in place of file records.
WIN32_FIND_DATAW* NewGopherData()
{
    auto* data = static_cast<GOPHER_FIND_DATAW*>(YexAllocate(sizeof(GOPHER_FIND_DATAW)));
    *data = {};
    return reinterpret_cast<WIN32_FIND_DATAW*>(data);
}

CString Unsupported()
{
    YexThrowNotSupportedException();
    return CString();
}

} // namespace

YEX_DEFINE_CLASS(CGopherFileFind)

CGopherFileFind::CGopherFileFind(CGopherConnection* connection, DWORD_PTR context)
    : m_pConnection(connection),
      m_dwContext(context == InternetDefaultContext && connection ? connection->m_dwContext
                                                                  : context)
{}

// The base's destructor would give the internet handle to FindClose.
CGopherFileFind::~CGopherFileFind()
{
    Close();
}

const GOPHER_FIND_DATAW* CGopherFileFind::Current() const noexcept
{
    return reinterpret_cast<const GOPHER_FIND_DATAW*>(m_pFoundData);
}

BOOL CGopherFileFind::StartSearch(const wchar_t* locator, const wchar_t* searchString, DWORD flags)
{
    m_hSearch =
        GopherFindFirstFileW(m_pConnection->m_hConnection, locator, searchString,
                             reinterpret_cast<GOPHER_FIND_DATAW*>(m_pNextData), flags, m_dwContext);
    if (!m_hSearch)
        Close();
    return m_hSearch != nullptr;
}

BOOL CGopherFileFind::FindFile(const wchar_t* searchString, DWORD flags)
{
    Close();
    m_bGotLast = FALSE;
    m_pNextData = NewGopherData();
    return StartSearch(nullptr, searchString, flags);
}

BOOL CGopherFileFind::FindFile(const CGopherLocator& locator, const wchar_t* searchString,
                               DWORD flags)
{
    Close();
    m_bGotLast = FALSE;
    m_pNextData = NewGopherData();
    m_pFoundData = NewGopherData();
    return StartSearch(locator, searchString, flags);
}

BOOL CGopherFileFind::FindNextFile()
{
    return YexFindNextInternetFile(*this, NewGopherData);
}

void CGopherFileFind::CloseContext()
{
    YexCloseInternetSearch(*this);
}

BOOL CGopherFileFind::GetLastWriteTime(FILETIME* time) const
{
    if (!Current() || !time)
        return FALSE;
    *time = Current()->LastModificationTime;
    return TRUE;
}

BOOL CGopherFileFind::GetLastWriteTime(CTimeValue& time) const
{
    if (!Current())
        return FALSE;
    time = CTimeValue(Current()->LastModificationTime);
    return TRUE;
}

BOOL CGopherFileFind::GetLastAccessTime(FILETIME* time) const
{
    return GetLastWriteTime(time);
}

BOOL CGopherFileFind::GetLastAccessTime(CTimeValue& time) const
{
    return GetLastWriteTime(time);
}

BOOL CGopherFileFind::GetCreationTime(FILETIME* time) const
{
    return GetLastWriteTime(time);
}

BOOL CGopherFileFind::GetCreationTime(CTimeValue& time) const
{
    return GetLastWriteTime(time);
}

BOOL CGopherFileFind::MatchesMask(DWORD /*mask*/) const
{
    return FALSE;
}

BOOL CGopherFileFind::IsDots() const
{
    return FALSE;
}

DWORD CGopherFileFind::GetLength() const
{
    return Current() ? Current()->SizeLow : 0;
}

ULONGLONG CGopherFileFind::GetLength64() const
{
    if (!Current())
        return 0;
    return (static_cast<ULONGLONG>(Current()->SizeHigh) << 32) + Current()->SizeLow;
}

CGopherLocator CGopherFileFind::GetLocator() const
{
    if (!Current())
        return CGopherLocator(L"", 0);
    return CGopherLocator(Current()->Locator, static_cast<DWORD>(lstrlenW(Current()->Locator)));
}

BOOL CGopherFileFind::GetScreenName(CString& name) const
{
    name = Current() ? Current()->DisplayString : L"";
    return Current() != nullptr;
}

CString CGopherFileFind::GetFileName() const
{
    return Unsupported();
}

CString CGopherFileFind::GetFilePath() const
{
    return Unsupported();
}

CString CGopherFileFind::GetFileTitle() const
{
    return Unsupported();
}

CString CGopherFileFind::GetFileURL() const
{
    return Unsupported();
}

CString CGopherFileFind::GetRoot() const
{
    return Unsupported();
}

} // namespace Ryk
