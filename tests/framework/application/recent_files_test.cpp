#include "test_application.h"

#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/recent_file_list.h>
#include <corvexwin/resource_ids.h>

using namespace Ryk;
using Test::Application;

namespace {

std::vector<std::wstring> Entries(const CRecentFileList& list)
{
    std::vector<std::wstring> entries;
    for (int index = 0; index < list.GetSize(); ++index)
        entries.emplace_back(list[index]);
    return entries;
}

/// Runs the test in a scratch folder, with the settings in an INI file there.
class InFolder : Ryk::CNonCopyable {
public:
    InFolder() : m_profile(m_folder.PathOf(L"recent.ini"))
    {
        GetCurrentDirectoryW(MAX_PATH, m_szSaved);
        SetCurrentDirectoryW(m_folder.Path());
    }
    ~InFolder() { SetCurrentDirectoryW(m_szSaved); }

    std::wstring PathOf(const wchar_t* name) const { return m_folder.PathOf(name); }

private:
    Test::ScratchFolder m_folder;
    Test::IniProfile m_profile;
    wchar_t m_szSaved[MAX_PATH] = {};
};

struct MenuItem {
    UINT id;
    std::wstring text;
    bool operator==(const MenuItem&) const = default;
};

std::vector<MenuItem> Items(HMENU menu)
{
    std::vector<MenuItem> items;
    for (int index = 0; index < GetMenuItemCount(menu); ++index) {
        wchar_t text[256] = {};
        GetMenuStringW(menu, index, text, 256, MF_BYPOSITION);
        items.push_back({GetMenuItemID(menu, index), text});
    }
    return items;
}

/// The File menu's recent-file item as a frame asks about it before the menu drops down.
void UpdateRecentFileItem(CMenu& menu)
{
    CCmdUI item;
    item.m_pMenu = &menu;
    item.m_nId = YEX_CMD_RECENT_FILE_FIRST;
    item.m_nIndex = 1;
    item.m_nIndexLimit = GetMenuItemCount(menu.m_hMenuHandle);
    item.RouteUpdate(&Application(), FALSE);
}

} // namespace

namespace doctest {
template <>
struct StringMaker<MenuItem> {
    static String convert(const MenuItem& item)
    {
        return (std::to_string(item.id) + " " + Test::ToUtf8(item.text)).c_str();
    }
};
} // namespace doctest

TEST_CASE("a file added again moves to the top, and a new one drops the oldest")
{
    const InFolder folder;
    CRecentFileList list(0, L"Recent File List", L"File%d", 4, 30);
    for (const wchar_t* name : {L"a", L"b", L"c", L"d"})
        list.Add(folder.PathOf(name).c_str());
    list.Add(folder.PathOf(L"a").c_str());
    CHECK(Entries(list) == std::vector<std::wstring>{folder.PathOf(L"a"), folder.PathOf(L"d"),
                                                     folder.PathOf(L"c"), folder.PathOf(L"b")});
    list.Add(folder.PathOf(L"e").c_str());
    CHECK(Entries(list) == std::vector<std::wstring>{folder.PathOf(L"e"), folder.PathOf(L"a"),
                                                     folder.PathOf(L"d"), folder.PathOf(L"c")});
    list.Remove(1);
    CHECK(Entries(list) == std::vector<std::wstring>{folder.PathOf(L"e"), folder.PathOf(L"d"),
                                                     folder.PathOf(L"c"), L""});
}

TEST_CASE("the next run finds the files in the settings and shows them in the menu")
{
    const InFolder folder;
    CWinApp& application = Application();
    {
        const CScopedValue<CRecentFileList*> list(application.m_pRecentFiles, nullptr);
        // Without a list there is nothing to open.
        CHECK(application.OnOpenRecentFile(0xE110));
        application.LoadStdProfileSettings(4);
        for (const wchar_t* name : {L"A.txt", L"B.txt", L"A.txt"})
            application.AddToRecentFileList(folder.PathOf(name).c_str());
        application.SaveStdProfileSettings();
        delete application.m_pRecentFiles;
    }
    CHECK(application.GetProfileString(L"Recent File List", L"File1") ==
          CString(folder.PathOf(L"A.txt").c_str()));
    CHECK(application.GetProfileString(L"Recent File List", L"File2") ==
          CString(folder.PathOf(L"B.txt").c_str()));
    CHECK(application.GetProfileString(L"Recent File List", L"File3").IsEmpty());

    const CScopedValue<CRecentFileList*> list(application.m_pRecentFiles, nullptr);
    application.LoadStdProfileSettings(4);
    const CScopeExit freeList([&] { delete application.m_pRecentFiles; });

    CMenu menu;
    menu.Attach(CreatePopupMenu());
    AppendMenuW(menu.m_hMenuHandle, MF_STRING, YEX_CMD_FILE_NEW, L"&New");
    AppendMenuW(menu.m_hMenuHandle, MF_STRING, YEX_CMD_RECENT_FILE_FIRST, L"Recent File");
    AppendMenuW(menu.m_hMenuHandle, MF_STRING, YEX_CMD_APP_EXIT, L"E&xit");
    UpdateRecentFileItem(menu);
    CHECK(Items(menu.m_hMenuHandle) == std::vector<MenuItem>{{YEX_CMD_FILE_NEW, L"&New"},
                                                             {0xE110, L"&1 A.txt"},
                                                             {0xE111, L"&2 B.txt"},
                                                             {YEX_CMD_APP_EXIT, L"E&xit"}});

    // Opening fails without documents, so the entry goes; a command past the list does nothing.
    CHECK(application.OnOpenRecentFile(YEX_CMD_RECENT_FILE_LAST));
    CHECK(application.OnOpenRecentFile(YEX_CMD_RECENT_FILE_FIRST + 1));
    CHECK(Entries(*application.m_pRecentFiles) ==
          std::vector<std::wstring>{folder.PathOf(L"A.txt"), L"", L"", L""});
}

TEST_CASE("an empty list puts the item's text back and disables it")
{
    const InFolder folder;
    CRecentFileList list(0, L"Recent File List", L"File%d", 4, 30);
    list.m_strOriginalMenuText = L"Recent File";
    CMenu menu;
    menu.Attach(CreatePopupMenu());
    AppendMenuW(menu.m_hMenuHandle, MF_STRING, YEX_CMD_RECENT_FILE_FIRST, L"&1 old");
    CCmdUI item;
    item.m_pMenu = &menu;
    item.m_nId = YEX_CMD_RECENT_FILE_FIRST;
    list.UpdateMenu(&item);
    CHECK(Items(menu.m_hMenuHandle) ==
          std::vector<MenuItem>{{YEX_CMD_RECENT_FILE_FIRST, L"Recent File"}});
    CHECK((GetMenuState(menu.m_hMenuHandle, 0, MF_BYPOSITION) & MF_GRAYED) != 0);
}

TEST_CASE("menu texts double the ampersand, count to ten and shorten far paths")
{
    const InFolder folder;
    CRecentFileList list(0, L"Recent File List", L"File%d", 10, 30);
    list.Add(L"C:\\folder\\second\\third\\fourth\\name.txt");
    for (int index = 8; index >= 1; --index)
        list.Add(folder.PathOf((L"f" + std::to_wstring(index)).c_str()).c_str());
    list.Add(folder.PathOf(L"R&D").c_str());

    CMenu menu;
    menu.Attach(CreatePopupMenu());
    AppendMenuW(menu.m_hMenuHandle, MF_STRING, YEX_CMD_RECENT_FILE_FIRST, L"Recent File");
    CCmdUI item;
    item.m_pMenu = &menu;
    item.m_nId = YEX_CMD_RECENT_FILE_FIRST;
    list.UpdateMenu(&item);

    const std::vector<MenuItem> items = Items(menu.m_hMenuHandle);
    REQUIRE(items.size() == 10);
    CHECK(items[0] == MenuItem{YEX_CMD_RECENT_FILE_FIRST, L"&1 R&&D"});
    CHECK(items[1].text == L"&2 f1");
    CHECK(items[9] ==
          MenuItem{YEX_CMD_RECENT_FILE_FIRST + 9, L"&0 C:\\folder\\...\\fourth\\name.txt"});
    CHECK(item.m_nIndex == 9);
    CHECK(item.m_nIndexLimit == 10);
    CHECK(item.m_bEnableChanged);
}

TEST_CASE("an entry of the settings longer than any path is still shortened for the menu")
{
    const InFolder folder;
    std::wstring path = L"C:\\first";
    while (path.size() < 600)
        path += L"\\folder";
    path += L"\\name.txt";
    CWinApp& application = Application();
    REQUIRE(application.WriteProfileString(L"Recent File List", L"File1", path.c_str()));

    CRecentFileList list(0, L"Recent File List", L"File%d", 4, 30);
    list.ReadList();
    CHECK(std::wstring(list[0]) == path);
    CString name;
    CHECK(list.GetDisplayName(name, 0, L"C:\\", 3, TRUE));
    CHECK(std::wstring(name) == L"C:\\first\\...\\folder\\name.txt");
}

TEST_CASE("a long path keeps its head, then as many of its last folders as fit")
{
    struct Case {
        const wchar_t* path;
        int maxLength;
        BOOL atLeastName;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"C:\\short\\name.txt", 30, TRUE, L"C:\\short\\name.txt"},
        {L"C:\\one\\two\\three\\four\\five\\name.txt", 30, TRUE,
         L"C:\\one\\...\\four\\five\\name.txt"},
        {L"C:\\one\\two\\three\\four\\five\\name.txt", 20, TRUE, L"C:\\one\\...\\name.txt"},
        {L"C:\\one\\two\\three\\four\\five\\name.txt", 18, TRUE, L"name.txt"},
        {L"\\\\server\\share\\folder\\deeper\\name.txt", 34, TRUE,
         L"\\\\server\\share\\...\\deeper\\name.txt"},
        {L"C:\\one\\a-very-long-name.txt", 10, TRUE, L"a-very-long-name.txt"},
        {L"C:\\one\\a-very-long-name.txt", 10, FALSE, L""},
    };
    for (const Case& pathCase : cases) {
        CAPTURE(std::wstring(pathCase.path));
        CAPTURE(pathCase.maxLength);
        std::wstring path = pathCase.path;
        YexAbbreviatePath(path.data(), pathCase.maxLength, pathCase.atLeastName);
        CHECK(std::wstring(path.c_str()) == pathCase.expected);
    }
}
