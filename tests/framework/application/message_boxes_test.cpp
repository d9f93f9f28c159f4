#include "test_application.h"

#include <support/testing.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/resource_ids.h>

#include <corvex/message_box.h>

using namespace Ryk;
using Test::Application;

namespace {

/// Records what each box showed, and the prompt context while it was up.
class CContextRecorder : public Cvx::CMessageHandler {
public:
    int DoMessage(HWND, const wchar_t* text, const wchar_t* caption, UINT type) override
    {
        texts.push_back(text);
        captions.push_back(caption);
        types.push_back(type);
        contexts.push_back(Application().m_dwPromptContext);
        return IDOK;
    }

    std::vector<std::wstring> texts;
    std::vector<std::wstring> captions;
    std::vector<UINT> types;
    std::vector<DWORD> contexts;
};

MSG MessageOf(UINT message, LPARAM lParam = 0)
{
    MSG made = {};
    made.message = message;
    made.lParam = lParam;
    return made;
}

} // namespace

TEST_CASE("a box has the application's title, and its help id is the prompt context meanwhile")
{
    CContextRecorder recorder;
    const Cvx::CMessageHandlerSwitcher switcher(&recorder);
    const CScopedValue<DWORD> context(Application().m_dwPromptContext, 7);

    YexMessageBoxById(YEX_STR_COMMAND_FAILED);
    YexMessageBox(L"plain", MB_OK, 0);
    YexMessageBox(L"with help", MB_ABORTRETRYIGNORE, 12);
    YexMessageBox(L"own icon", MB_YESNO | MB_ICONQUESTION, 0);

    CHECK(recorder.texts ==
          std::vector<std::wstring>{L"Command failed.", L"plain", L"with help", L"own icon"});
    CHECK(recorder.captions[0] == Test::ApplicationName);
    CHECK(recorder.contexts == std::vector<DWORD>{0x30000 + YEX_STR_COMMAND_FAILED, 7, 0x3000C, 7});
    CHECK(recorder.types == std::vector<UINT>{MB_OK | MB_ICONEXCLAMATION,
                                              MB_OK | MB_ICONEXCLAMATION, MB_ABORTRETRYIGNORE,
                                              MB_YESNO | MB_ICONQUESTION});
    CHECK(Application().m_dwPromptContext == 7);
}

TEST_CASE("an exception that escapes a handler is reported by the kind of message")
{
    CWinApp& application = Application();
    const Test::ExpectedBoxes boxes;
    CException plain;
    CMemoryException memory(FALSE, 0);
    CUserException user(FALSE, 0);
    const MSG menuCommand = MessageOf(WM_COMMAND);
    const MSG buttonCommand = MessageOf(WM_COMMAND, 1);
    const MSG other = MessageOf(WM_SIZE);
    const MSG creation = MessageOf(WM_CREATE);

    CHECK(application.ProcessWndProcException(&plain, &menuCommand) == TRUE);
    CHECK(application.ProcessWndProcException(&plain, &buttonCommand) == TRUE);
    CHECK(application.ProcessWndProcException(&memory, &other) == 0);
    CHECK(application.ProcessWndProcException(&user, &menuCommand) == TRUE);
    CHECK(application.ProcessWndProcException(&plain, &creation) == -1);

    REQUIRE(boxes.Shown().size() == 3);
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"Command failed.",
                                                     L"Internal application error.",
                                                     L"Internal application error."});
    CHECK(boxes.Shown()[0].type == MB_ICONSTOP);
    CHECK(boxes.Shown()[2].type == (MB_ICONEXCLAMATION | MB_SYSTEMMODAL));
}

TEST_CASE("the wait cursor nests, and an unmatched end keeps the count at zero")
{
    CWinApp& application = Application();
    const HCURSOR before = LoadCursorW(nullptr, IDC_IBEAM);
    application.DoWaitCursor(-1);
    CHECK(application.m_nWaitCursorCount == 0);
    SetCursor(before);

    application.DoWaitCursor(1);
    application.DoWaitCursor(1);
    application.DoWaitCursor(-1);
    CHECK(application.m_nWaitCursorCount == 1);
    CHECK(application.m_hRestoreCursor == before);
    application.DoWaitCursor(-1);
    CHECK(application.m_nWaitCursorCount == 0);

    {
        const CWaitCursorScope waiting;
        CHECK(application.m_nWaitCursorCount == 1);
    }
    CHECK(application.m_nWaitCursorCount == 0);
}

TEST_CASE("the safe owner is the top-level window, which is disabled when another one owns")
{
    const auto popup = [](HWND owner) {
        return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr,
                               nullptr);
    };
    const HWND top = popup(nullptr);
    const HWND owned = popup(top);
    const HWND child =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, owned, nullptr, nullptr, nullptr);
    const CScopeExit destroy([&] { DestroyWindow(top); });

    CWnd childObject(child);
    const CScopeExit release([&] { childObject.m_hWnd = nullptr; });
    HWND disabled = nullptr;
    CHECK(YexGetSafeOwner(&childObject, &disabled) == owned);
    CHECK(disabled == top);
    CHECK_FALSE(IsWindowEnabled(top));
    EnableWindow(top, TRUE);

    CWnd topObject(top);
    const CScopeExit releaseTop([&] { topObject.m_hWnd = nullptr; });
    CHECK(YexGetSafeOwner(&topObject, &disabled) == top);
    CHECK(disabled == nullptr);
    CHECK(IsWindowEnabled(top));
}
