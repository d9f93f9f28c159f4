#include "sketch_files.h"
#include "sketch_ids.h"
#include "sketch_process.h"

#include "docview/printing/postscript_printer.h"
#include "support/scratch.h"

#include <corvexwin/resource_ids.h>

#include <dlgs.h>

namespace {

constexpr wchar_t WidthText[] = L"6";
constexpr COLORREF Ink = RGB(0, 0, 0);
constexpr COLORREF Paper = RGB(255, 255, 255);
/// The splitter's scroll bar of its first row.
constexpr int VerticalScrollBar = 0xEA10;

using Test::Stored;

const std::string EmptySketch = Test::EmptySketch();
const std::string OneStroke = Test::OneStroke();
/// The one stroke, and then two references back to it for the second and third of three strokes.
const std::string OneStrokeThrice = Stored(Test::Hex("0300"
                                                     "FFFF 0100 0700 43 53 74 72 6F 6B 65"
                                                     "06000000 0400"
                                                     "28000000 28000000 78000000 28000000"
                                                     "78000000 64000000 C8000000 64000000"
                                                     "0200 0200"));

void Post(HWND window, UINT message, WPARAM wParam, POINT point)
{
    REQUIRE(PostMessageW(window, message, wParam, MAKELPARAM(point.x, point.y)));
}

/// How long sketch may take to make its print preview.
constexpr UINT PreviewMilliseconds = 20'000;

/// The printer's unprintable margin, 18 points, in screen pixels.
constexpr int PrintableMargin = 24;

/// The top-left pixel of the white paper that the preview shows; false while it shows none.
bool FindPaperCorner(HWND preview, POINT& corner)
{
    constexpr int AcrossThePage = 300;
    if (Test::ScreenPixel(preview, {AcrossThePage, AcrossThePage}) != Paper)
        return false;
    RECT client{};
    GetClientRect(preview, &client);
    corner = {0, AcrossThePage};
    while (corner.x < client.right && Test::ScreenPixel(preview, corner) != Paper)
        ++corner.x;
    corner.y = 0;
    while (corner.y < client.bottom && Test::ScreenPixel(preview, corner) != Paper)
        ++corner.y;
    return corner.y < AcrossThePage;
}

/// The stroke of OneStroke on the paper, and paper beside it.
const std::vector<Test::Pixel> StrokeOnPaper{
    {{80, 40}, Ink}, {{120, 70}, Ink}, {{80, 50}, Paper}, {{40, 100}, Paper}};

/// The pixels of the page that the preview shows, as Test::ScreenText gives them, with points on
/// the sketch's paper; "(no paper)" while it shows none.
std::wstring ZoomedPage(HWND preview, const std::vector<Test::Pixel>& onPaper)
{
    POINT paper{};
    if (!FindPaperCorner(preview, paper))
        return L"(no paper)";
    return Test::ScreenText(preview, onPaper,
                            {paper.x + PrintableMargin, paper.y + PrintableMargin});
}

/// What the frame shows of the preview: "preview bar, view hidden, no menu" while it shows it,
/// "own view, menu" once it has given the frame back.
std::wstring FramePlace(HWND frame, HWND ownView)
{
    std::wstring place;
    if (GetDlgItem(frame, YEX_WND_PREVIEW_BAR))
        place += L"preview bar, ";
    if (GetDlgItem(frame, YEX_WND_FIRST_PANE) == ownView && IsWindowVisible(ownView))
        place += L"own view, ";
    else if (!IsWindowVisible(ownView))
        place += L"view hidden, ";
    return place + (GetMenu(frame) ? L"menu" : L"no menu");
}

/// The message box that the program shows, once it shows; its texts are checked, and the button
/// given is pressed.
void AnswerBox(const Test::SketchProcess& sketch, const std::wstring& text, int button)
{
    HWND box = sketch.WaitForCaption(L"Sketch");
    REQUIRE(box);
    CHECK(Test::Awaits([&] { return Test::StaticTexts(box); }, text + L'\n'));
    REQUIRE(PostMessageW(box, WM_COMMAND, button, 0));
    REQUIRE(Test::Eventually([&] { return !IsWindow(box); }));
}

void SetPenWidth(const Test::SketchProcess& sketch, const wchar_t* width)
{
    REQUIRE(PostMessageW(sketch.Frame(), WM_COMMAND, IdPenWidth, 0));
    HWND dialog = sketch.WaitForCaption(L"Pen Width");
    REQUIRE(dialog);
    REQUIRE(SetDlgItemTextW(dialog, IdPenWidthEdit, width));
    REQUIRE(PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK))));
    REQUIRE(Test::Eventually([&] { return !IsWindow(dialog); }));
}

void DrawStroke(HWND view)
{
    Post(view, WM_LBUTTONDOWN, MK_LBUTTON, {40, 40});
    Post(view, WM_MOUSEMOVE, MK_LBUTTON, {120, 40});
    Post(view, WM_MOUSEMOVE, MK_LBUTTON, {120, 100});
    Post(view, WM_LBUTTONUP, 0, {200, 100});
}

/// Types the path into the file dialog of that title and confirms it.
void ChooseFile(const Test::SketchProcess& sketch, const wchar_t* title, const std::wstring& path)
{
    HWND dialog = sketch.WaitForCaption(title);
    REQUIRE(dialog);
    // The name box is an edit control in some styles of the dialog and a combo box in others.
    bool typed = false;
    for (int box : {edt1, cmb13})
        typed = SetDlgItemTextW(dialog, box, path.c_str()) || typed;
    REQUIRE(typed);
    REQUIRE(PostMessageW(dialog, WM_COMMAND, IDOK, 0));
    REQUIRE(Test::Eventually([&] { return !IsWindow(dialog); }));
}

/// The program writes its recent files as it ends, the latest first.
std::wstring RecentFile(int number)
{
    const std::wstring entry = L"File" + std::to_wstring(number);
    wchar_t path[MAX_PATH] = L"";
    DWORD bytes = sizeof(path);
    RegGetValueW(HKEY_CURRENT_USER, L"Software\\CorvexWin Examples\\Sketch\\Recent File List",
                 entry.c_str(), RRF_RT_REG_SZ, nullptr, path, &bytes);
    return path;
}

} // namespace

TEST_CASE("a stroke drawn and saved is there when the program opens the file again")
{
    const Test::ScratchFile file(EmptySketch, L"stroke.skt");
    {
        Test::SketchProcess sketch(file.Path());
        SetPenWidth(sketch, WidthText);
        HWND first = sketch.View();
        // A second window onto the sketch, in front of the first.
        REQUIRE(PostMessageW(sketch.Frame(), WM_COMMAND, YEX_CMD_WINDOW_NEW, 0));
        REQUIRE(Test::Eventually(
            [&] { return Test::WindowText(sketch.ActiveChild()) == L"stroke.skt:2"; }));
        HWND second = sketch.View();
        // Painted before the stroke, so that only the document's notice can bring it in.
        UpdateWindow(second);
        DrawStroke(first);
        CHECK(Test::ScreenShows(second, {{{80, 40}, Ink}, {{160, 100}, Ink}}));
        REQUIRE(PostMessageW(sketch.Frame(), WM_COMMAND, YEX_CMD_FILE_SAVE, 0));
        CHECK(Test::Eventually([&] { return file.Contents() == OneStroke; }));
        REQUIRE(PostMessageW(sketch.Frame(), WM_COMMAND, YEX_CMD_APP_EXIT, 0));
        CHECK(sketch.WaitForExit() == 0);
    }
    CHECK(file.Contents() == OneStroke);
    CHECK(RecentFile(1) == file.Path());

    Test::SketchProcess sketch(file.Path());
    CHECK(Test::Awaits([&] { return Test::WindowText(sketch.ActiveChild()); }, L"stroke.skt"));
    CHECK(Test::Awaits([&] { return Test::WindowText(sketch.Frame()); }, L"Sketch - stroke.skt"));
    // On the line, and within half the pen's width of it; and beside it.
    CHECK(Test::ScreenShows(sketch.View(), {{{80, 40}, Ink},
                                            {{80, 42}, Ink},
                                            {{120, 70}, Ink},
                                            {{160, 100}, Ink},
                                            {{80, 50}, Paper},
                                            {{40, 100}, Paper}}));

    // The sketch was not changed, so closing asks nothing.
    REQUIRE(PostMessageW(sketch.Frame(), WM_CLOSE, 0, 0));
    CHECK(sketch.WaitForExit() == 0);
    CHECK(file.Contents() == OneStroke);
}

TEST_CASE("a file that names one stroke three times is refused as damaged; once, it loads")
{
    const Test::ScratchFile thrice(OneStrokeThrice, L"thrice.skt");
    REQUIRE(thrice.Contents().size() == 57);
    {
        Test::ProgramRun sketch(L"sketch.exe", Test::Quoted(thrice.Path()));
        // The box comes while the program starts, before it has a title for its caption.
        HWND box = sketch.WaitForWindow(L"#32770");
        REQUIRE(box);
        const std::wstring refusal = std::wstring(thrice.Path()) + L" has a bad format.\n";
        CHECK(Test::Awaits([&] { return Test::StaticTexts(box); }, refusal));
        REQUIRE(PostMessageW(box, WM_COMMAND, IDOK, 0));
        // Without a sketch to show, the program ends, and deletes nothing twice on its way.
        CHECK(sketch.WaitForExit() == 0);
    }

    const Test::ScratchFile once(OneStroke, L"once.skt");
    Test::SketchProcess sketch(once.Path());
    CHECK(Test::Awaits([&] { return Test::WindowText(sketch.ActiveChild()); }, L"once.skt"));
    CHECK(Test::ScreenShows(sketch.View(), {{{80, 40}, Ink}, {{160, 100}, Ink}}));
    REQUIRE(PostMessageW(sketch.Frame(), WM_CLOSE, 0, 0));
    CHECK(sketch.WaitForExit() == 0);
}

TEST_CASE("strokes land on the paper where the view has scrolled to, and Save As renames")
{
    const Test::ScratchFile file(EmptySketch, L"stroke.skt");
    const std::wstring copy = file.Folder().PathOf(L"copy.skt");
    Test::SketchProcess sketch(file.Path());
    SetPenWidth(sketch, WidthText);
    // One line down is a tenth of a page, which is a tenth of the paper's 1000 pixels. The view
    // lies in a splitter, whose shared scroll bar scrolls it.
    HWND scrollBar = GetDlgItem(sketch.Splitter(), VerticalScrollBar);
    REQUIRE(scrollBar);
    REQUIRE(PostMessageW(sketch.Splitter(), WM_VSCROLL, SB_LINEDOWN,
                         reinterpret_cast<LPARAM>(scrollBar)));
    DrawStroke(sketch.View());

    REQUIRE(PostMessageW(sketch.Frame(), WM_COMMAND, YEX_CMD_FILE_SAVE_AS, 0));
    ChooseFile(sketch, L"Save As", copy);
    const std::string scrolled = Stored(Test::Hex("0100"
                                                  "FFFF 0100 0700 43 53 74 72 6F 6B 65"
                                                  "06000000 0400"
                                                  "28000000 32000000 78000000 32000000"
                                                  "78000000 6E000000 C8000000 6E000000"));
    // The sketch saves in its own process: the copy may not be there yet when the dialog goes.
    CHECK(Test::Eventually([&] {
        return GetFileAttributesW(copy.c_str()) != INVALID_FILE_ATTRIBUTES &&
               Test::ReadWholeFile(copy) == scrolled;
    }));
    CHECK(Test::Awaits([&] { return Test::WindowText(sketch.ActiveChild()); }, L"copy.skt"));
    // The file that the sketch came from is as it was.
    CHECK(file.Contents() == EmptySketch);

    // Opening the first file again gives it a window of its own.
    REQUIRE(PostMessageW(sketch.Frame(), WM_COMMAND, YEX_CMD_FILE_OPEN, 0));
    ChooseFile(sketch, L"Open", file.Path());
    CHECK(Test::Awaits([&] { return Test::WindowText(sketch.ActiveChild()); }, L"stroke.skt"));

    REQUIRE(PostMessageW(sketch.Frame(), WM_CLOSE, 0, 0));
    CHECK(sketch.WaitForExit() == 0);
    CHECK(RecentFile(1) == file.Path());
    CHECK(RecentFile(2) == copy);
}

TEST_CASE("the pen's width stays within what a stroke can have")
{
    const Test::ScratchFile file(EmptySketch, L"stroke.skt");
    Test::SketchProcess sketch(file.Path());
    REQUIRE(PostMessageW(sketch.Frame(), WM_COMMAND, IdPenWidth, 0));
    HWND dialog = sketch.WaitForCaption(L"Pen Width");
    REQUIRE(dialog);
    CHECK(Test::Awaits([&] { return GetDlgItemInt(dialog, IdPenWidthEdit, nullptr, FALSE); }, 2));
    REQUIRE(SetDlgItemTextW(dialog, IdPenWidthEdit, L"21"));
    REQUIRE(PostMessageW(dialog, WM_COMMAND, IDOK, 0));
    AnswerBox(sketch, L"Please enter an integer between 1 and 20.", IDOK);
    // The dialog stays for a better answer.
    CHECK(IsWindow(dialog));
    REQUIRE(PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0));
    REQUIRE(Test::Eventually([&] { return !IsWindow(dialog); }));

    REQUIRE(PostMessageW(sketch.Frame(), WM_CLOSE, 0, 0));
    CHECK(sketch.WaitForExit() == 0);
}

TEST_CASE("closing a changed sketch asks first, and Cancel keeps the strokes")
{
    const Test::ScratchFile file(EmptySketch, L"stroke.skt");
    Test::SketchProcess sketch(file.Path());
    SetPenWidth(sketch, WidthText);
    DrawStroke(sketch.View());
    REQUIRE(PostMessageW(sketch.Frame(), WM_CLOSE, 0, 0));
    AnswerBox(sketch, L"Save changes to stroke.skt?", IDCANCEL);
    CHECK(file.Contents() == EmptySketch);

    REQUIRE(PostMessageW(sketch.Frame(), WM_CLOSE, 0, 0));
    AnswerBox(sketch, L"Save changes to stroke.skt?", IDYES);
    CHECK(sketch.WaitForExit() == 0);
    CHECK(file.Contents() == OneStroke);
}

TEST_CASE("print preview takes the frame's place and gives it back")
{
    const Test::CPostScriptPrinter printer(L"CorvexWin Sketch PostScript", true);
    const Test::ScratchFile file(OneStroke, L"stroke.skt");
    Test::SketchProcess sketch(file.Path());
    HWND frame = sketch.Frame();
    HWND client = GetDlgItem(frame, YEX_WND_FIRST_PANE);
    // Sketch makes the whole preview while it handles the command: a sent command returns once
    // the preview's view stands beside its bar, and not just after the bar.
    DWORD_PTR handled = 0;
    REQUIRE(SendMessageTimeoutW(frame, WM_COMMAND, IdPrintPreview, 0, SMTO_NORMAL,
                                PreviewMilliseconds, &handled));
    CHECK(FramePlace(frame, client) == L"preview bar, view hidden, no menu");
    CHECK(GetDlgCtrlID(client) == YEX_WND_PREVIEW_HIDDEN_VIEW);

    // Zoomed in, a screen pixel of the page is one of the sketch, as on paper.
    HWND preview = GetDlgItem(frame, YEX_WND_FIRST_PANE);
    REQUIRE(preview);
    for (int step = 0; step < 2; ++step)
        SendMessageW(frame, WM_COMMAND, YEX_CMD_PREVIEW_ZOOM_IN, 0);
    UpdateWindow(preview);
    // What sketch draws reaches the screen a little later, so for a while the screen may still
    // show the page as it lay before the zoom, or a part of the stroke: the zoomed page has
    // arrived once all of the stroke stands where it belongs on it, and nothing else.
    CHECK(Test::Awaits([&] { return ZoomedPage(preview, StrokeOnPaper); },
                       Test::PixelText(StrokeOnPaper)));

    REQUIRE(PostMessageW(frame, WM_COMMAND, YEX_CMD_PREVIEW_CLOSE, 0));
    CHECK(Test::Awaits([&] { return FramePlace(frame, client); }, L"own view, menu"));
    REQUIRE(PostMessageW(frame, WM_CLOSE, 0, 0));
    CHECK(sketch.WaitForExit() == 0);
}
