#include "dialog_builder.h"
#include "key_control.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/dialog.h>

using namespace Ryk;
using namespace Test;

namespace {

/// A dialog of two buttons, the key control and another button.
struct KeyDialog : CNonCopyable {
    explicit KeyDialog(DWORD miscStatus = OLEMISC_ACTIVATEWHENVISIBLE, DWORD controlFlags = 0)
    {
        YexEnableControlContainer();
        CHostedControl::s_dwNextMiscStatus = miscStatus;
        CKeyControl::s_dwNextControlFlags = controlFlags;
        const std::wstring controlClass = ControlClassText(CLSID_KeyControl);
        const Block dialogTemplate = BuildTemplate(FourItems(controlClass));
        const Block init = BuildInitData({{IdControl, WM_YEX_CTL_INITNEW, {}}});
        REQUIRE(dialog.CreateIndirect(static_cast<const DLGTEMPLATE*>(dialogTemplate.Get()),
                                      nullptr, init.Get()));
        CHostedControl::s_dwNextMiscStatus = OLEMISC_ACTIVATEWHENVISIBLE;
        CKeyControl::s_dwNextControlFlags = 0;
        site = dialog.GetControlContainer()->FindItem(IdControl);
        REQUIRE(site);
        control = CKeyControl::s_pLastKey;
        REQUIRE(control);
        control->verbs.clear();
    }

    ~KeyDialog() { dialog.DestroyWindow(); }

    HWND Item(int id) const { return ::GetDlgItem(dialog.m_hWnd, id); }

    /// A key as the message pump gives it to the window with the focus.
    BOOL Press(UINT key)
    {
        MSG message{GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
        return YexGetModuleState()->m_pControlManager->IsDialogMessage(&dialog, &message);
    }

    void Focus(HWND window)
    {
        ::SetFocus(window);
        REQUIRE(GetFocus() == window);
    }

    ApplicationOle ole;
    RegisteredKeyControl registered;
    CDialog dialog;
    COleControlSite* site = nullptr;
    CKeyControl* control = nullptr;
};

} // namespace

TEST_CASE("Tab into a control activates it for the user, and Tab out deactivates it")
{
    KeyDialog keys;
    keys.Focus(keys.Item(IdB));
    MSG tab{keys.Item(IdB), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    CHECK(keys.dialog.PreTranslateMessage(&tab));
    CHECK(keys.control->verbs == std::vector<LONG>{OLEIVERB_UIACTIVATE});
    COleControlContainer* container = keys.dialog.GetControlContainer();
    CHECK(container->m_pUIActiveSite == keys.site);

    CHECK(keys.Press(VK_TAB));
    CHECK(GetFocus() == keys.Item(IdD));
    CHECK(container->m_pUIActiveSite == nullptr);
}

TEST_CASE("Shift+Tab goes back into a control")
{
    KeyDialog keys;
    keys.Focus(keys.Item(IdD));
    BYTE state[256] = {};
    REQUIRE(GetKeyboardState(state));
    constexpr BYTE KeyDown = 0x80;
    state[VK_SHIFT] = KeyDown;
    REQUIRE(SetKeyboardState(state));
    const BOOL handled = keys.Press(VK_TAB);
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
    CHECK(handled);
    CHECK(keys.control->verbs == std::vector<LONG>{OLEIVERB_UIACTIVATE});
    CHECK(keys.dialog.GetControlContainer()->m_pUIActiveSite == keys.site);
}

TEST_CASE("Enter clicks a control that is the default button")
{
    KeyDialog keys(OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_ACTSLIKEBUTTON);
    keys.site->SetDefaultButton(TRUE);
    keys.Focus(keys.site->m_hWnd);
    CHECK(keys.Press(VK_RETURN));
    CHECK(keys.control->clicks == 1);
}

TEST_CASE("a control that eats Escape gets it, and the dialog does not handle it")
{
    KeyDialog keys(OLEMISC_ACTIVATEWHENVISIBLE, CTRLINFO_EATS_ESCAPE);
    keys.Focus(keys.site->m_hWnd);
    CHECK(keys.site->m_controlInfo.dwFlags == CTRLINFO_EATS_ESCAPE);
    CHECK_FALSE(keys.Press(VK_ESCAPE));
    CHECK(keys.control->clicks == 0);
    CHECK(IsWindowVisible(keys.dialog.m_hWnd));
}

TEST_CASE("a control's mnemonic reaches it from another item of the dialog")
{
    constexpr WORD Mnemonic = 'M';
    CKeyControl::s_nNextMnemonic = Mnemonic;
    KeyDialog keys;
    CKeyControl::s_nNextMnemonic = 0;
    keys.Focus(keys.Item(IdA));
    MSG alt{keys.Item(IdA), WM_SYSCHAR, Mnemonic, 0, 0, {}};
    CHECK(YexGetModuleState()->m_pControlManager->IsDialogMessage(&keys.dialog, &alt));
    CHECK(keys.control->mnemonics == std::vector<WORD>{Mnemonic});

    // Without Alt the key is no mnemonic of the control; the system's handling decides.
    MSG plain{keys.Item(IdA), WM_CHAR, Mnemonic, 0, 0, {}};
    YexGetModuleState()->m_pControlManager->IsDialogMessage(&keys.dialog, &plain);
    CHECK(keys.control->mnemonics.size() == 1);
}
