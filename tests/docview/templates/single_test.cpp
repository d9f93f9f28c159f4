#include "view_classes.h"

#include <support/scratch.h>
#include <support/testing.h>

using namespace Ryk;

namespace {

/// The main window of a single-document application, destroyed at the end.
struct SingleApplication {
    SingleApplication()
        : docTemplate(Test::SingleId, Test::CNoteDocument::GetThisClass(),
                      Test::CNoteFrame::GetThisClass(), Test::CNoteView::GetThisClass())
    {}

    ~SingleApplication()
    {
        if (CWnd* frame = Test::Application().m_pMainWindow)
            frame->DestroyWindow();
        Test::Application().m_pMainWindow = nullptr;
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    CSingleDocTemplate docTemplate;
};

} // namespace

TEST_CASE("a single-document application reuses its document and main frame")
{
    SingleApplication single;
    auto* first = dynamic_cast<Test::CNoteDocument*>(single.docTemplate.OpenDocumentFile(nullptr));
    REQUIRE(first);
    CWnd* frame = Test::Application().m_pMainWindow;
    REQUIRE(frame);
    CHECK(first->m_strTitle == CString(L"Note"));

    const Test::ScratchFile stored(Test::Stored("hello"), L"kept.note");
    CHECK(single.docTemplate.OpenDocumentFile(stored.Path()) == first);
    CHECK(Test::Application().m_pMainWindow == frame);
    CHECK(first->text == "hello");
    CHECK(first->m_strPathName == CString(stored.Path()));
    CHECK(first->m_strTitle == CString(L"kept.note"));
}

TEST_CASE("a missing file is reported and a truncated one leaves a fresh document")
{
    SingleApplication single;
    const Test::ScratchFile stored(Test::Stored("hello"), L"kept.note");
    auto* document =
        dynamic_cast<Test::CNoteDocument*>(single.docTemplate.OpenDocumentFile(stored.Path()));
    REQUIRE(document);

    const std::wstring missing = stored.Folder().PathOf(L"missing.note");
    {
        const Test::ExpectedBoxes boxes;
        CHECK_FALSE(single.docTemplate.OpenDocumentFile(missing.c_str()));
        CHECK(boxes.Texts() == std::vector<std::wstring>{missing + L" was not found."});
    }
    CHECK(document->text == "hello");
    CHECK(document->m_strPathName == CString(stored.Path()));

    const std::wstring truncated = stored.Folder().PathOf(L"cut.note");
    Test::WriteWholeFile(truncated, Test::Stored("hello").substr(0, 6));
    {
        const Test::ExpectedBoxes boxes;
        CHECK_FALSE(single.docTemplate.OpenDocumentFile(truncated.c_str()));
        CHECK(boxes.Shown().size() == 1);
    }
    CHECK(single.docTemplate.m_pOnlyDoc == document);
    CHECK(document->text.empty());
    CHECK(document->m_strPathName.IsEmpty());
    CHECK(document->m_strTitle == CString(L"Note"));
    CHECK_FALSE(document->IsModified());
}

TEST_CASE("opening over unsaved changes asks first, and Cancel opens nothing")
{
    SingleApplication single;
    auto* document =
        dynamic_cast<Test::CNoteDocument*>(single.docTemplate.OpenDocumentFile(nullptr));
    REQUIRE(document);
    document->text = "edited";
    document->SetModified(TRUE);
    const Test::ScratchFile stored(Test::Stored("hello"), L"other.note");
    const Test::ExpectedBoxes boxes({IDCANCEL});
    CHECK_FALSE(single.docTemplate.OpenDocumentFile(stored.Path()));
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"Save changes to Note?"});
    CHECK(document->text == "edited");
    CHECK(document->IsModified());
}
