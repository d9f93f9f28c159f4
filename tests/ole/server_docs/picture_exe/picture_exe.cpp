// The picture server as a program of its own. "-Register" writes its entries and ends; started by
// COM with "-Embedding", it serves, invisibly, until its last object is gone; "-Unregister"
// removes the entries.
#include "ole/server_docs/picture_classes.h"

#include <corvexwin/docview/doc_template.h>
#include <corvexwin/framework/command_line.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/template_server.h>

using namespace Ryk;

namespace {

class CPictureServerApp : public CWinApp {
public:
    CPictureServerApp() : CWinApp(L"Picture Server") {}

    BOOL InitInstance() override
    {
        if (!YexInitializeOle())
            return FALSE;
        auto* pictures = new CSingleDocTemplate(
            Test::PictureResource, Test::CPictureDoc::GetThisClass(),
            Test::CPictureFrame::GetThisClass(), Test::CPictureView::GetThisClass());
        AddDocTemplate(pictures);
        m_server.ConnectTemplate(Test::PictureId, pictures, FALSE);

        if (YexRemoveCommandLineOption(m_pszCommandLine, L"Unregister")) {
            m_server.Unregister();
            return FALSE;
        }
        if (YexRemoveCommandLineOption(m_pszCommandLine, L"Register")) {
            m_server.UpdateRegistry(OleAppType::InsertableEditOpen);
            return FALSE;
        }
        CCommandLineInfo command;
        ParseArguments(command);
        // A start by hand is not offered: the program only serves.
        return command.m_bRunEmbedded && m_server.Register();
    }

private:
    COleTemplateServer m_server;
};

CPictureServerApp application;

} // namespace
