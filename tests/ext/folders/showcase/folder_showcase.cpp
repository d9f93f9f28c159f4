// A window with a Unicode rich edit, over which the folder browser opens, to be looked at.
#include <corvexwin/ext/folder_dialog.h>
#include <corvexwin/ext/unicode_rich_edit.h>
#include <corvexwin/framework/wnd.h>

#include <support/showcase_application.h>

using namespace Ryk;

namespace {

constexpr UINT IdNotes = 100;
constexpr UINT OpenBrowser = WM_APP;

/// Opens beside its owner, so that both can be seen.
class CBesideDialog : public CFolderDialog {
public:
    using CFolderDialog::CFolderDialog;

protected:
    void OnInitialized(HWND browser) override
    {
        CFolderDialog::OnInitialized(browser);
        ::SetWindowPos(browser, nullptr, 400, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
};

class CShowcaseWindow : public CWnd {
    YEX_RUNTIME_CLASS(CShowcaseWindow, CWnd)

public:
    BOOL Make()
    {
        if (!CreateEx(0, nullptr, L"Notes", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 20, 20, 360,
                      220, nullptr, nullptr))
            return FALSE;
        if (!m_notes.Create(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL,
                            {10, 10, 330, 170}, this, IdNotes))
            return FALSE;
        m_notes.SetFontSize(12);
        m_notes.SetUnicodeText(L"Plain text in Arial:\r\n\x041F\x0440\x0438\x0432\x0435\x0442, "
                               L"\x03BA\x03CC\x03C3\x03BC\x03B5, caf\x00E9.\r\nThird line.");
        m_notes.SetSel(21, 27);
        return TRUE;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != OpenBrowser)
            return CWnd::WindowProc(message, wParam, lParam);
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        CBesideDialog browser(folder, L"Choose the folder for the notes:", this);
        browser.DoModal();
        return 0;
    }

private:
    void PostNcDestroy() override { delete this; }

    CUnicodeRichEdit m_notes;
};

/// Opens the browser over its window once the window shows.
class CNotesApplication : public Test::CShowcaseApplication<CShowcaseWindow> {
public:
    CNotesApplication() : CShowcaseApplication(L"Notes") {}

    BOOL InitInstance() override
    {
        if (!CShowcaseApplication::InitInstance())
            return FALSE;
        m_pMainWindow->PostMessage(OpenBrowser);
        return TRUE;
    }
};

CNotesApplication application;

} // namespace
