/*
 * Tests a control's verbs, its window with the parking window behind it, the cached data-path
 * property, and a control built over the system's edit control. The verb cases go through
 * IOleObject, while the window cases send messages straight to the control's or the parking window
 * and look at the state that results. RecordingProcedure and the global list it fills show what
 * the parking window passes on to a child. CFedProperty takes the place of a real download, so a
 * test decides when data arrives.
 */
#include "verb_controls.h"

#include <support/com_rules.h>
#include <support/program_run.h>
#include <support/scratch.h>

#include <corvexwin/core/thread_state.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/olectl/data_path_property.h>

#include <algorithm>
#include <cstring>
#include <fstream>

using namespace Ryk;
using namespace Test;

namespace {

CInterfacePtr<IOleObject> ObjectOf(IUnknown* control)
{
    CInterfacePtr<IOleObject> object;
    object.QueryFrom(control, IID_IOleObject);
    REQUIRE(object);
    return object;
}

// Takes the verbs one at a time until Next no longer answers S_OK. It requires an enumerator, so a
// class without verbs has to be tested through EnumVerbs directly.
std::vector<std::pair<LONG, std::wstring>> ListedVerbs(IOleObject* object)
{
    CInterfacePtr<IEnumOLEVERB> verbs;
    REQUIRE(object->EnumVerbs(verbs.Receive()) == S_OK);
    std::vector<std::pair<LONG, std::wstring>> listed;
    OLEVERB verb{};
    while (verbs->Next(1, &verb, nullptr) == S_OK) {
        CHECK(verb.grfAttribs == OLEVERBATTRIB_ONCONTAINERMENU);
        // The pair holds its own copy of the name, which is why the caller's task memory can be
        // freed straight after.
        listed.emplace_back(verb.lVerb, verb.lpszVerbName);
        CoTaskMemFree(verb.lpszVerbName);
    }
    return listed;
}

/// Records the messages that reach a window.
std::vector<UINT> received;

// Messages sent while a window is being created are recorded too, so a test empties the list
// before the step it measures.
LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    received.push_back(message);
    return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t* RecordingClass()
{
    // A class name can be registered only once per process, so the static runs the registration on
    // the first call and later calls reuse the atom. A failure gives 0, which the check below
    // catches.
    static const ATOM atom = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &RecordingProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"CorvexTestsRecording";
        return RegisterClassW(&windowClass);
    }();
    REQUIRE(atom);
    return L"CorvexTestsRecording";
}

} // namespace

TEST_CASE("custom verbs are numbered from the class's own map to its base's, and run")
{
    OleApartment ole;
    Owned<CVerbControl> control;
    auto object = ObjectOf(control->Unknown());
    using Listed = std::vector<std::pair<LONG, std::wstring>>;
    // The derived class's map comes first, so its verb is 0 and the base's is 1. The hide handler
    // is not listed, though it can be run by its standard number.
    CHECK(ListedVerbs(object.Get()) == Listed{{0, L"&Own verb"}, {1, L"<unknown verb>"}});

    // Run in another order than they are listed, so the recorded calls show that each number
    // reached its own handler.
    CHECK(object->DoVerb(1, nullptr, nullptr, 0, nullptr, nullptr) == S_OK);
    CHECK(object->DoVerb(0, nullptr, nullptr, 0, nullptr, nullptr) == S_OK);
    CHECK(object->DoVerb(OLEIVERB_HIDE, nullptr, nullptr, 0, nullptr, nullptr) == S_OK);
    CHECK(control->calls == std::vector<std::string>{"base", "own", "hide"});

    // A handler that returns FALSE makes DoVerb fail.
    control->refuse = true;
    CHECK(object->DoVerb(0, nullptr, nullptr, 0, nullptr, nullptr) == E_FAIL);

    CInterfacePtr<IEnumOLEVERB> verbs;
    REQUIRE(object->EnumVerbs(verbs.Receive()) == S_OK);
    CheckComRules(verbs.Get(), {{IID_IEnumOLEVERB}, {IID_IEnumUnknown}});
    CInterfacePtr<IEnumOLEVERB> clone;
    REQUIRE(verbs->Skip(1) == S_OK);
    // The clone is taken after one verb has been skipped, so it has to copy the position as well:
    // its first Next gives verb 1, not verb 0.
    REQUIRE(verbs->Clone(clone.Receive()) == S_OK);
    // Released before the clone is used, which shows that the clone does not depend on it.
    verbs.Release();
    OLEVERB verb{};
    REQUIRE(clone->Next(1, &verb, nullptr) == S_OK);
    CHECK(std::wstring(verb.lpszVerbName) == L"<unknown verb>");
    CoTaskMemFree(verb.lpszVerbName);
}

TEST_CASE("a class without custom verbs has none to list")
{
    OleApartment ole;
    Owned<CPlainControl> control;
    CInterfacePtr<IEnumOLEVERB> verbs;
    CHECK(ObjectOf(control->Unknown())->EnumVerbs(verbs.Receive()) == OLEOBJ_E_NOVERBS);
    // The failing call must leave the pointer empty.
    CHECK_FALSE(verbs);
}

TEST_CASE("menu selections choose the status-bar message, and closing the menu the idle one")
{
    OleApartment ole;
    Owned<CWindowedControl> control;
    control->RecreateControlWindow();
    const HWND window = control.control->m_hWnd;
    REQUIRE(window);
    // Without a container that clips, a reflector stands between the two.
    CHECK(GetParent(control->GetOuterWindow()->m_hWnd) == YexGetParkingWindow());

    struct Case {
        UINT item;
        UINT flags;
        UINT tracked;
    };
    // With no flags, 0x8001 is tracked under its own id, while 0xF060 and 0xFF05 are translated
    // into other ids. The last four rows repeat 0x8001 with a popup, separator or break flag and
    // get 0, so the flags decide before the id does.
    for (const Case& selected :
         {Case{0xF060, 0, 0xEF06}, Case{0x8001, 0, 0x8001}, Case{0xFF05, 0, 0xEF1F},
          Case{0x8001, MF_POPUP, 0}, Case{0x8001, MF_SEPARATOR, 0}, Case{0x8001, MF_MENUBREAK, 0},
          Case{0x8001, MF_MENUBARBREAK, 0}}) {
        CAPTURE(selected.item);
        // WM_MENUSELECT carries the item in the low word and the flags in the high word.
        SendMessageW(window, WM_MENUSELECT, MAKEWPARAM(selected.item, selected.flags), 0);
        CHECK(control->TrackingId() == selected.tracked);
    }
    // Flags of 0xFFFF with a null menu are how Windows reports that the menu has closed.
    SendMessageW(window, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    CHECK(control->TrackingId() == 0xE001);
    CHECK(control->LastMessageId() == 0xE001);
    // The message answers with the id shown before it, here still the idle 0xE001, and then makes
    // 0x8002 the last one.
    CHECK(SendMessageW(window, WM_YEX_SETMESSAGESTRING, 0x8002, 0) == 0xE001);
    CHECK(control->LastMessageId() == 0x8002);
}

TEST_CASE("a menu about to drop down disables the control's unserved commands, past a removed item")
{
    OleApartment ole;
    Owned<CWindowedControl> control;
    control->RecreateControlWindow();
    const HWND window = control.control->m_hWnd;
    REQUIRE(window);
    // Neither this id nor the next has a handler in the control's message map.
    constexpr UINT firstUnserved = 0x8040;
    constexpr UINT lastUnserved = 0x8041;
    const HMENU popup = CreatePopupMenu();
    // Placed first, because its update handler deletes it during the walk. The unserved item then
    // moves from position 1 to 0, where a walk that simply stepped on would miss it.
    AppendMenuW(popup, MF_STRING, CmdRemovedOnUpdate, L"Removed");
    AppendMenuW(popup, MF_STRING, firstUnserved, L"Unserved");
    AppendMenuW(popup, MF_STRING, CmdServedByControl, L"Served");
    AppendMenuW(popup, MF_STRING, lastUnserved, L"Unserved too");

    SendMessageW(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    const auto grayed = [popup](UINT id) {
        return (GetMenuState(popup, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    };
    CHECK(GetMenuItemCount(popup) == 3);
    CHECK(grayed(firstUnserved));
    CHECK_FALSE(grayed(CmdServedByControl));
    // The item at the end shows that the walk also reaches the last entry of the shortened menu.
    CHECK(grayed(lastUnserved));
    // The popup belongs to no window or menu bar, so nothing else would destroy it.
    DestroyMenu(popup);
}

TEST_CASE("the parking window hands a child's notifications back, and goes with the last control")
{
    OleApartment ole;
    // Kept outside the scope, so the handle can be tested after the control has gone.
    HWND parking = nullptr;
    {
        Owned<CWindowedControl> control;
        control->RecreateControlWindow();
        parking = YexGetParkingWindow();
        REQUIRE(parking);
        constexpr UINT childId = 7;
        // For a child window the menu argument carries the child's id.
        const HWND child =
            CreateWindowExW(0, RecordingClass(), nullptr, WS_CHILD, 0, 0, 10, 10, parking,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(childId)),
                            GetModuleHandleW(nullptr), nullptr);
        REQUIRE(child);
        // Drops the messages that creating the child has already recorded.
        received.clear();
        MEASUREITEMSTRUCT measure{ODT_LISTBOX, childId, 0, 0, 0, 0};
        // WM_MEASUREITEM names the control by id and not by window handle, so the parking window
        // has to find the child through the 7.
        SendMessageW(parking, WM_MEASUREITEM, childId, reinterpret_cast<LPARAM>(&measure));
        // The child gets the message moved up by 0x2000: WM_MEASUREITEM is 0x002C, so 0x202C
        // arrives, and nothing else does.
        CHECK(received == std::vector<UINT>{WM_MEASUREITEM + 0x2000});
        DestroyWindow(child);
    }
    CHECK_FALSE(IsWindow(parking));
    CHECK(YexGetThreadState()->m_pParkingWindow == nullptr);
}

// Skipped in a normal run; the case below starts it in a process of its own.
TEST_CASE("a parking window after a control was open in a frame" * doctest::skip())
{
    OleApartment ole;
    {
        Owned<CWindowedControl> control;
        REQUIRE(ObjectOf(control->Unknown())
                    ->DoVerb(OLEIVERB_OPEN, nullptr, nullptr, 0, nullptr, nullptr) == S_OK);
        const HWND frame = GetAncestor(control.control->m_hWnd, GA_ROOT);
        // The control's window must not be the root itself, or the close below would go to the
        // control instead of a frame.
        REQUIRE(frame != control.control->m_hWnd);
        SendMessageW(frame, WM_CLOSE, 0, 0);
        CHECK_FALSE(IsWindow(frame));
    }
    CHECK(YexGetParkingWindow() != nullptr);
    // The control was released before this window was requested, so the test removes it itself.
    YexDestroyParkingWindow();
}

// The name passed on has to match the title of the skipped case above.
TEST_CASE("a thread still gets a parking window after a control was open in a frame of its own")
{
    // The window classes of a process are registered only once, so a fresh one is needed.
    CHECK(RunCaseAlone(L"a parking window after a control was open in a frame") == 0);
}

TEST_CASE("a cached data-path property keeps what arrives, and empties when closed")
{
    OleApartment ole;
    const std::string contents(5000, 'x');
    const ScratchFile file(contents);
    CCachedDataPathProperty property(nullptr);
    // The cast gives the null pointer a type, which selects the overload.
    REQUIRE(property.Open(file.Path(), static_cast<CFileException*>(nullptr)));
    CHECK(property.GetPath() == file.Path());
    // The contents may arrive after Open has returned, so the test waits until the cache holds all
    // 5000 bytes.
    CHECK(PumpUntil([&] { return property.m_Cache.GetLength() == contents.size(); }));
    std::string cached(contents.size(), '\0');
    property.m_Cache.SeekToBegin();
    CHECK(property.m_Cache.Read(cached.data(), static_cast<UINT>(cached.size())) ==
          contents.size());
    CHECK(cached == contents);
    property.Close();
    CHECK(property.m_Cache.GetLength() == 0);
}

namespace {

/// A download whose arrivals the test hands over, a chunk at a time.
class CFedProperty : public CCachedDataPathProperty {
public:
    // Stores the chunk before announcing it, because the notification makes the base class fetch
    // the data through Read.
    void Arrive(std::string chunk)
    {
        m_pending = std::move(chunk);
        OnDataAvailable(static_cast<DWORD>(m_pending.size()), 0);
    }

    // Hands over at most what is pending and removes it: with 1500 bytes waiting, a read of 1000
    // leaves 500, and once the chunk is used up the answer is 0.
    UINT Read(void* buffer, UINT count) override
    {
        const auto taken = static_cast<UINT>(std::min<std::size_t>(count, m_pending.size()));
        std::memcpy(buffer, m_pending.data(), taken);
        m_pending.erase(0, taken);
        return taken;
    }

private:
    std::string m_pending;
};

} // namespace

TEST_CASE("a cached data-path property appends what arrives behind a reader that keeps its place")
{
    CFedProperty property;
    property.Arrive(std::string(1500, 'a'));
    char read[10] = {};
    // Moves the reader to position 10, away from both ends, so a lost or shifted position would
    // show after the next arrival.
    REQUIRE(property.m_Cache.Read(read, 10) == 10);
    property.Arrive("bcd");
    CHECK(property.m_Cache.GetPosition() == 10);
    CHECK(property.m_Cache.GetLength() == 1503);
    // The first chunk filled positions 0 to 1499, so the second begins here.
    property.m_Cache.Seek(1500, FileSeek::FromStart);
    char tail[3] = {};
    CHECK(property.m_Cache.Read(tail, 3) == 3);
    CHECK(std::string(tail, 3) == "bcd");
}

TEST_CASE("a control over a system control reads its text from the window and gives it the font")
{
    OleApartment ole;
    Owned<CEditControl> control;
    CHECK(control->IsSubclassedControl());
    control->CreateWindowForSubclassedControl();
    const HWND window = control.control->m_hWnd;
    REQUIRE(window);
    REQUIRE(reinterpret_cast<void*>(control->Superclass()));

    control->SetText(L"typed");
    wchar_t shown[64] = {};
    // Asks the system's own window procedure, bypassing the control's handling, so the answer is
    // what the edit window really holds.
    CallWindowProcW(control->Superclass(), window, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(shown));
    CHECK(std::wstring(shown) == L"typed");

    const std::wstring longer(40, L'w');
    // The other direction: the text changes behind the control's back, so only reading it from the
    // window can give the 40 characters.
    CallWindowProcW(control->Superclass(), window, WM_SETTEXT, 0,
                    reinterpret_cast<LPARAM>(longer.c_str()));
    CHECK(std::wstring(control->InternalGetText()) == longer);

    // The size is a CY, counted in ten-thousandths, so 120000 is 12 points.
    FONTDESC description{sizeof(FONTDESC),
                         const_cast<LPOLESTR>(L"Arial"),
                         {{120000, 0}},
                         FW_NORMAL,
                         ANSI_CHARSET,
                         FALSE,
                         FALSE,
                         FALSE};
    CInterfacePtr<IFontDisp> font;
    REQUIRE(SUCCEEDED(OleCreateFontIndirect(&description, IID_IFontDisp, font.ReceiveVoid())));
    control->SetFont(font.Get());
    REQUIRE(control->GivenFont());
    CHECK(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)) == control->GivenFont());

    // The edit control paints its text into any DC it is given.
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap of one pixel and
    // a bitmap compatible with it would be monochrome as well.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 100, 20);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    const RECT everything{0, 0, 100, 20};
    // Starts from black, so any other colour at the centre pixel (50, 10) must come from the
    // control's painting.
    FillRect(memory, &everything, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    control->DoSuperclassPaint(CDC::FromHandle(memory), everything);
    CHECK(GetPixel(memory, 50, 10) != RGB(0, 0, 0));
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
}
