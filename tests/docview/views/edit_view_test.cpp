#include "views_fixture.h"

#include <corvexwin/core/archive.h>
#include <corvexwin/core/errors.h>
#include <corvexwin/core/mem_file.h>
#include <corvexwin/docview/print_job_info.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/common_dialogs.h>

#include <corvex/exceptions.h>

using namespace Ryk;

namespace {

class CTestEditView : public CEditView {
    YEX_RUNTIME_CLASS(CTestEditView, CEditView)

public:
    using CEditView::m_aPageStart;

    void OnTextNotFound(const wchar_t* find) override { notFound.push_back(find); }

    std::vector<std::wstring> notFound;
};

struct CHostedEditView {
    explicit CHostedEditView(CDocument* document = nullptr) : view(new CTestEditView)
    {
        REQUIRE(frame.Adopt(view, document));
    }

    std::wstring Text() const
    {
        CString text;
        view->GetWindowText(text);
        return static_cast<const wchar_t*>(text);
    }
    void Select(int start, int end) const { view->SendMessage(EM_SETSEL, start, end); }
    std::pair<DWORD, DWORD> Selection() const
    {
        DWORD start = 0;
        DWORD end = 0;
        view->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                          reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    Test::CFrameHost frame;
    CTestEditView* view;
};

Test::Bytes Stored(CEditView& view)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::Store);
        view.Serialize(archive);
    }
    return Test::Bytes(file.m_pBlock, file.m_pBlock + file.GetLength());
}

void Load(CEditView& view, Test::Bytes bytes, bool raw = false)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive archive(&file, CArchive::Load);
    if (raw)
        view.SerializeRaw(archive);
    else
        view.Serialize(archive);
}

/// A count, then that many characters of text.
Test::Bytes Counted(DWORD count, std::size_t characters)
{
    Test::Bytes bytes(4 + characters * 2, 0);
    std::memcpy(bytes.data(), &count, sizeof(count));
    for (std::size_t index = 0; index < characters; ++index)
        bytes[4 + index * 2] = 'x';
    return bytes;
}

struct CEnabled : CCmdUI {
    void Enable(BOOL on) override { enabled = on; }
    BOOL enabled = -1;
};

BOOL IsEnabled(CView* view, UINT id)
{
    CEnabled item;
    item.m_nId = id;
    view->RouteCommand(id, RouteCode::Update, &item, nullptr);
    return item.enabled;
}

} // namespace

TEST_CASE("an edit view stores its text as a count and UTF-16, and loads it back")
{
    CHostedEditView hosted;
    hosted.view->SetWindowText(L"Hi");
    const Test::Bytes stored = Stored(*hosted.view);
    CHECK(stored == Test::Hex("02000000 4800 6900"));

    hosted.view->SetWindowText(L"something else");
    Load(*hosted.view, stored);
    CHECK(hosted.Text() == L"Hi");
    CHECK(hosted.view->GetBufferLength() == 2);
}

TEST_CASE("an edit view refuses a count beyond its limit and a text that ends early")
{
    CHostedEditView hosted;
    hosted.view->SetWindowText(L"kept");
    CHECK(Test::RaisedText(ERR_RYK_ARCHIVE, [&] { Load(*hosted.view, Counted(0x100000, 4)); }) ==
          L"an unnamed file has a bad format.");
    CHECK(Test::RaisedText(ERR_RYK_ARCHIVE, [&] { Load(*hosted.view, Counted(5, 4)); }) ==
          L"An attempt was made to access an unnamed file past its end.");
    CHECK(hosted.Text() == L"kept");

    Load(*hosted.view, Counted(0xFFFFF, 0xFFFFF));
    CHECK(hosted.view->GetBufferLength() == 0xFFFFF);
}

TEST_CASE("raw text is the file's UTF-16 as it stands, up to a size")
{
    CHostedEditView hosted;
    Load(*hosted.view, Test::Hex("FFFE 4100 4200"), true);
    CHECK(hosted.Text() == L"\xFEFF"
                           L"AB");

    Test::ExpectedBoxes boxes;
    const Test::Bytes large(0x200000, 0x20);
    CHECK(Test::Raised<Cvx::CUserException>([&] { Load(*hosted.view, large, true); }));
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"The file is too large to open."});
    CHECK(hosted.Text() == L"\xFEFF"
                           L"AB");
}

TEST_CASE("replacing all by a text that holds the search text ends after each replacement")
{
    CHostedEditView hosted;
    hosted.view->SetWindowText(L"a a");
    hosted.Select(0, 0);
    hosted.view->OnReplaceAll(L"a", L"aa", FALSE);
    CHECK(hosted.Text() == L"aa aa");

    SUBCASE("also when the find dialog asks for it")
    {
        hosted.view->SetWindowText(L"Cat cat");
        hosted.Select(0, 0);
        wchar_t find[] = L"cat";
        wchar_t replacement[] = L"dog";
        FINDREPLACEW request{};
        request.lStructSize = sizeof(request);
        request.Flags = FR_REPLACEALL | FR_DOWN | FR_MATCHCASE;
        request.lpstrFindWhat = find;
        request.lpstrReplaceWith = replacement;
        hosted.view->SendMessage(YexFindReplaceMessage, 0, reinterpret_cast<LPARAM>(&request));
        CHECK(hosted.Text() == L"Cat dog");
    }
}

TEST_CASE("finding moves past a selection that is the text, and fails upward from the start")
{
    CHostedEditView hosted;
    CTestEditView* view = hosted.view;
    view->SetWindowText(L"ab ab ab\x4E2D");
    hosted.Select(0, 2);
    CHECK(view->FindText(L"ab", TRUE, TRUE));
    CHECK(hosted.Selection() == std::pair<DWORD, DWORD>(3, 5));
    CHECK(view->FindText(L"ab", TRUE, TRUE));
    CHECK(hosted.Selection() == std::pair<DWORD, DWORD>(6, 8));
    CHECK_FALSE(view->FindText(L"AB", TRUE, TRUE));
    CHECK(view->FindText(L"AB", FALSE, FALSE));
    CHECK(hosted.Selection() == std::pair<DWORD, DWORD>(3, 5));

    hosted.Select(0, 0);
    CHECK_FALSE(view->FindText(L"ab", FALSE, TRUE));
    view->OnFindNext(L"zz", TRUE, TRUE);
    CHECK(view->notFound == std::vector<std::wstring>{L"zz"});
}

TEST_CASE("repeat waits for a first search text, and the edit commands for a selection")
{
    CHostedEditView hosted;
    CTestEditView* view = hosted.view;
    YexGetEditState()->strFind.Empty();
    view->SetWindowText(L"one two");
    hosted.Select(0, 0);
    CHECK_FALSE(IsEnabled(view, YEX_CMD_EDIT_REPEAT));
    CHECK_FALSE(IsEnabled(view, YEX_CMD_EDIT_COPY));
    CHECK(IsEnabled(view, YEX_CMD_EDIT_FIND));

    view->OnFindNext(L"two", TRUE, FALSE);
    CHECK(IsEnabled(view, YEX_CMD_EDIT_REPEAT));
    CHECK(IsEnabled(view, YEX_CMD_EDIT_COPY));
    CString selected;
    view->GetSelectedText(selected);
    CHECK(std::wstring(selected) == L"two");
    YexGetEditState()->strFind.Empty();
}

TEST_CASE("a change of the text marks the document modified, and a view without one is fine")
{
    Test::CNotingDocument document;
    {
        CHostedEditView hosted(&document);
        hosted.view->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"typed"));
        CHECK(document.IsModified());
    }
    CHostedEditView lonely;
    lonely.view->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"typed"));
    CHECK(lonely.Text() == L"typed");
}

TEST_CASE("the edit view's window is a multi-line edit control with the shared font")
{
    CHostedEditView hosted;
    const DWORD style = hosted.view->GetStyle();
    CHECK((style & (ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL)) ==
          (ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL));
    CHECK(hosted.view->SendMessage(EM_GETLIMITTEXT) == 0xFFFFF);
    CHostedEditView other;
    CHECK(hosted.view->SendMessage(WM_GETFONT) != 0);
    CHECK(hosted.view->SendMessage(WM_GETFONT) == other.view->SendMessage(WM_GETFONT));
}

TEST_CASE("a frame makes an edit view from its run-time class, in the context's document")
{
    Test::CNotingDocument document;
    auto* frame = new CFrameWnd;
    YEX_CREATE_CONTEXT context;
    context.m_pNewViewClass = CEditView::GetThisClass();
    context.m_pCurrentDoc = &document;
    REQUIRE(frame->Create(nullptr, L"Edit", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                          nullptr, 0, &context));
    CWnd* pane = frame->GetDlgItem(YEX_WND_FIRST_PANE);
    auto* view = YexDynamicDownCast<CEditView>(pane);
    REQUIRE(view);
    CHECK(view->GetDocument() == &document);
    frame->DestroyWindow();
    CHECK(document.m_viewList.IsEmpty());
}

TEST_CASE("find opens one modeless dialog with the selection, and replace takes its place")
{
    CHostedEditView hosted;
    CTestEditView* view = hosted.view;
    _YEX_EDIT_STATE* state = YexGetEditState();
    view->SetWindowText(L"one two");
    hosted.Select(4, 7);

    view->SendMessage(WM_COMMAND, YEX_CMD_EDIT_FIND);
    CFindReplaceDialog* find = state->pFindReplaceDlg;
    REQUIRE(find);
    CHECK(state->bFindOnly);
    CHECK(::IsWindowVisible(find->m_hWnd));
    CHECK(std::wstring(find->GetFindWhat()) == L"two");
    CHECK((find->m_fr.Flags & FR_HIDEWHOLEWORD) != 0);

    view->SendMessage(WM_COMMAND, YEX_CMD_EDIT_FIND);
    CHECK(state->pFindReplaceDlg == find);

    view->SendMessage(WM_COMMAND, YEX_CMD_EDIT_REPLACE);
    Test::PumpPending();
    CFindReplaceDialog* replace = state->pFindReplaceDlg;
    REQUIRE(replace);
    CHECK_FALSE(state->bFindOnly);
    CHECK(std::wstring(replace->GetFindWhat()) == L"two");

    replace->SendMessage(WM_CLOSE);
    Test::PumpPending();
    CHECK(state->pFindReplaceDlg == nullptr);
}
