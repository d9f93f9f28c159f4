// Drives the set-up example from outside, as its user would, to Finish and through a restart.
#include <support/awaited.h>
#include <support/program_run.h>

#include "examples/setup/setup_ids.h"

#include <string>

namespace {

constexpr wchar_t SettingsKey[] = L"Software\\Corvex\\setup";
constexpr wchar_t InstallKey[] = L"Software\\Corvex\\setup\\Install";
constexpr wchar_t Title[] = L"Harbour Atlas Set-up";
constexpr int NextButton = 0x3024;
constexpr int BackButton = 0x3023;
constexpr int FinishButton = 0x3025;
constexpr DWORD Patience = 30'000;
constexpr int TextCapacity = 256;
constexpr wchar_t DialogClass[] = L"#32770";

std::wstring Lower(std::wstring text)
{
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

std::wstring Stored(const wchar_t* name)
{
    wchar_t text[TextCapacity] = {};
    DWORD bytes = sizeof(text);
    if (RegGetValueW(HKEY_CURRENT_USER, InstallKey, name, RRF_RT_REG_SZ, nullptr, text, &bytes) !=
        ERROR_SUCCESS)
        return L"(none)";
    return text;
}

/// One run of the example.
class CSetupRun {
public:
    CSetupRun() : m_program(L"setup.exe"), m_hSheet(m_program.WaitForWindow(DialogClass))
    {
        REQUIRE(m_hSheet);
    }

    HWND Page() const
    {
        DWORD_PTR page = 0;
        SendMessageTimeoutW(m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0, SMTO_ABORTIFHUNG, Patience,
                            &page);
        return reinterpret_cast<HWND>(page);
    }

    /// Waits until the page with that control shows, and gives the control.
    HWND Control(int id) const
    {
        HWND control = nullptr;
        Test::Eventually([&] {
            control = GetDlgItem(Page(), id);
            return control && IsWindowVisible(control);
        });
        REQUIRE(control);
        return control;
    }

    void Type(int id, const wchar_t* text) const
    {
        SendMessageW(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }

    /// Posted: a refused step shows a box, which would block a sent click.
    void Press(int buttonId) const
    {
        HWND button = GetDlgItem(m_hSheet, buttonId);
        REQUIRE(
            Test::Eventually([&] { return IsWindowEnabled(button) && IsWindowVisible(button); }));
        PostMessageW(button, BM_CLICK, 0, 0);
    }

    /// Waits for the box that a refused step shows, or another dialog of the example, answers it
    /// with OK and gives its text.
    std::wstring AnswerBox() const
    {
        const HWND box = m_program.WaitForWindow(DialogClass, m_hSheet);
        REQUIRE(box);
        std::wstring text;
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t className[TextCapacity] = {};
            GetClassNameW(child, className, TextCapacity);
            if (lstrcmpiW(className, L"Static") == 0 && GetWindowTextLengthW(child) > 0)
                text = Test::AskedText(child);
        }
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        REQUIRE(Test::Eventually([&] { return !IsWindow(box); }));
        return text;
    }

    std::vector<std::wstring> Plan() const
    {
        HWND list = Control(IDC_PLAN);
        std::vector<std::wstring> lines;
        const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            wchar_t line[TextCapacity] = {};
            SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line));
            lines.emplace_back(line);
        }
        return lines;
    }

    DWORD ExitCode()
    {
        const DWORD code = m_program.WaitForExit();
        REQUIRE(code != STILL_ACTIVE);
        return code;
    }

private:
    Test::ProgramRun m_program;
    HWND m_hSheet;
};

} // namespace

TEST_CASE("the set-up wizard validates its fields, undoes a step on Back, and keeps its choices")
{
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
    {
        CSetupRun run;
        CHECK(
            Test::Awaits([&] { return Test::AskedText(GetAncestor(run.Page(), GA_ROOT)); }, Title));
        run.Type(IDC_OWNER, L"");
        run.Press(NextButton);
        CHECK(run.AnswerBox() == L"Enter a text of 1 to 40 characters.");
        run.Type(IDC_OWNER, L"Mara Lind");
        run.Press(NextButton);

        run.Type(IDC_FOLDER, L"C:\\windows");
        PostMessageW(run.Control(IDC_BROWSE), BM_CLICK, 0, 0);
        run.AnswerBox();
        CHECK(Test::Awaits([&] { return Lower(Test::AskedText(run.Control(IDC_FOLDER))); },
                           L"c:\\windows"));

        run.Type(IDC_FOLDER, L"atlas");
        run.Press(NextButton);
        CHECK(run.AnswerBox() == L"Enter a full path, such as C:\\Harbour Atlas.");
        run.Type(IDC_FOLDER, L"C:\\Maps\\Atlas");
        run.Press(NextButton);

        SendMessageW(run.Control(IDC_SHORTCUT), BM_CLICK, 0, 0);
        run.Type(IDC_RECENT, L"8");
        run.Press(NextButton);
        const std::vector<std::wstring> plan{
            L"Register the atlas to Mara Lind", L"Install it for you alone",
            L"Copy the maps to C:\\Maps\\Atlas", L"Remember up to 8 maps"};
        CHECK(Test::Awaits([&] { return run.Plan(); }, plan));

        run.Press(BackButton);
        run.Type(IDC_RECENT, L"9");
        run.Press(NextButton);
        std::vector<std::wstring> changed = plan;
        changed.back() = L"Remember up to 9 maps";
        CHECK(Test::Awaits([&] { return run.Plan(); }, changed));
        CHECK(Stored(L"Owner") == L"(none)");

        run.Press(FinishButton);
        CHECK(run.ExitCode() == 0);
    }
    CHECK(Stored(L"Owner") == L"Mara Lind");
    CHECK(Stored(L"Folder") == L"C:\\Maps\\Atlas");
    CHECK(Stored(L"Shortcut") == L"0");
    CHECK(Stored(L"RecentMaps") == L"9");
    {
        CSetupRun restarted;
        CHECK(Test::Awaits([&] { return Test::AskedText(restarted.Control(IDC_OWNER)); },
                           L"Mara Lind"));
        restarted.Press(IDCANCEL);
        CHECK(restarted.ExitCode() == 1);
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
}
