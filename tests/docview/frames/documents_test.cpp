#include "frames_fixture.h"

#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/docview/view.h>

using namespace Ryk;
using namespace Test;

namespace {

constexpr UINT CmdProbe = 0x8010;

/// Where a probe command has been, in order.
Events probeTrail;

BOOL NoteProbe(const char* where)
{
    probeTrail.push_back(where);
    return FALSE;
}

class CSheetDoc : public CDocument {
    YEX_CREATABLE_CLASS(CSheetDoc, CDocument)
    YEX_HANDLES_MESSAGES

private:
    BOOL OnProbe() { return NoteProbe("document"); }
};

YEX_MESSAGE_MAP(CSheetDoc, On::Command<&CSheetDoc::OnProbe>(CmdProbe))

class CSheetView : public CView {
    YEX_CREATABLE_CLASS(CSheetView, CView)
    YEX_HANDLES_MESSAGES

public:
    void OnDraw(CDC* /*dc*/) override {}

private:
    BOOL OnProbe() { return NoteProbe("view"); }
};

YEX_MESSAGE_MAP(CSheetView, On::Command<&CSheetView::OnProbe>(CmdProbe))

class CSheetChild : public CMDIChildWnd {
    YEX_CREATABLE_CLASS(CSheetChild, CMDIChildWnd)
    YEX_HANDLES_MESSAGES

private:
    BOOL OnProbe() { return NoteProbe("child frame"); }
};

YEX_MESSAGE_MAP(CSheetChild, On::Command<&CSheetChild::OnProbe>(CmdProbe))

class CSheetTemplate : public CMultiDocTemplate {
    YEX_DERIVED_CLASS(CSheetTemplate, CMultiDocTemplate)
    YEX_HANDLES_MESSAGES

public:
    CSheetTemplate()
        : CMultiDocTemplate(IdSheet, CSheetDoc::GetThisClass(), CSheetChild::GetThisClass(),
                            CSheetView::GetThisClass())
    {}

private:
    BOOL OnProbe() { return NoteProbe("template"); }
};

YEX_MESSAGE_MAP(CSheetTemplate, On::Command<&CSheetTemplate::OnProbe>(CmdProbe))

class CProbeApp : public CFramesApp {
    YEX_DERIVED_CLASS(CProbeApp, CFramesApp)
    YEX_HANDLES_MESSAGES

private:
    void OnProbe() { probeTrail.push_back("application"); }
};

YEX_MESSAGE_MAP(CProbeApp, On::Command<&CProbeApp::OnProbe>(CmdProbe))

/// An MDI application with the sheet template, and its main frame.
struct CSheetsCase {
    CProbeApp application;
    CSheetTemplate* docTemplate = nullptr;
    CMDIFrameWnd* frame = new CMDIFrameWnd;

    CSheetsCase()
    {
        probeTrail.clear();
        // As in a program, the templates made from now on belong to the application.
        application.InitApplication();
        docTemplate = new CSheetTemplate;
        application.AddDocTemplate(docTemplate);
        REQUIRE(frame->LoadFrame(IdSheets));
        application.m_pMainWindow = frame;
        frame->ShowWindow(SW_SHOWNORMAL);
        PumpPending();
    }
    ~CSheetsCase()
    {
        application.CloseAllDocuments(TRUE);
        application.m_pMainWindow = nullptr;
        frame->DestroyWindow();
        PumpPending();
    }

    CDocument* NewSheet() { return docTemplate->OpenDocumentFile(nullptr); }
};

} // namespace

TEST_CASE("a new window numbers the frames of its document, and a command reaches every level")
{
    CSheetsCase test;
    CDocument* first = test.NewSheet();
    CDocument* second = test.NewSheet();
    REQUIRE(first);
    REQUIRE(second);
    CHECK(first->m_strTitle == CString(L"Sheet1"));
    CMDIChildWnd* secondFrame = test.frame->MDIGetActive();
    REQUIRE(secondFrame);
    CHECK(WindowText(secondFrame->m_hWnd) == L"Sheet2");

    test.frame->SendMessage(WM_COMMAND, YEX_CMD_WINDOW_NEW);
    CMDIChildWnd* thirdFrame = test.frame->MDIGetActive();
    REQUIRE(thirdFrame);
    REQUIRE(thirdFrame != secondFrame);
    CHECK(WindowText(secondFrame->m_hWnd) == L"Sheet2:1");
    CHECK(WindowText(thirdFrame->m_hWnd) == L"Sheet2:2");

    test.frame->SendMessage(WM_COMMAND, CmdProbe);
    CHECK(probeTrail == Events{"view", "document", "template", "child frame", "application"});

    SUBCASE("closing one of two frames asks nothing; closing the last asks, and Cancel keeps it")
    {
        second->SetModified(TRUE);
        const ExpectedBoxes boxes({IDCANCEL});
        thirdFrame->SendMessage(WM_CLOSE);
        CHECK(boxes.Shown().empty());
        CHECK(WindowText(secondFrame->m_hWnd) == L"Sheet2");

        secondFrame->SendMessage(WM_CLOSE);
        CHECK(boxes.Texts() == std::vector<std::wstring>{L"Save changes to Sheet2?"});
        CHECK(IsWindow(secondFrame->m_hWnd));
        second->SetModified(FALSE);
    }
}

TEST_CASE("closing the main frame asks once about every modified document")
{
    CProbeApp application;
    application.InitApplication();
    auto* docTemplate = new CSheetTemplate;
    application.AddDocTemplate(docTemplate);
    auto* shown = new CSheetDoc;
    auto* other = new CSheetDoc;
    docTemplate->AddDocument(shown);
    docTemplate->AddDocument(other);
    shown->SetTitle(L"Shown");
    other->SetTitle(L"Other");

    auto* frame = new CTestFrame;
    YEX_CREATE_CONTEXT context;
    context.m_pNewViewClass = CSheetView::GetThisClass();
    context.m_pCurrentDoc = shown;
    REQUIRE(frame->LoadFrame(IdEditor, WS_OVERLAPPEDWINDOW | FRAME_ADDTOTITLE, nullptr, &context));
    application.m_pMainWindow = frame;
    frame->InitialUpdateFrame(shown, TRUE);
    REQUIRE(frame->GetActiveDocument() == shown);

    shown->SetModified(TRUE);
    other->SetModified(TRUE);
    const ExpectedBoxes boxes({IDNO, IDNO});
    const HWND window = frame->m_hWnd;
    frame->SendMessage(WM_CLOSE);
    CHECK(boxes.Texts() ==
          std::vector<std::wstring>{L"Save changes to Shown?", L"Save changes to Other?"});
    CHECK_FALSE(IsWindow(window));
    CHECK(application.GetOpenDocumentCount() == 0);
    // The quit message that the closed main window posted.
    MSG quit;
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}
