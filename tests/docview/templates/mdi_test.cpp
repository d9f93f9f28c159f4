#include "view_classes.h"

#include <support/testing.h>

#include <corvexwin/resource_ids.h>

using namespace Ryk;

namespace {

/// A multiple-document application with one template of sheets, closed at the end.
struct SheetApplication {
    SheetApplication()
    {
        sheets = new Test::CProbedTemplate(Test::SheetId, Test::CNoteDocument::GetThisClass(),
                                           Test::CSheetChild::GetThisClass(),
                                           Test::CNoteView::GetThisClass());
        Test::Application().AddDocTemplate(sheets);
        main = new Test::CMainFrame;
        REQUIRE(main->LoadFrame(Test::MainFrameId));
        Test::Application().m_pMainWindow = main;
        main->ShowWindow(SW_SHOW);
    }

    ~SheetApplication()
    {
        sheets->CloseAllDocuments(FALSE);
        main->DestroyWindow();
        Test::Application().m_pMainWindow = nullptr;
        CDocManager* manager = Test::Application().m_pDocumentManager;
        manager->m_templateList.RemoveAt(manager->m_templateList.Find(sheets));
        delete sheets;
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    /// The frames that show the document, in the order of its views.
    std::vector<CFrameWnd*> FramesOf(CDocument* document)
    {
        std::vector<CFrameWnd*> frames;
        for (YEX_POSITION position = document->GetFirstViewPosition(); position;)
            frames.push_back(document->GetNextView(position)->GetParentFrame());
        return frames;
    }

    Test::CProbedTemplate* sheets;
    Test::CMainFrame* main;
};

} // namespace

TEST_CASE("new sheets are numbered, and a second window numbers the frames of its sheet")
{
    SheetApplication application;
    CDocument* first = application.sheets->OpenDocumentFile(nullptr);
    CDocument* second = application.sheets->OpenDocumentFile(nullptr);
    REQUIRE(first);
    REQUIRE(second);
    CHECK(first->m_strTitle == CString(L"Sheet1"));
    CHECK(second->m_strTitle == CString(L"Sheet2"));

    SendMessageW(application.main->m_hWnd, WM_COMMAND, YEX_CMD_WINDOW_NEW, 0);
    Test::PumpPending();
    std::vector<CFrameWnd*> frames = application.FramesOf(second);
    REQUIRE(frames.size() == 2);
    CHECK(Test::CaptionOf(frames[0]) == L"Sheet2:1");
    CHECK(Test::CaptionOf(frames[1]) == L"Sheet2:2");

    second->SetModified(TRUE);
    {
        const Test::ExpectedBoxes none;
        SendMessageW(frames[1]->m_hWnd, WM_CLOSE, 0, 0);
        Test::PumpPending();
        CHECK(none.Shown().empty());
    }
    frames = application.FramesOf(second);
    REQUIRE(frames.size() == 1);
    CHECK(Test::CaptionOf(frames[0]) == L"Sheet2");
    {
        const Test::ExpectedBoxes cancel({IDCANCEL});
        SendMessageW(frames[0]->m_hWnd, WM_CLOSE, 0, 0);
        Test::PumpPending();
        CHECK(cancel.Texts() == std::vector<std::wstring>{L"Save changes to Sheet2?"});
    }
    CHECK(application.FramesOf(second).size() == 1);
    second->SetModified(FALSE);
}

TEST_CASE("a command goes to the view, document, template, child frame and application")
{
    SheetApplication application;
    REQUIRE(application.sheets->OpenDocumentFile(nullptr));
    Test::PumpPending();
    Test::ProbeLog().clear();
    Test::Declining() = {"view", "document", "template", "child frame"};
    SendMessageW(application.main->m_hWnd, WM_COMMAND, Test::IdProbe, 0);
    Test::Declining().clear();
    CHECK(Test::ProbeLog() ==
          std::vector<std::string>{"view", "document", "template", "child frame", "application"});
}

TEST_CASE("closing the last frame of a sheet asks, also when that frame was hidden")
{
    SheetApplication application;
    CDocument* sheet = application.sheets->OpenDocumentFile(nullptr);
    REQUIRE(sheet);
    SendMessageW(application.main->m_hWnd, WM_COMMAND, YEX_CMD_WINDOW_NEW, 0);
    Test::PumpPending();
    std::vector<CFrameWnd*> frames = application.FramesOf(sheet);
    REQUIRE(frames.size() == 2);
    sheet->SetModified(TRUE);
    frames[1]->ShowWindow(SW_HIDE);
    {
        const Test::ExpectedBoxes none;
        SendMessageW(frames[0]->m_hWnd, WM_CLOSE, 0, 0);
        Test::PumpPending();
        CHECK(none.Shown().empty());
    }
    REQUIRE(application.FramesOf(sheet) == std::vector<CFrameWnd*>{frames[1]});
    const Test::ExpectedBoxes no({IDNO});
    SendMessageW(frames[1]->m_hWnd, WM_CLOSE, 0, 0);
    Test::PumpPending();
    CHECK(no.Texts() == std::vector<std::wstring>{L"Save changes to Sheet1?"});
    CHECK(application.sheets->m_docList.IsEmpty());
}
