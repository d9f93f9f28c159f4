// A server document served as an active document, with one view in an active-document frame,
// for the tests of both sides of an active-document connection.
#pragma once

#include <support/testing.h>

#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/print_job_info.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/print_dialogs.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/doc_object_server.h>
#include <corvexwin/ole/ip_frame.h>
#include <corvexwin/ole/ole_cmd_ui.h>
#include <corvexwin/ole/server_doc.h>

#include <string>
#include <vector>

namespace Test {

inline constexpr UINT IdSketchPrint = 0xE107;
inline constexpr UINT IdSketchClear = 0x8200;

class CSketchItem : public Ryk::CDocObjectServerItem {
public:
    using CDocObjectServerItem::CDocObjectServerItem;
    BOOL OnDraw(Ryk::CDC* /*dc*/, SIZE& size) override
    {
        size = {100, 100};
        return TRUE;
    }
};

class CSketchDoc : public Ryk::COleServerDoc {
    YEX_CREATABLE_CLASS(CSketchDoc, COleServerDoc)

public:
    Ryk::COleServerItem* OnGetEmbeddedItem() override { return new CSketchItem(this); }
    Ryk::CDocObjectServer* GetDocObjectServer(IOleDocumentSite* site) override
    {
        return new Ryk::CDocObjectServer(this, site);
    }

    /// The pages that the view printed, in order.
    std::vector<UINT> printed;
};

/// A view of `pages` pages that prints the range from `fromPage` to `toPage` (0: all).
class CSketchView : public Ryk::CView {
    YEX_CREATABLE_CLASS(CSketchView, CView)
    YEX_HANDLES_MESSAGES
    YEX_HANDLES_OLE_COMMANDS

public:
    void OnDraw(Ryk::CDC* /*dc*/) override {}

    BOOL OnPreparePrinting(Ryk::CPrintJobInfo* job) override
    {
        job->SetMaxPage(pages);
        PRINTDLGW& record = job->m_pPD->m_pd;
        record.nFromPage = static_cast<WORD>(fromPage ? fromPage : 1);
        record.nToPage = static_cast<WORD>(toPage ? toPage : pages);
        return TRUE;
    }
    void OnPrint(Ryk::CDC* dc, Ryk::CPrintJobInfo* job) override
    {
        const std::wstring text = L"Page " + std::to_wstring(job->m_nCurPage);
        TextOutW(dc->m_hOutputDC, 100, 100, text.c_str(), static_cast<int>(text.size()));
        static_cast<CSketchDoc*>(GetDocument())->printed.push_back(job->m_nCurPage);
    }

    void OnClear() { cleared = true; }

    UINT pages = 4;
    UINT fromPage = 0;
    UINT toPage = 0;
    bool cleared = false;
};

/// The document in an active-document frame, with its server, as a container would find it once
/// it asked for the view.
struct CServedSketch {
    CServedSketch()
    {
        document->m_bAutoDelete = FALSE;
        REQUIRE(frame->Create(nullptr, L"Sketch", WS_OVERLAPPEDWINDOW, Cvx::CRect(0, 0, 400, 300)));
        Ryk::YEX_CREATE_CONTEXT context;
        context.m_pCurrentDoc = document;
        REQUIRE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Cvx::CRect(0, 0, 200, 100),
                             frame, YEX_WND_FIRST_PANE, &context));
        frame->SetActiveView(view);
        frameWindow = frame->m_hWnd;
        document->m_pDocObjectServer = server;
    }
    ~CServedSketch()
    {
        // A container that closed the object has closed the document's frame already.
        if (IsWindow(frameWindow))
            frame->DestroyWindow();
        delete document;
    }

    CSketchDoc* document = new CSketchDoc;
    Ryk::CDocObjectServer* server = new Ryk::CDocObjectServer(document, nullptr);
    Ryk::COleDocIPFrameWnd* frame = new Ryk::COleDocIPFrameWnd;
    CSketchView* view = new CSketchView;
    HWND frameWindow = nullptr;
};

} // namespace Test
