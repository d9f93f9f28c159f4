#include "frameless_template.h"

#include <support/import_patch.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/resource_ids.h>

using namespace Ryk;

namespace {

/// Adds auto-deleting templates of the ids to the manager, in order.
std::vector<Test::CFramelessTemplate*> AddTemplates(CDocManager& manager,
                                                    std::initializer_list<UINT> ids)
{
    std::vector<Test::CFramelessTemplate*> made;
    for (UINT id : ids) {
        made.push_back(new Test::CFramelessTemplate(id));
        manager.AddDocTemplate(made.back());
    }
    return made;
}

std::wstring shownFilter;
std::wstring shownDefaultExtension;
DWORD shownFilterIndex = 0;

std::wstring shownTitle;
DWORD shownFlags = 0;

BOOL WINAPI CancelOpenDialog(OPENFILENAMEW* record)
{
    shownTitle = record->lpstrTitle ? record->lpstrTitle : L"";
    shownFlags = record->Flags;
    const wchar_t* end = record->lpstrFilter;
    while (*end)
        end += lstrlenW(end) + 1;
    shownFilter.assign(record->lpstrFilter, end + 1);
    shownDefaultExtension = record->lpstrDefExt ? record->lpstrDefExt : L"";
    shownFilterIndex = record->nFilterIndex;
    return FALSE;
}

enum class Close { Ok, Cancel, DoubleClick };

/// How a test answers the new-document chooser: which entry it picks, if any, and how it closes
/// the dialog.
struct ChooserAnswer {
    const wchar_t* pick;
    Close close;
    std::vector<std::wstring> shown;
    std::wstring selectedFirst;
};

ChooserAnswer* chooserAnswer = nullptr;

BOOL CALLBACK FindChooser(HWND window, LPARAM found)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    if (std::wstring(className) != L"#32770" || !GetDlgItem(window, YEX_CTL_NEW_TYPE_LIST))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

std::wstring ListEntry(HWND list, LRESULT index)
{
    wchar_t text[64] = {};
    if (index >= 0 &&
        SendMessageW(list, LB_GETTEXTLEN, index, 0) < static_cast<LRESULT>(std::size(text)))
        SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

void CALLBACK AnswerChooser(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindChooser, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog)
        return;
    KillTimer(nullptr, timer);
    ChooserAnswer& answer = *chooserAnswer;
    const HWND list = GetDlgItem(dialog, YEX_CTL_NEW_TYPE_LIST);
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index)
        answer.shown.push_back(ListEntry(list, index));
    answer.selectedFirst = ListEntry(list, SendMessageW(list, LB_GETCURSEL, 0, 0));
    if (answer.pick) {
        const LRESULT index =
            SendMessageW(list, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(answer.pick));
        SendMessageW(list, LB_SETCURSEL, index, 0);
    }
    if (answer.close == Close::DoubleClick) {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(YEX_CTL_NEW_TYPE_LIST, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(list));
        return;
    }
    const int button = answer.close == Close::Ok ? IDOK : IDCANCEL;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

constexpr UINT ChooserPollMilliseconds = 10;

} // namespace

TEST_CASE("a template reads its document string field by field")
{
    Test::CFramelessTemplate sheets(Test::SheetId);
    CString field;
    CHECK(sheets.GetDocString(field, CDocTemplate::docName));
    CHECK(field == CString(L"Sheet"));
    CHECK(sheets.GetDocString(field, CDocTemplate::windowTitle));
    CHECK(field.IsEmpty());
    CHECK(sheets.GetDocString(field, CDocTemplate::regFileTypeName));
    CHECK(field == CString(L"Corvex Test Sheet"));
}

TEST_CASE("templates rate a path by its extension, and know their open documents")
{
    Test::ScopedManager scope;
    auto made = AddTemplates(scope.manager, {Test::SheetId});
    CDocument* document = made[0]->OpenDocumentFile(nullptr);
    document->m_strPathName = L"C:\\open\\a.sht";

    struct Case {
        const wchar_t* path;
        CDocTemplate::Confidence expected;
    };
    const Case cases[] = {
        {L"C:\\x\\PLAN.SHT", CDocTemplate::matchNative},
        {L"C:\\x\\plan", CDocTemplate::matchForeign},
        {L"C:\\x.sht\\plan", CDocTemplate::matchForeign},
        {L"C:\\OPEN\\A.SHT", CDocTemplate::matchAlreadyOpen},
    };
    for (const Case& each : cases) {
        CAPTURE(Test::ToUtf8(each.path));
        CDocument* found = reinterpret_cast<CDocument*>(1);
        CHECK(made[0]->MatchDocType(each.path, found) == each.expected);
        CHECK(found == (each.expected == CDocTemplate::matchAlreadyOpen ? document : nullptr));
    }
}

TEST_CASE("untitled documents are numbered after the type's name, or called Untitled")
{
    Test::ScopedManager scope;
    auto made = AddTemplates(scope.manager, {Test::SheetId, Test::NoteId + 1});
    CHECK(made[0]->OpenDocumentFile(nullptr)->m_strTitle == CString(L"Sheet1"));
    CHECK(made[0]->OpenDocumentFile(nullptr)->m_strTitle == CString(L"Sheet2"));
    CHECK(made[1]->OpenDocumentFile(nullptr)->m_strTitle == CString(L"Untitled"));
    CHECK(scope.manager.GetOpenDocumentCount() == 3);
}

TEST_CASE("the manager opens a path with the template that suits it best")
{
    Test::ScopedManager scope;
    auto made = AddTemplates(scope.manager, {Test::NoteId, Test::SheetId, Test::SheetId});
    const Test::ScratchFile stored(Test::Stored("hi"), L"plan.sht");

    const std::wstring quoted = L"\"" + std::wstring(stored.Path()) + L"\" /extra";
    CDocument* document = scope.manager.OpenDocumentFile(quoted.c_str());
    REQUIRE(document);
    CHECK(document->m_pDocTemplate == made[1]);
    CHECK(made[1]->opened == std::vector<std::wstring>{stored.Path()});

    CHECK(scope.manager.OpenDocumentFile(stored.Path()) == document);
    CHECK(made[1]->opened.size() == 1);
    CHECK(made[2]->opened.empty());

    const std::wstring other = stored.Folder().PathOf(L"plain");
    Test::WriteWholeFile(other, Test::Stored("x"));
    CHECK(scope.manager.OpenDocumentFile(other.c_str())->m_pDocTemplate == made[0]);
    CHECK(scope.manager.GetOpenDocumentCount() == 2);
}

TEST_CASE("without templates nothing opens and nothing is made")
{
    Test::ScopedManager scope;
    const Test::ExpectedBoxes boxes;
    CHECK_FALSE(scope.manager.OpenDocumentFile(L"C:\\a.txt"));
    scope.manager.OnFileNew();
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"Failed to open document.",
                                                     L"Failed to create empty document."});
}

TEST_CASE("the Open dialog lists every template's type, then all files")
{
    Test::ScopedManager scope;
    AddTemplates(scope.manager, {Test::NoteId + 1, Test::SheetId, Test::NoteId});
    const Test::ImportPatch patch("comdlg32.dll", "GetOpenFileNameW", CancelOpenDialog);
    CString name;
    CHECK_FALSE(scope.manager.DoPromptFileName(name, YEX_STR_OPEN_TITLE, 0, TRUE, nullptr));
    using namespace std::string_literals;
    CHECK(shownFilter == L"Sheet Files (*.sht)\0*.sht\0Memo Files (*.memo)\0*.memo\0"
                         L"All Files (*.*)\0*.*\0\0"s);
    // The first template has no type, so none is the default.
    CHECK(shownDefaultExtension.empty());
    CHECK(shownFilterIndex == 0);
    CHECK(shownTitle == L"Open");
    // The dialog object's own hook sees the system dialog.
    constexpr DWORD wanted = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLEHOOK;
    CHECK((shownFlags & wanted) == wanted);

    scope.manager.DoPromptFileName(name, YEX_STR_OPEN_TITLE, 0, TRUE,
                                   static_cast<CDocTemplate*>(scope.manager.m_templateList.GetAt(
                                       scope.manager.m_templateList.FindIndex(1))));
    CHECK(shownFilter == L"Sheet Files (*.sht)\0*.sht\0All Files (*.*)\0*.*\0\0"s);
    CHECK(shownDefaultExtension == L"sht");
    CHECK(shownFilterIndex == 1);
}

TEST_CASE("a document routes what it does not handle to its template")
{
    Test::ScopedManager scope;
    auto* probed = new Test::CProbedTemplate(Test::NoteId, Test::CNoteDocument::GetThisClass(),
                                             nullptr, nullptr);
    scope.manager.AddDocTemplate(probed);
    CDocument* document = probed->CreateNewDocument();
    Test::ProbeLog().clear();
    Test::Declining() = {"document"};
    CHECK(document->RouteCommand(Test::IdProbe, RouteCode::Command, nullptr, nullptr));
    CHECK(Test::ProbeLog() == std::vector<std::string>{"document", "template"});
    Test::Declining().clear();
}

TEST_CASE("the unregistration of a server goes to the object attached to its template")
{
    struct CServer : CCmdTarget {
        int unregistered = 0;
        BOOL RouteCommand(UINT, int code, void*, YEX_CMDHANDLERINFO*) override
        {
            unregistered += code == RouteCode::OleUnregister;
            return TRUE;
        }
    };
    CServer server;
    Test::CFramelessTemplate notes(Test::NoteId);
    notes.m_pAttachedFactory = &server;
    CHECK(notes.RouteCommand(0, RouteCode::OleUnregister, nullptr, nullptr));
    CHECK_FALSE(notes.RouteCommand(Test::IdProbe, RouteCode::Command, nullptr, nullptr));
    CHECK(server.unregistered == 1);
}

TEST_CASE("File New with one nameable type among several makes that type without asking")
{
    Test::ScopedManager scope;
    auto made = AddTemplates(scope.manager, {Test::NoteId + 1, Test::SheetId});
    scope.manager.OnFileNew();
    CHECK(made[0]->opened.empty());
    CHECK(made[1]->opened == std::vector<std::wstring>{L""});
}

TEST_CASE("File New with several nameable types asks which one to make")
{
    struct Case {
        const char* name;
        const wchar_t* pick;
        Close close;
        int made;
    };
    constexpr int None = -1;
    const Case cases[] = {
        {"OK on a chosen type", L"Sheet", Close::Ok, 1},
        {"a double click on a type", L"Note", Close::DoubleClick, 0},
        {"OK on the first entry, selected from the start", nullptr, Close::Ok, 2},
        {"Cancel", L"Sheet", Close::Cancel, None},
    };
    for (const Case& entry : cases) {
        INFO(std::string(entry.name));
        Test::ScopedManager scope;
        auto made = AddTemplates(scope.manager, {Test::SingleId, Test::SheetId, Test::NoteId});
        ChooserAnswer answer{entry.pick, entry.close, {}, {}};
        chooserAnswer = &answer;
        REQUIRE(SetTimer(nullptr, 0, ChooserPollMilliseconds, &AnswerChooser));
        scope.manager.OnFileNew();
        chooserAnswer = nullptr;
        CHECK(answer.shown == std::vector<std::wstring>{L"Memo", L"Note", L"Sheet"});
        CHECK(answer.selectedFirst == L"Memo");
        for (size_t index = 0; index < made.size(); ++index) {
            const bool chosen = static_cast<int>(index) == entry.made;
            INFO("template " << index);
            CHECK(made[index]->opened ==
                  (chosen ? std::vector<std::wstring>{L""} : std::vector<std::wstring>{}));
        }
    }
}
