// IDispatch over a command target's dispatch maps.
#include "ole/automation/dispatch_impl.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/ole/dispatch_map.h>
#include <corvexwin/ole/holders.h>

#include <algorithm>

namespace Ryk {
namespace {

// Stands while no argument is to blame. Invoke passes an index on to its client only when it
// differs from this.
constexpr UINT NoArgumentError = static_cast<UINT>(-1);
constexpr WORD AnyPut = DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF;
DISPID putName = DISPID_PROPERTYPUT;

UINT ParameterCount(const YEX_DISPATCH_MAP_ENTRY& entry)
{
    UINT count = 0;
    for (const BYTE* code = entry.m_pbParams; code && *code; ++code)
        ++count;
    return count;
}

// A member variable has no m_pfnMember, and a property with a setter has an m_pfnSetMember. What
// remains, a function without a setter, counts as a method.
bool IsProperty(const YEX_DISPATCH_MAP_ENTRY& entry)
{
    return !entry.m_pfnMember || entry.m_pfnSetMember;
}

/// Records for the member whether its client wants the result, and restores the flag after.
class CResultExpectedScope : CNonCopyable {
public:
    CResultExpectedScope(CCmdTarget& target, BOOL expected)
        : m_target(target), m_bWas(COleDispatchImpl::SetResultExpected(target, expected))
    {}
    // Calls nest when a member leads back into Invoke on the same target, and the outer member
    // must then find its own flag again. This also runs when the member raises.
    ~CResultExpectedScope() { COleDispatchImpl::SetResultExpected(m_target, m_bWas); }

private:
    CCmdTarget& m_target;
    BOOL m_bWas;
};

/// Runs a body in which nothing may raise out of an interface method.
template <class Body>
HRESULT Guarded(Body&& body) noexcept
{
    return YexComGuard(body, [](HRESULT mapped) { return mapped; });
}

/// One automation call on the maps: the steps of Invoke between its checks of the interface id
/// and the replacing of an object value by its default value.
class CDispatchCall : CNonCopyable {
public:
    // Copies *parameters twice: m_local is changed on the way to the member, while m_given keeps
    // the counts that the client sent. Both point at the client's own argument array, so writing
    // to an element changes the client's data.
    CDispatchCall(COleDispatchImpl& part, DISPID member, LCID locale, WORD flags,
                  DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* excepInfo)
        : m_part(part),
          m_target(part.Target()),
          m_member(member),
          m_locale(locale),
          m_flags(flags),
          m_given(*parameters),
          m_local(*parameters),
          m_pResult(result),
          m_pExcepInfo(excepInfo)
    {}

    // Runs on every way out of the call, so a replaced argument goes back into the client's array
    // even after a failure.
    ~CDispatchCall()
    {
        RestoreReplacedValue();
        if (V_VT(&m_ownResult) != VT_EMPTY)
            VariantClear(&m_ownResult);
    }

    HRESULT Run();

    UINT m_nArgumentError = NoArgumentError;

private:
    HRESULT CheckNamedArguments() const;
    void TurnMethodIntoProperty();
    /// S_FALSE: the put goes on as an ordinary one.
    HRESULT AssignObject();
    HRESULT PutIntoDefaultMember();
    HRESULT CheckGet();
    HRESULT CallMember();
    HRESULT IndexReturnedObject(HRESULT called);
    void RestoreReplacedValue();

    // The new value of a put. Arguments come in reverse order, so the last one is element 0. At
    // least one must exist, which Run checks before a put gets this far.
    VARIANT& Value() const noexcept { return m_given.rgvarg[0]; }

    COleDispatchImpl& m_part;
    CCmdTarget& m_target;
    const DISPID m_member;
    const LCID m_locale;
    WORD m_flags;
    DISPPARAMS m_given;
    DISPPARAMS m_local;
    VARIANT* m_pResult;
    EXCEPINFO* m_pExcepInfo;
    const YEX_DISPATCH_MAP_ENTRY* m_pEntry = nullptr;
    bool m_bReplacedValue = false;
    VARIANT m_savedValue{};
    bool m_bKeptArguments = false;
    /// Receives the object to index when the client wants no result.
    VARIANT m_ownResult{};
};

// Settles whether the call is a get, a put or a method before it calls the member. The order
// matters: TurnMethodIntoProperty changes the flags that the later branches test, and CheckGet may
// set aside arguments that CallMember would otherwise take for a put.
HRESULT CDispatchCall::Run()
{
    if (const HRESULT named = CheckNamedArguments(); FAILED(named))
        return named;
    m_pEntry = m_target.FindDispatchEntry(m_member);
    if (!m_pEntry)
        return DISP_E_MEMBERNOTFOUND;

    TurnMethodIntoProperty();
    if (m_flags & AnyPut) {
        m_pResult = nullptr;
        if (!IsProperty(*m_pEntry))
            return DISP_E_TYPEMISMATCH;
        if (m_local.cArgs == 0)
            return DISP_E_PARAMNOTOPTIONAL;
        // DISPATCH_PROPERTYPUTREF stays out of this, as it assigns the object itself and not its
        // default value.
        if (m_flags == DISPATCH_PROPERTYPUT && m_member != DISPID_VALUE) {
            if (const HRESULT assigned = AssignObject(); assigned != S_FALSE)
                return assigned;
        }
        if (!m_pEntry->m_pfnMember && m_local.cArgs > 1)
            return DISP_E_BADPARAMCOUNT;
    } else if (const HRESULT checked = CheckGet(); FAILED(checked)) {
        return checked;
    }
    // CheckGet looks for a missing result only when the flags are a pure get. With DISPATCH_METHOD
    // | DISPATCH_PROPERTYGET, a member variable could still arrive here with nothing to set and
    // nowhere to put its value.
    if (!m_pEntry->m_pfnMember && m_local.cArgs == 0 && !m_pResult)
        return DISP_E_PARAMNOTOPTIONAL;
    return IndexReturnedObject(CallMember());
}

HRESULT CDispatchCall::CheckNamedArguments() const
{
    if (m_local.cNamedArgs == 0)
        return S_OK;
    if (m_local.cNamedArgs > 1 || !m_local.rgdispidNamedArgs ||
        m_local.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
        return DISP_E_NONAMEDARGS;
    return S_OK;
}

// A client may send DISPATCH_METHOD alone for a property, so the argument count decides. With one
// declared parameter, a single argument is an index and makes a get; a second one must be the
// value and makes a put.
void CDispatchCall::TurnMethodIntoProperty()
{
    if (m_flags != DISPATCH_METHOD || !IsProperty(*m_pEntry))
        return;
    if (m_local.cArgs <= ParameterCount(*m_pEntry)) {
        m_flags = DISPATCH_PROPERTYGET;
    } else {
        m_flags = DISPATCH_PROPERTYPUTREF;
        m_local.cNamedArgs = 1;
    }
}

// An object given as the value is replaced by its default value, and a property that holds an
// object passes the value on to that object's default member. When either object has no default
// member, the put goes on with the client's original value.
HRESULT CDispatchCall::AssignObject()
{
    if (V_VT(&Value()) == VT_DISPATCH && V_DISPATCH(&Value())) {
        // A plain move: m_savedValue takes over the client's reference, and the slot is emptied to
        // receive the default value without releasing the object.
        m_savedValue = Value();
        Value() = VARIANT{};
        m_bReplacedValue = true;
        DISPPARAMS none = {};
        const HRESULT read = V_DISPATCH(&m_savedValue)
                                 ->Invoke(DISPID_VALUE, IID_NULL, m_locale, DISPATCH_PROPERTYGET,
                                          &none, &Value(), nullptr, nullptr);
        if (read == DISP_E_MEMBERNOTFOUND) {
            RestoreReplacedValue();
            return S_FALSE;
        }
        if (FAILED(read))
            return read;
    }
    if (m_pEntry->m_vt != VT_DISPATCH)
        return S_FALSE;

    const HRESULT put = PutIntoDefaultMember();
    if (put != DISP_E_MEMBERNOTFOUND)
        return put;
    RestoreReplacedValue();
    return S_FALSE;
}

HRESULT CDispatchCall::PutIntoDefaultMember()
{
    const bool indexed = ParameterCount(*m_pEntry) != 0;
    DISPPARAMS indexes = {};
    // Element 0 is the new value, so the indexes start at element 1: for Item(7) = x the array is
    // {x, 7}, and the get receives only {7}.
    if (indexed)
        indexes = {m_given.rgvarg + 1, nullptr, m_given.cArgs - 1, 0};
    CVariantHolder current;
    const HRESULT read =
        m_part.Invoke(m_member, IID_NULL, m_locale, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                      &indexes, current.Receive(), nullptr, nullptr);
    if (FAILED(read))
        return read;
    if (V_VT(&current) != VT_DISPATCH || !V_DISPATCH(&current))
        return DISP_E_TYPEMISMATCH;

    DISPPARAMS value = {&Value(), &putName, 1, 1};
    // The get has used up the indexes of an indexed property, so only the value is left. Without
    // declared parameters all arguments go on, and the object's default member takes any indexes
    // itself.
    DISPPARAMS* put = indexed ? &value : &m_local;
    UINT argumentError = NoArgumentError;
    const HRESULT written =
        V_DISPATCH(&current)->Invoke(DISPID_VALUE, IID_NULL, m_locale, DISPATCH_PROPERTYPUT, put,
                                     nullptr, m_pExcepInfo, &argumentError);
    m_nArgumentError = argumentError;
    return written;
}

HRESULT CDispatchCall::CheckGet()
{
    if (m_flags == DISPATCH_PROPERTYGET) {
        if (m_pEntry->m_vt == VT_EMPTY)
            return DISP_E_BADPARAMCOUNT;
        if (!m_pResult)
            return DISP_E_PARAMNOTOPTIONAL;
    }
    if (m_local.cArgs == 0 || ParameterCount(*m_pEntry) != 0)
        return S_OK;
    // Arguments to a member that declares none make sense only when it returns an object to index
    // with them.
    if (m_pEntry->m_vt != VT_DISPATCH)
        return DISP_E_BADPARAMCOUNT;

    // Collection indexing: the arguments go to the object that the member returns.
    m_bKeptArguments = true;
    // m_given still has the count, so IndexReturnedObject can hand the arguments on after the
    // member has run without them.
    m_local.cArgs = 0;
    m_local.cNamedArgs = 0;
    if (!m_pResult)
        m_pResult = &m_ownResult;
    return S_OK;
}

HRESULT CDispatchCall::CallMember()
{
    // m_ownResult counts as a result too, so a member that is called only for the object to index
    // is told that its result is needed.
    const CResultExpectedScope expected(m_target, m_pResult != nullptr);
    HRESULT called = S_OK;
    try {
        if (m_pEntry->m_pfnMember) {
            called = m_target.InvokeDispatchMember(m_pEntry, m_flags, m_pResult, &m_local,
                                                   &m_nArgumentError);
        } else if (m_local.cArgs != 0) {
            called = m_target.SetStandardProperty(m_pEntry, &m_local, &m_nArgumentError);
        } else {
            called = m_target.GetStandardProperty(m_pEntry, m_pResult, &m_nArgumentError);
        }
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> exception(caught);
        const auto* com = dynamic_cast<const Cvx::CCOMException*>(caught);
        // A COM exception keeps its own HRESULT. Any other becomes DISP_E_EXCEPTION, which sends
        // the client to the exception information.
        called = com ? com->Result() : DISP_E_EXCEPTION;
        if (m_pExcepInfo) {
            const YEX_MODULE_STATE_GUARD guard(com ? YexGetModuleState()
                                                   : m_target.GetModuleState());
            YexFillExcepInfo(m_pExcepInfo, caught);
        }
    } catch (CException* caught) {
        const CCaught<CException> exception(caught);
        called = DISP_E_EXCEPTION;
        if (m_pExcepInfo) {
            // Process finds the help file through the current module state, so the target's state
            // must be in force here.
            const YEX_MODULE_STATE_GUARD guard(m_target.GetModuleState());
            COleDispatchException::Process(m_pExcepInfo, caught);
        }
    }
    return called;
}

HRESULT CDispatchCall::IndexReturnedObject(HRESULT called)
{
    if (FAILED(called) || !m_bKeptArguments)
        return called;
    if (V_VT(m_pResult) != VT_DISPATCH || !V_DISPATCH(m_pResult))
        return DISP_E_TYPEMISMATCH;

    // The object moves into a holder because *m_pResult is about to receive the indexed value. For
    // Items(2), the member has returned the collection, whose default member now gets the 2.
    CVariantHolder returned;
    *returned.Receive() = *m_pResult;
    *m_pResult = VARIANT{};
    VARIANT* target = m_pResult == &m_ownResult ? nullptr : m_pResult;
    UINT argumentError = NoArgumentError;
    const HRESULT indexed = V_DISPATCH(&returned)->Invoke(
        DISPID_VALUE, IID_NULL, m_locale, m_flags, &m_given, target, m_pExcepInfo, &argumentError);
    m_nArgumentError = argumentError;
    return indexed;
}

void CDispatchCall::RestoreReplacedValue()
{
    // The flag drops on the first run, so the destructor's later call does not clear a value that
    // is already back in place.
    if (!std::exchange(m_bReplacedValue, false))
        return;
    VariantClear(&Value());
    Value() = m_savedValue;
}

} // namespace

BOOL COleDispatchImpl::SetResultExpected(CCmdTarget& target, BOOL expected) noexcept
{
    return std::exchange(target.m_bResultExpected, expected);
}

STDMETHODIMP COleDispatchImpl::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return Guarded([&] {
        *count = Target().GetTypeInfoCount();
        return S_OK;
    });
}

STDMETHODIMP COleDispatchImpl::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (index != 0)
        return E_INVALIDARG;
    return Guarded([&] {
        IID iid;
        if (!Target().GetDispatchIid(&iid))
            return E_NOTIMPL;
        return Target().GetCachedTypeInfo(locale, iid, info);
    });
}

STDMETHODIMP COleDispatchImpl::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                             DISPID* ids)
{
    if (iid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    return Guarded([&] {
        CInterfacePtr<ITypeInfo> info;
        // With a locale, the type information supplies the names if the target has any; otherwise
        // the maps are searched.
        if (locale != 0 && SUCCEEDED(GetTypeInfo(0, locale, info.Receive())) && info) {
            const HRESULT found = info->GetIDsOfNames(names, count, ids);
            return found == TYPE_E_ELEMENTNOTFOUND ? DISP_E_UNKNOWNNAME : found;
        }
        ids[0] = CCmdTarget::FindDispatchIdByName(Target().GetDispatchMap(), names[0]);
        // Names after the first are parameter names, which CheckNamedArguments would refuse
        // anyway, so the outcome rests on the member's name alone.
        std::fill(ids + 1, ids + count, DISPID_UNKNOWN);
        return ids[0] == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
    });
}

STDMETHODIMP COleDispatchImpl::Invoke(DISPID member, REFIID iid, LCID locale, WORD flags,
                                      DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* excepInfo,
                                      UINT* argumentError)
{
    // The client's VARIANT may be uninitialized, so it is overwritten and not cleared.
    if (result)
        *result = VARIANT{};
    if (iid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!parameters)
        return E_INVALIDARG;
    return Guarded([&] {
        if (!Target().CanInvoke(member))
            return E_UNEXPECTED;
        CDispatchCall call(*this, member, locale, flags, parameters, result, excepInfo);
        const HRESULT done = call.Run();
        if (FAILED(done) && argumentError && call.m_nArgumentError != NoArgumentError)
            *argumentError = call.m_nArgumentError;
        return done;
    });
}

} // namespace Ryk
