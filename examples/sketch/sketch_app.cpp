// A drawing program with several sketches open at once, each in windows of its own that split
// into panes. Strokes are drawn with the left mouse button; File saves and opens sketches, and
// remembers the last few; the tool bar goes wherever the user drags it, also at the next start.
// Containers embed sketches and edit them in place, and automation clients count and clear
// their strokes: "/Register" writes the program's entries for them, "/Unregister" removes them.
#include <corvexwin/ole.h>

#include "main_frame.h"
#include "sketch_ids.h"
#include "sketch_template.h"

namespace {

class CSketchApp : public Ryk::CWinApp {
    YEX_DERIVED_CLASS(CSketchApp, Ryk::CWinApp)
    YEX_HANDLES_MESSAGES

public:
    CSketchApp() : CWinApp(L"Sketch") {}

    void OnPrintSetup() { Ryk::YexFilePrintSetup(*this); }

    BOOL InitInstance() override
    {
        if (!Ryk::YexInitializeOle())
            return FALSE;
        // The recent files and the bar layout are kept under HKEY_CURRENT_USER\Software\CorvexWin
        // Examples\Sketch.
        SetRegistryKey(L"CorvexWin Examples");
        LoadStdProfileSettings();
        Ryk::CMultiDocTemplate* sketches = NewSketchTemplate();
        AddDocTemplate(sketches);
        // One running sketch serves every container and client.
        m_server.ConnectTemplate(SketchClassId, sketches, FALSE);
        if (Ryk::YexRemoveCommandLineOption(m_pszCommandLine, L"Register")) {
            m_server.UpdateRegistry(Ryk::OleAppType::InsertableEditOpen);
            return FALSE;
        }

        auto* frame = new CMainFrame;
        if (!frame->LoadFrame(IdMainFrame))
            return FALSE;
        m_pMainWindow = frame;

        Ryk::CCommandLineInfo command;
        ParseArguments(command);
        // Started by a container or a client, the program serves without showing itself, and
        // ends when the last of them lets go.
        if (command.m_nShellCommand != Ryk::CCommandLineInfo::AppUnregister &&
            (command.m_bRunEmbedded || command.m_bRunAutomated))
            return m_server.Register();
        // A file named on the command line is opened; without one a new sketch starts.
        if (!RunShellCommand(command))
            return FALSE;
        frame->ShowWindow(m_nShowCommand);
        frame->UpdateWindow();
        return TRUE;
    }

private:
    Ryk::COleTemplateServer m_server;
};

YEX_MESSAGE_MAP(CSketchApp, On::Command<&CSketchApp::OnFileNew>(YEX_CMD_FILE_NEW),
                On::Command<&CSketchApp::OnFileOpen>(YEX_CMD_FILE_OPEN),
                On::Command<&CSketchApp::OnPrintSetup>(IdPrintSetup))

CSketchApp application;

} // namespace
