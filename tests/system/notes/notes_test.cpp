#include "notes_ids.h"

#include "support/program_run.h"
#include "support/scratch.h"

#include <corvexwin/resource_ids.h>

namespace {

constexpr DWORD PatienceMilliseconds = 20'000;
constexpr int TextCapacity = 1024;

// Written by hand, as another program might: a font table, a bold name and two paragraphs.
constexpr char Letter[] = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n"
                          "\\f0\\fs20 Dear \\b Sam\\b0 ,\\par\n"
                          "See you at noon.\\par\n"
                          "}\n";

std::wstring ProgramPath()
{
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring test = path;
    return test.substr(0, test.rfind(L'\\') + 1) + L"notes.exe";
}

std::wstring TextOf(HWND window)
{
    wchar_t text[TextCapacity] = L"";
    SendMessageW(window, WM_GETTEXT, TextCapacity, reinterpret_cast<LPARAM>(text));
    return text;
}

/// The notes program with a file on its command line.
class CNotesProcess : Ryk::CNonCopyable {
public:
    explicit CNotesProcess(const std::wstring& file)
    {
        const std::wstring program = ProgramPath();
        std::wstring commandLine = L"\"" + program + L"\" \"" + file + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        REQUIRE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &m_process));
    }
    ~CNotesProcess()
    {
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(m_process.hProcess, 1);
            WaitForSingleObject(m_process.hProcess, PatienceMilliseconds);
        }
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }

    /// The program's frame, once it shows with that caption.
    HWND WaitForFrame(const wchar_t* caption) const
    {
        HWND frame = nullptr;
        Test::Eventually([&] {
            frame = FindWindowW(nullptr, caption);
            DWORD owner = 0;
            GetWindowThreadProcessId(frame, &owner);
            return frame && owner == m_process.dwProcessId && IsWindowVisible(frame);
        });
        return frame;
    }

    DWORD WaitForExit() const
    {
        DWORD exitCode = STILL_ACTIVE;
        if (WaitForSingleObject(m_process.hProcess, PatienceMilliseconds) == WAIT_OBJECT_0)
            GetExitCodeProcess(m_process.hProcess, &exitCode);
        return exitCode;
    }

private:
    PROCESS_INFORMATION m_process{};
};

void Type(HWND view, const std::wstring& text)
{
    for (const wchar_t character : text)
        REQUIRE(PostMessageW(view, WM_CHAR, character, 1));
}

} // namespace

TEST_CASE("notes opens a rich text file written by hand, and saves it changed")
{
    const Test::ScratchFile file(Letter, L"letter.rtf");
    CNotesProcess notes(file.Path());
    HWND frame = notes.WaitForFrame(L"letter.rtf - Notes");
    REQUIRE(frame);
    HWND view = GetDlgItem(frame, YEX_WND_FIRST_PANE);
    REQUIRE(view);
    CHECK(TextOf(view).starts_with(L"Dear Sam,\r\nSee you at noon."));

    // "noon" becomes a bold "six".
    const auto noon = static_cast<WPARAM>(TextOf(view).find(L"noon"));
    REQUIRE(PostMessageW(view, EM_SETSEL, noon, noon + 4));
    Type(view, L"six");
    REQUIRE(Test::Eventually([&] { return TextOf(view).find(L"at six.") != std::wstring::npos; }));
    REQUIRE(PostMessageW(view, EM_SETSEL, noon, noon + 3));
    REQUIRE(PostMessageW(frame, WM_COMMAND, IdCharBold, 0));
    REQUIRE(PostMessageW(frame, WM_COMMAND, YEX_CMD_FILE_SAVE, 0));
    REQUIRE(Test::Eventually([&] { return file.Contents().find("six") != std::string::npos; }));

    const std::string saved = file.Contents();
    CHECK(saved.starts_with("{\\rtf"));
    // Only the name was bold.
    const size_t dear = saved.find("Dear");
    REQUIRE(dear != std::string::npos);
    CHECK(saved.rfind("\\b", dear) == saved.rfind("\\b0", dear));
    CHECK(saved.find("\\b", dear) < saved.find("Sam"));
    CHECK(saved.find("noon") == std::string::npos);
    // The new word is bold, and what follows it is not.
    const size_t six = saved.find("six");
    const size_t boldOn = saved.rfind("\\b", six);
    REQUIRE(boldOn != std::string::npos);
    CHECK(saved.compare(boldOn, 3, "\\b0") != 0);
    CHECK(saved.find("\\b0", six) != std::string::npos);

    // Saved, so it ends without asking.
    REQUIRE(PostMessageW(frame, WM_COMMAND, YEX_CMD_APP_EXIT, 0));
    CHECK(notes.WaitForExit() == 0);
}
