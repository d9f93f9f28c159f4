// Choosing a folder of the file system with the shell's folder browser.
#pragma once

#include <corvexwin/core/api.h>

#include <corvex/unicode_string.h>

namespace Ryk {
class CWnd;
}

/// The browser starts at the initial folder and, when the user picks one, leaves its normalised
/// path in GetFolderPath. Derived classes may answer the browser's callbacks.
class YEX_API CFolderDialog {
public:
    /// The initial folder is normalised. A null parent stands for the application's foreground
    /// popup. The parent must outlive DoModal.
    CFolderDialog(const Cvx::CUnicodeString& initialFolder, const Cvx::CUnicodeString& title,
                  Ryk::CWnd* parent);
    CFolderDialog(const CFolderDialog& other);
    CFolderDialog& operator=(const CFolderDialog& other);
    virtual ~CFolderDialog();

    /// Nonzero when a folder was chosen. The calling thread is given COM for the browser when it
    /// has none.
    virtual int DoModal();

    /// The initial folder until a folder is chosen.
    const Cvx::CUnicodeString& GetFolderPath() const noexcept { return m_strFolderPath; }

    /// The browser's callback; `data` is the object.
    static int CALLBACK DoCallback(HWND browser, UINT message, LPARAM parameter, LPARAM data);

protected:
    /// Hands the browser's messages to the three below; the result goes back to the browser.
    virtual int OnCallback(HWND browser, UINT message, LPARAM parameter);
    /// Selects the initial folder, when there is one.
    virtual void OnInitialized(HWND browser);
    /// Null for an item that is not in the file system.
    virtual void OnSelChanged(HWND browser, const wchar_t* path);
    /// A typed name that is not a folder. TRUE lets the browser close, FALSE keeps it open.
    virtual BOOL OnValidateFailed(HWND browser, const wchar_t* typedName);

private:
    Ryk::CWnd* m_pParent;
    Cvx::CUnicodeString m_strTitle;
    Cvx::CUnicodeString m_strInitialFolder;
    Cvx::CUnicodeString m_strFolderPath;
};

/// Lets the user choose a folder, starting at `path`. True, with the chosen folder in `path`, when
/// one was chosen; false leaves `path` alone.
YEX_API bool BrowseForFolder(Cvx::CUnicodeString& path, const Cvx::CUnicodeString& title,
                             Ryk::CWnd* parent);
