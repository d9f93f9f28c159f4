// What the file dialog chose: from the open Explorer-style dialog, or from its buffers.
#include <corvexwin/framework/file_dialog.h>

namespace Ryk {
namespace {

constexpr int ExplorerTextLength = MAX_PATH;

CString AfterLastDot(const CString& name)
{
    // "a.tar.gz" gives "gz"; a name without a dot, or with the dot at its end, gives an empty
    // string.
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

bool EndsInSeparator(const CString& folder)
{
    int last = folder.ReverseFind(L'\\');
    if (last < 0)
        last = folder.ReverseFind(L'/');
    // True for "C:\", where the last separator is at 2 and the length is 3. An empty folder gives
    // -1 and so false.
    return last >= 0 && last == folder.GetLength() - 1;
}

} // namespace

BOOL CFileDialog::IsExplorerOpen() const
{
    // Both tests are needed: the CDM_ queries require a live window, and old-style dialogs do not
    // answer them.
    return m_hWnd && (m_ofn.Flags & OFN_EXPLORER);
}

LRESULT CFileDialog::AskExplorer(UINT message, CString& text) const
{
    const LRESULT result =
        ::SendMessageW(::GetParent(m_hWnd), message, ExplorerTextLength,
                       reinterpret_cast<LPARAM>(text.GetBuffer(ExplorerTextLength)));
    text.ReleaseBuffer();
    // A negative result means failure, so callers that ignore the result still get an empty text.
    if (result < 0)
        text.Empty();
    return result;
}

CString CFileDialog::GetFilePath() const
{
    if (IsExplorerOpen()) {
        CString name;
        // With no name typed or selected, or when either query fails, the path comes from the
        // record's buffer instead.
        if (AskExplorer(CDM_GETSPEC, name) >= 0 && !name.IsEmpty()) {
            CString path;
            if (AskExplorer(CDM_GETFILEPATH, path) >= 0)
                return path;
        }
    }
    return m_ofn.lpstrFile;
}

CString CFileDialog::GetFileName() const
{
    if (IsExplorerOpen()) {
        CString name;
        if (AskExplorer(CDM_GETSPEC, name) >= 0)
            return name;
    }
    return m_ofn.lpstrFileTitle;
}

CString CFileDialog::GetFileExtension() const
{
    if (IsExplorerOpen()) {
        CString name;
        AskExplorer(CDM_GETSPEC, name);
        return AfterLastDot(name);
    }
    // The extension is an offset in characters from the start of the path, and 0 means there is
    // none: in "C:\a.txt" it is 5.
    if (m_pofnTemp && m_pofnTemp->nFileExtension != 0)
        return m_pofnTemp->lpstrFile + m_pofnTemp->nFileExtension;
    if (m_ofn.nFileExtension != 0)
        return m_ofn.lpstrFile + m_ofn.nFileExtension;
    return CString();
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const
{
    CString folder;
    if (IsExplorerOpen())
        AskExplorer(CDM_GETFOLDERPATH, folder);
    return folder;
}

// The position is a pointer into the file buffer. With "C:\dir", "a.txt" and "b.txt" in Explorer
// style, the first call skips the folder, returns "C:\dir\a.txt" and sets the position to 13,
// where "b.txt" starts; the second returns "C:\dir\b.txt" and sets it to null. The buffer must not
// change between calls.
CString CFileDialog::GetNextPath(YEX_POSITION& position) const
{
    const bool explorer = m_ofn.Flags & OFN_EXPLORER;
    const wchar_t separator = explorer ? L'\0' : L' ';
    const wchar_t* buffer = m_ofn.lpstrFile;
    const auto itemEnd = [&](const wchar_t* from) {
        // The terminator is tested apart from the separator, since in the old style they differ.
        while (*from && *from != separator)
            ++from;
        return from;
    };

    const wchar_t* folderEnd = itemEnd(buffer);
    const wchar_t* at = reinterpret_cast<const wchar_t*>(position);
    if (at == buffer) {
        const bool single =
            *folderEnd == L'\0' ? (!explorer || folderEnd[1] == L'\0') : folderEnd[1] == L'\0';
        // Without multiple selection the buffer is one path, even when it contains spaces that
        // would otherwise split it.
        if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT) || single) {
            position = nullptr;
            return buffer;
        }
        // The first item is the folder; the names follow it.
        at = folderEnd + 1;
    }

    const CString folder(buffer, static_cast<int>(folderEnd - buffer));
    const wchar_t* nameEnd = itemEnd(at);
    const CString name(at, static_cast<int>(nameEnd - at));
    const bool lastItem = *nameEnd == L'\0' && (!explorer || nameEnd[1] == L'\0');
    // Testing lastItem first keeps an old-style list from being read past its terminator.
    const bool lastName = lastItem || nameEnd[1] == L'\0';
    position =
        lastName ? nullptr : reinterpret_cast<YEX_POSITION>(const_cast<wchar_t*>(nameEnd + 1));

    // A root such as "C:\" already ends in a separator; adding another would give "C:\\a.txt".
    if (EndsInSeparator(folder))
        return folder + name;
    return folder + L"\\" + name;
}

} // namespace Ryk
