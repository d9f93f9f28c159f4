// Reading the command line into a CCommandLineInfo.
#include <corvexwin/framework/command_line.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/win_app.h>

#include <shellapi.h>

#include <cstring>
#include <vector>

namespace Ryk {
namespace {

bool IsFlagStart(wchar_t character)
{
    return character == L'-' || character == L'/';
}

/// Started by another program rather than by the user.
void LeaveControlToClients()
{
    YexGetModuleState()->m_bUserControl = FALSE;
}

/// The process's arguments, from its command line: the runtime's vector may not be set up in
/// every module.
class CArguments : CNonCopyable {
public:
    CArguments() : m_pArguments(CommandLineToArgvW(GetCommandLineW(), &m_nCount)) {}
    ~CArguments() { LocalFree(m_pArguments); }

    int Count() const noexcept { return m_pArguments ? m_nCount : 0; }
    const wchar_t* operator[](int index) const noexcept { return m_pArguments[index]; }

private:
    int m_nCount = 0;
    wchar_t** m_pArguments;
};

} // namespace

YEX_DEFINE_CLASS(CCommandLineInfo)

CCommandLineInfo::~CCommandLineInfo() = default;

void CCommandLineInfo::ParseArgument(const wchar_t* parameter, BOOL isFlag, BOOL isLast)
{
    if (isFlag) {
        const int bytes =
            WideCharToMultiByte(CP_ACP, 0, parameter, -1, nullptr, 0, nullptr, nullptr);
        std::vector<char> flag(bytes > 0 ? bytes : 1, '\0');
        WideCharToMultiByte(CP_ACP, 0, parameter, -1, flag.data(), static_cast<int>(flag.size()),
                            nullptr, nullptr);
        ParseSwitch(flag.data());
    } else {
        ParsePlainArgument(parameter);
    }
    FinishParse(isLast);
}

void CCommandLineInfo::ParseArgument(const char* parameter, BOOL isFlag, BOOL isLast)
{
    if (isFlag)
        ParseSwitch(parameter);
    else
        ParsePlainArgument(CString(parameter));
    FinishParse(isLast);
}

void CCommandLineInfo::ParseSwitch(const char* flag)
{
    if (std::strcmp(flag, "pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (std::strcmp(flag, "p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (lstrcmpiA(flag, "Unregister") == 0 || lstrcmpiA(flag, "Unregserver") == 0) {
        m_nShellCommand = AppUnregister;
    } else if (std::strcmp(flag, "dde") == 0) {
        LeaveControlToClients();
        m_nShellCommand = FileDDE;
    } else if (lstrcmpiA(flag, "Embedding") == 0) {
        LeaveControlToClients();
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (lstrcmpiA(flag, "Automation") == 0) {
        LeaveControlToClients();
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
}

void CCommandLineInfo::ParsePlainArgument(const wchar_t* parameter)
{
    if (m_strFileName.IsEmpty()) {
        m_strFileName = parameter;
        return;
    }
    if (m_nShellCommand != FilePrintTo)
        return;
    for (CString* name : {&m_strPrinterName, &m_strDriverName, &m_strPortName}) {
        if (name->IsEmpty()) {
            *name = parameter;
            return;
        }
    }
}

void CCommandLineInfo::FinishParse(BOOL isLast)
{
    if (!isLast)
        return;
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

void CWinApp::ParseArguments(CCommandLineInfo& info)
{
    const CArguments arguments;
    for (int index = 1; index < arguments.Count(); ++index) {
        const wchar_t* argument = arguments[index];
        const BOOL isFlag = IsFlagStart(argument[0]);
        info.ParseArgument(isFlag ? argument + 1 : argument, isFlag,
                           index == arguments.Count() - 1);
    }
}

} // namespace Ryk
