/*
 * Checks the file dialog in two ways. Some cases only construct it, or fill its buffers by hand as
 * Windows would, and read the paths and names back. Others open the real dialog, choose or cancel
 * from inside OnInitDone by posting the button's command, and compare what the dialog reports
 * while open with what it reports after closing.
 */
#include "watchdog.h"

#include <support/scratch.h>

#include <corvexwin/framework/file_dialog.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/resource_ids.h>

#include <dlgs.h>

#include <string>
#include <vector>

using namespace Ryk;

namespace {

/// The characters of a buffer up to its double terminator, terminators included.
std::wstring UpToDoubleNul(const wchar_t* text)
{
    std::wstring whole;
    // A single terminator between two strings is copied like any character; only two in a row end
    // the loop. One of that pair is then added, so "a", nul, "b", nul, nul gives four characters.
    while (text[0] || text[1])
        whole += *text++;
    return whole + L'\0';
}

/// Gives the dialog a multiple-selection result to walk through.
class CFilledDialog : public CFileDialog {
public:
    CFilledDialog(DWORD flags, std::wstring_view contents) : CFileDialog(TRUE)
    {
        m_ofn.Flags = flags;
        // The contents bring their own terminators and must fit the dialog's buffer of MAX_PATH
        // characters, as the copy does not check the length.
        std::copy(contents.begin(), contents.end(), m_ofn.lpstrFile);
    }

    std::vector<std::wstring> Paths() const
    {
        std::vector<std::wstring> paths;
        YEX_POSITION position = GetStartPosition();
        // GetNextPath moves the position on and makes it null after the last name. The limit of 10
        // keeps a walk that does not end from hanging the test.
        while (position && paths.size() < 10)
            paths.push_back(std::wstring(GetNextPath(position)));
        return paths;
    }
};

/// A window to own dialogs.
class COwnerWindow : public CWnd {
    YEX_RUNTIME_CLASS(COwnerWindow, CWnd)

public:
    COwnerWindow()
    {
        REQUIRE(CreateEx(0, nullptr, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200,
                         nullptr, nullptr));
    }
    ~COwnerWindow() override { DestroyWindow(); }
};

/// Chooses a name as soon as the dialog is ready, and notes what it is asked.
class CChoosingDialog : public CFileDialog {
public:
    CChoosingDialog(const wchar_t* filter, CWnd* owner, const wchar_t* folder, std::wstring name)
        : CFileDialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, filter, owner),
          m_name(std::move(name))
    {
        // Only the pointer is stored, so the folder's text must live until the dialog has closed.
        m_ofn.lpstrInitialDir = folder;
    }

    // With the Explorer style m_hWnd is a child of the real dialog, so IDOK goes to the parent. It
    // is posted so that the set-up can finish first.
    void OnInitDone() override
    {
        CFileDialog::OnInitDone();
        events.push_back("init done");
        ownerEnabledDuringRun = ::IsWindowEnabled(m_ofn.hwndOwner);
        // The file name sits in an edit control or in a combo box, depending on the form of the
        // dialog, so both ids are set.
        for (int edit : {edt1, cmb13})
            SetControlText(edit, m_name.c_str());
        ::PostMessageW(::GetParent(m_hWnd), WM_COMMAND, IDOK, 0);
    }

    // Returning FALSE accepts the name and lets the dialog close. The name and extension are read
    // here because the dialog is still open at this point.
    BOOL OnFileNameOK() override
    {
        events.push_back("file name ok");
        nameWhileOpen = GetFileName();
        extensionWhileOpen = GetFileExtension();
        return FALSE;
    }

    std::vector<std::string> events;
    // Starts as TRUE so that the check fails if OnInitDone never runs.
    BOOL ownerEnabledDuringRun = TRUE;
    CString nameWhileOpen;
    CString extensionWhileOpen;

private:
    std::wstring m_name;
};

} // namespace

TEST_CASE("the file dialog's record asks for the hook, the Explorer style and the filter")
{
    const CFileDialog open(TRUE, L"txt", L"first.txt", OFN_HIDEREADONLY, L"Text|*.txt|All|*.*||");
    const DWORD expected = OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLESIZING | OFN_EXPLORER;
    CHECK(open.m_ofn.Flags == expected);
    CHECK(open.m_ofn.lStructSize == 88);
    CHECK((open.m_ofn.lpfnHook == &YexCommonDialogHook));
    CHECK(open.m_nIDHelp == 0x7004);
    CHECK(open.m_ofn.nMaxFile == MAX_PATH);
    CHECK(open.m_ofn.nMaxFileTitle == MAX_PATH);
    CHECK(std::wstring(open.m_ofn.lpstrFile) == L"first.txt");
    CHECK(std::wstring(open.m_ofn.lpstrDefExt) == L"txt");
    // The bars of the filter become terminators: 5 + 6 + 4 + 4 = 19 characters. The length is
    // given because the literal has nuls inside it.
    CHECK(UpToDoubleNul(open.m_ofn.lpstrFilter) == std::wstring(L"Text\0*.txt\0All\0*.*\0", 19));

    const CFileDialog save(FALSE);
    CHECK(save.m_nIDHelp == 0x7005);
    CHECK(save.m_ofn.lpstrFilter == nullptr);
    CHECK((save.m_ofn.Flags & OFN_SHOWHELP) == 0);

    // Before the new shell, the old style, with a Help button only when help is handled.
    YexSystemData.m_bNewShell = FALSE;
    const CFileDialog old(FALSE);
    // The constructor has already read the setting, so it can be put back at once; it is global
    // and would affect later dialogs.
    YexSystemData.m_bNewShell = TRUE;
    CHECK((old.m_ofn.Flags & (OFN_EXPLORER | OFN_SHOWHELP)) == 0);
    CHECK(old.m_ofn.hInstance == nullptr);

    const std::wstring longName(300, L'n');
    // A name that is too long is cut to 259 characters, which leaves room for the terminator.
    const CFileDialog truncated(TRUE, nullptr, longName.c_str());
    CHECK(std::wstring(truncated.m_ofn.lpstrFile) == std::wstring(MAX_PATH - 1, L'n'));
}

TEST_CASE("multiple selection walks the folder's names")
{
    constexpr DWORD Multiple = OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    struct Case {
        DWORD flags;
        std::wstring_view buffer;
        std::vector<std::wstring> paths;
    };
    using namespace std::string_view_literals;
    // With the Explorer style the first string is the folder and the others are names, so "C:\dir"
    // and "one.txt" are joined with a backslash, which is left out after a closing slash or
    // backslash. A lone string is already the full path. In the old style spaces separate the
    // parts, and a trailing one adds no name. Without OFN_ALLOWMULTISELECT the first string is the
    // whole answer.
    const Case cases[] = {
        {Multiple, L"C:\\\0a\0b\0\0"sv, {L"C:\\a", L"C:\\b"}},
        {Multiple, L"C:\\dir\0one.txt\0two.txt\0\0"sv, {L"C:\\dir\\one.txt", L"C:\\dir\\two.txt"}},
        {Multiple, L"C:/dir/\0x\0\0"sv, {L"C:/dir/x"}},
        {Multiple, L"C:\\dir\\only.txt\0\0"sv, {L"C:\\dir\\only.txt"}},
        {OFN_EXPLORER, L"C:\\\0a\0b\0\0"sv, {L"C:\\"}},
        {OFN_ALLOWMULTISELECT, L"C:\\DIR A.TXT B.TXT\0"sv, {L"C:\\DIR\\A.TXT", L"C:\\DIR\\B.TXT"}},
        {OFN_ALLOWMULTISELECT, L"C:\\DIR\\A.TXT\0"sv, {L"C:\\DIR\\A.TXT"}},
        {OFN_ALLOWMULTISELECT, L"C:\\ A.TXT \0"sv, {L"C:\\A.TXT"}},
    };
    for (const Case& each : cases) {
        INFO(Test::ToUtf8(each.buffer));
        const CFilledDialog dialog(each.flags, each.buffer);
        CHECK(dialog.Paths() == each.paths);
    }
}

TEST_CASE("names, titles and extensions come from the buffers once the dialog is closed")
{
    struct Case {
        const wchar_t* path;
        const wchar_t* title;
        WORD extensionAt;
        const wchar_t* fileTitle;
        const wchar_t* extension;
    };
    // The third member is the extension's offset in the path: in "C:\a.b.txt" the "t" is character
    // 7, so only the last dot splits the name. An offset of 0 means no extension, and the title is
    // then the whole name.
    const Case cases[] = {
        {L"C:\\a.b.txt", L"a.b.txt", 7, L"a.b", L"txt"},
        {L"C:\\plain", L"plain", 0, L"plain", L""},
    };
    for (const Case& each : cases) {
        CFileDialog dialog(TRUE, nullptr, each.path);
        lstrcpyW(dialog.m_ofn.lpstrFileTitle, each.title);
        dialog.m_ofn.nFileExtension = each.extensionAt;
        CHECK(dialog.GetFilePath() == each.path);
        CHECK(dialog.GetFileName() == each.title);
        CHECK(dialog.GetFileTitle() == each.fileTitle);
        CHECK(dialog.GetFileExtension() == each.extension);
        // The folder is known only while the dialog is open; afterwards the answer is empty.
        CHECK(dialog.GetFolderPath().IsEmpty());
    }
}

TEST_CASE("an open dialog chooses an existing file and reports its parts")
{
    Test::ScratchFolder folder;
    const std::wstring path = folder.PathOf(L"a.b.txt");
    // The file must really exist, because the dialog is opened with OFN_FILEMUSTEXIST and would
    // otherwise refuse the name and stay open.
    Test::WriteWholeFile(path, "text");
    // A name longer than the old title buffer of 64 characters comes back whole.
    const std::wstring longName = std::wstring(80, L'l') + L".txt";
    Test::WriteWholeFile(folder.PathOf(longName), "text");

    COwnerWindow owner;
    const Test::CDialogWatchdog watchdog;
    CChoosingDialog dialog(L"Text|*.txt||", &owner, folder.Path(), L"a.b.txt");
    CHECK(dialog.DoModal() == IDOK);
    CHECK(dialog.events == std::vector<std::string>{"init done", "file name ok"});
    // The owner is disabled while the dialog runs, as for a modal dialog, and must be enabled
    // again once DoModal has returned.
    CHECK_FALSE(dialog.ownerEnabledDuringRun);
    CHECK(::IsWindowEnabled(owner.m_hWnd));
    CHECK(dialog.m_hWnd == nullptr);
    CHECK(std::wstring(dialog.nameWhileOpen) == L"a.b.txt");
    CHECK(std::wstring(dialog.extensionWhileOpen) == L"txt");
    CHECK(std::wstring(dialog.GetFilePath()) == path);
    CHECK(std::wstring(dialog.GetFileName()) == L"a.b.txt");
    CHECK(std::wstring(dialog.GetFileTitle()) == L"a.b");
    CHECK(std::wstring(dialog.GetFileExtension()) == L"txt");

    CChoosingDialog longer(L"Text|*.txt||", &owner, folder.Path(), longName);
    CHECK(longer.DoModal() == IDOK);
    CHECK(std::wstring(longer.GetFileName()) == longName);
    CHECK(std::wstring(longer.GetFileTitle()) == std::wstring(80, L'l'));
}

TEST_CASE("a cancelled file dialog gives IDCANCEL")
{
    class CCancellingDialog : public CFileDialog {
    public:
        CCancellingDialog() : CFileDialog(FALSE) {}
        // Cancels through the parent too, since m_hWnd is only the child window here.
        void OnInitDone() override { ::PostMessageW(::GetParent(m_hWnd), WM_COMMAND, IDCANCEL, 0); }
    };
    const Test::CDialogWatchdog watchdog;
    CCancellingDialog dialog;
    CHECK(dialog.DoModal() == IDCANCEL);
}
