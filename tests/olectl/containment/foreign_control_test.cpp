/*
 * Hosts the system's script control, a class from outside these tests, by its program id. One case
 * sets the language and evaluates an expression through the window object's property and method
 * helpers, with member ids looked up by name. The other hosts two such controls in one window and
 * checks that the container keeps them apart although they have no window handle. The class must
 * be registered on the machine, or the REQUIRE on creation fails.
 */
#include "hosted_control.h"

#include <corvexwin/ole/holders.h>

using namespace Ryk;
using namespace Test;

namespace {

// Asks the control's own IDispatch for the id. A control without that interface or without the
// name ends the test case, so callers never get DISPID_UNKNOWN back.
DISPID IdOf(IUnknown* control, const wchar_t* name)
{
    CInterfacePtr<IDispatch> dispatch;
    REQUIRE(dispatch.QueryFrom(control, IID_IDispatch) == S_OK);
    auto* names = const_cast<LPOLESTR>(name);
    DISPID id = DISPID_UNKNOWN;
    REQUIRE(dispatch->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id) == S_OK);
    return id;
}

} // namespace

TEST_CASE("the system's script control evaluates through its site")
{
    const ApplicationOle ole;
    YexEnableControlContainer();
    CHostWindow host;
    CWnd script;
    REQUIRE(script.CreateControl(L"MSScriptControl.ScriptControl", nullptr, Shown, ControlRect,
                                 &host, ControlId));
    REQUIRE(script.GetControlSite());

    // The language has to be set before Eval, since it decides how the text is parsed.
    script.SetProperty(IdOf(script.GetControlInterface(), L"Language"), VT_BSTR, L"JScript");
    CVariantHolder result;
    script.InvokeHelper(IdOf(script.GetControlInterface(), L"Eval"), DISPATCH_METHOD, VT_VARIANT,
                        &result, YexParamTypes<VT_BSTR>, L"6*7");
    // The script engine returns 42 as a 32-bit integer, so the type is checked before that member
    // of the variant is read.
    CHECK(V_VT(&result) == VT_I4);
    CHECK(V_I4(&result) == 42);
}

TEST_CASE("controls without windows each keep their site")
{
    const ApplicationOle ole;
    YexEnableControlContainer();
    CHostWindow host;
    CWnd first;
    CWnd second;
    REQUIRE(first.CreateControl(L"MSScriptControl.ScriptControl", nullptr, Shown, ControlRect,
                                &host, ControlId));
    REQUIRE(second.CreateControl(L"MSScriptControl.ScriptControl", nullptr, Shown, ControlRect,
                                 &host, ControlId + 1));

    COleControlContainer& container = *host.GetControlContainer();
    // Both sites have a null handle, so filing them by handle would let the second replace the
    // first and leave a count of 1. They are told apart by their ids, 101 and 102.
    CHECK(container.m_sites.GetCount() == 2);
    CHECK(container.FindItem(ControlId) != nullptr);
    CHECK(container.FindItem(ControlId + 1) != nullptr);
    CHECK(first.GetControlSite() == container.FindItem(ControlId));
    CHECK(container.FindItem(ControlId)->m_hWnd == nullptr);
}
