#include <corvexwin/net/internet_find.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/net/internet_connection.h>

#include "net/internet/internet_options.h"
#include "net/internet/internet_search.h"

#include <corvex/memory.h>

#include <algorithm>

namespace Ryk {
namespace {

constexpr wchar_t AllFiles[] = L"*";

WIN32_FIND_DATAW* NewFindData()
{
    auto* data = static_cast<WIN32_FIND_DATAW*>(YexAllocate(sizeof(WIN32_FIND_DATAW)));
    *data = {};
    return data;
}

} // namespace

YEX_DEFINE_CLASS(CFtpFileFind)

CFtpFileFind::CFtpFileFind(CFtpConnection* connection, DWORD_PTR context)
    : m_pConnection(connection),
      m_dwContext(context == InternetDefaultContext && connection ? connection->m_dwContext
                                                                  : context)
{
    m_chSeparator = L'/';
}

// The base's destructor would give the internet handle to FindClose.
CFtpFileFind::~CFtpFileFind()
{
    Close();
}

BOOL CFtpFileFind::FindFile(const wchar_t* name, DWORD flags)
{
    if (!m_pConnection)
        return FALSE;
    Close();
    m_bGotLast = FALSE;
    m_pNextData = NewFindData();
    if (!name)
        name = AllFiles;
    lstrcpynW(m_pNextData->cFileName, name, MAX_PATH);

    m_hSearch =
        FtpFindFirstFileW(m_pConnection->m_hConnection, name, m_pNextData, flags, m_dwContext);
    if (!m_hSearch) {
        Close();
        return FALSE;
    }
    SetRoot(name);
    return TRUE;
}

void CFtpFileFind::SetRoot(const CString& name)
{
    CString current;
    m_pConnection->GetCurrentDirectory(current);
    const int separator = std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/'));
    if (separator >= 0) {
        m_strRoot = name.Left(std::max(separator, 1));
    } else if (m_pConnection->SetCurrentDirectory(name)) {
        m_pConnection->GetCurrentDirectory(m_strRoot);
        m_pConnection->SetCurrentDirectory(current);
    } else {
        m_strRoot = current;
    }
}

BOOL CFtpFileFind::FindNextFile()
{
    return YexFindNextInternetFile(*this, NewFindData);
}

CString CFtpFileFind::GetFileURL() const
{
    CString url;
    if (!YexHasInternetSearch(*this))
        return url;
    const CString path = GetFilePath();
    url = FtpScheme;
    url += m_pConnection->GetServerName();
    if (path.IsEmpty() || path[0] != L'/')
        url += L'/';
    url += path;
    return url;
}

void CFtpFileFind::CloseContext()
{
    YexCloseInternetSearch(*this);
}

} // namespace Ryk
