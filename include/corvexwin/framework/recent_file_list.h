// The most recently used files, newest first, as numbered items of the File menu and as settings.
#pragma once

#include <corvexwin/core/string.h>

namespace Ryk {

class CCmdUI;

class YEX_API CRecentFileList {
public:
    /// `start` is the number of the first item minus 1; `entryFormat` names the settings with
    /// one %d; a `maxDisplayLength` of -1 never abbreviates a path.
    CRecentFileList(UINT start, const wchar_t* section, const wchar_t* entryFormat, int size,
                    int maxDisplayLength);
    CRecentFileList(const CRecentFileList&) = delete;
    CRecentFileList& operator=(const CRecentFileList&) = delete;

    /// Empties the entry and moves the later ones up.
    virtual void Remove(int index);
    /// Puts the full path first, taking it out of its old place, or else dropping the oldest.
    virtual void Add(const wchar_t* path);
    /// Replaces the menu item that the object stands for by one item for each file.
    virtual void UpdateMenu(CCmdUI* item);
    virtual void ReadList();
    /// Replaces the section with the entries that hold a file.
    virtual void WriteList();
    virtual ~CRecentFileList();

    int GetSize() const noexcept { return m_nSize; }
    /// Empty when the entry holds no file.
    const CString& operator[](int index) const noexcept { return m_pNames[index]; }

    /// The text of the entry's menu item. FALSE for an empty entry. A file in the current folder,
    /// which ends with '\', is shown by its title alone.
    BOOL GetDisplayName(CString& name, int index, const wchar_t* currentFolder,
                        int currentFolderLength, BOOL atLeastName = TRUE) const;

    int m_nSize;
    /// Entry 0 is the newest.
    CString* m_pNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nMaxDisplayLength;
    /// The menu item's text before the list took it over.
    CString m_strOriginalMenuText;

private:
    CString EntryName(int index) const;
};

/// Shortens the path in place to at most `maxLength` characters: the drive or server and the first
/// folder, "\...", then as many of the last folders as fit, then the name. When not even the name
/// fits, the path becomes the name with `atLeastName`, else empty.
YEX_API void YexAbbreviatePath(wchar_t* path, int maxLength, BOOL atLeastName);

} // namespace Ryk
