/*
 * Hosts controls in real windows and checks what window calls, destruction, state loading,
 * visibility and focus do to the control, its site and the container. Cases that need a working
 * control build a Hosting, which creates one through CreateControl and keeps pointers to the
 * control object and its site. The control records property writes and how it was loaded, so a
 * case acts on the window object and then reads those records. The static live count shows whether
 * a control was really released, and scope guards put shared state back before the fixtures go.
 */
#include "hosted_control.h"

#include <corvexwin/core/mem_file.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/ole/holders.h>

#include <support/scratch.h>

using namespace Ryk;
using namespace Test;

namespace {

/// Takes the module's control manager away for a scope.
struct NoControlManager : CNonCopyable {
    // Swaps the manager out in one step and keeps the old pointer, which the destructor writes
    // back. Anything that sets a manager within the scope is overwritten then.
    NoControlManager() : saved(std::exchange(YexGetModuleState()->m_pControlManager, nullptr)) {}
    ~NoControlManager() { YexGetModuleState()->m_pControlManager = saved; }
    COccManager* saved;
};

} // namespace

TEST_CASE("a module without a control manager hosts no controls")
{
    const ApplicationOle ole;
    const RegisteredControl registered;
    // Declared after the OLE and class registration objects, so it is destroyed before them and
    // the manager is back in place when they shut down.
    const NoControlManager none;
    CHostWindow host;
    CWnd control;

    CHECK_FALSE(
        control.CreateControl(CLSID_HostedControl, nullptr, Shown, ControlRect, &host, ControlId));
    CHECK(host.GetControlContainer() == nullptr);
    CHECK(CHostedControl::s_nLive == 0);
}

TEST_CASE("class texts that name no class make no container")
{
    const ApplicationOle ole;
    // Containment is switched on first, so the failures in the loop come from the class texts and
    // not from a module that hosts nothing.
    YexEnableControlContainer();
    CHostWindow host;
    CWnd control;

    for (const wchar_t* text : {L"{not a class id}", L"Corvex.NoSuchControl.1"}) {
        CAPTURE(ToUtf8(text));
        CHECK_FALSE(control.CreateControl(text, nullptr, Shown, ControlRect, &host, ControlId));
        CHECK(host.GetControlContainer() == nullptr);
    }
    CHECK_FALSE(control.CreateControl(CLSID_HostedControl, nullptr, Shown, ControlRect, nullptr,
                                      ControlId));
}

TEST_CASE("the window calls of a hosted control become its properties")
{
    Hosting hosting;
    CHostedControl& made = *hosting.made;
    CWnd& control = hosting.control;

    CHECK(made.m_caption == L"Hello");
    CHECK(control.m_hWnd != nullptr);
    CHECK(::GetParent(control.m_hWnd) == hosting.host.m_hWnd);
    CHECK(hosting.Container().FindItem(ControlId) == hosting.site);
    CHECK((hosting.host.m_nFlags & WndFlag::HostsDialogControls) != 0);
    // Creation has already written the caption "Hello". Clearing the record leaves just the writes
    // made by the calls below.
    made.writes.clear();

    control.SetWindowText(L"Shown");
    // Like the system call, this returns whether the window was disabled before: FALSE here, as
    // the control starts enabled, and TRUE for the later call that enables it again.
    CHECK(control.EnableWindow(FALSE) == FALSE);
    CHECK(control.ModifyStyle(0, WS_BORDER));
    // The ids are those of caption, enabled state and border style. The order counts too, since
    // the record is a vector filled as the writes arrive.
    const std::vector<std::pair<DISPID, std::wstring>> written{
        {-518, L"Shown"}, {-514, L"0"}, {-504, L"1"}};
    CHECK(made.writes == written);

    CString text;
    CHECK(control.GetWindowText(text) == 5);
    CHECK(text == L"Shown");
    CHECK_FALSE(control.IsWindowEnabled());
    CHECK(control.EnableWindow(TRUE) == TRUE);
    // The style reflects the property writes: the border set above is there, and the disabled bit
    // is gone after the control was enabled again.
    const DWORD style = control.GetStyle();
    CHECK((style & WS_BORDER) != 0);
    CHECK((style & WS_DISABLED) == 0);
    CHECK((style & WS_VISIBLE) != 0);
    CHECK(control.GetDlgCtrlID() == static_cast<int>(ControlId));

    CVariantHolder units;
    CHECK(AskAmbient(hosting.site, -707, units.Receive()) == S_OK);
    CHECK(Text(units) == L"pixels");
}

TEST_CASE("destroying the host releases its controls, also after a control made a new window")
{
    SUBCASE("the host goes")
    {
        Hosting hosting;
        // Once the control is released, hosting.made points to a destroyed object. That is why the
        // checks use the live count and the window object instead.
        hosting.host.DestroyWindow();
        CHECK(CHostedControl::s_nLive == 0);
        CHECK(hosting.control.GetControlSite() == nullptr);
        CHECK(hosting.control.m_hWnd == nullptr);
    }
    SUBCASE("the control's window is made anew")
    {
        Hosting hosting;
        const HWND first = hosting.control.m_hWnd;
        // The control drops its window without a word to its site.
        REQUIRE(hosting.made->DestroyWindow());
        // The system would give the freed handle to the next window otherwise.
        const HWND taken = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                           nullptr, nullptr, nullptr);
        const CScopeExit release([&] { ::DestroyWindow(taken); });
        // Activating in place makes the control create a window again, and the site must then move
        // its window object and its container entry over to the new handle.
        REQUIRE(hosting.site->DoVerb(OLEIVERB_INPLACEACTIVATE) == S_OK);

        const HWND second = hosting.control.m_hWnd;
        CHECK(second != nullptr);
        CHECK(second != first);
        CHECK(::IsWindow(second));
        CHECK(hosting.control.GetControlSite() == hosting.site);
        void* kept = nullptr;
        // The container's map is keyed by window handle. A site still filed under the old handle
        // would not be found here, nor removed when the control is destroyed later.
        CHECK(hosting.Container().m_sites.Lookup(second, kept));
        CHECK(kept == hosting.site);

        SUBCASE("then the control goes")
        {
            CHECK(hosting.control.DestroyWindow());
            CHECK(hosting.Container().m_sites.GetCount() == 0);
            CHECK(CHostedControl::s_nLive == 0);
            hosting.host.DestroyWindow();
        }
        SUBCASE("then the host goes")
        {
            hosting.host.DestroyWindow();
            CHECK(CHostedControl::s_nLive == 0);
            CHECK(hosting.control.GetControlSite() == nullptr);
            CHECK(hosting.control.m_hWnd == nullptr);
        }
    }
}

TEST_CASE("a control made hidden is activated off the screen and put back in its place")
{
    // Without WS_VISIBLE the control starts hidden, and the null name means there is no caption to
    // write, so the record of writes must stay empty.
    Hosting hosting(WS_CHILD, nullptr);

    CHECK_FALSE(::IsWindowVisible(hosting.control.m_hWnd));
    CHECK(EqualRect(&hosting.site->m_rect, &ControlRect));
    RECT window{};
    ::GetWindowRect(hosting.control.m_hWnd, &window);
    // The window rectangle is in screen coordinates. Mapping its two corners into the host's
    // client area makes it comparable with ControlRect.
    MapWindowPoints(nullptr, hosting.host.m_hWnd, reinterpret_cast<POINT*>(&window), 2);
    CHECK(window.left == ControlRect.left);
    CHECK(window.top == ControlRect.top);
    CHECK(hosting.made->writes.empty());
}

TEST_CASE("a control's state is loaded from memory when the file lends it, else as a stream")
{
    const Bytes state = Hex("01 02 03 04 05");
    SUBCASE("no state")
    {
        Hosting hosting;
        CHECK(hosting.made->loadedBy == "new");
    }
    SUBCASE("memory")
    {
        CMemFile file(const_cast<BYTE*>(state.data()), static_cast<UINT>(state.size()));
        // The file is declared before the hosting and so outlives the control that loads from it.
        Hosting hosting(Shown, nullptr, &file);
        CHECK(hosting.made->loadedBy == "memory");
        CHECK(hosting.made->loaded == state);
    }
}

TEST_CASE("a control's state in a disk file is loaded as a stream")
{
    // The three bytes are control characters, 0x0A being a line feed, so any text translation on
    // the way would show in the comparison.
    const ScratchFile saved("\x0A\x0B\x0C");
    CFile file(saved.Path(), FileOpen::Read);
    Hosting hosting(Shown, nullptr, &file);

    CHECK(hosting.made->loadedBy == "stream");
    CHECK(hosting.made->loaded == Hex("0A 0B 0C"));
}

TEST_CASE("a control's state as a compound file is loaded as a storage")
{
    SUBCASE("no state")
    {
        // With the storage flag and no file, the control must still be handed a storage to start
        // in. A null one would be recorded as "no storage".
        Hosting hosting(Shown, nullptr, nullptr, TRUE);
        CHECK(hosting.made->loadedBy == "new storage");
    }
    SUBCASE("an image of a compound file")
    {
        // The compound file is built in global memory that the lock bytes own and free on their
        // release, so this code does not free the handle itself.
        CInterfacePtr<ILockBytes> bytes;
        REQUIRE(CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.Receive()) == S_OK);
        {
            CInterfacePtr<IStorage> storage;
            REQUIRE(StgCreateDocfileOnILockBytes(
                        bytes.Get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                        storage.Receive()) == S_OK);
            CInterfacePtr<IStream> contents;
            REQUIRE(storage->CreateStream(L"Contents",
                                          STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                          contents.Receive()) == S_OK);
            const BYTE state[] = {7, 8, 9};
            REQUIRE(contents->Write(state, sizeof(state), nullptr) == S_OK);
            // The stream is let go before the commit, and the storage closes with its scope, so
            // the image is complete before it is copied.
            contents.Release();
            REQUIRE(storage->Commit(STGC_DEFAULT) == S_OK);
        }
        HGLOBAL memory = nullptr;
        REQUIRE(GetHGlobalFromILockBytes(bytes.Get(), &memory) == S_OK);
        // A global block can be larger than the data in it, so the image's length comes from the
        // lock bytes and not from the block's size.
        STATSTG status{};
        REQUIRE(bytes->Stat(&status, STATFLAG_NONAME) == S_OK);
        auto* start = static_cast<BYTE*>(GlobalLock(memory));
        Bytes image(start, start + status.cbSize.LowPart);
        GlobalUnlock(memory);

        CMemFile file(image.data(), static_cast<UINT>(image.size()));
        Hosting hosting(Shown, nullptr, &file, TRUE);
        CHECK(hosting.made->loadedBy == "storage");
        CHECK(hosting.made->loaded == Hex("07 08 09"));
    }
}

TEST_CASE("a control that is not seen at run time stays hidden")
{
    // The control's constructor reads this static, so it must be set before the hosting is made.
    // The guard restores it even when a REQUIRE ends the case early, or later cases would get
    // hidden controls.
    CHostedControl::s_dwNextMiscStatus = OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INVISIBLEATRUNTIME;
    const CScopeExit restore(
        [] { CHostedControl::s_dwNextMiscStatus = OLEMISC_ACTIVATEWHENVISIBLE; });
    // The hosting asks for the default style, which includes WS_VISIBLE, so it is the control's
    // status that keeps it hidden.
    Hosting hosting;
    CHECK_FALSE(::IsWindowVisible(hosting.control.m_hWnd));
    CHECK((hosting.control.GetStyle() & WS_VISIBLE) == 0);
}

TEST_CASE("the focus makes a control the UI-active one of its container")
{
    Hosting hosting;
    COleControlContainer& container = hosting.Container();
    CHECK(container.m_pUIActiveSite == nullptr);

    hosting.control.SetFocus();
    CHECK(container.m_pUIActiveSite == hosting.site);
    CHECK(::GetFocus() == hosting.control.m_hWnd);
    // Passing null says that no site is UI-active any more, and the container must forget the one
    // it had.
    container.OnUIActivate(nullptr);
    CHECK(container.m_pUIActiveSite == nullptr);
}

TEST_CASE("a control that stands for its own hosted control is UI-activated by its site")
{
    Hosting hosting;
    COleControlContainer& container = hosting.Container();
    // The control object is a window object itself. Attaching it replaces hosting.control as the
    // one the site stands for, so its own SetFocus goes through the site.
    REQUIRE(container.AttachControlSite(hosting.made) == hosting.site);
    // Runs before the hosting is torn down, so the site is linked to hosting.control again by
    // then.
    const CScopeExit relink([&] { container.AttachControlSite(&hosting.control); });
    ::SetFocus(hosting.host.m_hWnd);

    hosting.made->SetFocus();
    CHECK(container.m_pUIActiveSite == hosting.site);
    CHECK(::GetFocus() == hosting.made->m_hWnd);
    // Once UI-active, the control takes the focus back itself.
    ::SetFocus(hosting.host.m_hWnd);
    hosting.made->SetFocus();
    CHECK(::GetFocus() == hosting.made->m_hWnd);
}
