// The automation client: native arguments become VARIANTs, and the result becomes native again.
#include <corvexwin/ole/dispatch_client.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/core/string.h>
#include <corvexwin/ole/holders.h>
#include <corvexwin/ole/ole_module.h>

#include <corvex/error_info.h>
#include <corvex/memory.h>

#include <array>
#include <cstring>
#include <memory>

namespace Ryk {
namespace {

/// Where the system has no remote activation, it refuses the remote server context.
constexpr DWORD AnyServer =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
constexpr DWORD AnyLocalServer = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;
constexpr WORD AnyPut = DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF;
/// A VT_BOOL by reference points at a BOOL, which the server sees as a VARIANT_BOOL.
constexpr BOOL ByRefTrue = 0xFFFF;
constexpr UINT NoArgumentError = static_cast<UINT>(-1);

DISPID putName = DISPID_PROPERTYPUT;

/// The arguments of one call: on the stack, unless there are very many. Strings made for the
/// call are freed at its end.
class CCallArguments : CNonCopyable {
public:
    // Keeps only the pointer to paramTypes, which must outlive the object because the destructor
    // reads the codes again. Zeroed slots count as VT_EMPTY, so when reading an argument raises
    // halfway, the destructor can still clear the slots that were not reached.
    CCallArguments(const BYTE* paramTypes, UINT count) : m_pParamTypes(paramTypes), m_nCount(count)
    {
        if (count > m_inline.size()) {
            m_pHeap.reset(static_cast<VARIANT*>(YexAllocate(count * sizeof(VARIANT))));
            std::memset(m_pHeap.get(), 0, count * sizeof(VARIANT));
        }
    }

    /// Only the strings that the call made: a VARIANT argument belongs to the caller.
    ~CCallArguments()
    {
        // The slots run backwards against the type codes, as InvokeHelperV fills them: with three
        // arguments, code 0 belongs to slot 2.
        for (UINT index = 0; index < m_nCount; ++index) {
            if (m_pParamTypes[index] == VT_BSTR)
                VariantClear(&Get()[m_nCount - 1 - index]);
        }
    }

    VARIANT* Get() noexcept { return m_pHeap ? m_pHeap.get() : m_inline.data(); }

private:
    // The block comes from YexAllocate, not from new, so the pointer needs a deleter of its own.
    struct CFree {
        void operator()(VARIANT* block) const noexcept { Cvx::doFree(block); }
    };

    const BYTE* m_pParamTypes;
    UINT m_nCount;
    std::array<VARIANT, MaxDispatchParameters> m_inline{};
    std::unique_ptr<VARIANT, CFree> m_pHeap;
};

/// Takes the next argument of the list as the type says, into the VARIANT.
void ReadArgument(VARTYPE type, va_list& arguments, VARIANT* argument)
{
    V_VT(argument) = type;
    if (type & VT_BYREF) {
        const VARTYPE base = type & ~VT_BYREF;
        if (base == VT_BOOL) {
            // The conversion is made in the caller's own variable. 0xFFFF fills the low 16 bits,
            // where the server reads VARIANT_TRUE, and a 0 or 0xFFFF that the server writes there
            // leaves a BOOL that still tests right.
            BOOL* flag = va_arg(arguments, BOOL*);
            *flag = *flag ? ByRefTrue : FALSE;
            V_BYREF(argument) = flag;
        } else if ((base >= VT_I2 && base <= VT_UNKNOWN) || base == VT_UI1) {
            // The pointer goes to the server as it is, so the server works directly on the
            // caller's variable, whose type must match the code.
            V_BYREF(argument) = va_arg(arguments, void*);
        }
        return;
    }
    switch (type) {
    case VT_I2:
        // A variadic call widens short to int and float to double, so such values are fetched in
        // the wide type and narrowed here.
        V_I2(argument) = static_cast<SHORT>(va_arg(arguments, int));
        break;
    case VT_I4:
    case VT_ERROR:
        V_I4(argument) = va_arg(arguments, LONG);
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        // No AddRef: the caller's reference covers the call, and the destructor of CCallArguments
        // releases no interface.
        V_UNKNOWN(argument) = va_arg(arguments, IUnknown*);
        break;
    case VT_R4:
        V_R4(argument) = static_cast<float>(va_arg(arguments, double));
        break;
    case VT_R8:
    case VT_DATE:
        V_R8(argument) = va_arg(arguments, double);
        break;
    case VT_CY:
        V_CY(argument) = *va_arg(arguments, const CY*);
        break;
    case VT_BSTR:
        V_BSTR(argument) = YexMakeBstr(va_arg(arguments, const wchar_t*)).Detach();
        break;
    case VT_BOOL:
        // VARIANT_TRUE is -1, so a BOOL of 1 cannot be passed on as it is.
        V_BOOL(argument) = va_arg(arguments, BOOL) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    // A flat copy that also replaces the type set above. It shares strings and interfaces with the
    // caller's VARIANT, so nothing here may clear it.
    case VT_VARIANT:
        *argument = *va_arg(arguments, const VARIANT*);
        break;
    case VT_UI1:
        V_UI1(argument) = static_cast<BYTE>(va_arg(arguments, int));
        break;
    default:
        break;
    }
}

/// Raises Cvx::CCOMException with the server's description of its exception.
void ThrowServerException(EXCEPINFO& info)
{
    // A server may put off writing the texts until they are asked for, so this has to run before
    // info is read.
    if (info.pfnDeferredFillIn)
        info.pfnDeferredFillIn(&info);
    CInterfacePtr<IErrorInfo> errorInfo;
    {
        // The error information copies the texts, which are freed also when it cannot be made.
        const CScopeExit freeTexts([&] {
            SysFreeString(info.bstrSource);
            SysFreeString(info.bstrDescription);
            SysFreeString(info.bstrHelpFile);
        });
        errorInfo.Attach(new Cvx::CErrorInfoImpl(info));
    }
    Cvx::ThrowCOMException(DISP_E_EXCEPTION, errorInfo.Get());
}

/// Stores the result, changed to the wanted type, where the caller wants it.
void StoreResult(VARTYPE type, CVariantHolder& answer, void* result)
{
    // The server may answer in another type than the wanted one, such as VT_I2 for VT_I4, so the
    // answer is first converted in place. VT_VARIANT takes any answer unchanged.
    if (type != VT_VARIANT && V_VT(&answer) != type) {
        const HRESULT changed = VariantChangeType(&answer, &answer, 0, type);
        if (FAILED(changed)) {
            answer.Receive();
            YexThrowOleException(changed);
        }
    }
    // result must point at storage that fits the type: 2 bytes for VT_I2, 8 for VT_R8, a BOOL for
    // VT_BOOL, a constructed CString for VT_BSTR.
    switch (type) {
    case VT_I2:
        std::memcpy(result, &V_I2(&answer), sizeof(SHORT));
        break;
    case VT_I4:
    case VT_R4:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_UNKNOWN:
        std::memcpy(result, &V_I4(&answer), sizeof(LONG));
        // The holder gives the value up, so the reference of an interface pointer passes to the
        // caller.
        answer.Detach();
        break;
    case VT_R8:
    case VT_CY:
    case VT_DATE:
        // The three types share the same 8 bytes of the union, so one copy serves them all.
        std::memcpy(result, &V_CY(&answer), sizeof(CY));
        break;
    case VT_BSTR:
        YexBstrToString(static_cast<CString*>(result), V_BSTR(&answer));
        break;
    case VT_BOOL:
        *static_cast<BOOL*>(result) = V_BOOL(&answer) ? TRUE : FALSE;
        break;
    case VT_VARIANT:
        *static_cast<VARIANT*>(result) = answer.Detach();
        break;
    case VT_UI1:
        *static_cast<BYTE*>(result) = V_UI1(&answer);
        break;
    default:
        break;
    }
}

} // namespace

HRESULT YexClassIdFromText(const wchar_t* text, CLSID* classId)
{
    if (!text || !classId)
        return E_INVALIDARG;
    // A class id in text form starts with a brace. Anything else is looked up as a ProgID, so
    // "Sample.Document" goes to CLSIDFromProgID.
    if (text[0] == L'{')
        return CLSIDFromString(const_cast<wchar_t*>(text), classId);
    return CLSIDFromProgID(text, classId);
}

COleDispatchClient::COleDispatchClient(const COleDispatchClient& other) noexcept
    : m_lpDispatch(other.m_lpDispatch)
{
    if (m_lpDispatch)
        m_lpDispatch->AddRef();
}

COleDispatchClient& COleDispatchClient::operator=(const COleDispatchClient& other) noexcept
{
    if (this == &other)
        return *this;
    // The new reference is taken before the old one is given up: both may be to the same object,
    // which the release could otherwise destroy.
    if (other.m_lpDispatch)
        other.m_lpDispatch->AddRef();
    ReleaseDispatch();
    m_lpDispatch = other.m_lpDispatch;
    m_bAutoRelease = TRUE;
    return *this;
}

BOOL COleDispatchClient::Create(REFCLSID classId, COleException* error)
{
    m_bAutoRelease = TRUE;
    CInterfacePtr<IUnknown> object;
    HRESULT result =
        CoCreateInstance(classId, nullptr, AnyServer, IID_IUnknown, object.ReceiveVoid());
    if (result == E_INVALIDARG)
        result =
            CoCreateInstance(classId, nullptr, AnyLocalServer, IID_IUnknown, object.ReceiveVoid());
    // The object was asked only for IUnknown so far, because OleRun has to bring it to its running
    // state before its IDispatch is used.
    if (SUCCEEDED(result))
        result = OleRun(object.Get());
    IDispatch* dispatch = nullptr;
    if (SUCCEEDED(result))
        result = object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    if (FAILED(result)) {
        if (error)
            error->m_sc = result;
        return FALSE;
    }
    // The reference from QueryInterface passes to this client, so no AddRef is made.
    Attach(dispatch, TRUE);
    return TRUE;
}

BOOL COleDispatchClient::Create(const wchar_t* classIdOrProgId, COleException* error)
{
    CLSID classId;
    const HRESULT converted = YexClassIdFromText(classIdOrProgId, &classId);
    if (FAILED(converted)) {
        if (error)
            error->m_sc = converted;
        return FALSE;
    }
    return Create(classId, error);
}

void COleDispatchClient::Attach(IDispatch* dispatch, BOOL autoRelease) noexcept
{
    // ReleaseDispatch tests m_bAutoRelease, which must still describe the old pointer here, so
    // both members change only afterwards.
    ReleaseDispatch();
    m_lpDispatch = dispatch;
    m_bAutoRelease = autoRelease;
}

void COleDispatchClient::ReleaseDispatch() noexcept
{
    // The member is emptied first, so a call that comes back here during Release finds nothing to
    // release a second time.
    IDispatch* held = std::exchange(m_lpDispatch, nullptr);
    if (held && m_bAutoRelease)
        held->Release();
}

IDispatch* COleDispatchClient::DetachDispatch() noexcept
{
    // No Release: whoever takes the pointer also takes over the reference, if this client had one.
    return std::exchange(m_lpDispatch, nullptr);
}

void COleDispatchClient::InvokeHelperV(DISPID member, WORD flags, VARTYPE resultType, void* result,
                                       const BYTE* paramTypes, va_list arguments) const
{
    if (!m_lpDispatch)
        return;

    // The type codes end with a zero byte, so they are counted like a string. Null means no
    // arguments.
    const UINT count =
        paramTypes ? static_cast<UINT>(std::strlen(reinterpret_cast<const char*>(paramTypes))) : 0;
    DISPPARAMS parameters = {nullptr, nullptr, count, 0};
    // A put marks its new value with DISPID_PROPERTYPUT. The single name applies to slot 0, which
    // holds the last argument.
    if (flags & AnyPut) {
        parameters.rgdispidNamedArgs = &putName;
        parameters.cNamedArgs = 1;
    }
    CCallArguments values(paramTypes, count);
    parameters.rgvarg = values.Get();
    va_list remaining;
    va_copy(remaining, arguments);
    // Automation expects the arguments in reverse order: of three, the first lands in slot 2 and
    // the last in slot 0.
    for (UINT index = 0; index < count; ++index)
        ReadArgument(YexParamType(paramTypes[index]), remaining, &values.Get()[count - 1 - index]);
    va_end(remaining);

    CVariantHolder answer;
    EXCEPINFO info = {};
    UINT argumentError = NoArgumentError;
    const HRESULT called = m_lpDispatch->Invoke(member, IID_NULL, 0, flags, &parameters,
                                                resultType == VT_EMPTY ? nullptr : answer.Receive(),
                                                &info, &argumentError);
    if (FAILED(called)) {
        answer.Receive();
        // The server describes its error in info only for DISP_E_EXCEPTION; any other failure is
        // raised from its HRESULT alone.
        if (called != DISP_E_EXCEPTION)
            YexThrowOleException(called);
        ThrowServerException(info);
    }
    if (resultType != VT_EMPTY)
        StoreResult(resultType, answer, result);
}

void COleDispatchClient::InvokeHelper(DISPID member, WORD flags, VARTYPE resultType, void* result,
                                      const BYTE* paramTypes, ...) const
{
    va_list arguments;
    va_start(arguments, paramTypes);
    const CScopeExit end([&] { va_end(arguments); });
    InvokeHelperV(member, flags, resultType, result, paramTypes, arguments);
}

void COleDispatchClient::GetProperty(DISPID member, VARTYPE type, void* result) const
{
    InvokeHelper(member, DISPATCH_PROPERTYGET, type, result, nullptr);
}

void COleDispatchClient::SetProperty(DISPID member, VARTYPE type, ...) const
{
    // The zero ends the list for the strlen in InvokeHelperV, so exactly one argument is read.
    const BYTE paramTypes[] = {YexParamCode(type), 0};
    // An object is assigned by reference, so that the server can store the object itself rather
    // than its default value.
    const WORD flags = type == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    va_list arguments;
    va_start(arguments, type);
    const CScopeExit end([&] { va_end(arguments); });
    InvokeHelperV(member, flags, VT_EMPTY, nullptr, paramTypes, arguments);
}

} // namespace Ryk
