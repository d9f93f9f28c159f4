#include "text_document.h"

#include <support/import_patch.h>
#include <support/program_run.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/docview/doc_template.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/menu.h>

#include <mapi.h>

using namespace Ryk;

namespace {

constexpr UINT ReportId = 500;
constexpr char StandInName[] = "mapi32_standin.dll";

// The patch receives requests for other libraries too, so those names are passed on unchanged. The
// comparison ignores case: "mapi32.dll" is redirected just as "MAPI32.DLL" is.
HMODULE WINAPI LoadStandIn(const char* name)
{
    return LoadLibraryA(lstrcmpiA(name, "MAPI32.DLL") == 0 ? StandInName : name);
}

/// A library that has no sending entry.
HMODULE WINAPI LoadWithoutEntry(const char* name)
{
    // kernel32.dll is present in any Win32 process, so the load itself succeeds and the sender
    // fails only when it looks up the entry.
    return LoadLibraryA(lstrcmpiA(name, "MAPI32.DLL") == 0 ? "kernel32.dll" : name);
}

HMODULE WINAPI LoadNothing(const char* name)
{
    if (lstrcmpiA(name, "MAPI32.DLL") != 0)
        return LoadLibraryA(name);
    // A real LoadLibraryA leaves an error code when it fails; setting one here keeps the caller
    // from reading a leftover value.
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

template <class Function>
Function* StandInFunction(const char* name)
{
    const HMODULE standIn = GetModuleHandleA(StandInName);
    REQUIRE(standIn);
    // The detour through void* avoids the compiler's warning about casting between unlike function
    // types.
    auto* found =
        reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(standIn, name)));
    REQUIRE(static_cast<bool>(found));
    return found;
}

// Copies the record into a string of its own at once, so the result does not depend on the
// library's buffer. The cases read an empty text as "nothing was sent".
std::string TakeCall()
{
    return StandInFunction<const char*()>("StandInTakeCall")();
}

void SetResult(ULONG result)
{
    StandInFunction<void(ULONG)>("StandInSetResult")(result);
}

/// The template supplies the extension of the attachment's name.
struct ReportDocument : Test::CTextDocument {
    // The template pointer is set directly and the document is not added to the template's list.
    // The modified flag is set so that a case can check that mailing does not clear it.
    explicit ReportDocument(CDocTemplate& docTemplate)
    {
        m_pDocTemplate = &docTemplate;
        m_strTitle = L"Report";
        text = "contents";
        SetModified(TRUE);
    }
    // Runs before the base destructor, which then finds no template to deal with for a document
    // that was never added to one.
    ~ReportDocument() override { m_pDocTemplate = nullptr; }
};

// Lists the yex*.tmp files in the user's temporary folder. Cases compare a list taken before the
// send with one taken after, so files left there by something else do no harm. Without a match the
// search handle is invalid, the loop does not run and the list is empty.
std::vector<std::wstring> TemporaryMailFiles()
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    // GetTempPathW returns a path that ends in a backslash, so the pattern can follow it directly.
    const HANDLE search = FindFirstFileW((std::wstring(folder) + L"yex*.tmp").c_str(), &found);
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found))
        names.emplace_back(found.cFileName);
    FindClose(search);
    return names;
}

} // namespace

TEST_CASE("a new document is mailed from a temporary copy, and stays modified")
{
    CMultiDocTemplate reports(ReportId, nullptr, nullptr, nullptr);
    ReportDocument document(reports);
    const Test::ImportPatch patch("kernel32.dll", "LoadLibraryA", LoadStandIn);
    const auto before = TemporaryMailFiles();

    document.OnFileSendMail();
    const std::string call = TakeCall();
    // The name is the title "Report" plus the template's extension, not the name of the temporary
    // file. The position is -1 held in an unsigned 32-bit number. Only the start is compared,
    // because the temporary path differs from run to run.
    CHECK(call.starts_with("session 0; flags 9; files 1; name Report.txt; position 4294967295; "
                           "path "));
    CHECK(call.find("(missing)") == std::string::npos);
    CHECK(document.IsModified());
    // Mailing must not adopt the temporary file as the document's own path, or a later save would
    // go there.
    CHECK(document.m_strPathName.IsEmpty());
    CHECK(TemporaryMailFiles() == before);
}

TEST_CASE("a failed temporary save sends nothing and leaves no file")
{
    CMultiDocTemplate reports(ReportId, nullptr, nullptr, nullptr);
    ReportDocument document(reports);
    // Makes storing fail from the start, so the temporary copy is never completed.
    document.failAfterBytes = 0;
    const Test::ImportPatch patch("kernel32.dll", "LoadLibraryA", LoadStandIn);
    const auto before = TemporaryMailFiles();
    const Test::ExpectedBoxes boxes;
    document.OnFileSendMail();
    CHECK(boxes.Shown().size() == 1);
    CHECK(TakeCall().empty());
    CHECK(TemporaryMailFiles() == before);
    CHECK(document.IsModified());
}

TEST_CASE("a new document without a template is shown by its title alone")
{
    Test::CTextDocument document;
    document.m_strTitle = L"Notes";
    document.SetModified(TRUE);
    const Test::ImportPatch patch("kernel32.dll", "LoadLibraryA", LoadStandIn);
    document.OnFileSendMail();
    // No template means no extension to add: the title "Notes" is the whole name, where
    // ReportDocument gives "Report.txt".
    CHECK(TakeCall().starts_with("session 0; flags 9; files 1; name Notes; position 4294967295; "
                                 "path "));
}

TEST_CASE("only a failure of the mail system itself is reported")
{
    CMultiDocTemplate reports(ReportId, nullptr, nullptr, nullptr);
    ReportDocument document(reports);
    const Test::ImportPatch patch("kernel32.dll", "LoadLibraryA", LoadStandIn);
    struct Case {
        ULONG result;
        std::vector<std::wstring> shown;
    };
    // A user who cancels, or whose login fails, gets no message; the general failure gives exactly
    // one.
    const Case cases[] = {
        {MAPI_USER_ABORT, {}},
        {MAPI_E_LOGIN_FAILURE, {}},
        {MAPI_E_FAILURE, {L"Send Mail failed to send message."}},
    };
    for (const Case& each : cases) {
        CAPTURE(each.result);
        document.OnFileSendMail(); // loads the stand-in, which then answers
        // Discards the record of this first send, which only served to bring the library in.
        TakeCall();
        SetResult(each.result);
        // Created anew in each round, so that the texts of one result do not mix with those of the
        // next.
        const Test::ExpectedBoxes boxes;
        document.OnFileSendMail();
        CHECK(boxes.Texts() == each.shown);
        // The library outlives this case, so a later case in the same process would otherwise meet
        // the last failure code.
        SetResult(SUCCESS_SUCCESS);
    }
}

TEST_CASE("a saved document is mailed from its own file, under its own name")
{
    const Test::ScratchFile saved("x", L"plan.txt");
    Test::CTextDocument document;
    document.m_strPathName = saved.Path();
    const Test::ImportPatch patch("kernel32.dll", "LoadLibraryA", LoadStandIn);
    document.OnFileSendMail();
    // The document is unmodified and has a path, so no temporary copy is made. The path is known
    // beforehand and the whole record can be compared.
    CHECK(TakeCall() == "session 0; flags 9; files 1; name plan.txt; position 4294967295; path " +
                            Test::ToUtf8(saved.Path()));
}

TEST_CASE("a path that 8-bit text cannot carry is not sent")
{
    // A Cyrillic letter followed by a Chinese character: the Western code page lacks both and the
    // Cyrillic one lacks the second, so the name would not survive the conversion.
    const Test::ScratchFile saved("x", L"\u0431\u4e2d.txt");
    Test::CTextDocument document;
    document.m_strPathName = saved.Path();
    const Test::ImportPatch patch("kernel32.dll", "LoadLibraryA", LoadStandIn);
    const Test::ExpectedBoxes boxes;
    document.OnFileSendMail();
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"Send Mail failed to send message."});
    CHECK(TakeCall().empty());
}

namespace {

/// Mails a new document with the loader in place, which is refused with the message alone.
void CheckRefusedMail(HMODULE(WINAPI* load)(const char*), const wchar_t* shown)
{
    CMultiDocTemplate reports(ReportId, nullptr, nullptr, nullptr);
    ReportDocument document(reports);
    const auto before = TemporaryMailFiles();
    const Test::ImportPatch patch("kernel32.dll", "LoadLibraryA", load);
    const Test::ExpectedBoxes boxes;
    document.OnFileSendMail();
    CHECK(boxes.Texts() == std::vector<std::wstring>{shown});
    CHECK(TemporaryMailFiles() == before);
}

} // namespace

// Run only through RunCaseAlone, which finds it by this name; the two texts must change together.
TEST_CASE("without a mail library" * doctest::skip())
{
    CheckRefusedMail(LoadNothing, L"Unable to load mail system support.");
}

TEST_CASE("a mail library without its entry" * doctest::skip())
{
    CheckRefusedMail(LoadWithoutEntry, L"Mail system DLL is invalid.");
}

TEST_CASE("a mail library without its sending entry is refused, and nothing is sent")
{
    CHECK(Test::RunCaseAlone(L"a mail library without its entry") == 0);
}

TEST_CASE("without a mail library nothing is sent and no file is left")
{
    // The library, once loaded, stays for the process.
    CHECK(Test::RunCaseAlone(L"without a mail library") == 0);
}

namespace {

constexpr UINT IdSendMail = 0xE1A0;

// A separator reports the identifier 0, so zeros in the expected lists stand for separators.
std::vector<UINT> ItemIds(HMENU menu)
{
    std::vector<UINT> ids;
    for (int index = 0; index < GetMenuItemCount(menu); ++index)
        ids.push_back(GetMenuItemID(menu, index));
    return ids;
}

/// Offers the send-mail item at the index to the document's update handler.
void UpdateSendMail(HMENU menu, UINT index)
{
    Test::CTextDocument document;
    // Filled in by hand, as there is no open menu whose items would be offered. The index must be
    // the item's position in the menu given.
    CCmdUI item;
    item.m_nId = IdSendMail;
    item.m_nIndex = index;
    item.m_pMenu = CMenu::FromHandle(menu);
    document.OnUpdateFileSendMail(&item);
}

} // namespace

TEST_CASE("mail switched off" * doctest::skip())
{
    REQUIRE(WriteProfileStringW(L"MAIL", L"MAPI", L"0"));
    // The profile setting is stored outside the process and would outlast it. Writing a null value
    // deletes the entry.
    const auto restore = CScopeExit([] { WriteProfileStringW(L"MAIL", L"MAPI", nullptr); });

    const HMENU between = CreatePopupMenu();
    AppendMenuW(between, MF_STRING, 1, L"A");
    AppendMenuW(between, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(between, MF_STRING, IdSendMail, L"Send");
    AppendMenuW(between, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(between, MF_STRING, 2, L"B");
    UpdateSendMail(between, 2);
    // The identifiers were 1, 0, send, 0, 2. The item goes together with one neighbouring
    // separator; removing the item alone would leave two separators in a row.
    CHECK(ItemIds(between) == std::vector<UINT>{1, 0, 2});

    const HMENU first = CreatePopupMenu();
    AppendMenuW(first, MF_STRING, IdSendMail, L"Send");
    AppendMenuW(first, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(first, MF_STRING, 2, L"B");
    UpdateSendMail(first, 0);
    // Here the item came first, so the separator after it has to go, or the menu would begin with
    // one.
    CHECK(ItemIds(first) == std::vector<UINT>{2});

    DestroyMenu(between);
    DestroyMenu(first);
}

TEST_CASE("without mail the command leaves its menu, with one of the separators beside it")
{
    CHECK(Test::RunCaseAlone(L"mail switched off") == 0);
}
