#include "richedit_fixture.h"

#include <corvexwin/framework/common_dialogs.h>

using namespace Ryk;
using Test::CRichEditHost;
using Range = std::pair<long, long>;

namespace {

FINDREPLACEW Request(DWORD flags, wchar_t* find, wchar_t* replacement)
{
    FINDREPLACEW request{};
    request.lStructSize = sizeof(request);
    request.Flags = flags;
    request.lpstrFindWhat = find;
    request.lpstrReplaceWith = replacement;
    return request;
}

} // namespace

TEST_CASE("searches run to the end, wrap to the start once, and then report that they failed")
{
    CRichEditHost host;
    CRichEditView& view = *host.View();
    REQUIRE(YexGetRichEditState()->pFindReplaceDlg == nullptr);
    host.SetText(L"cat dog cat dog cat");
    host.Select(5, 5);
    for (const Range& expected : {Range{8, 11}, Range{16, 19}, Range{0, 3}}) {
        view.OnFindNext(L"cat", TRUE, FALSE, FALSE);
        CHECK(host.Selection() == expected);
    }
    CHECK(host.Noting().notFound.empty());
    view.OnFindNext(L"cat", TRUE, FALSE, FALSE);
    CHECK(host.Noting().notFound == std::vector<std::wstring>{L"cat"});

    // The notice starts a new sequence, here at the last match.
    view.OnEditRepeat();
    CHECK(host.Selection() == Range{8, 11});
}

TEST_CASE("case and whole words decide what matches")
{
    CRichEditHost host;
    host.SetText(L"Cat concat cat");
    struct Case {
        BOOL matchCase;
        BOOL wholeWord;
        Range found;
    };
    for (const Case& each :
         {Case{FALSE, FALSE, {0, 3}}, Case{TRUE, FALSE, {7, 10}}, Case{TRUE, TRUE, {11, 14}}}) {
        CAPTURE(each.matchCase);
        CAPTURE(each.wholeWord);
        host.View()->m_bFirstSearch = TRUE;
        host.Select(0, 0);
        CHECK(host.View()->FindText(L"cat", each.matchCase, each.wholeWord));
        CHECK(host.Selection() == each.found);
    }
}

TEST_CASE("replacing all starts at the selection and never wraps into its own replacements")
{
    struct Case {
        const char* name;
        Range selection;
        int earlierFinds;
    };
    for (const Case& each :
         {Case{"the second match selected", {8, 11}, 0},
          Case{"the first match selected", {0, 3}, 0}, Case{"the caret between matches", {5, 5}, 0},
          Case{"after earlier finds", {0, 0}, 2}}) {
        CAPTURE(each.name);
        CRichEditHost host;
        CRichEditView& view = *host.View();
        host.SetText(L"cat dog cat dog cat");
        host.Select(0, 0);
        for (int find = 0; find < each.earlierFinds; ++find)
            view.OnFindNext(L"cat", TRUE, FALSE, FALSE);
        host.Select(each.selection.first, each.selection.second);
        view.OnReplaceAll(L"cat", L"cats", FALSE, FALSE);
        CHECK(host.Text() == L"cats dog cats dog cats");
        CHECK(host.Noting().notFound == std::vector<std::wstring>{L"cat"});
    }
}

TEST_CASE("replacing works across lines, with the dialog's requests, and keeps positions")
{
    CRichEditHost host;
    CRichEditView& view = *host.View();
    host.SetText(L"one a\r\ntwo a\r\na");
    REQUIRE(host.Text() == L"one a\r\ntwo a\r\na");
    REQUIRE(view.SendMessage(WM_GETTEXTLENGTH) == 15);

    wchar_t find[] = L"a";
    wchar_t replacement[] = L"xyz";
    host.Select(0, 0);
    FINDREPLACEW request = Request(FR_REPLACEALL | FR_DOWN, find, replacement);
    view.SendMessage(YexFindReplaceMessage, 0, reinterpret_cast<LPARAM>(&request));
    CHECK(host.Text() == L"one xyz\r\ntwo xyz\r\nxyz");

    SUBCASE("replacing the selection moves on to the next match")
    {
        host.SetText(L"cat dog cat");
        host.Select(0, 3);
        wchar_t cat[] = L"cat";
        wchar_t cow[] = L"cow";
        request = Request(FR_REPLACE | FR_DOWN, cat, cow);
        view.SendMessage(YexFindReplaceMessage, 0, reinterpret_cast<LPARAM>(&request));
        CHECK(host.Text() == L"cow dog cat");
        CHECK(host.Selection() == Range{8, 11});
    }
}

TEST_CASE("replacing one match at a time ends where the first replacement began")
{
    CRichEditHost host;
    CRichEditView& view = *host.View();
    host.SetText(L"cat dog cat");
    host.Select(0, 3);
    view.m_bFirstSearch = TRUE;
    view.OnReplaceSel(L"cat", TRUE, FALSE, FALSE, L"cats");
    CHECK(host.Selection() == Range{9, 12});
    view.OnReplaceSel(L"cat", TRUE, FALSE, FALSE, L"cats");
    CHECK(host.Text() == L"cats dog cats");
    CHECK(host.Noting().notFound == std::vector<std::wstring>{L"cat"});
}

TEST_CASE("the find dialog starts from a one-line selection and goes with the view")
{
    _YEX_RICHEDIT_STATE* state = YexGetRichEditState();
    state->strFind = L"earlier";
    HWND dialogWindow = nullptr;
    {
        CRichEditHost host;
        host.SetText(L"first line\r\nsecond line");
        host.Select(6, 16);
        host.View()->OnEditFindReplace(TRUE);
        REQUIRE(state->pFindReplaceDlg != nullptr);
        CHECK(std::wstring(state->pFindReplaceDlg->GetFindWhat()) == L"earlier");
        dialogWindow = state->pFindReplaceDlg->m_hWnd;

        // A dialog of the other kind takes its place.
        host.Select(0, 5);
        host.View()->OnEditFindReplace(FALSE);
        REQUIRE(state->pFindReplaceDlg != nullptr);
        CHECK_FALSE(::IsWindow(dialogWindow));
        CHECK(std::wstring(state->pFindReplaceDlg->GetFindWhat()) == L"first");
        dialogWindow = state->pFindReplaceDlg->m_hWnd;
    }
    CHECK(state->pFindReplaceDlg == nullptr);
    CHECK_FALSE(::IsWindow(dialogWindow));
}

TEST_CASE("an empty search text matches nothing, so nothing is replaced")
{
    CRichEditHost host;
    CRichEditView& view = *host.View();
    host.SetText(L"ab");
    host.Select(1, 1);
    view.OnReplaceSel(L"", TRUE, FALSE, FALSE, L"x");
    view.OnReplaceAll(L"", L"x", FALSE, FALSE);
    CHECK(host.Text() == L"ab");
    CHECK(host.Noting().notFound == std::vector<std::wstring>{L"", L""});
}
