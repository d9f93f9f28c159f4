// A drawing program with several sketches open at once, each in windows of its own that split
// into panes. Strokes are drawn with the left mouse button; File saves and opens sketches, and
// remembers the last few; the tool bar goes wherever the user drags it, also at the next start.
#include <corvexwin/docview.h>

#include "main_frame.h"
#include "sketch_document.h"
#include "sketch_frame.h"
#include "sketch_ids.h"
#include "sketch_view.h"

namespace {

class CSketchApp : public Ryk::CWinApp {
    YEX_DERIVED_CLASS(CSketchApp, Ryk::CWinApp)
    YEX_HANDLES_MESSAGES

public:
    CSketchApp() : CWinApp(L"Sketch") {}

    void OnPrintSetup() { Ryk::YexFilePrintSetup(*this); }

    BOOL InitInstance() override
    {
        // The recent files and the bar layout are kept under HKEY_CURRENT_USER\Software\CorvexWin
        // Examples\Sketch.
        SetRegistryKey(L"CorvexWin Examples");
        LoadStdProfileSettings();
        AddDocTemplate(new Ryk::CMultiDocTemplate(IdSketch, CSketchDoc::GetThisClass(),
                                                  CSketchFrame::GetThisClass(),
                                                  CSketchView::GetThisClass()));
        auto* frame = new CMainFrame;
        if (!frame->LoadFrame(IdMainFrame))
            return FALSE;
        m_pMainWindow = frame;

        // A file named on the command line is opened; without one a new sketch starts.
        Ryk::CCommandLineInfo command;
        ParseArguments(command);
        if (!RunShellCommand(command))
            return FALSE;
        frame->ShowWindow(m_nShowCommand);
        frame->UpdateWindow();
        return TRUE;
    }
};

YEX_MESSAGE_MAP(CSketchApp, On::Command<&CSketchApp::OnFileNew>(YEX_CMD_FILE_NEW),
                On::Command<&CSketchApp::OnFileOpen>(YEX_CMD_FILE_OPEN),
                On::Command<&CSketchApp::OnPrintSetup>(IdPrintSetup))

CSketchApp application;

} // namespace
