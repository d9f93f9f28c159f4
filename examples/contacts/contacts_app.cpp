// An address book over a SQLite file: browse the contacts with the record commands, edit them in
// place, add new ones and delete old ones. The file, contacts.db, is made in the working folder
// on first start.
#include <corvexwin/docview.h>

#include "contacts_document.h"
#include "contacts_ids.h"
#include "contacts_view.h"

namespace {

class CContactsApp : public Ryk::CWinApp {
public:
    CContactsApp() : CWinApp(L"Contacts") {}

    BOOL InitInstance() override
    {
        AddDocTemplate(new Ryk::CSingleDocTemplate(IdMainFrame, CContactsDoc::GetThisClass(),
                                                   Ryk::CFrameWnd::GetThisClass(),
                                                   CContactsView::GetThisClass()));
        Ryk::CCommandLineInfo command;
        ParseArguments(command);
        if (!RunShellCommand(command))
            return FALSE;
        m_pMainWindow->ShowWindow(m_nShowCommand);
        m_pMainWindow->UpdateWindow();
        return TRUE;
    }
};

CContactsApp application;

} // namespace
