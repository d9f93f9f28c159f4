// A document server program. A start by hand writes its entries as an insertable server and
// ends; "/Unregister" takes them away again; started by COM with "/Embedding" it serves boxes,
// which activate in place with resize handles, until the last one is gone.
#include "../box_ids.h"

#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/command_line.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/ip_frame.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/resize_bar.h>
#include <corvexwin/ole/server_doc.h>
#include <corvexwin/ole/server_item.h>
#include <corvexwin/ole/template_server.h>

#include <iterator>

using namespace Ryk;

namespace {

constexpr SIZE BoxExtent{5080, 2540};

class CBoxItem : public COleServerItem {
public:
    using COleServerItem::COleServerItem;
    BOOL OnDraw(CDC* dc, SIZE& size) override
    {
        Rectangle(dc->m_hOutputDC, 0, 0, BoxExtent.cx, -BoxExtent.cy);
        size = BoxExtent;
        return TRUE;
    }
    BOOL OnGetExtent(DVASPECT aspect, SIZE& size) override
    {
        if (aspect != DVASPECT_CONTENT)
            return COleServerItem::OnGetExtent(aspect, size);
        size = BoxExtent;
        return TRUE;
    }
};

class CBoxDoc : public COleServerDoc {
    YEX_CREATABLE_CLASS(CBoxDoc, COleServerDoc)

public:
    COleServerItem* OnGetEmbeddedItem() override { return new CBoxItem(this); }
};

class CBoxView : public CView {
    YEX_CREATABLE_CLASS(CBoxView, CView)

public:
    void OnDraw(CDC* dc) override
    {
        Cvx::CRect area;
        GetClientRect(&area);
        FillRect(dc->m_hOutputDC, &area, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
        const wchar_t text[] = L"A box of another process, active in place";
        TextOutW(dc->m_hOutputDC, 10, 10, text, static_cast<int>(std::size(text) - 1));
    }
};

class CBoxInPlaceFrame : public COleIPFrameWnd {
    YEX_CREATABLE_CLASS(CBoxInPlaceFrame, COleIPFrameWnd)

public:
    BOOL OnCreateControlBars(CFrameWnd* /*frame*/, CFrameWnd* /*documentFrame*/) override
    {
        return m_resizeBar.Create(this);
    }
    COleResizeBar m_resizeBar;
};

HMENU ServerMenu()
{
    HMENU menu = CreateMenu();
    HMENU box = CreatePopupMenu();
    AppendMenuW(box, MF_STRING, 200, L"Server command");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(box), L"&Box");
    return menu;
}

class CBoxServerApp : public CWinApp {
public:
    CBoxServerApp() : CWinApp(L"Box Server") {}

    BOOL InitInstance() override
    {
        if (!YexInitializeOle())
            return FALSE;
        auto* docTemplate = new CSingleDocTemplate(
            0, CBoxDoc::GetThisClass(), CFrameWnd::GetThisClass(), CBoxView::GetThisClass());
        AddDocTemplate(docTemplate);
        docTemplate->m_strDocStrings = L"\nBox\nBox Drawing\nBoxes (*.box)\n.box\n" +
                                       CString(Boxes::BoxProgId) + L"\nCorvex Box";
        docTemplate->SetServerResources(0, 0, CBoxInPlaceFrame::GetThisClass(),
                                        CBoxView::GetThisClass());
        docTemplate->m_hMenuInPlaceServer = ServerMenu();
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
