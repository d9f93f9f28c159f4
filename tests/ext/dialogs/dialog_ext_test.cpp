#include "ext_fixture.h"

#include <corvexwin/framework/controls.h>

using namespace Test;

namespace {

const CRadioButtonData yesNo[] = {{IDC_RADIO_YES, 1}, {IDC_RADIO_NO, 0}, {0, 0}};

/// A dialog whose command handler destroys and deletes it.
class CSelfDeletingDialog : public CDialogExt {
    YEX_DERIVED_CLASS(CSelfDeletingDialog, CDialogExt)
    YEX_HANDLES_MESSAGES

public:
    explicit CSelfDeletingDialog(int& refreshesAfterDeletion)
        : CDialogExt(IDD_EXT_CONTROLS), m_refreshesAfterDeletion(refreshesAfterDeletion)
    {}

protected:
    void OnDuplex()
    {
        m_bDeleting = true;
        DestroyWindow();
    }
    void PostNcDestroy() override { delete this; }
    void UpdateControls() override
    {
        if (m_bDeleting)
            ++m_refreshesAfterDeletion;
    }

private:
    int& m_refreshesAfterDeletion;
    bool m_bDeleting = false;
};

/// A dialog whose parent is the window given, a child control for these cases.
class CChildParented : public CTestDialog {
public:
    explicit CChildParented(Ryk::CWnd* parent) { m_pParentWnd = parent; }
};

} // namespace

YEX_MESSAGE_MAP(CSelfDeletingDialog, On::Command<&CSelfDeletingDialog::OnDuplex>(IDC_DUPLEX))

TEST_CASE("OK validates every field before it saves any, and stores a setting only when all pass")
{
    const CExtApplication application;
    Cvx::CSetup<bool> duplex(L"Printing", L"Duplex", Cvx::SetupKind::Registry, 0, false);
    CTestDialog dialog;
    int copies = 3;
    dialog.m_exchange = [&](CDataExchangeExt* exchange) {
        DDXX_Text(exchange, IDC_NUMBER, copies, 1, 10);
        DDXX_Check(exchange, IDC_DUPLEX, duplex);
    };

    std::size_t boxesAfterFirstOK = 0;
    std::wstring focusedText;
    std::vector<UpdateDataStatus> passesAfterFirstOK;
    const ExpectedBoxes boxes;
    const TimedSteps steps({[&] {
                                dialog.SetText(IDC_NUMBER, L"11");
                                ::SendMessageW(dialog.Item(IDC_DUPLEX), BM_CLICK, 0, 0);
                            },
                            [&] { ::SendMessageW(dialog.Item(IDOK), BM_CLICK, 0, 0); },
                            [&] {
                                boxesAfterFirstOK = boxes.Shown().size();
                                passesAfterFirstOK = dialog.m_passes;
                                focusedText = ::GetFocus() == dialog.Item(IDC_NUMBER)
                                                  ? L"focused"
                                                  : L"not focused";
                                CHECK(copies == 3);
                                CHECK(CExtApplication::Stored(L"Duplex") == L"(none)");
                                dialog.SetText(IDC_NUMBER, L"7");
                                ::SendMessageW(dialog.Item(IDOK), BM_CLICK, 0, 0);
                            }},
                           [&] { dialog.EndDialog(IDABORT); });
    const int result = dialog.DoModal();

    CHECK(boxesAfterFirstOK == 1);
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"Enter an integer from 1 to 10."});
    CHECK(focusedText == L"focused");
    CHECK(passesAfterFirstOK == std::vector{UDS_Load, UDS_Validate});
    CHECK(dialog.m_passes == std::vector{UDS_Load, UDS_Validate, UDS_Validate, UDS_Save});
    CHECK(result == IDOK);
    CHECK(copies == 7);
    CHECK(duplex.Get());
    CHECK(CExtApplication::Stored(L"Duplex") == L"1");
}

TEST_CASE("the controls are refreshed once at the start and after every command, but not nested")
{
    const CExtApplication application;
    CTestDialog dialog;
    REQUIRE(dialog.Create(IDD_EXT_CONTROLS));
    CHECK(dialog.m_nRefreshes >= 1);
    CHECK_FALSE(dialog.IsUpdateLocked());
    const int afterCreation = dialog.m_nRefreshes;
    ::SendMessageW(dialog.Item(IDC_DUPLEX), BM_CLICK, 0, 0);
    CHECK(dialog.m_nRefreshes > afterCreation);

    dialog.SetUpdateLock(TRUE);
    const int beforeLockedClick = dialog.m_nRefreshes;
    ::SendMessageW(dialog.Item(IDC_DUPLEX), BM_CLICK, 0, 0);
    CHECK(dialog.m_nRefreshes == beforeLockedClick);
    dialog.SetUpdateLock(FALSE);
    dialog.DestroyWindow();
    CHECK(dialog.IsUpdateLocked());
}

TEST_CASE("a command that deletes its dialog refreshes nothing afterwards")
{
    const CExtApplication application;
    int refreshesAfterDeletion = 0;
    auto* dialog = new CSelfDeletingDialog(refreshesAfterDeletion);
    REQUIRE(dialog->Create(IDD_EXT_CONTROLS));
    HWND window = dialog->m_hWnd;
    ::SendMessageW(::GetDlgItem(window, IDC_DUPLEX), BM_CLICK, 0, 0);
    CHECK_FALSE(::IsWindow(window));
    CHECK(refreshesAfterDeletion == 0);
}

TEST_CASE("a modal dialog over a child control disables the top-level window and enables it after")
{
    const CExtApplication application;
    CTestDialog owner;
    REQUIRE(owner.Create(IDD_EXT_CONTROLS));
    Ryk::CWnd* child = Ryk::CWnd::FromHandle(owner.Item(IDC_LIST));
    CHECK(LumiGetTopParent(child) == owner.m_hWnd);

    CChildParented dialog(child);
    BOOL topEnabledDuringRun = TRUE;
    const TimedSteps steps({[&] {
                               topEnabledDuringRun = ::IsWindowEnabled(owner.m_hWnd);
                               dialog.EndDialog(IDCANCEL);
                           }},
                           [&] { dialog.EndDialog(IDABORT); });
    CHECK(dialog.DoModal() == IDCANCEL);
    CHECK_FALSE(topEnabledDuringRun);
    CHECK(::IsWindowEnabled(owner.m_hWnd));
    owner.DestroyWindow();
}

TEST_CASE("a stored position is moved into the work area with the window's own size")
{
    const CExtApplication application;
    CTestDialog dialog;
    REQUIRE(dialog.Create(IDD_EXT_CONTROLS));
    Cvx::CRect before;
    dialog.GetWindowRect(&before);

    CDialogExt::RestorePosition(&dialog, Cvx::CRect(50, 40, 50, 90));
    Cvx::CRect unchanged;
    dialog.GetWindowRect(&unchanged);
    CHECK(unchanged == before);

    Cvx::CRect area;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    CDialogExt::RestorePosition(&dialog, Cvx::CRect(area.right - 10, -500, area.right, 0));
    Cvx::CRect moved;
    dialog.GetWindowRect(&moved);
    CHECK(moved.Size() == before.Size());
    CHECK(moved.right == area.right);
    CHECK(moved.top == area.top);
    dialog.DestroyWindow();
}

TEST_CASE("radio groups give the first checked value and check the last record of a value")
{
    const CExtApplication application;
    CTestDialog dialog;
    REQUIRE(dialog.Create(IDD_EXT_CONTROLS));
    CHECK(GetRadioValueSafe(&dialog, yesNo) == -1);
    dialog.SetRadioValue(0, yesNo);
    CHECK(dialog.IsDlgButtonChecked(IDC_RADIO_NO));
    CHECK(dialog.GetRadioValue(yesNo) == 0);

    CHECK_FALSE(SetRadioValueSafe(&dialog, 5, yesNo));
    CHECK_FALSE(dialog.IsDlgButtonChecked(IDC_RADIO_NO));
    const CRadioButtonData empty[] = {{0, 0}};
    CHECK(GetRadioValueSafe(&dialog, empty) == -1);
    {
        const ExpectedInternalErrors errors;
        CHECK(GetRadioValue(&dialog, yesNo) == -1);
        CHECK(errors.Count() == 1);
    }
    dialog.DestroyWindow();
}

TEST_CASE("combo boxes of the drop-down-list style are kept by item data")
{
    const CExtApplication application;
    CTestDialog dialog;
    REQUIRE(dialog.Create(IDD_EXT_CONTROLS));
    auto* kind = static_cast<Ryk::CComboBox*>(dialog.GetSafeDlgItem(IDC_KIND));
    AddComboValue(kind, 10, L"Letter");
    AddComboValue(kind, 20, L"Legal");
    CHECK(GetComboValue(kind) == static_cast<DWORD>(-1));
    CHECK(SetComboValue(kind, 20));
    CHECK(GetComboText(kind) == L"Legal");
    CHECK(SetComboValue(kind, static_cast<DWORD>(-1)));
    CHECK(kind->GetCurSel() == -1);
    CHECK_FALSE(SetComboValue(kind, 30));
    CHECK(kind->GetCurSel() == -1);
    SetComboText(kind, L"Letter");
    CHECK(GetComboValue(kind) == 10);

    const ExpectedInternalErrors errors;
    AddComboValue(kind, 10, L"Again");
    auto* copies = static_cast<Ryk::CComboBox*>(dialog.GetSafeDlgItem(IDC_COPIES));
    CHECK(GetComboValue(copies) == static_cast<DWORD>(-1));
    CHECK(dialog.GetSafeDlgItem(4242) == nullptr);
    CHECK(errors.Count() == 3);
    CHECK(kind->GetCount() == 2);
    dialog.DestroyWindow();
}

TEST_CASE("the help topic defaults to the template's name, and an integer id gives none")
{
    CTestDialog byId;
    CHECK(byId.GetHelpTopic().IsEmpty());
    CDialogExt byName(L"PRINTING");
    CHECK(byName.GetHelpTopic() == L"PRINTING");
    byName.SetHelpTopic(L"Intro");
    CHECK(byName.GetHelpTopic() == L"Intro");
}

TEST_CASE("the caption's help button and F1 open the dialog's topic, and an integer id has none")
{
    const CExtApplication application;
    struct CRecordingHandler : CHelpErrorHandler {
        std::vector<std::wstring> missing;
        BOOL OnNoFileError(const Cvx::CUnicodeString& helpFile) override
        {
            missing.emplace_back(helpFile.View());
            return FALSE;
        }
    } handler;
    CHelpErrorHandler* previous = SetHelpErrorHandler(&handler);
    SetDefaultHelpFileName(L"C:\\nowhere\\printing.chm");

    CTestDialog dialog;
    REQUIRE(dialog.Create(IDD_EXT_CONTROLS));
    dialog.SendMessage(WM_SYSCOMMAND, SC_CONTEXTHELP);
    HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, IDC_NUMBER, dialog.Item(IDC_NUMBER), 0, {}};
    dialog.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    CHECK(handler.missing.empty());

    dialog.SetHelpTopic(L"Intro");
    dialog.SendMessage(WM_SYSCOMMAND, SC_CONTEXTHELP);
    dialog.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    CHECK(handler.missing ==
          std::vector<std::wstring>{L"C:\\nowhere\\printing.chm", L"C:\\nowhere\\printing.chm"});
    CHECK((dialog.GetExStyle() & WS_EX_CONTEXTHELP) != 0);

    dialog.DestroyWindow();
    SetDefaultHelpFileName(L"");
    SetHelpErrorHandler(previous);
}
