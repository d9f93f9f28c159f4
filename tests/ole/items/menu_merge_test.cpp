#include <support/testing.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/ole/frame_hook.h>

#include <string>
#include <vector>

using namespace Ryk;

namespace {

/// A top-level separator stands for the end of a group; "-" for an empty popup.
HMENU MenuOf(const std::vector<std::wstring>& items)
{
    HMENU menu = CreateMenu();
    for (const std::wstring& item : items) {
        if (item == L"|") {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        HMENU popup = CreatePopupMenu();
        if (item != L"-")
            AppendMenuW(popup, MF_STRING, 1, L"command");
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), item.c_str());
    }
    return menu;
}

std::vector<std::wstring> TextsOf(HMENU menu)
{
    std::vector<std::wstring> texts;
    for (int index = 0; index < GetMenuItemCount(menu); ++index) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(index), text, 64, MF_BYPOSITION);
        texts.emplace_back(text);
    }
    return texts;
}

std::vector<LONG> WidthsOf(const LONG* widths)
{
    return {widths, widths + 6};
}

} // namespace

TEST_CASE("each side's groups go between the other's, by the widths that they leave")
{
    const struct {
        std::vector<std::wstring> container;
        std::vector<std::wstring> object;
        std::vector<std::wstring> merged;
        std::vector<LONG> widths;
    } cases[] = {
        {{L"File", L"|", L"Edit", L"|", L"Window"},
         {L"Tools", L"|", L"Format", L"|", L"Help"},
         {L"File", L"Tools", L"Edit", L"Format", L"Window", L"Help"},
         {1, 1, 1, 1, 1, 1}},
        {{L"File", L"Save", L"|", L"|", L"Window"},
         {L"|", L"Format", L"Table", L"|"},
         {L"File", L"Save", L"Format", L"Table", L"Window"},
         {2, 0, 0, 2, 1, 0}},
        // An empty popup is neither inserted nor counted.
        {{L"File", L"-", L"|", L"Edit", L"|", L"Window"},
         {L"-", L"Tools"},
         {L"File", L"Tools", L"Edit", L"Window"},
         {1, 1, 1, 0, 1, 0}},
    };
    for (const auto& entry : cases) {
        HMENU shared = CreateMenu();
        HMENU container = MenuOf(entry.container);
        HMENU object = MenuOf(entry.object);
        LONG widths[6] = {};
        CHECK(YexMergeMenus(shared, container, widths, 0) == nullptr);
        CHECK(YexMergeMenus(shared, object, widths, 1) == nullptr);
        CHECK(TextsOf(shared) == entry.merged);
        CHECK(WidthsOf(widths) == entry.widths);

        YexUnmergeMenus(shared, object);
        CHECK(GetMenuItemCount(shared) == widths[0] + widths[2] + widths[4]);
        YexUnmergeMenus(shared, container);
        CHECK(GetMenuItemCount(shared) == 0);
        DestroyMenu(shared);
        DestroyMenu(container);
        DestroyMenu(object);
    }
}

TEST_CASE("separators beyond the last group write no width outside the six")
{
    HMENU shared = CreateMenu();
    HMENU object = MenuOf({L"A", L"|", L"B", L"|", L"C", L"|", L"D", L"|", L"E"});
    LONG widths[8] = {0, 0, 0, 0, 0, 0, -7, -7};
    YexMergeMenus(shared, object, widths, 1);
    CHECK(WidthsOf(widths) == std::vector<LONG>{0, 1, 0, 1, 0, 3});
    CHECK(widths[6] == -7);
    CHECK(widths[7] == -7);
    CHECK(GetMenuItemCount(shared) == 5);
    DestroyMenu(shared);
    DestroyMenu(object);
}

TEST_CASE("the object's help popup joins the container's help menu, and leaves it again")
{
    const CScopedValue<const wchar_t*> named(YexGetModuleState()->m_pszApplicationName, L"Menus");
    HMENU shared = MenuOf({L"File", L"Help"});
    HMENU helpMenu = GetSubMenu(shared, 1);
    HMENU object = MenuOf({L"Tools", L"|", L"Format", L"|", L"Note Help"});
    LONG widths[6] = {1, 0, 0, 0, 0, 1};
    HMENU merged = YexMergeMenus(shared, object, widths, 1, TRUE);
    CHECK(merged == GetSubMenu(object, 4));
    CHECK(WidthsOf(widths) == std::vector<LONG>{1, 1, 0, 1, 1, 0});
    CHECK(TextsOf(shared) == std::vector<std::wstring>{L"File", L"Tools", L"Format", L"Help"});
    CHECK(TextsOf(helpMenu) == std::vector<std::wstring>{L"command", L"Menus Note Help"});

    YexUnmergeMenus(shared, object, merged);
    CHECK(TextsOf(helpMenu) == std::vector<std::wstring>{L"command"});
    CHECK(TextsOf(shared) == std::vector<std::wstring>{L"File", L"Help"});
    DestroyMenu(shared);
    DestroyMenu(object);
}
