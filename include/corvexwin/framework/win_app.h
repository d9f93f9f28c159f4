// The application object, the main entry that runs it, and its settings.
#pragma once

#include <corvexwin/core/node_blocks.h>
#include <corvexwin/framework/win_thread.h>

#include <cstddef>

namespace Ryk {

class CCmdUI;
class CDC;
class CPrintDialog;
class CCommandLineInfo;
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CString;

/// Called by ExitInstance when the database classes have been used.
using YEX_DATABASE_TERMINATION = void (*)();

/// The one application of a program: a static object of a class derived from this. It stands for
/// the main thread, and owns the application's names, the document manager and the recent files.
class YEX_API CWinApp : public CWinThread {
    YEX_EXPORTED_CLASS(CWinApp, CWinThread)
    YEX_HANDLES_MESSAGES

public:
    // Enumerators, so that they need no storage in the library.
    enum : COLORREF {
        /// Light grey.
        DefaultDialogBackground = RGB(192, 192, 192),
        DefaultDialogText = RGB(0, 0, 0),
    };
    enum : UINT { DefaultRecentFiles = 4 };
    enum : std::size_t { DefaultSafetyPoolBytes = 512 };

    /// Null: the name is string YEX_STR_APPLICATION_NAME, else the executable's name.
    explicit CWinApp(const wchar_t* applicationName = nullptr);
    ~CWinApp() override;

    /// Null when the file cannot be opened.
    virtual CDocument* OpenDocumentFile(const wchar_t* fileName);
    virtual void AddToRecentFileList(const wchar_t* path);
    /// Runs before InitInstance. FALSE ends the program.
    virtual BOOL InitApplication();
    /// FALSE when the user cancelled.
    virtual BOOL SaveAllModified();
    /// Shows a box through the base library's message handler; returns the button chosen. A help
    /// id of 0 keeps the current prompt context.
    virtual int DoMessageBox(const wchar_t* prompt, UINT type, UINT helpId);
    /// +1 begins, -1 ends and 0 restores the wait cursor. The count is the process's.
    virtual void DoWaitCursor(int code);
    /// A command of the shell's DDE conversation. TRUE when it was understood.
    virtual BOOL OnDdeCommand(wchar_t* command);
    virtual void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);

    BOOL InitInstance() override;
    int Run() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG count) override;
    /// Reports the exception to the user, except for a CUserException.
    LRESULT ProcessWndProcException(CException* exception, const MSG* message) override;

    /// Fills the names that are not yet set from the module's file name and resources.
    void InitAppNames();

    /// The colours of the program's dialogs.
    void SetDialogBkColor(COLORREF background = DefaultDialogBackground,
                          COLORREF text = DefaultDialogText);
    void HideApplication();
    /// Reads the printer's settings again when the current printer is that device.
    void RefreshPrinterDevMode(const wchar_t* deviceName);

    // The document manager's operations. The application creates the manager on first use.

    void AddDocTemplate(CDocTemplate* docTemplate);
    void CloseAllDocuments(BOOL endSession);
    int GetOpenDocumentCount();
    /// Null when there are no templates.
    YEX_POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(YEX_POSITION& position) const;
    BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                          CDocTemplate* docTemplate);
    void RegisterShellFileTypes(BOOL compatibility);
    /// The same, for the shell's older conventions too.
    void RegisterShellFileTypes();
    void UnregisterShellFileTypes();

    // Settings: under HKEY_CURRENT_USER\software\(registry key)\(profile name) once a registry
    // key is set, else in the INI file named by the profile name.

    /// Moves the settings to the registry, under the application's name.
    void SetRegistryKey(const wchar_t* key);
    void SetRegistryKey(UINT keyStringId);
    /// Null when the key cannot be opened or made. The caller closes it.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(const wchar_t* section);

    int GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue);
    /// A null default gives the empty text.
    CString GetProfileString(const wchar_t* section, const wchar_t* entry,
                             const wchar_t* defaultValue = nullptr);
    /// The caller frees `*data` with Cvx::doFree. FALSE leaves it null.
    BOOL GetProfileBinary(const wchar_t* section, const wchar_t* entry, BYTE** data, UINT* bytes);
    BOOL WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value);
    /// A null entry removes the section; a null value removes the entry.
    BOOL WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value);
    BOOL WriteProfileBinary(const wchar_t* section, const wchar_t* entry, const BYTE* data,
                            UINT bytes);

    /// Reads the recent files, with room for that many (0: no list), and the preview pages.
    void LoadStdProfileSettings(UINT maxRecentFiles = DefaultRecentFiles);
    void SaveStdProfileSettings();

    // The command line and the shell's commands.

    /// Gives each argument of the process's command line to the record.
    void ParseArguments(CCommandLineInfo& info);
    /// Does what the command line asks. FALSE: the application is to end.
    BOOL RunShellCommand(CCommandLineInfo& info);
    /// Removes the application's settings from the registry.
    BOOL Unregister();
    /// Take "/Embedding" or "/Automation" out of the command line. When it was there, an OLE
    /// client controls the application: the module's user-control flag is cleared.
    BOOL CheckEmbeddingSwitch();
    BOOL CheckAutomationSwitch();
    void RegisterDdeAtoms();

    // The current printer: m_hDevNames and m_hDevMode.

    /// Follows a change of the system's default printer when the stored printer is the default
    /// one; with `forceDefaults`, or without a stored printer, takes the default printer.
    void UpdatePrinterSelection(BOOL forceDefaults);
    /// Gives the record the stored printer's handles, which stay the application's. FALSE when
    /// there is no printer at all.
    BOOL GetPrinterDeviceDefaults(PRINTDLGW* record);
    /// Runs the dialog on the stored printer and keeps what the user chose.
    int DoPrintDialog(CPrintDialog* dialog);
    /// Takes ownership of both handles; with `freeOld`, frees the stored ones they replace.
    void SelectPrinter(HGLOBAL devNames, HGLOBAL devMode, BOOL freeOld = TRUE);
    /// Attaches a new DC of the stored printer to the object. FALSE when none can be made.
    BOOL CreatePrinterDC(CDC& dc);
    /// The print-setup command, which no map holds: applications enter it.
    void OnFilePrintSetup();

    // Commands.

    void OnAppExit();
    void OnUpdateRecentFileMenu(CCmdUI* item);
    BOOL OnOpenRecentFile(UINT id);
    void OnFileNew();
    void OnFileOpen();
    void OnHelp();
    void OnHelpIndex();
    void OnHelpFinder();
    void OnHelpUsing();
    void OnContextHelp();

    HINSTANCE m_hModuleInstance = nullptr;
    /// Always null.
    HINSTANCE m_hPreviousInstance = nullptr;
    /// The text given to the main entry; not owned.
    wchar_t* m_pszCommandLine = nullptr;
    int m_nShowCommand = 0;

    // Owned texts, from the C runtime's heap.
    wchar_t* m_pszApplicationName = nullptr;
    /// Null: the settings are in the INI file.
    wchar_t* m_pszRegistryKey = nullptr;
    wchar_t* m_pszExecutableName = nullptr;
    wchar_t* m_pszHelpFilePath = nullptr;
    wchar_t* m_pszProfileName = nullptr;

    /// Owned.
    CDocManager* m_pDocumentManager = nullptr;
    BOOL m_bHelpMode = FALSE;

    // Owned global memory of the current printer's set-up.
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;

    /// The help context of the message box being shown.
    DWORD m_dwPromptContext = 0;
    int m_nWaitCursorCount = 0;
    HCURSOR m_hRestoreCursor = nullptr;

    /// Owned.
    CRecentFileList* m_pRecentFiles = nullptr;
    /// The shell command being processed. Owned.
    CCommandLineInfo* m_pShellCommand = nullptr;
    /// Set while the application waits for the shell's DDE command, which needs the show command
    /// that the command line gave.
    BOOL m_bWaitingForDde = FALSE;
    int m_nDdeShowCommand = 0;

    ATOM m_atomApplication = 0;
    ATOM m_atomSystemTopic = 0;
    UINT m_nNumPreviewPages = 0;
    /// Bytes kept in reserve for recovery from lack of memory.
    std::size_t m_nSafetyPoolBytes = DefaultSafetyPoolBytes;
    YEX_DATABASE_TERMINATION m_pfnDatabaseTermination = nullptr;

private:
    void Report(CException* exception, const MSG* message);
    BOOL ReadIniBinary(const wchar_t* section, const wchar_t* entry, BYTE** data, UINT* bytes);
};

/// The library's main entry: starts the module and runs the application. Returns the exit code.
YEX_API int YexWinMain(HINSTANCE instance, HINSTANCE previous, wchar_t* commandLine,
                       int showCommand);

/// Gives the current module its instance and, when it has one, the application its start-up
/// values. TRUE.
YEX_API BOOL YexInitModule(HINSTANCE instance, HINSTANCE previous, wchar_t* commandLine,
                           int showCommand);

/// The main window of the calling thread's object, else of the application; null when neither.
YEX_API CWnd* YexGetMainWnd();

/// Copies the name part of the path (after the last '/', ':' or '\'). Without a buffer, returns
/// the room it needs; otherwise 0.
YEX_API UINT YexGetFileName(const wchar_t* path, wchar_t* buffer, UINT capacity);

} // namespace Ryk
