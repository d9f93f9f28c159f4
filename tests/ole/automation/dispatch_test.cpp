/*
 * Tests the server's side of automation: the IDispatch that a CCmdTarget offers once automation is
 * enabled, and the dispatch map behind it. An id leads to a map entry, the arguments are converted
 * to what that entry takes, and the result, error code and failing argument's index travel back as
 * Invoke defines them. Call and Put wrap Invoke and collect all of this in an Outcome. Some tests
 * build DISPPARAMS themselves, where the arguments stand in reverse order. The last test adds type
 * information and shows when it takes the map's place in looking up names.
 */
#include "gauge_maps.h"

#include <support/allocations.h>
#include <support/com_rules.h>
#include <support/dispatch_calls.h>

#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/type_lib_cache.h>
#include <corvexwin/resource_ids.h>

#include <corvex/message_box.h>

#include <olectl.h>

using namespace Ryk;
using namespace Test;
using namespace Gauges;

namespace {

/// Its default value is its level.
class CKnob : public CCmdTarget {
    YEX_CREATABLE_CLASS(CKnob, CCmdTarget)
    YEX_HAS_DISPATCH

public:
    // Without this call GetIDispatch would give null, and the knob could not be put into an object
    // property.
    CKnob() { EnableAutomation(); }

    long m_nLevel = 0;
};

// The second entry makes Level the default value, so an assignment to the knob as a whole ends up
// in m_nLevel.
YEX_DISPATCH_MAP(CKnob, Dispatch::Variable<&CKnob::m_nLevel>(L"Level"),
                 Dispatch::DefaultValue(L"Level"))

/// An IDispatch that this library did not make.
struct CForeignDispatch : IDispatch {
    // Answers every interface id with itself, so a successful QueryInterface proves nothing about
    // who made the object.
    STDMETHODIMP QueryInterface(REFIID, void** object) override
    {
        *object = this;
        return S_OK;
    }
    // The counts are constant and nothing is ever deleted: the object lives on the test's stack.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                        UINT*) override
    {
        return E_NOTIMPL;
    }
};

// Uses locale 0, which keeps the lookup to the dispatch map. A failure is recorded but does not
// end the test.
DISPID IdOf(IDispatch* dispatch, const wchar_t* name)
{
    DISPID id = 0;
    auto* text = const_cast<wchar_t*>(name);
    CHECK(dispatch->GetIDsOfNames(IID_NULL, &text, 1, 0, &id) == S_OK);
    return id;
}

// Takes ten-thousandths, the unit of CY: 12'345 stands for 1.2345.
CY Currency(LONGLONG amount)
{
    CY value;
    value.int64 = amount;
    return value;
}

} // namespace

TEST_CASE("implicit ids stand for the map and the place, and names find them")
{
    CGauge gauge;
    IDispatch* dispatch = gauge.GetIDispatch(FALSE);
    REQUIRE(dispatch);

    // In an implicit id the low word is the place in a map and the high word tells which map.
    // Shift is at place 3 of map 0, and Offset, 0x10002, at place 2 of map 1. The names below
    // differ in case from the entries and are still found.
    CHECK(IdOf(dispatch, L"Shift") == 3);
    CHECK(IdOf(dispatch, L"offset") == 0x10002);
    CHECK(IdOf(dispatch, L"TICKS") == TicksId);
    CHECK(gauge.FindDispatchEntry(3) == gauge.FindDispatchEntry(IdOf(dispatch, L"Shift")));
    CHECK(std::wstring(gauge.FindDispatchEntry(3)->m_pszName) == L"Shift");
    CHECK(std::wstring(gauge.FindDispatchEntry(OffsetId)->m_pszName) == L"Offset");
    CHECK(std::wstring(gauge.FindDispatchEntry(TicksId)->m_pszName) == L"Ticks");
    // DISPID_VALUE leads to the entry of the default member and not to a place in the map.
    CHECK(std::wstring(gauge.FindDispatchEntry(DISPID_VALUE)->m_pszName) == L"Greet");
    // Ids of the right form that lead nowhere: place 3 of map 1, place 1 of map 2, and an id past
    // the explicit ones. Each must give null and not a neighbouring entry.
    CHECK(gauge.FindDispatchEntry(0x10003) == nullptr);
    CHECK(gauge.FindDispatchEntry(0x20001) == nullptr);
    CHECK(gauge.FindDispatchEntry(Weight + 2) == nullptr);

    wchar_t scale[] = L"Scale";
    wchar_t factor[] = L"factor";
    wchar_t* names[] = {scale, factor};
    DISPID ids[2] = {};
    // Only the first name is a member; those after it name its parameters. The map knows no
    // parameter names, so "factor" stays DISPID_UNKNOWN while the call still succeeds.
    CHECK(dispatch->GetIDsOfNames(IID_NULL, names, 2, 0, ids) == S_OK);
    CHECK(ids[0] == Scale);
    CHECK(ids[1] == DISPID_UNKNOWN);
    wchar_t* unknown[] = {factor};
    CHECK(dispatch->GetIDsOfNames(IID_NULL, unknown, 1, 0, ids) == DISP_E_UNKNOWNNAME);
    // A refused lookup must overwrite the slot, which still held the id of Scale from the call
    // before.
    CHECK(ids[0] == DISPID_UNKNOWN);
    // The interface id is reserved and has to be IID_NULL, even for a name that exists.
    CHECK(dispatch->GetIDsOfNames(IID_IDispatch, names, 1, 0, ids) == DISP_E_UNKNOWNINTERFACE);
    // Without type information a locale changes nothing.
    CHECK(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, ids) == S_OK);
    CHECK(ids[0] == Scale);
}

TEST_CASE("a member gets its arguments converted and gives its result by its type")
{
    // One call: the member, its arguments in the order in which they are declared, and the result
    // with its exact type.
    struct Case {
        DISPID member;
        std::vector<COleVariantValue> arguments;
        COleVariantValue expected;
    };
    // The type tag and the value are set separately, because a DATE is a plain double and would
    // otherwise count as VT_R8.
    COleVariantValue date;
    V_VT(&date) = VT_DATE;
    V_DATE(&date) = 2.0;
    COleVariantValue later;
    V_VT(&later) = VT_DATE;
    V_DATE(&later) = 3.5;
    COleVariantValue money;
    V_VT(&money) = VT_CY;
    V_CY(&money) = Currency(12'345);
    COleVariantValue shifted;
    V_VT(&shifted) = VT_CY;
    V_CY(&shifted) = Currency(32'345);
    COleVariantValue byte;
    byte = BYTE{41};
    COleVariantValue bumped;
    bumped = BYTE{42};
    COleVariantValue half;
    half = 1.5f;
    COleVariantValue three;
    three = 3.0f;

    // Some rows need a conversion first: the texts "2.5" and "4" become a double and a long and
    // give 10.0, and the number 5 becomes VARIANT_TRUE. Echo doubles a text but returns a number
    // as it came.
    const std::vector<Case> cases = {
        {Halve, {three}, half},
        {Scale, {Real(2.5), COleVariantValue(3L)}, Real(7.5)},
        {Scale, {COleVariantValue(L"2.5"), COleVariantValue(L"4")}, Real(10.0)},
        {Shift, {money, COleVariantValue(short{2})}, shifted},
        {Greet, {COleVariantValue(L"Ann")}, COleVariantValue(L"Hello, Ann")},
        {DISPID_VALUE, {COleVariantValue(L"Bo")}, COleVariantValue(L"Hello, Bo")},
        {Echo, {COleVariantValue(L"ab")}, COleVariantValue(L"abab")},
        {Echo, {COleVariantValue(7L)}, COleVariantValue(7L)},
        {Check, {COleVariantValue(5L)}, COleVariantValue(short{VARIANT_TRUE}, VT_BOOL)},
        {Check, {COleVariantValue(0L)}, COleVariantValue(short{VARIANT_FALSE}, VT_BOOL)},
        {Later, {date, Real(1.5)}, later},
        {Bump, {byte}, bumped},
        {ReadingId, {}, COleVariantValue(2L)},
        {OffsetId, {COleVariantValue(5L)}, COleVariantValue(1005L)},
    };

    CGauge gauge;
    for (const Case& test : cases) {
        CAPTURE(test.member);
        Outcome outcome =
            Call(gauge.GetIDispatch(FALSE), test.member, DISPATCH_METHOD, test.arguments);
        REQUIRE(outcome.result == S_OK);
        // The type is compared separately, because VarCmp converts between numeric types and would
        // accept a long where a double is expected.
        CHECK(V_VT(&outcome.value) == V_VT(&test.expected));
        CHECK(VarCmp(&outcome.value, const_cast<COleVariantValue*>(&test.expected),
                     LOCALE_USER_DEFAULT, 0) == VARCMP_EQ);
    }
}

TEST_CASE("arguments by reference reach the member, and the member's writes reach the client")
{
    CGauge gauge;
    // The VARIANT holds only the address of this variable, so the member's increment must show
    // here as well as in the result.
    long counter = 4;
    COleVariantValue reference;
    V_VT(&reference) = VT_I4 | VT_BYREF;
    V_I4REF(&reference) = &counter;
    Outcome outcome = Call(gauge.GetIDispatch(FALSE), Count, DISPATCH_METHOD, {reference});
    CHECK(outcome.result == S_OK);
    CHECK(V_I4(&outcome.value) == 5);
    CHECK(counter == 5);

    // A value where a reference is wanted cannot be converted.
    outcome = Call(gauge.GetIDispatch(FALSE), Count, DISPATCH_METHOD, {COleVariantValue(1L)});
    CHECK(outcome.result == DISP_E_TYPEMISMATCH);
    // The index is that of the only argument.
    CHECK(outcome.argumentError == 0);
}

TEST_CASE("missing, extra and unconvertible arguments are refused with the argument's index")
{
    CGauge gauge;
    IDispatch* dispatch = gauge.GetIDispatch(FALSE);

    Outcome outcome = Call(dispatch, OffsetId, DISPATCH_METHOD, {COleVariantValue(5L)});
    CHECK(outcome.result == S_OK);
    // The member is called even without its optional argument. It sees the form that automation
    // uses for one left out: VT_ERROR with DISP_E_PARAMNOTFOUND.
    CHECK(gauge.m_optionalType == VT_ERROR);
    CHECK(gauge.m_optionalError == DISP_E_PARAMNOTFOUND);

    outcome = Call(dispatch, OffsetId, DISPATCH_METHOD,
                   {COleVariantValue(1L), COleVariantValue(2L), COleVariantValue(3L)});
    CHECK(outcome.result == DISP_E_BADPARAMCOUNT);
    CHECK(outcome.argumentError == 1);

    // The first argument is not optional, so an empty list is refused, unlike the call above that
    // left out only the second.
    outcome = Call(dispatch, OffsetId, DISPATCH_METHOD, {});
    CHECK(outcome.result == DISP_E_PARAMNOTOPTIONAL);
    CHECK(outcome.argumentError == 0);

    outcome =
        Call(dispatch, Scale, DISPATCH_METHOD, {COleVariantValue(L"abc"), COleVariantValue(2L)});
    CHECK(outcome.result == DISP_E_TYPEMISMATCH);
    // The index counts in the reversed order of DISPPARAMS: of two arguments the last has index 0,
    // so "abc", the first, has index 1.
    CHECK(outcome.argumentError == 1);

    CHECK(Call(dispatch, Weight + 7, DISPATCH_METHOD, {}).result == DISP_E_MEMBERNOTFOUND);
    // Built by hand to pass one named argument, which a method call must refuse before it looks at
    // the value.
    DISPID named = 1;
    COleVariantValue argument(1L);
    DISPPARAMS parameters = {&argument, &named, 1, 1};
    CHECK(dispatch->Invoke(Halve, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr,
                           nullptr) == DISP_E_NONAMEDARGS);
}

TEST_CASE("properties of get and set members, indexed and write-only")
{
    CGauge gauge;
    IDispatch* dispatch = gauge.GetIDispatch(FALSE);

    // The index comes first and the new value last, as for the client's side.
    CHECK(Put(dispatch, Limit, {COleVariantValue(1L), COleVariantValue(L"high")}).result == S_OK);
    CHECK(gauge.m_limits[1] == L"high");
    Outcome read = Call(dispatch, Limit, DISPATCH_PROPERTYGET, {COleVariantValue(1L)});
    CHECK(read.result == S_OK);
    CHECK(std::wstring(V_BSTR(&read.value)) == L"high");

    // A method call with one argument more than the index is a put.
    CHECK(Call(dispatch, Limit, DISPATCH_METHOD, {COleVariantValue(2L), COleVariantValue(L"low")})
              .result == S_OK);
    CHECK(gauge.m_limits[2] == L"low");

    // A put with no arguments lacks even the value. The next line tries to put to a method, which
    // is a mismatch and not an unknown member.
    CHECK(Put(dispatch, Limit, {}).result == DISP_E_PARAMNOTOPTIONAL);
    CHECK(Put(dispatch, Halve, {Single(1.0f)}).result == DISP_E_TYPEMISMATCH);

    // Secret has a set function and no get function. The write goes through, and the read comes
    // back as an exception with the result left empty.
    CHECK(Put(dispatch, Secret, {COleVariantValue(9L)}).result == S_OK);
    CHECK(gauge.m_nSecret == 9);
    read = Call(dispatch, Secret, DISPATCH_PROPERTYGET, {});
    CHECK(read.result == DISP_E_EXCEPTION);
    CHECK(Text(read.info.bstrDescription) == L"Unable to read write-only property.");
    CHECK(Text(read.info.bstrSource) == std::wstring(Cvx::GetAppTitle()));
    CHECK(V_VT(&read.value) == VT_EMPTY);
}

TEST_CASE("a dispatch error that a check handler takes reaches the client as the framework's")
{
    CGauge gauge;
    // Has to stay alive during the call, because the case concerns an error raised while this
    // handler is in place. The client must still get code, text and help context.
    const ReturningChecks returning;
    const Outcome read = Call(gauge.GetIDispatch(FALSE), Secret, DISPATCH_PROPERTYGET, {});
    CHECK(read.result == DISP_E_EXCEPTION);
    CHECK(read.info.wCode == YEX_STR_WRITE_ONLY_PROPERTY);
    CHECK(Text(read.info.bstrDescription) == L"Unable to read write-only property.");
    // The help context is derived from the same code by adding the framework's base, so the two
    // fields must agree.
    CHECK(read.info.dwHelpContext == YEX_STR_WRITE_ONLY_PROPERTY + DispatchHelpContextBase);
}

TEST_CASE("exceptions of members become DISP_E_EXCEPTION with their description")
{
    CGauge gauge;
    IDispatch* dispatch = gauge.GetIDispatch(FALSE);

    // The text travels into the member and out again in the exception, so it shows that the
    // description is passed on unchanged.
    Outcome outcome = Call(dispatch, Fail, DISPATCH_METHOD, {COleVariantValue(L"The dial broke.")});
    CHECK(outcome.result == DISP_E_EXCEPTION);
    CHECK(Text(outcome.info.bstrDescription) == L"The dial broke.");

    outcome = Call(dispatch, Raise, DISPATCH_METHOD, {});
    CHECK(outcome.result == DISP_E_EXCEPTION);
    // Here the member chooses its own code, which must arrive in wCode beside the description.
    CHECK(outcome.info.wCode == CGauge::RaisedCode);
    CHECK(Text(outcome.info.bstrDescription) == L"Raised by the gauge.");
}

TEST_CASE("member variables are read and written in place, and writes are notified")
{
    CGauge gauge;
    IDispatch* dispatch = gauge.GetIDispatch(FALSE);

    CHECK(Put(dispatch, Label, {COleVariantValue(L"north")}).result == S_OK);
    CHECK(gauge.m_strLabel == L"north");
    // One put gives exactly one notification, and the read that follows gives none that this test
    // would need to count.
    CHECK(gauge.m_nLabelChanges == 1);
    Outcome read = Call(dispatch, Label, DISPATCH_PROPERTYGET, {});
    CHECK(std::wstring(V_BSTR(&read.value)) == L"north");

    // The text "12" is converted to the variable's type before it is stored.
    CHECK(Put(dispatch, Weight, {COleVariantValue(L"12")}).result == S_OK);
    CHECK(gauge.m_nWeight == 12);
    const Outcome refused = Put(dispatch, Weight, {COleVariantValue(L"heavy")});
    CHECK(refused.result == DISP_E_TYPEMISMATCH);
    CHECK(refused.argumentError == 0);
    // The conversion fails before the write, so the earlier 12 must survive the refused put.
    CHECK(gauge.m_nWeight == 12);

    CHECK(Put(dispatch, Sign, {COleVariantValue(-5L)}).result == S_OK);
    CHECK(gauge.m_cSign == -5);
    read = Call(dispatch, Sign, DISPATCH_PROPERTYGET, {});
    // The narrow type keeps its own tag and its sign, so -5 does not come back as 251.
    CHECK(V_VT(&read.value) == VT_I1);
    CHECK(V_I1(&read.value) == -5);

    CHECK(Put(dispatch, TicksId, {COleVariantValue(7L)}).result == S_OK);
    CHECK(gauge.m_nTicks == 7);

    // A VARIANT variable keeps the type that the client sent, so the double is neither converted
    // on its way in nor on its way out.
    CHECK(Put(dispatch, Value, {Real(2.5)}).result == S_OK);
    read = Call(dispatch, Value, DISPATCH_PROPERTYGET, {});
    CHECK(V_VT(&read.value) == VT_R8);
    CHECK(V_R8(&read.value) == 2.5);

    // A plain variable takes one value on a put and no argument on a get. Anything more is a wrong
    // count, as there is nothing to index.
    CHECK(Put(dispatch, Weight, {COleVariantValue(1L), COleVariantValue(2L)}).result ==
          DISP_E_BADPARAMCOUNT);
    CHECK(Call(dispatch, Weight, DISPATCH_PROPERTYGET, {COleVariantValue(1L)}).result ==
          DISP_E_BADPARAMCOUNT);
    // The result pointer is null here. A read without a place for its value is refused instead of
    // being dropped without a word.
    DISPPARAMS none = {};
    CHECK(dispatch->Invoke(Weight, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, nullptr, nullptr,
                           nullptr) == DISP_E_PARAMNOTOPTIONAL);
}

TEST_CASE("a VARIANT variable that cannot be copied reports the failure")
{
    // Used as a type tag that VARIANT copying does not accept, which makes the copy fail on
    // demand.
    constexpr VARTYPE invalidType = 0x7FF0;
    CGauge gauge;
    IDispatch* dispatch = gauge.GetIDispatch(FALSE);

    VARIANT invalid = {};
    V_VT(&invalid) = invalidType;
    CHECK(FAILED(Put(dispatch, Value, {COleVariantValue()}, &invalid).result));

    // Written straight into the member, because a put of this type is refused as the check above
    // shows.
    V_VT(&gauge.m_value) = invalidType;
    const Outcome read = Call(dispatch, Value, DISPATCH_PROPERTYGET, {});
    CHECK(FAILED(read.result));
    CHECK(V_VT(&read.value) == VT_EMPTY);
    // The bad tag is taken out again before the gauge ends, so no later clean-up meets it.
    V_VT(&gauge.m_value) = VT_EMPTY;
}

TEST_CASE("an object variable holds references, and a put assigns to the object's default value")
{
    CGauge gauge;
    IDispatch* dispatch = gauge.GetIDispatch(FALSE);
    CKnob knob;
    CKnob other;
    other.m_nLevel = 3;
    IDispatch* knobDispatch = knob.GetIDispatch(FALSE);
    // The baseline for the counts below, taken before any reference is handed out.
    const ULONG before = ReferenceCount(knobDispatch);

    COleVariantValue reference;
    V_VT(&reference) = VT_DISPATCH;
    V_DISPATCH(&reference) = knob.GetIDispatch(TRUE);
    CHECK(Put(dispatch, Dial, {reference}, nullptr, DISPATCH_PROPERTYPUTREF).result == S_OK);
    CHECK(gauge.m_pDial == knobDispatch);
    // One reference is held by the local VARIANT, which took over the one from GetIDispatch(TRUE),
    // and one by the gauge's field.
    CHECK(ReferenceCount(knobDispatch) == before + 2);

    // A put by value does not replace the object. The 7 goes to the default value of the knob
    // already in place, so the level changes and the pointer does not.
    CHECK(Put(dispatch, Dial, {COleVariantValue(7L)}).result == S_OK);
    CHECK(knob.m_nLevel == 7);
    CHECK(gauge.m_pDial == knobDispatch);

    COleVariantValue value;
    V_VT(&value) = VT_DISPATCH;
    V_DISPATCH(&value) = other.GetIDispatch(TRUE);
    const ULONG otherBefore = ReferenceCount(V_DISPATCH(&value));
    // An object put by value is read for its own default value: the 3 of `other` is stored in the
    // first knob. No reference to `other` may be kept, which the count below confirms.
    CHECK(Put(dispatch, Dial, {value}).result == S_OK);
    CHECK(knob.m_nLevel == 3);
    CHECK(gauge.m_pDial == knobDispatch);
    CHECK(ReferenceCount(V_DISPATCH(&value)) == otherBefore);

    // Overwriting the VARIANT gives back its reference and the next lines give back the gauge's.
    // Only then can the count equal the baseline.
    reference = COleVariantValue();
    gauge.m_pDial->Release();
    gauge.m_pDial = nullptr;
    CHECK(ReferenceCount(knobDispatch) == before);
}

TEST_CASE("arguments for an object property without parameters index the object it gives")
{
    CGauge inner;
    CGauge gauge;
    // Dial takes no parameters, so the argument passes on to the object it holds. That object's
    // default member is Greet, which answers "Hello, Cy".
    gauge.m_pDial = inner.GetIDispatch(TRUE);
    const Outcome outcome = Call(gauge.GetIDispatch(FALSE), Dial,
                                 DISPATCH_METHOD | DISPATCH_PROPERTYGET, {COleVariantValue(L"Cy")});
    CHECK(outcome.result == S_OK);
    CHECK(std::wstring(V_BSTR(&outcome.value)) == L"Hello, Cy");
}

TEST_CASE("a member learns whether its client wants the result")
{
    CGauge gauge;
    IDispatch* dispatch = gauge.GetIDispatch(FALSE);
    DISPPARAMS none = {};
    // Invoke gets no result pointer, so the member must learn that nobody waits for its answer.
    // Call, further down, supplies one, and the first answer turns to TRUE.
    CHECK(dispatch->Invoke(Wants, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr) ==
          S_OK);
    CHECK(gauge.m_bFirstAnswer == FALSE);
    CHECK(gauge.m_bSecondAnswer == TRUE);
    CHECK(Call(dispatch, Wants, DISPATCH_METHOD, {}).result == S_OK);
    CHECK(gauge.m_bFirstAnswer == TRUE);
}

TEST_CASE("a call needs no memory from the heap")
{
    CGauge gauge;
    IDispatch* dispatch = gauge.GetIDispatch(FALSE);
    // In the order that DISPPARAMS needs, last argument first: this is Scale(2.5, 3), which gives
    // 7.5.
    COleVariantValue arguments[] = {COleVariantValue(3L), Real(2.5)};
    DISPPARAMS parameters = {arguments, nullptr, 2, 0};
    VARIANT result = {};
    // Taken once the arguments are ready, so that the count covers Invoke alone.
    const int before = Allocations::Count();
    CHECK(dispatch->Invoke(Scale, IID_NULL, 0, DISPATCH_METHOD, &parameters, &result, nullptr,
                           nullptr) == S_OK);
    CHECK(Allocations::Count() == before);
    CHECK(V_R8(&result) == 7.5);
}

TEST_CASE("IDispatch exists once automation is enabled, and only ours lead back to an object")
{
    CCmdTarget plain;
    // Nothing has enabled automation on this object, so both ways to the interface must fail.
    CHECK(plain.GetIDispatch(FALSE) == nullptr);
    CInterfacePtr<IDispatch> refused;
    CHECK(plain.QuerySelf(IID_IDispatch, refused.ReceiveVoid()) == E_NOINTERFACE);

    CGauge gauge;
    CheckComRules(gauge.GetIDispatch(FALSE), {{IID_IDispatch}, {IID_IConnectionPointContainer}});
    CHECK(CCmdTarget::FromIDispatch(gauge.GetIDispatch(FALSE)) == &gauge);
    CForeignDispatch foreign;
    // A foreign object must be recognised as such although it claims to support every interface.
    // Taking it for a CCmdTarget would lead to a pointer to no such object.
    CHECK(CCmdTarget::FromIDispatch(&foreign) == nullptr);
    CHECK(CCmdTarget::FromIDispatch(nullptr) == nullptr);

    // Starts at 9, so the 0 shows that the call wrote its answer.
    UINT count = 9;
    CHECK(gauge.GetIDispatch(FALSE)->GetTypeInfoCount(&count) == S_OK);
    CHECK(count == 0);
    CInterfacePtr<ITypeInfo> info;
    CHECK(gauge.GetIDispatch(FALSE)->GetTypeInfo(0, 0, info.Receive()) == E_NOTIMPL);
    // An object has at most one type description, at index 0. Any other index is a bad argument,
    // whereas index 0 is merely not available here.
    CHECK(gauge.GetIDispatch(FALSE)->GetTypeInfo(1, 0, info.Receive()) == E_INVALIDARG);
}

namespace {

// The key under which CFontLike asks for its type library cache.
constexpr GUID FontKey = {0x3, 0, 0, {}};

/// Describes itself with the system's font dispatch interface.
class CFontLike : public CGauge {
    YEX_RUNTIME_CLASS(CFontLike, CGauge)

public:
    CFontLike()
    {
        {
            // The lookup runs under the global lock, and the inner block ends that lock before
            // LockTypeLibCache is called.
            const CGlobalLockScope lock(GlobalLockId::TypeLibCache);
            m_pCache = YexGetTypeLibCache(&FontKey);
        }
        // Comes after the lookup, since m_pCache is what GetTypeLibCache answers.
        LockTypeLibCache();
    }

    CTypeLibCache* GetTypeLibCache() override { return m_pCache; }
    // Loads the system's standard automation library. The caller receives the reference and has to
    // release it.
    HRESULT GetTypeLib(LCID, ITypeLib** library) override
    {
        return LoadTypeLib(L"stdole2.tlb", library);
    }
    // Names the interface whose description in that library stands for this object.
    BOOL GetDispatchIid(IID* iid) override
    {
        *iid = IID_IFontDisp;
        return TRUE;
    }

private:
    CTypeLibCache* m_pCache;
};

} // namespace

TEST_CASE("with a locale, names are looked up in the type information when there is some")
{
    // On the heap, because it ends through ReleaseSelf and not by leaving a scope.
    auto* font = new CFontLike;
    IDispatch* dispatch = font->GetIDispatch(FALSE);

    CInterfacePtr<ITypeInfo> info;
    CHECK(dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Receive()) == S_OK);
    CHECK(info);
    // Gives the description back before the lookups, so that they do not depend on a reference
    // held by the test.
    info.Reset();

    wchar_t name[] = L"Bold";
    wchar_t* names[] = {name};
    DISPID id = DISPID_UNKNOWN;
    // With a locale the type information decides: it knows Bold, and the dispatch map does not, so
    // the same name fails with locale 0.
    CHECK(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id) == S_OK);
    CHECK(id == DISPID_FONT_BOLD);
    CHECK(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id) == DISP_E_UNKNOWNNAME);

    wchar_t scale[] = L"Scale";
    // The opposite case: Scale is inherited from the gauge's map and is no member of the font
    // interface, so it is found only with locale 0.
    names[0] = scale;
    CHECK(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id) ==
          DISP_E_UNKNOWNNAME);
    CHECK(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id) == S_OK);
    CHECK(id == Scale);
    font->ReleaseSelf();
}
