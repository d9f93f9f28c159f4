// This program has no menu "IDR_RICHEDIT_LOCAL_MENU", and the process finds that out once.
#include <support/testing.h>

#include <corvexwin/ext/unicode_rich_edit.h>
#include <corvexwin/framework/wnd.h>

using namespace Ryk;

TEST_CASE("without the menu resource the control keeps its own right click for good")
{
    CUnicodeRichEdit first;
    CUnicodeRichEdit second;
    CWnd parent;
    REQUIRE(parent.CreateEx(0, nullptr, L"no menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300,
                            200, nullptr, nullptr));
    REQUIRE(first.Create(0, WS_CHILD | WS_VISIBLE, {0, 0, 100, 40}, &parent, 1));
    REQUIRE(second.Create(0, WS_CHILD | WS_VISIBLE, {0, 50, 100, 90}, &parent, 2));
    CHECK_FALSE(CUnicodeRichEdit::initializedShowContextMenu);

    SendMessageW(first.GetSafeHwnd(), WM_CONTEXTMENU, 0, -1);
    CHECK(CUnicodeRichEdit::initializedShowContextMenu);
    CHECK_FALSE(CUnicodeRichEdit::showContextMenu);

    LRESULT result = 1;
    CHECK(second.CustomWindowProc(WM_CONTEXTMENU, 0, -1, result));
    CHECK(second.CustomWindowProc(WM_COMMAND, 0xE12A, 0, result));
    CHECK(result == 1);
    parent.DestroyWindow();
}
