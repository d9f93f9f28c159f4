// What the command line asks the application to do.
#pragma once

#include <corvexwin/core/object.h>
#include <corvexwin/core/string.h>

namespace Ryk {

/// Filled by CWinApp::ParseArguments, one argument at a time, and carried out by
/// CWinApp::RunShellCommand.
class YEX_API CCommandLineInfo : public CObject {
    YEX_EXPORTED_CLASS(CCommandLineInfo, CObject)

public:
    enum ShellCommand {
        FileNew = 0,
        FileOpen = 1,
        FilePrint = 2,
        FilePrintTo = 3,
        FileDDE = 4,
        AppUnregister = 5,
    };

    CCommandLineInfo() = default;
    ~CCommandLineInfo() override;

    /// A flag comes without its leading '-' or '/'.
    virtual void ParseArgument(const char* parameter, BOOL isFlag, BOOL isLast);
    virtual void ParseArgument(const wchar_t* parameter, BOOL isFlag, BOOL isLast);

    BOOL m_bShowSplash = TRUE;
    /// Started by an OLE client.
    BOOL m_bRunEmbedded = FALSE;
    /// Started for automation.
    BOOL m_bRunAutomated = FALSE;
    /// One of ShellCommand; other values do nothing.
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseSwitch(const char* flag);
    void ParsePlainArgument(const wchar_t* parameter);
    void FinishParse(BOOL isLast);
};

/// Deletes a registry key with all its sub-keys. Returns the last registry result.
YEX_API LONG YexDeleteRegKeyTree(HKEY parent, const wchar_t* name);

} // namespace Ryk
