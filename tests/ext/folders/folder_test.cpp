#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/ext/folder_dialog.h>
#include <corvexwin/ext/unicode_from_ansi.h>

#include <shlobj.h>

namespace {

constexpr UINT StepMilliseconds = 20;

/// What the next browser that opens on this thread gets.
int answer = IDCANCEL;
int timerSteps = 0;
/// False while the browser to be answered has still to select its first folder.
bool browserReady = true;

BOOL CALLBACK AnswerBrowser(HWND window, LPARAM)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (std::wstring(className) != L"#32770" || !IsWindowVisible(window))
        return TRUE;
    PostMessageW(window, WM_COMMAND, answer, 0);
    return FALSE;
}

void CALLBACK AnswerOpenBrowser(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (!browserReady)
        return;
    if (++timerSteps > 1)
        KillTimer(nullptr, timer);
    EnumThreadWindows(GetCurrentThreadId(), &AnswerBrowser, 0);
}

/// Answers the browser that DoModal opens next with the button.
void AnswerWith(int button)
{
    answer = button;
    timerSteps = 0;
    SetTimer(nullptr, 0, StepMilliseconds * 10, &AnswerOpenBrowser);
}

/// Answers only once a noting browser has been initialised, as a busy machine may be slow to.
void AnswerWhenInitialized(int button)
{
    browserReady = false;
    AnswerWith(button);
}

/// Notes the callbacks and answers them as it is told.
class CNotingDialog : public CFolderDialog {
public:
    using CFolderDialog::CFolderDialog;
    using CFolderDialog::OnCallback;

    std::vector<std::wstring> notes;
    BOOL closeOnBadName = TRUE;
    ITEMIDLIST* selectAfterStart = nullptr;

protected:
    void OnInitialized(HWND browser) override
    {
        CFolderDialog::OnInitialized(browser);
        notes.push_back(L"initialized");
        if (selectAfterStart)
            SendMessageW(browser, BFFM_SETSELECTIONW, FALSE,
                         reinterpret_cast<LPARAM>(selectAfterStart));
        browserReady = true;
    }
    void OnSelChanged(HWND, const wchar_t* path) override
    {
        notes.push_back(path ? L"selected " + std::wstring(path) : L"selected nothing");
    }
    BOOL OnValidateFailed(HWND, const wchar_t* typedName) override
    {
        notes.push_back(L"invalid " + std::wstring(typedName));
        return closeOnBadName;
    }
};

std::wstring Lower(std::wstring text)
{
    CharLowerW(text.data());
    return text;
}

} // namespace

TEST_CASE("the browser starts at the normalised folder and returns the chosen one")
{
    const Test::ScratchFolder folder;
    std::wstring given = folder.Path();
    for (wchar_t& character : given) {
        if (character == L'\\')
            character = L'/';
    }
    CNotingDialog dialog(Cvx::CUnicodeString((given + L"/").c_str()), L"Pick", nullptr);
    CHECK(dialog.GetFolderPath() == folder.Path());

    AnswerWhenInitialized(IDOK);
    CHECK(dialog.DoModal() != 0);
    CHECK(Lower(dialog.GetFolderPath().Ptr()) == Lower(folder.Path()));
    CHECK(std::ranges::count(dialog.notes, L"initialized") == 1);
    CHECK(std::ranges::count_if(dialog.notes, [&](const std::wstring& note) {
              return Lower(note) == Lower(L"selected " + std::wstring(folder.Path()));
          }) >= 1);
}

TEST_CASE("cancelling leaves the caller's path alone")
{
    const Test::ScratchFolder folder;
    Cvx::CUnicodeString path = folder.Path();
    AnswerWith(IDCANCEL);
    CHECK_FALSE(BrowseForFolder(path, L"Pick", nullptr));
    CHECK(path == folder.Path());
}

TEST_CASE("an item outside the file system is selected without a path")
{
    ITEMIDLIST* computer = nullptr;
    REQUIRE(SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer)));
    CNotingDialog dialog(Cvx::CUnicodeString(), L"Pick", nullptr);
    dialog.selectAfterStart = computer;
    AnswerWith(IDCANCEL);
    CHECK(dialog.DoModal() == 0);
    CoTaskMemFree(computer);
    CHECK(std::ranges::count(dialog.notes, L"selected nothing") >= 1);
    CHECK(dialog.GetFolderPath().IsEmpty());
}

// The browser of Wine takes a typed name without validating it, so these calls stand in for it.
TEST_CASE("a name that is no folder closes the browser unless the class says otherwise")
{
    CNotingDialog dialog(Cvx::CUnicodeString(), L"Pick", nullptr);
    const auto data = reinterpret_cast<LPARAM>(&dialog);
    CHECK(CFolderDialog::DoCallback(nullptr, BFFM_VALIDATEFAILEDA,
                                    reinterpret_cast<LPARAM>("narrow name"), data) == 0);
    dialog.closeOnBadName = FALSE;
    CHECK(CFolderDialog::DoCallback(nullptr, BFFM_VALIDATEFAILEDW,
                                    reinterpret_cast<LPARAM>(L"wide name"), data) == 1);
    CHECK(CFolderDialog::DoCallback(nullptr, WM_USER, 0, data) == 0);
    CHECK(dialog.notes == std::vector<std::wstring>{L"invalid narrow name", L"invalid wide name"});

    const Test::ExpectedInternalErrors errors;
    CHECK(CFolderDialog::DoCallback(nullptr, BFFM_INITIALIZED, 0, 0) == 0);
    CHECK(errors.Count() == 1);
}

TEST_CASE("narrow text of the system code page becomes UTF-16")
{
    Cvx::CUnicodeString text = L"old";
    CHECK(YexUnicodeFromAnsi("plain text", text) == L"plain text");
    CHECK(YexUnicodeFromAnsi(nullptr, text).IsEmpty());
    CHECK(&YexUnicodeFromAnsi("", text) == &text);
    CHECK(text.IsEmpty());
}

TEST_CASE("an exception in a callback is reported inside it")
{
    class CFailingDialog : public CFolderDialog {
    public:
        using CFolderDialog::CFolderDialog;

    protected:
        void OnInitialized(HWND) override { Cvx::GenerateCheck(Cvx::ERR_NO_GDI_RESOURCE); }
    };

    CFailingDialog dialog(Cvx::CUnicodeString(), L"Pick", nullptr);
    const Test::ExpectedBoxes boxes;
    AnswerWith(IDCANCEL);
    CHECK(dialog.DoModal() == 0);
    CHECK(boxes.Shown().size() == 1);
}
