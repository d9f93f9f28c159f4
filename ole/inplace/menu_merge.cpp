// The shared menu of in-place activation: the container's and the object's popups, group by
// group, with the six group widths that say whose popup stands where.

#include <corvexwin/ole/frame_hook.h>

#include <corvexwin/core/module_state.h>

namespace Ryk {
namespace {

constexpr int MenuTextCapacity = 512;
constexpr int GroupCount = 6;
constexpr int HelpGroup = 5;
constexpr UINT StateFlagsMask = 0xFF;

bool IsPlainSeparator(HMENU menu, int index)
{
    return !GetSubMenu(menu, index) &&
           (GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

/// The application's name and a space, then the item's text.
void PrefixWithApplicationName(const wchar_t* text, wchar_t* named, int capacity)
{
    const wchar_t* application = YexGetModuleState()->m_pszApplicationName;
    if (!application)
        application = L"";
    _snwprintf(named, static_cast<size_t>(capacity) - 1, *application ? L"%ls %ls" : L"%ls%ls",
               application, text);
    named[capacity - 1] = L'\0';
}

bool IsTopLevelPopupOf(HMENU menu, HMENU popup)
{
    const int count = GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        if (GetSubMenu(menu, index) == popup)
            return true;
    }
    return false;
}

/// Removes the popup from the items of the menu; FALSE when it is not there.
bool RemoveNestedPopup(HMENU menu, HMENU popup)
{
    const int count = GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        if (GetSubMenu(menu, index) == popup)
            return RemoveMenu(menu, static_cast<UINT>(index), MF_BYPOSITION) != FALSE;
    }
    return false;
}

} // namespace

HMENU YexMergeMenus(HMENU shared, HMENU source, LONG* widths, int firstGroup, BOOL mergeHelp)
{
    int group = firstGroup;
    // The object's groups follow the container's File group.
    UINT position = firstGroup == 1 ? static_cast<UINT>(widths[0]) : 0;
    LONG inserted = 0;
    HMENU mergedHelp = nullptr;
    const int count = GetMenuItemCount(source);
    for (int index = 0; index < count; ++index) {
        if (IsPlainSeparator(source, index)) {
            // Separators beyond the last group of this side join what follows to that group.
            if (group + 2 >= GroupCount)
                continue;
            widths[group] = inserted;
            inserted = 0;
            position += static_cast<UINT>(widths[group + 1]);
            group += 2;
            continue;
        }
        const UINT item = static_cast<UINT>(index);
        HMENU popup = GetSubMenu(source, index);
        HMENU helpPopup = nullptr;
        if (mergeHelp && group == HelpGroup && widths[HelpGroup] == 1)
            helpPopup = GetSubMenu(shared, static_cast<int>(position));
        wchar_t text[MenuTextCapacity] = {};
        GetMenuStringW(source, item, text, MenuTextCapacity, MF_BYPOSITION);
        const UINT state = GetMenuState(source, item, MF_BYPOSITION);
        if (popup && helpPopup) {
            wchar_t named[MenuTextCapacity];
            PrefixWithApplicationName(text, named, MenuTextCapacity);
            AppendMenuW(helpPopup, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), named);
            widths[group - 1] += 1;
            widths[group] = 0;
            mergedHelp = popup;
        } else if (popup) {
            if (GetMenuItemCount(popup) <= 0)
                continue;
            InsertMenuW(shared, position, (state & StateFlagsMask) | MF_POPUP | MF_BYPOSITION,
                        reinterpret_cast<UINT_PTR>(popup), text);
            ++inserted;
            ++position;
        } else if (text[0] != L'\0') {
            InsertMenuW(shared, position, state | MF_BYPOSITION, GetMenuItemID(source, index),
                        text);
            ++inserted;
            ++position;
        }
    }
    if (mergedHelp)
        return mergedHelp;
    widths[group] = inserted;
    return nullptr;
}

void YexUnmergeMenus(HMENU shared, HMENU source, HMENU helpPopup)
{
    HMENU pending = helpPopup;
    for (int index = GetMenuItemCount(shared) - 1; index >= 0; --index) {
        HMENU popup = GetSubMenu(shared, index);
        if (!popup)
            continue;
        if (pending) {
            if (RemoveNestedPopup(popup, pending))
                pending = nullptr;
            continue;
        }
        if (IsTopLevelPopupOf(source, popup))
            RemoveMenu(shared, static_cast<UINT>(index), MF_BYPOSITION);
    }
}

} // namespace Ryk
