#include "test_application.h"

#include <support/testing.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/command_line.h>

using namespace Ryk;

namespace {

/// The arguments as the application hands them over, with '-' or '/' marking a flag.
void Parse(CCommandLineInfo& info, const std::vector<std::wstring>& arguments)
{
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::wstring& argument = arguments[index];
        const bool isFlag = argument[0] == L'-' || argument[0] == L'/';
        info.ParseArgument(argument.c_str() + isFlag, isFlag, index + 1 == arguments.size());
    }
}

struct ParseCase {
    std::vector<std::wstring> arguments;
    int command;
    const wchar_t* fileName;
};

} // namespace

TEST_CASE("the shell command follows from the switches and the file name")
{
    const CScopedValue<BOOL> userControl(YexGetModuleState()->m_bUserControl, TRUE);
    const std::vector<ParseCase> cases = {
        {{}, CCommandLineInfo::FileNew, L""},
        {{L"a.txt"}, CCommandLineInfo::FileOpen, L"a.txt"},
        {{L"/p", L"a.txt"}, CCommandLineInfo::FilePrint, L"a.txt"},
        {{L"/P", L"a.txt"}, CCommandLineInfo::FileOpen, L"a.txt"},
        {{L"-dde"}, CCommandLineInfo::FileDDE, L""},
        {{L"-DDE"}, CCommandLineInfo::FileNew, L""},
        {{L"/unregserver"}, CCommandLineInfo::AppUnregister, L""},
        {{L"-UNREGISTER", L"a.txt"}, CCommandLineInfo::AppUnregister, L"a.txt"},
        {{L"-x", L"a.txt", L"b.txt"}, CCommandLineInfo::FileOpen, L"a.txt"},
    };
    for (const ParseCase& parseCase : cases) {
        CAPTURE(parseCase.arguments);
        CCommandLineInfo info;
        Parse(info, parseCase.arguments);
        CHECK(info.m_nShellCommand == parseCase.command);
        CHECK(std::wstring(info.m_strFileName) == parseCase.fileName);
    }
}

TEST_CASE("printing to a printer takes the printer, driver and port from the next arguments")
{
    CCommandLineInfo info;
    Parse(info, {L"/pt", L"a.txt", L"printer", L"driver", L"port", L"fifth"});
    CHECK(info.m_nShellCommand == CCommandLineInfo::FilePrintTo);
    CHECK(std::wstring(info.m_strFileName) == L"a.txt");
    CHECK(std::wstring(info.m_strPrinterName) == L"printer");
    CHECK(std::wstring(info.m_strDriverName) == L"driver");
    CHECK(std::wstring(info.m_strPortName) == L"port");
}

TEST_CASE("a program started by a client hides its splash and leaves the control to the client")
{
    BOOL& userControl = YexGetModuleState()->m_bUserControl;
    const CScopedValue<BOOL> restore(userControl, TRUE);

    CCommandLineInfo embedded;
    Parse(embedded, {L"-Embedding", L"a.txt"});
    CHECK(embedded.m_bRunEmbedded);
    CHECK_FALSE(embedded.m_bShowSplash);
    CHECK(embedded.m_nShellCommand == CCommandLineInfo::FileOpen);
    CHECK_FALSE(userControl);

    userControl = TRUE;
    CCommandLineInfo automated;
    Parse(automated, {L"/automation"});
    CHECK(automated.m_bRunAutomated);
    CHECK_FALSE(automated.m_bShowSplash);
    CHECK_FALSE(userControl);

    CCommandLineInfo plain;
    Parse(plain, {L"a.txt"});
    CHECK(plain.m_bShowSplash);
}

TEST_CASE("the 8-bit arguments are parsed alike")
{
    CCommandLineInfo info;
    info.ParseArgument("p", TRUE, FALSE);
    info.ParseArgument("a.txt", FALSE, TRUE);
    CHECK(info.m_nShellCommand == CCommandLineInfo::FilePrint);
    CHECK(std::wstring(info.m_strFileName) == L"a.txt");
}

TEST_CASE("a program's own command line holds no argument here")
{
    CCommandLineInfo info;
    Test::Application().ParseArguments(info);
    CHECK(info.m_nShellCommand == CCommandLineInfo::FileNew);
}
