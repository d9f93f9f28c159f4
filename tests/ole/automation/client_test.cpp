/*
 * Tests COleDispatchClient, which turns native C++ arguments into automation calls and the results
 * back into native values. The server is a CGauge in the same process or a component of the
 * system. A VT code names the result's type and YexParamTypes lists those of the arguments, in the
 * order in which they follow. A server's failure reaches the caller as an exception, while Create
 * can report through an exception object that it is given. The other theme is ownership: who holds
 * a reference to the dispatch interface, and who gives it back.
 */
#include "client_calls.h"
#include "gauge.h"

#include <support/allocations.h>
#include <support/com_rules.h>
#include <support/com_servers.h>
#include <support/dispatch_calls.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/ole/dispatch_client.h>

#include <comcat.h>

using namespace Ryk;
using namespace Test;
using namespace Gauges;

namespace {

// Asks the object for a member's id by name, for servers whose ids are not known here. The cast is
// needed because GetIDsOfNames takes non-const pointers. An unknown name ends the test, so no
// caller goes on with DISPID_UNKNOWN.
DISPID IdOf(const COleDispatchClient& client, const wchar_t* name)
{
    DISPID id = DISPID_UNKNOWN;
    auto* text = const_cast<wchar_t*>(name);
    REQUIRE(client.m_lpDispatch->GetIDsOfNames(IID_NULL, &text, 1, LOCALE_USER_DEFAULT, &id) ==
            S_OK);
    return id;
}

} // namespace

// Takes only a client and uses nothing but calls, so it holds for a gauge in any place that a
// client can reach.
void Gauges::CheckValueCalls(const COleDispatchClient& gauge)
{
    float half = 0;
    gauge.InvokeHelper(Halve, DISPATCH_METHOD, VT_R4, &half, YexParamTypes<VT_R4>, 3.0f);
    CHECK(half == 1.5f);

    double scaled = 0;
    gauge.InvokeHelper(Scale, DISPATCH_METHOD, VT_R8, &scaled, YexParamTypes<VT_R8, VT_I4>, 2.5,
                       3L);
    CHECK(scaled == 7.5);

    // A CY counts ten-thousandths: 12'345 is 1.2345, and shifting it by 2 whole units adds 20'000,
    // which gives 32'345. The structure is passed by address.
    CY amount;
    amount.int64 = 12'345;
    CY shifted = {};
    gauge.InvokeHelper(Shift, DISPATCH_METHOD, VT_CY, &shifted, YexParamTypes<VT_CY, VT_I2>,
                       &amount, 2);
    CHECK(shifted.int64 == 32'345);

    CString greeting;
    gauge.InvokeHelper(Greet, DISPATCH_METHOD, VT_BSTR, &greeting, YexParamTypes<VT_BSTR>, L"Ann");
    CHECK(greeting == L"Hello, Ann");

    const COleVariantValue text(L"ab");
    VARIANT echoed = {};
    gauge.InvokeHelper(Echo, DISPATCH_METHOD, VT_VARIANT, &echoed, YexParamTypes<VT_VARIANT>,
                       &text);
    CHECK(V_VT(&echoed) == VT_BSTR);
    CHECK(Text(V_BSTR(&echoed)) == L"abab");
    // The VARIANT result belongs to the caller, with the string in it. It is a plain structure
    // without a destructor, so it has to be cleared by hand.
    VariantClear(&echoed);
}

TEST_CASE("the client converts native arguments and results of every type")
{
    CGauge gauge;
    // TRUE adds a reference, which the client takes over and gives back when it ends. It is
    // declared after the gauge, so that happens while the gauge still exists.
    const COleDispatchClient client(gauge.GetIDispatch(TRUE));

    CheckValueCalls(client);

    BOOL checked = FALSE;
    client.InvokeHelper(Check, DISPATCH_METHOD, VT_BOOL, &checked, YexParamTypes<VT_BOOL>, TRUE);
    // Automation's true is -1 while TRUE is 1, so this also shows that the result was converted
    // and not merely copied.
    CHECK(checked == TRUE);

    BYTE bumped = 0;
    client.InvokeHelper(Bump, DISPATCH_METHOD, VT_UI1, &bumped, YexParamTypes<VT_UI1>, 41);
    CHECK(bumped == 42);

    // Dates are doubles that count days, so 2.0 and one and a half days give 3.5.
    double later = 0;
    client.InvokeHelper(Later, DISPATCH_METHOD, VT_DATE, &later, YexParamTypes<VT_DATE, VT_R8>, 2.0,
                        1.5);
    CHECK(later == 3.5);

    // Passed by reference: the method raises the caller's own variable from 4 to 5 and also
    // returns the new value.
    long counter = 4;
    long counted = 0;
    client.InvokeHelper(Count, DISPATCH_METHOD, VT_I4, &counted, YexParamTypes<VT_I4 | VT_BYREF>,
                        &counter);
    CHECK(counted == 5);
    CHECK(counter == 5);

    // The result is changed to the type asked for.
    CString reading;
    client.InvokeHelper(ReadingId, DISPATCH_METHOD, VT_BSTR, &reading, nullptr);
    CHECK(reading == L"2");
}

TEST_CASE("the client's properties: a put of an object is by reference, of a value by value")
{
    CGauge first;
    CGauge second;
    CGauge gauge;
    const COleDispatchClient client(gauge.GetIDispatch(TRUE));

    client.SetProperty(Label, VT_BSTR, L"north");
    CHECK(gauge.m_strLabel == L"north");
    CString label;
    client.GetProperty(Label, VT_BSTR, &label);
    CHECK(label == L"north");

    // For an indexed property the index comes first and the new value last, and there is no
    // result.
    client.InvokeHelper(Limit, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr,
                        YexParamTypes<VT_I4, VT_BSTR>, 1L, L"high");
    CHECK(gauge.m_limits[1] == L"high");

    // The pointer is only lent to the call. The gauge must take a reference of its own in order to
    // keep the object.
    client.SetProperty(Dial, VT_DISPATCH, first.GetIDispatch(FALSE));
    CHECK(gauge.m_pDial == first.GetIDispatch(FALSE));
    // A put by reference replaces the object; a put by value would assign to its default member.
    client.SetProperty(Dial, VT_DISPATCH, second.GetIDispatch(FALSE));
    CHECK(gauge.m_pDial == second.GetIDispatch(FALSE));
    // The gauge still holds the reference from the second put. The field is emptied first and the
    // reference given back after that, so no stale pointer remains.
    std::exchange(gauge.m_pDial, nullptr)->Release();
}

TEST_CASE("the client raises the server's exception with its description, and its own failures")
{
    CGauge gauge;
    const COleDispatchClient client(gauge.GetIDispatch(TRUE));

    const auto raised = Raised<Cvx::CCOMException>([&] {
        client.InvokeHelper(Fail, DISPATCH_METHOD, VT_EMPTY, nullptr, YexParamTypes<VT_BSTR>,
                            L"The dial broke.");
    });
    REQUIRE(raised);
    CHECK(raised->Result() == DISP_E_EXCEPTION);
    REQUIRE(raised->ErrorInfo());
    CBstrHolder description;
    CHECK(raised->ErrorInfo()->GetDescription(description.Receive()) == S_OK);
    CHECK(Text(description.Get()) == L"The dial broke.");

    // An id beyond the gauge's members. The error comes from the server's refusal, not from an
    // exception that a member raised.
    const auto missing = Raised<Cvx::CCOMException>(
        [&] { client.InvokeHelper(Weight + 9, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); });
    REQUIRE(missing);
    CHECK(missing->Result() == DISP_E_MEMBERNOTFOUND);

    // The label is text that cannot become a number, so the read fails when a VT_I4 is asked for.
    gauge.m_strLabel = L"not a number";
    long number = 0;
    const auto unconverted =
        Raised<Cvx::CCOMException>([&] { client.GetProperty(Label, VT_I4, &number); });
    REQUIRE(unconverted);
    CHECK(unconverted->Result() == DISP_E_TYPEMISMATCH);
}

TEST_CASE("a client without an object does nothing, and copies hold references of their own")
{
    const COleDispatchClient empty;
    // A value that no call would give by chance: it shows that the result is left alone when there
    // is no object to call.
    long untouched = 17;
    empty.InvokeHelper(Scale, DISPATCH_METHOD, VT_I4, &untouched, YexParamTypes<VT_R8, VT_I4>, 1.0,
                       2L);
    CHECK(untouched == 17);

    CGauge gauge;
    IDispatch* dispatch = gauge.GetIDispatch(FALSE);
    const ULONG before = ReferenceCount(dispatch);
    {
        COleDispatchClient client(gauge.GetIDispatch(TRUE));
        const COleDispatchClient copy(client);
        COleDispatchClient assigned;
        assigned = copy;
        // Assigning to itself must neither lose the reference nor add one, so three clients still
        // account for exactly three.
        assigned = assigned;
        CHECK(ReferenceCount(dispatch) == before + 3);
        // Detaching moves the client's reference to the caller without releasing it, hence the
        // unchanged count below.
        IDispatch* detached = client.DetachDispatch();
        CHECK(client.m_lpDispatch == nullptr);
        COleDispatchClient borrowed;
        // With FALSE the client only borrows the pointer, so ReleaseDispatch forgets it and leaves
        // the count as it is.
        borrowed.Attach(detached, FALSE);
        borrowed.ReleaseDispatch();
        CHECK(ReferenceCount(dispatch) == before + 3);
        // The detached reference has no owner any more and must be given back by hand. The copy
        // and the assigned client return theirs at the end of the block.
        detached->Release();
    }
    CHECK(ReferenceCount(dispatch) == before);
}

TEST_CASE("a client's call with numbers needs no memory from the heap")
{
    CGauge gauge;
    const COleDispatchClient client(gauge.GetIDispatch(TRUE));
    double scaled = 0;
    // Counted after the gauge and the client are made, so that only the call itself is measured.
    const int before = Allocations::Count();
    client.InvokeHelper(Scale, DISPATCH_METHOD, VT_R8, &scaled, YexParamTypes<VT_R8, VT_I4>, 2.5,
                        3L);
    CHECK(Allocations::Count() == before);
    CHECK(scaled == 7.5);
}

TEST_CASE("a client creates objects by class id or prog id, and says why it could not")
{
    // Declared first so that COM outlives the client, which may still hold an object when the test
    // ends.
    const ComApartment apartment;

    COleException error(S_OK);
    COleDispatchClient client;
    CHECK_FALSE(client.Create(L"Corvex.NoSuchClass", &error));
    CHECK(error.m_sc == CO_E_CLASSSTRING);
    CHECK_FALSE(client.Create(L"{not a class id}", &error));
    // For text in braces that is no class id, only failure is required and not one particular
    // code.
    CHECK(FAILED(error.m_sc));

    // The category manager answers no IDispatch.
    CHECK_FALSE(client.Create(CLSID_StdComponentCategoriesMgr, &error));
    // Here the object itself can be made, and the failure comes at the step of asking it for
    // IDispatch. The client must stay empty.
    CHECK(error.m_sc == E_NOINTERFACE);
    CHECK(client.m_lpDispatch == nullptr);
}

TEST_CASE("the client drives the system's dictionary")
{
    const ComApartment apartment;
    COleDispatchClient dictionary;
    REQUIRE(dictionary.Create(L"Scripting.Dictionary"));

    const COleVariantValue key(L"north");
    const COleVariantValue item(7L);
    dictionary.InvokeHelper(IdOf(dictionary, L"Add"), DISPATCH_METHOD, VT_EMPTY, nullptr,
                            YexParamTypes<VT_VARIANT, VT_VARIANT>, &key, &item);
    long count = 0;
    dictionary.GetProperty(IdOf(dictionary, L"Count"), VT_I4, &count);
    CHECK(count == 1);

    long found = 0;
    // Item takes the key as an argument, so it is read with InvokeHelper: GetProperty has no place
    // for arguments.
    dictionary.InvokeHelper(IdOf(dictionary, L"Item"), DISPATCH_PROPERTYGET, VT_I4, &found,
                            YexParamTypes<VT_VARIANT>, &key);
    CHECK(found == 7);

    // Starts as TRUE, so the FALSE below can only have come from the call.
    BOOL exists = TRUE;
    const COleVariantValue other(L"south");
    dictionary.InvokeHelper(IdOf(dictionary, L"Exists"), DISPATCH_METHOD, VT_BOOL, &exists,
                            YexParamTypes<VT_VARIANT>, &other);
    CHECK(exists == FALSE);

    dictionary.InvokeHelper(IdOf(dictionary, L"Exists"), DISPATCH_METHOD, VT_BOOL, &exists,
                            YexParamTypes<VT_VARIANT>, &key);
    CHECK(exists == TRUE);
    // The key has been passed by address several times. It must come out unchanged, since the
    // caller still owns it.
    CHECK(Text(V_BSTR(&key)) == L"north");

    dictionary.InvokeHelper(IdOf(dictionary, L"Remove"), DISPATCH_METHOD, VT_EMPTY, nullptr,
                            YexParamTypes<VT_VARIANT>, &key);
    dictionary.GetProperty(IdOf(dictionary, L"Count"), VT_I4, &count);
    CHECK(count == 0);
}
