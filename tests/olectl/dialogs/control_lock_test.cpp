/*
 * Checks how locks on a control class, taken by CLSID or by class text, add up and are undone,
 * measured by the server lock count that RegisteredControl keeps.
 */
#include "hosted_control.h"

using namespace Ryk;
using namespace Test;

TEST_CASE("a control class stays locked until it is unlocked, however often it was locked")
{
    ApplicationOle ole;
    RegisteredControl registered;
    wchar_t* text = nullptr;
    REQUIRE(StringFromCLSID(CLSID_HostedControl, &text) == S_OK);
    const std::wstring classText = text;
    CoTaskMemFree(text);

    const LONG before = RegisteredControl::s_nServerLocks;
    CHECK(YexLockControlClass(CLSID_HostedControl));
    CHECK(YexLockControlClass(classText.c_str()));
    CHECK(RegisteredControl::s_nServerLocks == before + 2);
    // Both locks, one by CLSID and one by text, belong to the same class, so one unlock takes the
    // count from before + 2 back to before and the next unlock finds nothing to undo.
    CHECK(YexUnlockControlClass(CLSID_HostedControl));
    CHECK(RegisteredControl::s_nServerLocks == before);
    CHECK_FALSE(YexUnlockControlClass(classText.c_str()));

    CHECK_FALSE(YexLockControlClass(L"{not a class"));
    CHECK_FALSE(YexLockControlClass(L"No.Such.Control"));
    CHECK_FALSE(YexUnlockControlClass(L"No.Such.Control"));
    const CLSID unknown = {0x11111111, 0x2222, 0x3333, {4, 4, 4, 4, 4, 4, 4, 4}};
    CHECK_FALSE(YexLockControlClass(unknown));

    CHECK(YexLockControlClass(CLSID_HostedControl));
    YexUnlockAllControlClasses();
    CHECK(RegisteredControl::s_nServerLocks == before);
    CHECK_FALSE(YexUnlockControlClass(CLSID_HostedControl));
}
