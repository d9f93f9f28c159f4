// A rich text editor for one note at a time: fonts, bold, italic and underline, paragraph
// alignment and bullets from the format bar, find and replace, and objects of other programs
// embedded in the text. Notes are saved as rich text files.
#include <corvexwin/docview.h>
#include <corvexwin/ole.h>

#include "main_frame.h"
#include "notes_document.h"
#include "notes_ids.h"
#include "notes_view.h"

namespace {

class CNotesApp : public Ryk::CWinApp {
    YEX_DERIVED_CLASS(CNotesApp, Ryk::CWinApp)
    YEX_HANDLES_MESSAGES

public:
    CNotesApp() : CWinApp(L"Notes") {}

    BOOL InitInstance() override
    {
        // The objects in a note come from other programs.
        if (!Ryk::YexInitializeOle())
            return FALSE;
        AddDocTemplate(new Ryk::CSingleDocTemplate(IdMainFrame, CNotesDoc::GetThisClass(),
                                                   CMainFrame::GetThisClass(),
                                                   CNotesView::GetThisClass()));
        // A file named on the command line is opened; without one a new note starts.
        Ryk::CCommandLineInfo command;
        ParseArguments(command);
        if (!RunShellCommand(command))
            return FALSE;
        m_pMainWindow->ShowWindow(m_nShowCommand);
        m_pMainWindow->UpdateWindow();
        return TRUE;
    }
};

YEX_MESSAGE_MAP(CNotesApp, On::Command<&CNotesApp::OnFileNew>(YEX_CMD_FILE_NEW),
                On::Command<&CNotesApp::OnFileOpen>(YEX_CMD_FILE_OPEN))

CNotesApp application;

} // namespace
