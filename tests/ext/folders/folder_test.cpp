#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/ext/folder_dialog.h>
#include <corvexwin/ext/unicode_from_ansi.h>

#include <shlobj.h>

namespace {

constexpr UINT StepMilliseconds = 20;

/// What the next browser that opens on this thread gets.
int answer = IDCANCEL;
bool answered = false;

BOOL CALLBACK AnswerBrowser(HWND window, LPARAM)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (std::wstring(className) != L"#32770" || !IsWindowVisible(window))
        return TRUE;
    PostMessageW(window, WM_COMMAND, answer, 0);
    answered = true;
    return FALSE;
}

void CALLBACK AnswerOpenBrowser(HWND, UINT, UINT_PTR timer, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), &AnswerBrowser, 0);
    if (answered)
        KillTimer(nullptr, timer);
}

/// Answers the browser that DoModal opens next with the button, after a while, until the scope
/// ends.
class AnswerWith : Ryk::CNonCopyable {
public:
    explicit AnswerWith(int button, UINT milliseconds = StepMilliseconds * 10)
    {
        answer = button;
        answered = false;
        m_timer = SetTimer(nullptr, 0, milliseconds, &AnswerOpenBrowser);
    }
    ~AnswerWith() { KillTimer(nullptr, m_timer); }

private:
    UINT_PTR m_timer;
};

/// Notes the callbacks and answers them as it is told.
class CNotingDialog : public CFolderDialog {
public:
    using CFolderDialog::CFolderDialog;
    using CFolderDialog::OnCallback;

    std::vector<std::wstring> notes;
    BOOL closeOnBadName = TRUE;
    ITEMIDLIST* selectAfterStart = nullptr;
    /// The button that ends the browser once it has started, or once this folder is selected.
    int closeWith = IDCANCEL;
    std::wstring closeWhenSelected;

protected:
    void OnInitialized(HWND browser) override
    {
        CFolderDialog::OnInitialized(browser);
        notes.push_back(L"initialized");
        if (selectAfterStart)
            SendMessageW(browser, BFFM_SETSELECTIONW, FALSE,
                         reinterpret_cast<LPARAM>(selectAfterStart));
        if (closeWhenSelected.empty())
            PostMessageW(browser, WM_COMMAND, closeWith, 0);
    }
    void OnSelChanged(HWND browser, const wchar_t* path) override
    {
        notes.push_back(path ? L"selected " + std::wstring(path) : L"selected nothing");
        // The tree may be filled after the start, and the selection then made later.
        if (path && !closeWhenSelected.empty() && lstrcmpiW(path, closeWhenSelected.c_str()) == 0)
            PostMessageW(browser, WM_COMMAND, closeWith, 0);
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
    // A folder of long standing: one made just now may not be in the shell's view yet.
    wchar_t windows[MAX_PATH] = {};
    REQUIRE(GetWindowsDirectoryW(windows, MAX_PATH));
    std::wstring given = windows;
    for (wchar_t& character : given) {
        if (character == L'\\')
            character = L'/';
    }
    CNotingDialog dialog(Cvx::CUnicodeString((given + L"/").c_str()), L"Pick", nullptr);
    CHECK(dialog.GetFolderPath() == windows);

    dialog.closeWith = IDOK;
    dialog.closeWhenSelected = windows;
    const AnswerWith giveUp(IDCANCEL, StepMilliseconds * 250);
    CHECK(dialog.DoModal() != 0);
    CHECK(Lower(dialog.GetFolderPath().Ptr()) == Lower(windows));
    CHECK(std::ranges::count(dialog.notes, L"initialized") == 1);
}

TEST_CASE("cancelling leaves the caller's path alone")
{
    const Test::ScratchFolder folder;
    Cvx::CUnicodeString path = folder.Path();
    const AnswerWith cancel(IDCANCEL);
    CHECK_FALSE(BrowseForFolder(path, L"Pick", nullptr));
    CHECK(path == folder.Path());
}

TEST_CASE("an item outside the file system is selected without a path")
{
    ITEMIDLIST* computer = nullptr;
    REQUIRE(SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer)));
    CNotingDialog dialog(Cvx::CUnicodeString(), L"Pick", nullptr);
    dialog.selectAfterStart = computer;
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
    const AnswerWith cancel(IDCANCEL);
    CHECK(dialog.DoModal() == 0);
    CHECK(boxes.Shown().size() == 1);
}
