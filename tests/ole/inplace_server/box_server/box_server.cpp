// A document server program: at every start it writes its entries as an insertable server, and
// with "/Unregister" it takes them away again.
#include "../box_ids.h"

#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/command_line.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/server_doc.h>
#include <corvexwin/ole/server_item.h>
#include <corvexwin/ole/template_server.h>

using namespace Ryk;

namespace {

class CBoxItem : public COleServerItem {
public:
    using COleServerItem::COleServerItem;
    BOOL OnDraw(CDC* /*dc*/, SIZE& /*size*/) override { return TRUE; }
};

class CBoxDoc : public COleServerDoc {
    YEX_CREATABLE_CLASS(CBoxDoc, COleServerDoc)

public:
    COleServerItem* OnGetEmbeddedItem() override { return new CBoxItem(this); }
};

class CBoxView : public CView {
    YEX_CREATABLE_CLASS(CBoxView, CView)

public:
    void OnDraw(CDC* /*dc*/) override {}
};

class CBoxServerApp : public CWinApp {
public:
    CBoxServerApp() : CWinApp(L"Box Server") {}

    BOOL InitInstance() override
    {
        auto* docTemplate = new CSingleDocTemplate(
            0, CBoxDoc::GetThisClass(), CFrameWnd::GetThisClass(), CBoxView::GetThisClass());
        AddDocTemplate(docTemplate);
        docTemplate->m_strDocStrings = L"\nBox\nBox Drawing\nBoxes (*.box)\n.box\n" +
                                       CString(Boxes::BoxProgId) + L"\nCorvex Box";
        m_server.ConnectTemplate(Boxes::BoxId, docTemplate, FALSE);

        CCommandLineInfo command;
        ParseArguments(command);
        if (command.m_nShellCommand != CCommandLineInfo::AppUnregister)
            m_server.UpdateRegistry(OleAppType::InsertableEditOpen);
        RunShellCommand(command);
        // Nothing to serve in these runs.
        return FALSE;
    }

    COleTemplateServer m_server;
};

CBoxServerApp application;

} // namespace
