// Walking a dialog's windows into control parents, finding mnemonics and moving the default push
// button with the focus, for controls and ordinary windows alike.
#include "olectl/navigation/navigation_internal.h"

#include <corvexwin/framework/wnd.h>
#include <corvexwin/olectl/control_container.h>
#include <corvexwin/olectl/control_site.h>
#include <corvexwin/olectl/dialog_navigation.h>

namespace Ryk {
namespace Navigation {
namespace {

/// The most windows a walk visits before it gives up on a cycle that never returns.
constexpr int WalkLimit = 4096;
/// The most steps through one group.
constexpr int GroupLimit = 60;
/// The most rounds of the mnemonic search past disabled targets.
constexpr int MnemonicRounds = 512;
constexpr DWORD PushButtonCodes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;
constexpr WORD HasDefaultId = DC_HASDEFID;

HWND SiblingAfter(HWND root, HWND current)
{
    if (!current || current == root)
        return ::GetTopWindow(root);
    for (HWND window = current; window && window != root; window = ::GetParent(window)) {
        if (HWND next = ::GetWindow(window, GW_HWNDNEXT))
            return next;
    }
    return ::GetTopWindow(root);
}

bool PassedOver(HWND window, UINT flags)
{
    return ((flags & SkipInvisible) && !::IsWindowVisible(window)) ||
           ((flags & SkipDisabled) && !::IsWindowEnabled(window));
}

bool MatchesMnemonic(HWND window, const MSG* message)
{
    COleControlSite* site = SiteOf(window);
    return site && site->IsMatchingMnemonic(message);
}

HWND MatchInGroup(HWND dialog, HWND start, const MSG* message)
{
    HWND window = start;
    for (int step = 0; step < GroupLimit; ++step) {
        window = ::GetNextDlgGroupItem(dialog, window, FALSE);
        if (!window || window == start)
            break;
        if (MatchesMnemonic(window, message))
            return window;
    }
    return nullptr;
}

/// The dialog's child that holds the window.
HWND TopLevelOf(HWND dialog, HWND window)
{
    while (window && ::GetParent(window) != dialog)
        window = ::GetParent(window);
    return window;
}

HWND MatchInDialog(HWND dialog, HWND from, const MSG* message)
{
    const HWND start = TopLevelOf(dialog, from);
    HWND window = start;
    for (int step = 0; step < WalkLimit; ++step) {
        window = NextInControlParentWalk(dialog, window, SkipInvisible | SkipDisabled);
        if (!window || window == start || window == dialog)
            break;
        if (MatchesMnemonic(window, message))
            return window;
    }
    return nullptr;
}

bool IsLabel(HWND window)
{
    COleControlSite* site = SiteOf(window);
    return site && site->IsWindowEnabled() && (site->m_dwMiscStatus & OLEMISC_ACTSLIKELABEL);
}

void SetDefault(HWND window, BOOL isDefault)
{
    if (COleControlSite* site = SiteOf(window)) {
        site->SetDefaultButton(isDefault);
        return;
    }
    const UINT code = DialogCodeOf(window);
    if (code & (isDefault ? DLGC_UNDEFPUSHBUTTON : DLGC_DEFPUSHBUTTON)) {
        ::SendMessageW(window, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

/// The start's ancestor just below its nearest control parent, or just below the dialog.
HWND BelowControlParent(HWND dialog, HWND start)
{
    HWND window = start;
    for (HWND parent = ::GetParent(window); parent && parent != dialog && !IsControlParent(parent);
         parent = ::GetParent(window))
        window = parent;
    return window;
}

void TakeDefaultFromAll(HWND dialog, HWND start)
{
    const HWND begin = !start || IsControlParent(start)
                           ? NextInControlParentWalk(dialog, nullptr, SkipInvisible | SkipDisabled)
                           : BelowControlParent(dialog, start);
    HWND window = begin;
    for (int step = 0; window && window != dialog && step < WalkLimit; ++step) {
        COleControlSite* site = SiteOf(window);
        if (site) {
            if (site->IsDefaultButton())
                site->SetDefaultButton(FALSE);
        } else if (DialogCodeOf(window) & DLGC_DEFPUSHBUTTON) {
            ::SendMessageW(window, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        }
        window = NextInControlParentWalk(dialog, window, 0);
        if (window == begin)
            break;
    }
}

} // namespace

DWORD DefButtonCodeOf(HWND window)
{
    if (!window || !::IsWindow(window))
        return 0;
    if (COleControlSite* site = SiteOf(window))
        return site->GetDefButtonCode();
    return DialogCodeOf(window) & PushButtonCodes;
}

COleControlSite* SiteOf(HWND window)
{
    if (!window)
        return nullptr;
    CWnd* object = CWnd::FromHandle(window);
    if (!object)
        return nullptr;
    if (COleControlSite* site = object->GetControlSite())
        return site;
    HWND parent = ::GetParent(window);
    return parent ? object->AttachControlSite(CWnd::FromHandle(parent)) : nullptr;
}

UINT DialogCodeOf(HWND window, const MSG* message)
{
    if (!window)
        return 0;
    const WPARAM key = message ? message->wParam : 0;
    return static_cast<UINT>(
        ::SendMessageW(window, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(message)));
}

bool IsControlParent(HWND window)
{
    return (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0;
}

HWND NextInControlParentWalk(HWND root, HWND current, UINT flags)
{
    HWND candidate = SiblingAfter(root, current);
    for (int step = 0; step < WalkLimit; ++step) {
        if (!candidate)
            return root;
        if (!IsControlParent(candidate))
            return candidate;
        if (PassedOver(candidate, flags)) {
            candidate = SiblingAfter(root, candidate);
            continue;
        }
        HWND first = ::GetTopWindow(candidate);
        if (!first)
            return candidate;
        candidate = first;
    }
    return root;
}

HWND FindItemById(HWND dialog, int id)
{
    HWND found = nullptr;
    CWnd* object = CWnd::FromHandlePermanent(dialog);
    if (COleControlContainer* container = object ? object->GetControlContainer() : nullptr)
        container->GetDlgItem(id, &found);
    else
        found = ::GetDlgItem(dialog, id);
    if (found)
        return found;
    const HWND first = NextInControlParentWalk(dialog, nullptr, SkipInvisible);
    HWND window = first;
    for (int step = 0; window && window != dialog && step < WalkLimit; ++step) {
        COleControlSite* site = SiteOf(window);
        if ((site ? site->GetDlgCtrlID() : ::GetDlgCtrlID(window)) == id)
            return window;
        window = NextInControlParentWalk(dialog, window, SkipInvisible);
        if (window == first)
            break;
    }
    return nullptr;
}

int DefaultIdOf(HWND dialog)
{
    const LRESULT answer = ::SendMessageW(dialog, DM_GETDEFID, 0, 0);
    return HIWORD(answer) == HasDefaultId ? LOWORD(answer) : IDOK;
}

bool IsItemEnabled(HWND window)
{
    if (COleControlSite* site = SiteOf(window))
        return site->IsWindowEnabled() != FALSE;
    return ::IsWindowEnabled(window) != FALSE;
}

HWND FindMnemonicTarget(HWND dialog, HWND messageWindow, const MSG* message)
{
    HWND firstDisabled = nullptr;
    HWND from = messageWindow;
    for (int round = 0; round < MnemonicRounds; ++round) {
        HWND found = MatchInGroup(dialog, from, message);
        if (!found)
            found = MatchInDialog(dialog, from, message);
        if (!found)
            return nullptr;
        HWND target = IsLabel(found) ? ::GetNextDlgTabItem(dialog, found, FALSE) : found;
        if (target && IsItemEnabled(target))
            return target;
        if (!firstDisabled)
            firstDisabled = found;
        else if (found == firstDisabled)
            return nullptr;
        from = found;
    }
    return nullptr;
}

void UpdateDefaultButton(HWND dialog, HWND oldFocus, HWND newFocus)
{
    if (!newFocus || !::IsChild(dialog, newFocus) || IsControlParent(newFocus))
        return;
    const DWORD code = DefButtonCodeOf(newFocus);
    HWND defaultItem = FindItemById(dialog, DefaultIdOf(dialog));
    if (newFocus == oldFocus) {
        if (!(code & DLGC_UNDEFPUSHBUTTON))
            return;
        if (defaultItem && defaultItem != newFocus &&
            (DefButtonCodeOf(defaultItem) & DLGC_DEFPUSHBUTTON))
            TakeDefaultFromAll(dialog, defaultItem);
        SetDefault(newFocus, TRUE);
        return;
    }
    if ((DefButtonCodeOf(oldFocus) & PushButtonCodes) || (code & PushButtonCodes))
        TakeDefaultFromAll(dialog, newFocus);
    if (code & PushButtonCodes) {
        SetDefault(newFocus, TRUE);
    } else if (defaultItem && (DefButtonCodeOf(defaultItem) & DLGC_UNDEFPUSHBUTTON) &&
               IsItemEnabled(defaultItem)) {
        SetDefault(defaultItem, TRUE);
    }
}

} // namespace Navigation

BOOL YexIsMatchingMnemonicWnd(CWnd* window, const MSG* message)
{
    COleControlSite* site = window ? window->GetControlSite() : nullptr;
    return site && site->IsMatchingMnemonic(message);
}

BOOL YexIsLabelControl(CWnd* window)
{
    return window && Navigation::IsLabel(window->m_hWnd);
}

DWORD YexGetDefButtonCode(CWnd* window)
{
    return window ? Navigation::DefButtonCodeOf(window->m_hWnd) : 0;
}

void YexSetDefaultButtonWnd(CWnd* window, BOOL isDefault)
{
    if (window)
        Navigation::SetDefault(window->m_hWnd, isDefault);
}

} // namespace Ryk
