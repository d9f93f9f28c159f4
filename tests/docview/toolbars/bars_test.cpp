#include "test_ids.h"

#include <support/started_application.h>
#include <support/testing.h>

#include <corvexwin/docview.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/win_app.h>

#include <string>

using namespace Ryk;

namespace {

Test::CStartedApplication application(L"CorvexWin Bar Tests");

constexpr UINT IdHandled = 0xE101;

/// A frame that serves one of the tool bar's commands.
class CBarFrame : public CFrameWnd {
    YEX_RUNTIME_CLASS(CBarFrame, CFrameWnd)
    YEX_HANDLES_MESSAGES

private:
    void OnHandled() {}
};

YEX_MESSAGE_MAP(CBarFrame, On::Command<&CBarFrame::OnHandled>(IdHandled))

class CPlainView : public CView {
    YEX_RUNTIME_CLASS(CPlainView, CView)

public:
    void OnDraw(CDC* /*dc*/) override {}
};

/// A frame with a tool bar, a status bar and a view, which go with the object.
struct CBarHost {
    CBarHost() : frame(new CBarFrame), view(new CPlainView)
    {
        const Cvx::CRect rect(20, 20, 620, 420);
        REQUIRE(frame->Create(nullptr, L"Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect));
        REQUIRE(toolBar.Create(frame));
        REQUIRE(toolBar.LoadToolBar(IDR_TEST_TOOLBAR));
        REQUIRE(statusBar.Create(frame));
        const UINT indicators[] = {0, YEX_CMD_INDICATOR_CAPS, YEX_CMD_INDICATOR_NUM};
        REQUIRE(statusBar.SetIndicators(indicators, 3));
        Cvx::CRect client;
        frame->GetClientRect(&client);
        YEX_CREATE_CONTEXT context;
        REQUIRE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, frame,
                             YEX_WND_FIRST_PANE, &context));
        frame->RecalcLayout();
        Test::PumpPending();
    }
    ~CBarHost() { frame->DestroyWindow(); }

    CBarFrame* frame;
    CPlainView* view;
    CToolBar toolBar;
    CStatusBar statusBar;
};

Cvx::CRect RectIn(const CWnd& window, const CWnd& parent)
{
    Cvx::CRect rect;
    window.GetWindowRect(&rect);
    ::MapWindowPoints(nullptr, parent.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::wstring ControlPaneText(const CStatusBar& bar, int index)
{
    wchar_t text[64] = {};
    ::SendMessageW(bar.m_hWnd, SB_GETTEXTW, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(text));
    return text;
}

int TextWidth(const CWnd& window, const wchar_t* text)
{
    const HDC dc = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(window.SendMessage(WM_GETFONT)));
    SIZE extent = {};
    ::GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &extent);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return extent.cx;
}

} // namespace

TEST_CASE("a frame loads a tool bar and a status bar, and the view gets the rest of the client")
{
    CBarHost host;
    CToolBar& bar = host.toolBar;

    CHECK(bar.GetCount() == 4);
    const UINT ids[] = {0xE100, 0xE101, 0, 0xE103};
    const int images[] = {0, 1, -1, 2};
    for (int index = 0; index < 4; ++index) {
        CAPTURE(index);
        UINT id = 0;
        UINT style = 0;
        int image = 0;
        bar.GetButtonInfo(index, id, style, image);
        CHECK(id == ids[index]);
        CHECK(((style & TBSTYLE_SEP) != 0) == (ids[index] == 0));
        if (images[index] >= 0)
            CHECK(image == images[index]);
    }
    const LRESULT buttonSize = bar.SendMessage(TB_GETBUTTONSIZE);
    CHECK(LOWORD(buttonSize) == 23);
    CHECK(HIWORD(buttonSize) == 22);
    CHECK((bar.GetBarStyle() & BAR_HIDE_INPLACE) != 0);

    // At idle a button that nobody serves is disabled; the frame's own command stays enabled.
    bar.SendMessage(WM_YEX_IDLEUPDATECMDUI, TRUE);
    CHECK((bar.GetButtonStyle(bar.CommandToIndex(IdHandled)) & BUTTON_DISABLED) == 0);
    CHECK((bar.GetButtonStyle(bar.CommandToIndex(0xE103)) & BUTTON_DISABLED) == BUTTON_DISABLED);
    CHECK_FALSE(::SendMessageW(bar.m_hWnd, TB_ISBUTTONENABLED, 0xE103, 0));

    CStatusBar& status = host.statusBar;
    host.frame->SetMessageText(L"Ready to draw");
    CHECK(status.GetPaneText(0) == CString(L"Ready to draw"));
    CHECK(ControlPaneText(status, 0) == L"Ready to draw");
    UINT id = 1;
    UINT style = 0;
    int width = 0;
    status.GetPaneInfo(0, id, style, width);
    CHECK(id == 0);
    CHECK(style == (PANE_STRETCH | SBT_NOBORDERS));
    CHECK(width == ::GetSystemMetrics(SM_CXSCREEN) / 4);
    status.GetPaneInfo(1, id, style, width);
    CHECK(id == YEX_CMD_INDICATOR_CAPS);
    CHECK(width == TextWidth(status, L"CAP"));

    Cvx::CRect client;
    host.frame->GetClientRect(&client);
    const Cvx::CRect tools = RectIn(bar, *host.frame);
    const Cvx::CRect prompts = RectIn(status, *host.frame);
    const Cvx::CRect view = RectIn(*host.view, *host.frame);
    CHECK(tools.top == 0);
    CHECK(prompts.bottom == client.bottom);
    CHECK(view == Cvx::CRect(client.left, tools.bottom, client.right, prompts.top));
}

TEST_CASE("the status bar's window text is its text pane's")
{
    CBarHost host;
    CStatusBar& status = host.statusBar;
    status.SetWindowText(L"Hello there");
    wchar_t buffer[5] = {};
    CHECK(status.SendMessage(WM_GETTEXT, 5, reinterpret_cast<LPARAM>(buffer)) == 5);
    CHECK(std::wstring(buffer) == L"Hell");
    CHECK(status.SendMessage(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)) == 0);
    CHECK(status.SendMessage(WM_GETTEXTLENGTH) == 11);

    SUBCASE("the same text twice reaches the control once")
    {
        ::SendMessageW(status.m_hWnd, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"changed"));
        CHECK(status.SetPaneText(0, L"Hello there"));
        CHECK(ControlPaneText(status, 0) == L"changed");
    }

    SUBCASE("a disabled pane keeps its text but shows none, until it is enabled")
    {
        status.SetPaneText(1, L"CAP");
        CStatusCmdUI state;
        state.m_pOther = &status;
        state.m_nIndex = 1;
        state.Enable(FALSE);
        CHECK(status.GetPaneText(1) == CString(L"CAP"));
        CHECK(ControlPaneText(status, 1).empty());
        state.Enable(TRUE);
        CHECK(ControlPaneText(status, 1) == L"CAP");
        state.SetCheck(1);
        CHECK((status.GetPaneStyle(1) & SBT_POPOUT) != 0);
    }

    SUBCASE("a new stretch style is kept, and two stretching panes share the free width")
    {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        status.GetPaneInfo(1, id, style, width);
        status.SetPaneInfo(1, id, style | PANE_STRETCH, width);
        CHECK((status.GetPaneStyle(1) & PANE_STRETCH) != 0);
        int edges[3] = {};
        status.SendMessage(SB_GETPARTS, 3, reinterpret_cast<LPARAM>(edges));
        int pane0 = 0;
        status.GetPaneInfo(0, id, style, pane0);
        int pane1 = 0;
        status.GetPaneInfo(1, id, style, pane1);
        int borders[3] = {};
        status.SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
        const int share0 = edges[0] - borders[0] - pane0 - 6;
        const int share1 = edges[1] - edges[0] - borders[2] - pane1 - 6;
        CHECK(share0 >= 0);
        CHECK((share1 == share0 || share1 == share0 + 1));
    }
}

TEST_CASE("tool bar buttons: check states, released presses, texts and separators")
{
    CBarHost host;
    CToolBar& bar = host.toolBar;
    CToolCmdUI state;
    state.m_pOther = &bar;
    state.m_nIndex = 1;

    state.SetCheck(2);
    UINT style = bar.GetButtonStyle(1);
    CHECK((style & BUTTON_INDETERMINATE) != 0);
    CHECK((style & TBSTYLE_CHECK) != 0);
    CHECK(::SendMessageW(bar.m_hWnd, TB_ISBUTTONINDETERMINATE, IdHandled, 0));

    bar.SetButtonStyle(1, bar.GetButtonStyle(1) | BUTTON_PRESSED);
    state.Enable(FALSE);
    style = bar.GetButtonStyle(1);
    CHECK((style & BUTTON_DISABLED) != 0);
    CHECK((style & BUTTON_PRESSED) == 0);
    state.Enable(TRUE);
    CHECK((bar.GetButtonStyle(1) & BUTTON_DISABLED) == 0);

    CHECK(bar.SetButtonText(0, L"New"));
    CHECK(bar.SetButtonText(3, L"New"));
    CHECK(bar.GetButtonText(3) == CString(L"New"));
    CHECK(bar.SendMessage(TB_GETBUTTONTEXTW, 0xE100, 0) == 3);
    TBBUTTON first = {};
    TBBUTTON last = {};
    bar.SendMessage(TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&first));
    bar.SendMessage(TB_GETBUTTON, 3, reinterpret_cast<LPARAM>(&last));
    CHECK(first.iString == last.iString);

    UINT id = 1;
    int separatorWidth = 0;
    bar.GetButtonInfo(2, id, style, separatorWidth);
    const bool narrow = (bar.GetStyle() & TBSTYLE_FLAT) || YexGetComCtlVersion() == 0x00040047;
    CHECK(separatorWidth == (narrow ? 6 : 8));
}

TEST_CASE("a vertical layout puts one button in each row and ends")
{
    CBarHost host;
    CToolBar& bar = host.toolBar;
    const Cvx::CSize vertical = bar.CalcDynamicLayout(-1, LAYOUT_VERTDOCK);
    const Cvx::CSize horizontal = bar.CalcDynamicLayout(-1, LAYOUT_HORZ | LAYOUT_HORZDOCK);
    CHECK(vertical.cx < horizontal.cx);
    CHECK(vertical.cy >= 3 * 22);
    // Stretched along a top edge the bar takes the whole width.
    CHECK(bar.CalcFixedLayout(TRUE, TRUE).cx == 32767);
}

TEST_CASE("images are remapped from any colour depth, and short resources are refused")
{
    const HINSTANCE module = ::GetModuleHandleW(nullptr);
    for (const UINT id : {IDR_TEST_TOOLBAR, IDB_BUTTONS_256}) {
        CAPTURE(id);
        const HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_BITMAP);
        REQUIRE(resource);
        const HBITMAP bitmap = YexLoadSysColorBitmap(module, resource);
        REQUIRE(bitmap);
        BITMAP info = {};
        ::GetObjectW(bitmap, sizeof(info), &info);
        CHECK(info.bmWidth == 48);
        CHECK(info.bmHeight == 15);
        // The light grey of the corner is now the button face.
        const HDC dc = ::CreateCompatibleDC(nullptr);
        const HGDIOBJ old = ::SelectObject(dc, bitmap);
        CHECK(::GetPixel(dc, 0, 0) == ::GetNearestColor(dc, ::GetSysColor(COLOR_BTNFACE)));
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ::DeleteObject(bitmap);
    }
    CToolBar bar;
    CBarHost host;
    REQUIRE(bar.Create(host.frame, WS_CHILD | WS_VISIBLE | BAR_ALIGN_TOP, 0xE805));
    CHECK_FALSE(bar.LoadToolBar(IDR_SHORT_TOOLBAR));
    CHECK((bar.GetBarStyle() & BAR_HIDE_INPLACE) == 0);
}

TEST_CASE("a dialog bar keeps its template's size, stretched only along its edge")
{
    CBarHost host;
    CDialogBar bar;
    REQUIRE(
        bar.Create(host.frame, IDD_TEST_DIALOG_BAR, WS_CHILD | WS_VISIBLE | BAR_ALIGN_TOP, 0xE806));
    CHECK(bar.GetDlgCtrlID() == 0xE806);
    CHECK(bar.GetDlgItem(IDC_BAR_EDIT) != nullptr);
    const Cvx::CSize size = bar.GetDefaultSize();
    CHECK(size.cx > 0);
    CHECK(size.cy > 0);
    CHECK(bar.CalcFixedLayout(FALSE, TRUE) == size);
    CHECK(bar.CalcFixedLayout(TRUE, TRUE) == Cvx::CSize(32767, size.cy));
    CHECK(bar.CalcFixedLayout(TRUE, FALSE) == Cvx::CSize(size.cx, 32767));
    host.frame->RecalcLayout();
    Cvx::CRect client;
    host.frame->GetClientRect(&client);
    const Cvx::CRect placed = RectIn(bar, *host.frame);
    CHECK(placed.Width() == client.Width());
    CHECK(placed.Height() == size.cy);
}

TEST_CASE("a dynamic bar fitted between two wrap points takes the narrowest width of its rows")
{
    CBarHost host;
    CToolBar& bar = host.toolBar;
    bar.SetBarStyle(bar.GetBarStyle() | BAR_SIZE_DYNAMIC);
    const int margins = bar.m_cxLeftBorder + bar.m_cxRightBorder;
    // Two buttons and the separator fit in the first row, the last button wraps into a second.
    const int twoButtons = 2 * 23;
    for (const int length : {twoButtons + margins + 12, twoButtons + margins + 25}) {
        CAPTURE(length);
        CHECK(bar.CalcDynamicLayout(length, LAYOUT_HORZ).cx == twoButtons + margins);
    }
    // Long enough for everything, it is one row as wide as all items.
    UINT id = 0;
    UINT style = 0;
    int separator = 0;
    bar.GetButtonInfo(2, id, style, separator);
    CHECK(bar.CalcDynamicLayout(400, LAYOUT_HORZ).cx == 3 * 23 + separator + margins);
}

TEST_CASE("help hit tests name the button under the point, else the bar")
{
    CBarHost host;
    CToolBar& bar = host.toolBar;
    const auto hitAt = [&](int index) {
        Cvx::CRect rect;
        bar.GetItemRect(index, &rect);
        const Cvx::CPoint centre = rect.Center();
        return bar.SendMessage(WM_YEX_HELPHITTEST, 0, MAKELPARAM(centre.x, centre.y));
    };
    CHECK(hitAt(1) == 0x10000 + 0xE101);
    CHECK(hitAt(2) == 0x50000 + YEX_WND_TOOLBAR);
    TOOLINFOW tool = {};
    tool.cbSize = 40;
    Cvx::CRect rect;
    bar.GetItemRect(3, &rect);
    CHECK(bar.ToolHitTest(rect.Center(), &tool) == 0xE103);
    CHECK(tool.uId == 0xE103);
    CHECK(tool.hwnd == bar.m_hWnd);
    CHECK(tool.lpszText == LPSTR_TEXTCALLBACKW);
}
