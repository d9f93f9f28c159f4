// The shared menu of in-place activation: the container's and the object's popups, group by
// group, with the six group widths that say whose popup stands where.

#include <corvexwin/ole/frame_hook.h>

#include <corvexwin/core/module_state.h>

namespace Ryk {
namespace {

constexpr int MenuTextCapacity = 512;
constexpr int GroupCount = 6;
constexpr int HelpGroup = 5;
/// The groups alternate between the container and the object.
constexpr int GroupStride = 2;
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

/// Where a merge stands: the group being filled, the position in the shared menu at which the
/// next item goes, and the number of items inserted for the group so far.
struct CMergeCursor {
    int group;
    UINT position;
    LONG inserted = 0;
};

/// A separator ends the group: its width is recorded and the other side's next group skipped.
void EndGroup(CMergeCursor& cursor, LONG* widths)
{
    // Separators beyond the last group of this side join what follows to that group.
    if (cursor.group + GroupStride >= GroupCount)
        return;
    widths[cursor.group] = cursor.inserted;
    cursor.inserted = 0;
    cursor.position += static_cast<UINT>(widths[cursor.group + 1]);
    cursor.group += GroupStride;
}

/// Inserts the source's item at the cursor. Empty popups and commands without text are left out.
void InsertItem(HMENU shared, HMENU source, int index, const wchar_t* text, CMergeCursor& cursor)
{
    const UINT item = static_cast<UINT>(index);
    const UINT state = GetMenuState(source, item, MF_BYPOSITION);
    if (HMENU popup = GetSubMenu(source, index)) {
        if (GetMenuItemCount(popup) <= 0)
            return;
        InsertMenuW(shared, cursor.position, (state & StateFlagsMask) | MF_POPUP | MF_BYPOSITION,
                    reinterpret_cast<UINT_PTR>(popup), text);
    } else {
        if (text[0] == L'\0')
            return;
        InsertMenuW(shared, cursor.position, state | MF_BYPOSITION, GetMenuItemID(source, index),
                    text);
    }
    ++cursor.inserted;
    ++cursor.position;
}

/// Appends the object's help popup to the container's, named after the application.
void JoinHelpMenu(HMENU helpPopup, HMENU popup, const wchar_t* text)
{
    wchar_t named[MenuTextCapacity];
    PrefixWithApplicationName(text, named, MenuTextCapacity);
    AppendMenuW(helpPopup, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), named);
}

} // namespace

HMENU YexMergeMenus(HMENU shared, HMENU source, LONG* widths, int firstGroup, BOOL mergeHelp)
{
    // The object's groups follow the container's File group.
    CMergeCursor cursor{firstGroup, firstGroup == 1 ? static_cast<UINT>(widths[0]) : 0};
    HMENU mergedHelp = nullptr;
    const int count = GetMenuItemCount(source);
    for (int index = 0; index < count; ++index) {
        if (IsPlainSeparator(source, index)) {
            EndGroup(cursor, widths);
            continue;
        }
        wchar_t text[MenuTextCapacity] = {};
        GetMenuStringW(source, static_cast<UINT>(index), text, MenuTextCapacity, MF_BYPOSITION);
        HMENU popup = GetSubMenu(source, index);
        const bool intoHelp = mergeHelp && cursor.group == HelpGroup && widths[HelpGroup] == 1;
        HMENU helpPopup =
            intoHelp ? GetSubMenu(shared, static_cast<int>(cursor.position)) : nullptr;
        if (popup && helpPopup) {
            JoinHelpMenu(helpPopup, popup, text);
            widths[HelpGroup - 1] += 1;
            widths[HelpGroup] = 0;
            mergedHelp = popup;
        } else {
            InsertItem(shared, source, index, text, cursor);
        }
    }
    if (mergedHelp)
        return mergedHelp;
    widths[cursor.group] = cursor.inserted;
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
