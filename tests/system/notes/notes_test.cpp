#include "notes_ids.h"

#include "support/awaited.h"
#include "support/program_run.h"
#include "support/scratch.h"

#include <corvexwin/resource_ids.h>

namespace {

// Written by hand, as another program might: a font table, a bold name and two paragraphs.
constexpr char Letter[] = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n"
                          "\\f0\\fs20 Dear \\b Sam\\b0 ,\\par\n"
                          "See you at noon.\\par\n"
                          "}\n";

void Type(HWND view, const std::wstring& text)
{
    for (const wchar_t character : text)
        REQUIRE(PostMessageW(view, WM_CHAR, character, 1));
}

} // namespace

TEST_CASE("notes opens a rich text file written by hand, and saves it changed")
{
    const Test::ScratchFile file(Letter, L"letter.rtf");
    Test::ProgramRun notes(L"notes.exe", Test::Quoted(file.Path()));
    HWND frame = notes.WaitForCaption(L"letter.rtf - Notes");
    REQUIRE(frame);
    HWND view = GetDlgItem(frame, YEX_WND_FIRST_PANE);
    REQUIRE(view);
    const std::wstring opening = L"Dear Sam,\r\nSee you at noon.";
    CHECK(Test::Awaits([&] { return Test::AskedText(view).substr(0, opening.size()); }, opening));

    // "noon" becomes a bold "six".
    const auto noon = static_cast<WPARAM>(Test::AskedText(view).find(L"noon"));
    REQUIRE(PostMessageW(view, EM_SETSEL, noon, noon + 4));
    Type(view, L"six");
    REQUIRE(Test::Eventually(
        [&] { return Test::AskedText(view).find(L"at six.") != std::wstring::npos; }));
    REQUIRE(PostMessageW(view, EM_SETSEL, noon, noon + 3));
    REQUIRE(PostMessageW(frame, WM_COMMAND, IdCharBold, 0));
    // Saved, so it ends without asking; and once it has ended, the whole file is written.
    REQUIRE(PostMessageW(frame, WM_COMMAND, YEX_CMD_FILE_SAVE, 0));
    REQUIRE(PostMessageW(frame, WM_COMMAND, YEX_CMD_APP_EXIT, 0));
    CHECK(notes.WaitForExit() == 0);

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
}
