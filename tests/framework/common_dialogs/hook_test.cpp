#include <support/testing.h>

#include <corvexwin/core/thread_state.h>
#include <corvexwin/framework/common_dialogs.h>
#include <corvexwin/framework/file_dialog.h>
#include <corvexwin/framework/print_dialogs.h>
#include <corvexwin/resource_ids.h>

#include <dlgs.h>

#include <string>
#include <vector>

using namespace Ryk;

namespace {

/// A plain window that stands in for a system dialog; the object is bound to it.
template <class Dialog>
class CBoundDialog : public Dialog {
public:
    template <class... Arguments>
    explicit CBoundDialog(Arguments... arguments) : Dialog(arguments...)
    {
        m_hStandIn = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     nullptr, nullptr);
        REQUIRE(this->SubclassWindow(m_hStandIn));
    }
    ~CBoundDialog() override
    {
        this->UnsubclassWindow();
        ::DestroyWindow(m_hStandIn);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) override
    {
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return 0;
    }

    HWND m_hStandIn;
    std::vector<UINT> commands;
};

class COldFileDialog : public CFileDialog {
public:
    COldFileDialog() : CFileDialog(TRUE) { m_ofn.Flags &= ~OFN_EXPLORER; }

    UINT OnShareViolation(const wchar_t* path) override
    {
        sharedPath = path;
        return OFN_SHARENOWARN;
    }
    BOOL OnFileNameOK() override
    {
        extensionWhileAsked = std::wstring(GetFileExtension());
        return TRUE;
    }
    void OnLBSelChangedNotify(UINT listId, UINT item, UINT code) override
    {
        selection = {listId, item, code};
    }

    std::wstring sharedPath;
    std::wstring extensionWhileAsked;
    std::vector<UINT> selection;
};

class CRefusingColorDialog : public CColorDialog {
public:
    BOOL OnColorOK() override
    {
        if (raise)
            throw &YexStaticUserException;
        return TRUE;
    }
    bool raise = false;
};

UINT_PTR Hook(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return YexCommonDialogHook(window, message, wParam, lParam);
}

/// The first WM_INITDIALOG of a common dialog registers the messages.
void RegisterMessages()
{
    const HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       nullptr, nullptr);
    Hook(plain, WM_INITDIALOG);
    ::DestroyWindow(plain);
}

} // namespace

TEST_CASE("the hook registers the common-dialog messages at its first WM_INITDIALOG")
{
    RegisterMessages();
    CHECK(YexFileNameOKMessage == RegisterWindowMessageW(L"commdlg_FileNameOK"));
    CHECK(YexShareViolationMessage == RegisterWindowMessageW(L"commdlg_ShareViolation"));
    CHECK(YexLBSelChangedMessage == RegisterWindowMessageW(L"commdlg_LBSelChangedNotify"));
    CHECK(YexColorOKMessage == RegisterWindowMessageW(L"commdlg_ColorOK"));
    CHECK(YexHelpMessage == RegisterWindowMessageW(L"commdlg_help"));
    CHECK(YexSetRGBColorMessage == RegisterWindowMessageW(L"commdlg_SetRGBColor"));
    CHECK(Hook(nullptr, WM_INITDIALOG) == 0);
}

TEST_CASE("the hook hands an old-style file dialog its registered messages")
{
    RegisterMessages();
    CBoundDialog<COldFileDialog> dialog;
    const HWND window = dialog.m_hStandIn;

    wchar_t path[] = L"C:\\shared.txt";
    CHECK(Hook(window, YexShareViolationMessage, 0, reinterpret_cast<LPARAM>(path)) ==
          OFN_SHARENOWARN);
    CHECK(dialog.sharedPath == path);

    Hook(window, YexLBSelChangedMessage, lst1, MAKELPARAM(3, CD_LBSELCHANGE));
    CHECK(dialog.selection == std::vector<UINT>{lst1, 3, CD_LBSELCHANGE});

    // While it is asked, the system's record gives the extension.
    OPENFILENAMEW record = dialog.m_ofn;
    wchar_t chosen[] = L"C:\\chosen.rtf";
    record.lpstrFile = chosen;
    record.nFileExtension = 10;
    CHECK(Hook(window, YexFileNameOKMessage, 0, reinterpret_cast<LPARAM>(&record)) == TRUE);
    CHECK(dialog.extensionWhileAsked == L"rtf");
    CHECK(std::wstring(dialog.GetFileExtension()).empty());

    // The Explorer style answers through notifications only.
    dialog.m_ofn.Flags |= OFN_EXPLORER;
    CHECK(Hook(window, YexShareViolationMessage, 0, reinterpret_cast<LPARAM>(path)) == 0);
}

TEST_CASE("help requests become the Help command")
{
    RegisterMessages();
    CBoundDialog<CColorDialog> dialog;
    CHECK(Hook(dialog.m_hStandIn, YexHelpMessage) == TRUE);
    CHECK(Hook(dialog.m_hStandIn, WM_COMMAND, pshHelp) == TRUE);
    CHECK(dialog.commands == std::vector<UINT>{YEX_CMD_HELP, YEX_CMD_HELP});
    CHECK(Hook(dialog.m_hStandIn, WM_COMMAND, IDOK) == 0);
}

TEST_CASE("registered messages find only objects of the right class")
{
    RegisterMessages();
    CBoundDialog<CRefusingColorDialog> colour;
    CHECK(Hook(colour.m_hStandIn, YexColorOKMessage) == TRUE);
    CHECK(Hook(colour.m_hStandIn, YexFileNameOKMessage) == 0);

    // A file dialog's message to a colour dialog, and any message to a window without an object.
    CBoundDialog<CPrintDialog> print(FALSE);
    CHECK(Hook(print.m_hStandIn, YexColorOKMessage) == 0);
    const HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       nullptr, nullptr);
    CHECK(Hook(plain, YexColorOKMessage) == 0);
    ::DestroyWindow(plain);

    // An exception stays inside.
    colour.raise = true;
    CHECK(Hook(colour.m_hStandIn, YexColorOKMessage) == 0);
}

TEST_CASE("the page-setup paint hook asks the dialog of the sample's parent")
{
    class CDrawingDialog : public CPageSetupDialog {
    public:
        UINT PreDrawPage(WORD paper, WORD flags, PAGESETUPDLGW* setup) override
        {
            if (paper == DMPAPER_ENV_10)
                throw &YexStaticUserException;
            asked.push_back({paper, flags, setup == &m_psd});
            return 1;
        }
        UINT OnDrawPage(CDC* dc, UINT message, RECT* rect) override
        {
            drawn.push_back({message, dc != nullptr, static_cast<UINT>(rect->right)});
            return 1;
        }
        std::vector<std::vector<UINT>> asked;
        std::vector<std::vector<UINT>> drawn;
    };
    CBoundDialog<CDrawingDialog> dialog;
    const HWND sample = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10,
                                        dialog.m_hStandIn, nullptr, nullptr, nullptr);
    const auto paint = [&](UINT message, WPARAM wParam, LPARAM lParam) {
        return CPageSetupDialog::PaintHookProc(sample, message, wParam, lParam);
    };

    CHECK(paint(WM_PSD_PAGESETUPDLG, MAKEWPARAM(DMPAPER_A4, 0x8),
                reinterpret_cast<LPARAM>(&dialog.m_psd)) == 1);
    CHECK(dialog.asked == std::vector<std::vector<UINT>>{{DMPAPER_A4, 0x8, 1}});

    const HDC screen = GetDC(nullptr);
    RECT rect = {0, 0, 40, 50};
    CHECK(paint(WM_PSD_MARGINRECT, reinterpret_cast<WPARAM>(screen),
                reinterpret_cast<LPARAM>(&rect)) == 1);
    ReleaseDC(nullptr, screen);
    CHECK(dialog.drawn == std::vector<std::vector<UINT>>{{WM_PSD_MARGINRECT, 1, 40}});
    CHECK(paint(WM_PAINT, 0, 0) == 0);
    CHECK(paint(WM_PSD_PAGESETUPDLG, MAKEWPARAM(DMPAPER_ENV_10, 0),
                reinterpret_cast<LPARAM>(&dialog.m_psd)) == 0);

    // A sample whose parent has no page-setup dialog.
    const HWND orphan = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        nullptr, nullptr);
    CHECK(CPageSetupDialog::PaintHookProc(orphan, WM_PSD_PAGESETUPDLG, 0, 0) == 0);
    ::DestroyWindow(orphan);
    ::DestroyWindow(sample);
}

namespace {

/// What the system's print dialog would see when its Setup button is handled by default.
struct SeenAtSetup {
    bool called = false;
    const PRINTDLGW* record = nullptr;
    UINT helpId = 0;
};
SeenAtSetup seenAtSetup;

LRESULT CALLBACK StandInPrintDialog(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == psh1) {
        auto* waiting = dynamic_cast<CPrintDialog*>(YexGetThreadState()->m_pWindowBeingCreated);
        seenAtSetup = {true, waiting ? &waiting->m_pd : nullptr, waiting ? waiting->m_nIDHelp : 0};
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

TEST_CASE("the Setup button shows the set-up dialog over the same record")
{
    WNDCLASSW standIn = {};
    standIn.lpfnWndProc = &StandInPrintDialog;
    standIn.hInstance = GetModuleHandleW(nullptr);
    standIn.lpszClassName = L"StandInPrintDialog";
    RegisterClassW(&standIn);
    const HWND window = CreateWindowExW(0, standIn.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10,
                                        nullptr, nullptr, standIn.hInstance, nullptr);
    CPrintDialog dialog(FALSE);
    REQUIRE(dialog.SubclassWindow(window));

    ::SendMessageW(window, WM_COMMAND, psh1, 0);
    CHECK(seenAtSetup.called);
    CHECK(seenAtSetup.record == &dialog.m_pd);
    CHECK(seenAtSetup.helpId == 0x7009);
    CHECK(YexGetThreadState()->m_pWindowBeingCreated == nullptr);

    dialog.UnsubclassWindow();
    ::DestroyWindow(window);
    UnregisterClassW(standIn.lpszClassName, standIn.hInstance);
}
