#include "dialogs_fixture.h"

#include <corvexwin/framework/window_messages.h>

using namespace Ryk;

namespace {

/// The dialog of a count from 1 to 4.
class CLimitsDialog : public CDialog {
public:
    explicit CLimitsDialog(CWnd* parent) : CDialog(IDD_LIMITS, parent) {}

    int m_nCount = 2;

protected:
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Text(exchange, IDC_VALUE, m_nCount);
        YexValidateRange(exchange, m_nCount, 1, 4);
    }
};

class CEndingDialog : public CDialog {
public:
    CEndingDialog() : CDialog(IDD_LIMITS) {}

    int m_nInitialisations = 0;

protected:
    BOOL OnInitDialog() override
    {
        ++m_nInitialisations;
        CDialog::OnInitDialog();
        EndDialog(5);
        return TRUE;
    }
};

/// A window with a plain class, to own the dialogs.
struct OwnerWindow {
    OwnerWindow()
    {
        REQUIRE(window.CreateEx(0, nullptr, L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                                nullptr));
    }

    CWnd window;
};

class CCommandParent : public CWnd {
    YEX_RUNTIME_CLASS(CCommandParent, CWnd)
    YEX_HANDLES_MESSAGES

public:
    std::vector<UINT> m_commands;

    void OnApplicationCommand() { m_commands.push_back(0x8001); }
    void OnSystemRange() { m_commands.push_back(0xF000); }
};

YEX_MESSAGE_MAP(CCommandParent, On::Command<&CCommandParent::OnApplicationCommand>(0x8001),
                On::Command<&CCommandParent::OnSystemRange>(0xF000))

} // namespace

TEST_CASE("a modal count dialog prompts once for each bad entry and ends with OK on a good one")
{
    const Test::CScopedApplication application;
    OwnerWindow owner;
    CLimitsDialog dialog(&owner.window);
    std::vector<bool> ownerEnabled;
    std::vector<std::pair<int, int>> selections;
    std::vector<bool> editFocused;
    const Test::ExpectedBoxes boxes;

    const auto enter = [&](const wchar_t* text) {
        return [&, text] {
            ownerEnabled.push_back(owner.window.IsWindowEnabled() != FALSE);
            ::SetDlgItemTextW(dialog.m_hWnd, IDC_VALUE, text);
            dialog.SendMessage(WM_COMMAND, IDOK);
            DWORD first = 0;
            DWORD end = 0;
            if (dialog.m_hWnd)
                ::SendDlgItemMessageW(dialog.m_hWnd, IDC_VALUE, EM_GETSEL,
                                      reinterpret_cast<WPARAM>(&first),
                                      reinterpret_cast<LPARAM>(&end));
            selections.emplace_back(first, end);
            editFocused.push_back(dialog.m_hWnd &&
                                  ::GetFocus() == ::GetDlgItem(dialog.m_hWnd, IDC_VALUE));
        };
    };
    const Test::TimedSteps steps({enter(L"x"), enter(L"5"), enter(L"3")},
                                 [&] { dialog.EndDialog(IDABORT); });
    const int result = dialog.DoModal();

    CHECK(result == IDOK);
    CHECK(dialog.m_nCount == 3);
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"Please enter an integer.",
                                                     L"Please enter an integer between 1 and 4."});
    CHECK(selections[0] == std::pair<int, int>(0, 1));
    CHECK(selections[1] == std::pair<int, int>(0, 1));
    CHECK(editFocused == std::vector<bool>{true, true, false});
    CHECK(ownerEnabled == std::vector<bool>{false, false, false});
    CHECK(owner.window.IsWindowEnabled());
    CHECK(dialog.m_hWnd == nullptr);
}

TEST_CASE("a dialog ended while it initialises returns that result without a modal loop")
{
    const Test::CScopedApplication application;
    CEndingDialog dialog;
    CHECK(dialog.DoModal() == 5);
    CHECK(dialog.m_nInitialisations == 1);
    CHECK(dialog.m_hWnd == nullptr);
    // The object may run again.
    CHECK(dialog.DoModal() == 5);
}

TEST_CASE("without a template DoModal fails at once and leaves the owner alone")
{
    const Test::CScopedApplication application;
    OwnerWindow owner;
    CDialog dialog;
    dialog.SetModalTemplate(static_cast<HGLOBAL>(nullptr), &owner.window);
    CHECK(dialog.DoModal() == -1);
    CHECK(owner.window.IsWindowEnabled());

    CDialog missing(4321u);
    CHECK(missing.DoModal() == -1);
    CHECK_FALSE(missing.Create(4321u));
}

TEST_CASE("a template id is the help id; a template name gives none")
{
    CDialog byId(100u);
    CHECK(byId.m_nIDHelp == 100);
    CHECK(byId.OnHelpHitTest(0, 0) == 0x20064);

    CDialog byName(L"SOMEDIALOG");
    CHECK(byName.m_nIDHelp == 0);
    CHECK(byName.OnHelpHitTest(0, 0) == 0);
    CHECK(byName.OnCommandHelp(0, 0) == FALSE);
}

TEST_CASE("a template without placement of its own is centred automatically")
{
    struct PlacementCase {
        Test::TemplateBytes bytes;
        bool centred;
    };
    const auto plain = [](DWORD style, short x, short y) {
        auto bytes = Test::TemplateBytes::Plain(WS_POPUP | style, 0, x, y);
        bytes.Word(0).Word(0).Text(L"");
        return bytes;
    };
    auto extended = Test::TemplateBytes::Extended(WS_POPUP, 0, 0, 0);
    extended.Word(0).Word(0).Text(L"");
    auto extendedMoved = Test::TemplateBytes::Extended(WS_POPUP, 0, 0, 3);
    extendedMoved.Word(0).Word(0).Text(L"");
    const std::vector<PlacementCase> cases = {
        {plain(0, 0, 0), true},
        {plain(0, 1, 0), false},
        {plain(DS_CENTER, 0, 0), false},
        {plain(DS_CENTERMOUSE, 0, 0), false},
        {plain(DS_ABSALIGN, 0, 0), false},
        {extended, true},
        {extendedMoved, false},
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        CAPTURE(index);
        CDialog dialog;
        dialog.SetModalTemplate(cases[index].bytes.Get());
        CHECK(static_cast<bool>(dialog.CheckAutoCenter()) == cases[index].centred);
    }
    CDialog none;
    CHECK(none.CheckAutoCenter());
}

TEST_CASE("Esc in a multi-line edit control cancels the dialog")
{
    Test::CExchangeDialog dialog;
    REQUIRE(dialog.Create(IDD_CONTROLS));
    MSG escape{dialog.Item(IDC_MEMO), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    CHECK(dialog.PreTranslateMessage(&escape));
    CHECK(dialog.m_nCancels == 1);

    MSG letter{dialog.Item(IDC_MEMO), WM_KEYDOWN, 'A', 0, 0, {}};
    dialog.PreTranslateMessage(&letter);
    CHECK(dialog.m_nCancels == 1);
}

TEST_CASE("only application commands go on to the parent")
{
    CCommandParent parent;
    REQUIRE(parent.CreateEx(0, nullptr, L"parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                            nullptr));
    Test::CExchangeDialog dialog;
    // The parent of a pop-up dialog is its owner.
    REQUIRE(dialog.Create(IDD_CONTROLS, &parent));

    CHECK(dialog.RouteCommand(0x8001, RouteCode::Command, nullptr, nullptr));
    CHECK_FALSE(dialog.RouteCommand(0xF000, RouteCode::Command, nullptr, nullptr));
    CHECK_FALSE(dialog.RouteCommand(0x8001, BN_SETFOCUS, nullptr, nullptr));
    CHECK(parent.m_commands == std::vector<UINT>{0x8001});
    dialog.DestroyWindow();
}

TEST_CASE("a template without a font is made in the system's GUI font")
{
    auto bytes = Test::TemplateBytes::Plain(WS_POPUP, 1);
    bytes.Word(0).Word(0).Text(L"No font").PlainButton(IDOK, L"OK");
    CDialog dialog;
    REQUIRE(dialog.CreateIndirect(bytes.Get(), nullptr, nullptr));
    LOGFONTW used{};
    LOGFONTW gui{};
    REQUIRE(
        GetObjectW(reinterpret_cast<HFONT>(dialog.SendMessage(WM_GETFONT)), sizeof(used), &used));
    REQUIRE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui));
    CHECK(std::wstring(used.lfFaceName) == gui.lfFaceName);
    CHECK(dialog.SendMessage(WM_YEX_QUERY3DCONTROLS) == 0xFFFF);
    dialog.DestroyWindow();

    // Without double-byte characters a template's own font stays.
    if (!GetSystemMetrics(SM_DBCSENABLED)) {
        auto ownFont = Test::TemplateBytes::Plain(WS_POPUP | DS_SETFONT, 0);
        ownFont.Word(0).Word(0).Text(L"Own").Word(8).Text(L"MS Sans Serif");
        REQUIRE(dialog.CreateIndirect(ownFont.Get(), nullptr, nullptr));
        REQUIRE(GetObjectW(reinterpret_cast<HFONT>(dialog.SendMessage(WM_GETFONT)), sizeof(used),
                           &used));
        CHECK(std::wstring(used.lfFaceName) == L"MS Sans Serif");
        dialog.DestroyWindow();
    }
}

TEST_CASE("a framework exception from a modal dialog passes, and the owner is enabled again")
{
    class CThrowingDialog : public CDialog {
    public:
        explicit CThrowingDialog(CWnd* parent) : CDialog(IDD_LIMITS, parent) {}

        BOOL PreTranslateMessage(MSG* message) override
        {
            if (m_bArmed && message->message == WM_APP) {
                m_bArmed = false;
                throw new CException;
            }
            return CDialog::PreTranslateMessage(message);
        }

        bool m_bArmed = false;
    };

    const Test::CScopedApplication application;
    OwnerWindow owner;
    CThrowingDialog dialog(&owner.window);
    const Test::TimedSteps steps({[&] {
                                     dialog.m_bArmed = true;
                                     dialog.PostMessage(WM_APP);
                                 }},
                                 [&] { dialog.EndDialog(IDABORT); });
    const auto caught = Test::Raised<CException>([&] { dialog.DoModal(); });
    CHECK(caught != nullptr);
    CHECK(owner.window.IsWindowEnabled());
    CHECK(dialog.m_hWnd == nullptr);
}

TEST_CASE("a window never attached to its object runs PostNcDestroy; a missing template does not")
{
    class CCountingDialog : public CDialog {
    public:
        int m_nPostNcDestroys = 0;

    protected:
        void PostNcDestroy() override { ++m_nPostNcDestroys; }
    };

    CCountingDialog dialog;
    CHECK_FALSE(dialog.CreateIndirect(static_cast<const DLGTEMPLATE*>(nullptr), nullptr, nullptr));
    CHECK(dialog.m_nPostNcDestroys == 0);

    // The system finds no window class of that name, so no window ever reaches the object.
    auto unknownClass = Test::TemplateBytes::Plain(WS_POPUP, 0);
    unknownClass.Word(0).Text(L"NoSuchDialogClass").Text(L"Nowhere");
    CHECK_FALSE(dialog.CreateIndirect(unknownClass.Get(), nullptr, nullptr));
    CHECK(dialog.m_nPostNcDestroys == 1);
    CHECK(dialog.m_hWnd == nullptr);
}
