#include <corvexwin/core/file_find.h>

#include <corvexwin/core/bridge.h>

#include <corvex/memory.h>

#include <cstdlib>
#include <cwchar>
#include <utility>

namespace Ryk {

YEX_DEFINE_CLASS(CFileFind)

namespace {

constexpr const wchar_t* EveryFile = L"*.*";
constexpr const wchar_t* FileScheme = L"file://";

bool IsSeparator(wchar_t character)
{
    return character == L'\\' || character == L'/';
}

WIN32_FIND_DATAW* NewFindData()
{
    return static_cast<WIN32_FIND_DATAW*>(YexAllocate(sizeof(WIN32_FIND_DATAW)));
}

// The folder of a full path: the text before its last separator.
void CutAtLastSeparator(wchar_t* path)
{
    wchar_t* backslash = std::wcsrchr(path, L'\\');
    wchar_t* slash = std::wcsrchr(path, L'/');
    wchar_t* last = backslash > slash ? backslash : slash;
    if (last)
        *last = L'\0';
}

bool CopyTime(const FILETIME& time, CTimeValue& out)
{
    out = CTimeValue(time);
    return true;
}

bool CopyTime(const FILETIME& time, FILETIME* out)
{
    if (!out)
        return false;
    *out = time;
    return true;
}

} // namespace

CFileFind::CFileFind()
    : m_pFoundData(nullptr),
      m_pNextData(nullptr),
      m_hSearch(nullptr),
      m_bGotLast(FALSE),
      m_chSeparator(L'\\')
{}

CFileFind::~CFileFind()
{
    Close();
}

void CFileFind::Close()
{
    Cvx::doFree(std::exchange(m_pFoundData, nullptr));
    Cvx::doFree(std::exchange(m_pNextData, nullptr));
    if (m_hSearch && m_hSearch != INVALID_HANDLE_VALUE) {
        CloseContext();
        m_hSearch = nullptr;
    }
}

void CFileFind::CloseContext()
{
    FindClose(m_hSearch);
}

BOOL CFileFind::FindFile(const wchar_t* pattern, DWORD /*flags*/)
{
    Close();
    m_pNextData = NewFindData();
    m_bGotLast = FALSE;
    if (!pattern)
        pattern = EveryFile;

    m_hSearch = FindFirstFileW(pattern, m_pNextData);
    if (m_hSearch == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        Close();
        SetLastError(error);
        return FALSE;
    }

    wchar_t root[MAX_PATH];
    if (!_wfullpath(root, pattern, MAX_PATH)) {
        Close();
        SetLastError(ERROR_INVALID_NAME);
        return FALSE;
    }
    CutAtLastSeparator(root);
    m_strRoot = root;
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (!m_hSearch || m_hSearch == INVALID_HANDLE_VALUE)
        return FALSE;
    if (!m_pFoundData)
        m_pFoundData = NewFindData();

    std::swap(m_pFoundData, m_pNextData);
    return ::FindNextFileW(m_hSearch, m_pNextData);
}

CString CFileFind::GetFileName() const
{
    return m_pFoundData ? CString(m_pFoundData->cFileName) : CString();
}

CString CFileFind::GetFilePath() const
{
    CString path = m_strRoot;
    const int length = path.GetLength();
    if (length == 0 || !IsSeparator(path[length - 1]))
        path += m_chSeparator;
    path += GetFileName();
    return path;
}

CString CFileFind::GetFileTitle() const
{
    wchar_t title[MAX_PATH];
    _wsplitpath(GetFileName(), nullptr, nullptr, title, nullptr);
    return title;
}

CString CFileFind::GetFileURL() const
{
    return FileScheme + GetFilePath();
}

CString CFileFind::GetRoot() const
{
    return m_strRoot;
}

BOOL CFileFind::GetLastWriteTime(CTimeValue& time) const
{
    return m_pFoundData && CopyTime(m_pFoundData->ftLastWriteTime, time);
}

BOOL CFileFind::GetLastWriteTime(FILETIME* time) const
{
    return m_pFoundData && CopyTime(m_pFoundData->ftLastWriteTime, time);
}

BOOL CFileFind::GetLastAccessTime(CTimeValue& time) const
{
    return m_pFoundData && CopyTime(m_pFoundData->ftLastAccessTime, time);
}

BOOL CFileFind::GetLastAccessTime(FILETIME* time) const
{
    return m_pFoundData && CopyTime(m_pFoundData->ftLastAccessTime, time);
}

BOOL CFileFind::GetCreationTime(CTimeValue& time) const
{
    return m_pFoundData && CopyTime(m_pFoundData->ftCreationTime, time);
}

BOOL CFileFind::GetCreationTime(FILETIME* time) const
{
    return m_pFoundData && CopyTime(m_pFoundData->ftCreationTime, time);
}

BOOL CFileFind::MatchesMask(DWORD mask) const
{
    return m_pFoundData && (m_pFoundData->dwFileAttributes & mask) != 0;
}

BOOL CFileFind::IsDots() const
{
    if (!MatchesMask(FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    const wchar_t* name = m_pFoundData->cFileName;
    return std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0;
}

DWORD CFileFind::GetLength() const
{
    return m_pFoundData ? m_pFoundData->nFileSizeLow : 0;
}

ULONGLONG CFileFind::GetLength64() const
{
    if (!m_pFoundData)
        return 0;
    ULARGE_INTEGER size;
    size.LowPart = m_pFoundData->nFileSizeLow;
    size.HighPart = m_pFoundData->nFileSizeHigh;
    return size.QuadPart;
}

} // namespace Ryk
