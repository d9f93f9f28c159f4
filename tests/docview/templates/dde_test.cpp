#include "frameless_template.h"

#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/resource_ids.h>

#include <dde.h>

using namespace Ryk;

namespace {

BOOL Execute(std::wstring command)
{
    return Test::Application().OnDdeCommand(command.data());
}

/// Counts the print commands that reach it.
class CPrintingFrame : public Test::CNoteFrame {
    YEX_RUNTIME_CLASS(CPrintingFrame, Test::CNoteFrame)
    YEX_HANDLES_MESSAGES

public:
    void OnPrintDirect() { ++prints; }

    int prints = 0;
};

YEX_MESSAGE_MAP(CPrintingFrame,
                On::Command<&CPrintingFrame::OnPrintDirect>(YEX_CMD_FILE_PRINT_DIRECT))

/// A main frame of the application for a scope, to which the shell talks.
struct MainFrame {
    MainFrame()
    {
        frame = new CPrintingFrame;
        REQUIRE(frame->LoadFrame(Test::SingleId, WS_OVERLAPPEDWINDOW));
        Test::Application().m_pMainWindow = frame;
    }
    ~MainFrame()
    {
        frame->DestroyWindow();
        Test::Application().m_pMainWindow = nullptr;
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    CPrintingFrame* frame;
};

LPARAM acknowledgement = 0;
bool acknowledged = false;

LRESULT CALLBACK ClientProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_DDE_ACK)
        return DefWindowProcW(window, message, wParam, lParam);
    acknowledgement = lParam;
    acknowledged = true;
    return 0;
}

/// Posts the command as the shell does, and waits for the acknowledgement.
bool PostDdeExecute(HWND server, const std::wstring& command)
{
    static const ATOM clientClass = [] {
        WNDCLASSW kind{};
        kind.lpfnWndProc = ClientProcedure;
        kind.hInstance = GetModuleHandleW(nullptr);
        kind.lpszClassName = L"CorvexTestDdeClient";
        return RegisterClassW(&kind);
    }();
    const HWND client = CreateWindowExW(0, MAKEINTATOM(clientClass), L"", 0, 0, 0, 0, 0,
                                        HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    REQUIRE(client);
    acknowledged = false;
    const std::size_t bytes = (command.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
    memcpy(GlobalLock(memory), command.c_str(), bytes);
    GlobalUnlock(memory);
    PostMessageW(server, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(client),
                 PackDDElParam(WM_DDE_EXECUTE, 0, reinterpret_cast<UINT_PTR>(memory)));
    Test::PumpUntil([] { return acknowledged; });
    if (acknowledged)
        FreeDDElParam(WM_DDE_ACK, acknowledgement);
    GlobalFree(memory);
    DestroyWindow(client);
    return acknowledged;
}

} // namespace

TEST_CASE("the shell's open command opens a file once")
{
    Test::ScopedManager scope;
    auto* sheets = new Test::CFramelessTemplate(Test::SheetId);
    scope.manager.AddDocTemplate(sheets);
    const Test::ScratchFile stored(Test::Stored("hi"), L"plan.sht");
    const MainFrame main;

    const std::wstring open = L"[open(\"" + std::wstring(stored.Path()) + L"\")]";
    CHECK(PostDdeExecute(main.frame->m_hWnd, open));
    CHECK(scope.manager.GetOpenDocumentCount() == 1);
    CHECK(PostDdeExecute(main.frame->m_hWnd, open));
    CHECK(scope.manager.GetOpenDocumentCount() == 1);
    CHECK(sheets->opened.size() == 1);
    CHECK(YexGetOleUserControl());
    CHECK(Test::Application().m_nShowCommand == -1);
}

TEST_CASE("the shell's print commands print a document that is closed again after")
{
    Test::ScopedManager scope;
    auto* sheets = new Test::CFramelessTemplate(Test::SheetId);
    scope.manager.AddDocTemplate(sheets);
    const Test::ScratchFile stored(Test::Stored("hi"), L"plan.sht");
    const std::wstring path = stored.Path();

    const MainFrame main;
    CHECK(Execute(L"[print(\"" + path + L"\")]"));
    CHECK(sheets->opened.size() == 1);
    CHECK(main.frame->prints == 1);
    CHECK(scope.manager.GetOpenDocumentCount() == 0);

    CHECK(Execute(L"[printto(\"" + path + L"\",\"Printer\",\"Driver\",\"Port\")]"));
    CHECK(sheets->opened.size() == 2);

    const Test::ExpectedBoxes boxes;
    CHECK(Execute(L"[print(\"" + stored.Folder().PathOf(L"missing.sht") + L"\")]"));
    CHECK(boxes.Shown().size() == 1);
    CHECK(main.frame->prints == 2);
}

TEST_CASE("malformed shell commands are refused and do nothing")
{
    Test::ScopedManager scope;
    auto* sheets = new Test::CFramelessTemplate(Test::SheetId);
    scope.manager.AddDocTemplate(sheets);
    for (const wchar_t* text :
         {L"[open(a.sht)]", L"[Open(\"a.sht\")]", L"[open(\"", L"[open(\"a.sht",
          L"[printto(\"a.sht\",\"Printer\")]", L"[printto(\"a.sht\")]"}) {
        CAPTURE(Test::ToUtf8(text));
        CHECK_FALSE(Execute(text));
    }
    CHECK(sheets->opened.empty());
}
