// A document server program. A start by hand writes its entries as an insertable server and
// ends; "/Unregister" takes them away again; started by COM with "/Embedding" it serves boxes,
// which activate in place with resize handles, until the last one is gone.
#include "../box_document.h"
#include "../box_ids.h"

#include <support/inplace_container.h>

#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/command_line.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/template_server.h>

using namespace Ryk;
using namespace Boxes;

namespace {

constexpr SIZE BoxExtent{5080, 2540};

/// Draws a box of its own extent, where the tests' item has none.
class CDrawnBoxItem : public CBoxItem {
public:
    using CBoxItem::CBoxItem;
    BOOL OnDraw(CDC* dc, SIZE& size) override
    {
        Rectangle(dc->m_hOutputDC, 0, 0, BoxExtent.cx, -BoxExtent.cy);
        size = BoxExtent;
        return TRUE;
    }
    BOOL OnGetExtent(DVASPECT aspect, SIZE& size) override
    {
        if (aspect != DVASPECT_CONTENT)
            return CBoxItem::OnGetExtent(aspect, size);
        size = BoxExtent;
        return TRUE;
    }
};

class CDrawnBoxDoc : public CBoxDoc {
    YEX_CREATABLE_CLASS(CDrawnBoxDoc, CBoxDoc)

public:
    COleServerItem* OnGetEmbeddedItem() override { return new CDrawnBoxItem(this); }
};

class CBoxServerApp : public CWinApp {
public:
    CBoxServerApp() : CWinApp(L"Box Server") {}

    BOOL InitInstance() override
    {
        if (!YexInitializeOle())
            return FALSE;
        auto* docTemplate = new CSingleDocTemplate(
            0, CDrawnBoxDoc::GetThisClass(), CFrameWnd::GetThisClass(), CBoxView::GetThisClass());
        AddDocTemplate(docTemplate);
        docTemplate->m_strDocStrings = L"\nBox\nBox Drawing\nBoxes (*.box)\n.box\n" +
                                       CString(Boxes::BoxProgId) + L"\nCorvex Box";
        docTemplate->SetServerResources(0, 0, CBoxInPlaceFrame::GetThisClass(),
                                        CBoxView::GetThisClass());
        docTemplate->m_hMenuInPlaceServer = Test::InPlaceServerMenu(L"&Box", BoxCommand);
        m_server.ConnectTemplate(Boxes::BoxId, docTemplate, FALSE);

        CCommandLineInfo command;
        ParseArguments(command);
        if (command.m_nShellCommand == CCommandLineInfo::AppUnregister) {
            RunShellCommand(command);
            return FALSE;
        }
        if (command.m_bRunEmbedded)
            return m_server.Register();
        m_server.UpdateRegistry(OleAppType::InsertableEditOpen);
        return FALSE;
    }

    COleTemplateServer m_server;
};

CBoxServerApp application;

} // namespace
