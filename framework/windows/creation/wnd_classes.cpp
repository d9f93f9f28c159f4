// The library's window classes, and classes with generated names.
#include <corvexwin/core/exception.h>
#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/framework/wnd.h>

#include <corvex/resources.h>

#include <cwchar>

namespace Ryk {
namespace {

/// Colour indexes are given to a class as a brush by adding one.
HBRUSH SystemColourBrush(int index)
{
    return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(index + 1));
}

constexpr UINT PlainClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
constexpr WORD MdiFrameIcon = 31233;
constexpr WORD FrameOrViewIcon = 31234;

struct CLibraryClass {
    LONG flag;
    const wchar_t* name;
    UINT style;
    int backgroundColour;
    WORD icon;
};

constexpr int NoBackground = -1;

constexpr CLibraryClass libraryClasses[] = {
    {WndClass::Plain, L"YexWnd42u", PlainClassStyle, NoBackground, 0},
    {WndClass::OleControl, L"YexOleControl42u", PlainClassStyle | CS_PARENTDC, NoBackground, 0},
    {WndClass::ControlBar, L"YexControlBar42u", 0, COLOR_BTNFACE, 0},
    {WndClass::MdiFrame, L"YexMDIFrame42u", CS_DBLCLKS, NoBackground, MdiFrameIcon},
    {WndClass::FrameOrView, L"YexFrameOrView42u", PlainClassStyle, COLOR_WINDOW, FrameOrViewIcon},
};

/// Each flag with its group of common controls.
struct CControlGroup {
    LONG flag;
    DWORD group;
};

constexpr CControlGroup controlGroups[] = {
    {WndClass::UpDown, ICC_UPDOWN_CLASS},
    {WndClass::TreeView, ICC_TREEVIEW_CLASSES},
    {WndClass::Tab, ICC_TAB_CLASSES},
    {WndClass::Progress, ICC_PROGRESS_CLASS},
    {WndClass::ListView, ICC_LISTVIEW_CLASSES},
    {WndClass::HotKey, ICC_HOTKEY_CLASS},
    {WndClass::Bars, ICC_BAR_CLASSES},
    {WndClass::Animation, ICC_ANIMATE_CLASS},
    {WndClass::InternetAddress, ICC_INTERNET_CLASSES},
    {WndClass::Rebar, ICC_COOL_CLASSES},
    {WndClass::ExtendedComboBox, ICC_USEREX_CLASSES},
    {WndClass::DateTime, ICC_DATE_CLASSES},
};

/// The groups of the first common-control release, which its old entry registers all at once.
constexpr LONG FirstReleaseClasses = 0x3FC0;
constexpr DWORD FirstReleaseGroups = 0xFF;
constexpr WORD OldInitialisationOrdinal = 17;

// Freeing the last reference to the library would take its window classes with it.
[[gnu::used]] const auto keepCommonControlsLoaded = &InitCommonControls;

HICON LoadClassIcon(WORD id)
{
    const wchar_t* name = MAKEINTRESOURCEW(id);
    HMODULE module = Cvx::FindResourceW(name, RT_GROUP_ICON);
    if (!module)
        module = YexGetModuleState()->m_hResources;
    HICON icon = LoadIconW(module, name);
    return icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

BOOL RegisterLibraryClass(const CLibraryClass& library)
{
    WNDCLASSW windowClass{};
    windowClass.style = library.style;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = YexGetInstanceHandle();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    if (library.backgroundColour != NoBackground)
        windowClass.hbrBackground = SystemColourBrush(library.backgroundColour);
    if (library.icon)
        windowClass.hIcon = LoadClassIcon(library.icon);
    windowClass.lpszClassName = library.name;
    return YexRegisterClass(&windowClass);
}

/// The flags of the classes that the request registered.
LONG InitCommonControlGroups(LONG flags, DWORD groups)
{
    const COwnedModule library(LoadLibraryW(L"COMCTL32.DLL"));
    if (!library)
        return 0;

    using Init = BOOL WINAPI(const INITCOMMONCONTROLSEX*);
    if (auto* init = YexGetFunction<Init>(library.Get(), "InitCommonControlsEx")) {
        const INITCOMMONCONTROLSEX request{sizeof(INITCOMMONCONTROLSEX), groups};
        return init(&request) ? flags : 0;
    }
    if ((flags & ~FirstReleaseClasses) != 0)
        return 0;
    using OldInit = void WINAPI();
    auto* oldInit =
        YexGetFunction<OldInit>(library.Get(), MAKEINTRESOURCEA(OldInitialisationOrdinal));
    if (!oldInit)
        return 0;
    oldInit();
    return FirstReleaseClasses;
}

LONG RegisterCommonControls(LONG wanted)
{
    LONG done = 0;
    if (wanted & WndClass::CommonControls) {
        done |= InitCommonControlGroups(WndClass::CommonControls, FirstReleaseGroups);
        wanted &= ~FirstReleaseClasses;
    }
    for (const CControlGroup& group : controlGroups) {
        if (wanted & group.flag)
            done |= InitCommonControlGroups(group.flag, group.group);
    }
    return done;
}

void RememberForUnregistering(YEX_MODULE_STATE& state, const wchar_t* name)
{
    const CGlobalLockScope lock(GlobalLockId::UnregisterList);
    wchar_t* list = state.m_szClassesToUnregister;
    const std::size_t used = std::wcslen(list);
    const std::size_t needed = std::wcslen(name) + 1;
    // A name that does not fit stays registered until the process ends.
    if (used + needed >= YEX_MODULE_STATE::UnregisterListLength)
        return;
    std::wcscat(list, name);
    std::wcscat(list, L"\n");
}

/// The instance that the system registers a class for: a record without one stands for the
/// program's own, where another module state of the program may have registered it already.
HINSTANCE RegisteringInstance(const WNDCLASSW& windowClass)
{
    return windowClass.hInstance ? windowClass.hInstance : GetModuleHandleW(nullptr);
}

} // namespace

BOOL YexRegisterClass(WNDCLASSW* windowClass)
{
    WNDCLASSW existing;
    if (GetClassInfoW(RegisteringInstance(*windowClass), windowClass->lpszClassName, &existing))
        return TRUE;
    if (!RegisterClassW(windowClass))
        return FALSE;
    YEX_MODULE_STATE* state = YexGetModuleState();
    if (state->m_bIsDll)
        RememberForUnregistering(*state, windowClass->lpszClassName);
    return TRUE;
}

const wchar_t* YexRegisterWndClass(UINT style, HCURSOR cursor, HBRUSH background, HICON icon)
{
    wchar_t* name = YexGetThreadState()->m_szGeneratedClassName;
    HINSTANCE instance = YexGetInstanceHandle();
    if (cursor || background || icon)
        wsprintfW(name, L"Yex:%x:%x:%x:%x:%x", instance, style, cursor, background, icon);
    else
        wsprintfW(name, L"Yex:%x:%x", instance, style);

    WNDCLASSW windowClass;
    if (GetClassInfoW(instance, name, &windowClass))
        return name;

    windowClass = {style, DefWindowProcW, 0, 0, instance, icon, cursor, background, nullptr, name};
    if (!YexRegisterClass(&windowClass))
        YexThrowResourceException();
    return name;
}

BOOL YexEnsureWndClassesRegistered(LONG classes)
{
    YEX_MODULE_STATE* state = YexGetModuleState();
    const LONG wanted = classes & ~static_cast<LONG>(state->m_dwRegisteredClasses);
    if (!wanted)
        return TRUE;

    LONG done = 0;
    for (const CLibraryClass& library : libraryClasses) {
        if ((wanted & library.flag) && RegisterLibraryClass(library))
            done |= library.flag;
    }
    done |= RegisterCommonControls(wanted);
    state->m_dwRegisteredClasses |= static_cast<DWORD>(done);
    // The first release's groups may have come one by one, in earlier requests.
    if ((state->m_dwRegisteredClasses & FirstReleaseClasses) == FirstReleaseClasses)
        state->m_dwRegisteredClasses |= WndClass::CommonControls;
    return (state->m_dwRegisteredClasses & static_cast<DWORD>(classes)) ==
           static_cast<DWORD>(classes);
}

} // namespace Ryk
