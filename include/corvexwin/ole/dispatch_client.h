// Calling automation objects with native arguments.
//
//     COleDispatchClient gauge;
//     if (gauge.Create(L"Corvex.Gauge")) {
//         double scaled = 0;
//         gauge.InvokeHelper(scaleId, DISPATCH_METHOD, VT_R8, &scaled,
//                            YexParamTypes<VT_R8, VT_I4>, 2.5, 3L);
//     }
#pragma once

#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/param_types.h>

#include <cstdarg>
#include <oaidl.h>

namespace Ryk {

/// A class id in braces, or else a prog id.
YEX_API HRESULT YexClassIdFromText(const wchar_t* text, CLSID* classId);

/// Holds an IDispatch. Calls raise the OLE exception for a failure, and Cvx::CCOMException with the
/// server's description for an exception that the server reports.
class YEX_API COleDispatchClient {
public:
    COleDispatchClient() noexcept = default;
    /// Takes over the caller's reference when `autoRelease` is set.
    COleDispatchClient(IDispatch* dispatch, BOOL autoRelease = TRUE) noexcept
        : m_lpDispatch(dispatch), m_bAutoRelease(autoRelease)
    {}
    /// Holds a reference of its own.
    COleDispatchClient(const COleDispatchClient& other) noexcept;
    ~COleDispatchClient() { ReleaseDispatch(); }

    COleDispatchClient& operator=(const COleDispatchClient& other) noexcept;

    /// Creates an object and asks it for IDispatch. FALSE, with the failed call's result in the
    /// exception's status, when that fails.
    ///
    /// For an object of another program (a local server) COM first loads the in-process handler
    /// that the class's entries name, and the entries that the library writes for a program name
    /// the system's default handler. Wine's default handler does not pass the question for
    /// IDispatch on to the program, so there this fails with E_NOINTERFACE. Asking the program
    /// itself works on both:
    ///
    ///     IDispatch* dispatch = nullptr;
    ///     if (SUCCEEDED(CoCreateInstance(classId, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
    ///                                    reinterpret_cast<void**>(&dispatch))))
    ///         client.Attach(dispatch);
    BOOL Create(REFCLSID classId, COleException* error = nullptr);
    BOOL Create(const wchar_t* classIdOrProgId, COleException* error = nullptr);

    /// Lets go of what it held, then holds the pointer without adding a reference.
    void Attach(IDispatch* dispatch, BOOL autoRelease = TRUE) noexcept;
    void ReleaseDispatch() noexcept;
    /// Hands the pointer, and its reference, to the caller.
    IDispatch* DetachDispatch() noexcept;

    /// Calls the member with the arguments that `paramTypes` describes (null: none) and stores the
    /// result by `resultType` (VT_EMPTY: none; VT_BSTR into a CString; VT_BOOL as a BOOL;
    /// VT_VARIANT for the caller to clear). Without an IDispatch it does nothing.
    void InvokeHelperV(DISPID member, WORD flags, VARTYPE resultType, void* result,
                       const BYTE* paramTypes, va_list arguments) const;
    void InvokeHelper(DISPID member, WORD flags, VARTYPE resultType, void* result,
                      const BYTE* paramTypes, ...) const;

    void GetProperty(DISPID member, VARTYPE type, void* result) const;
    /// The value follows as the one further argument.
    void SetProperty(DISPID member, VARTYPE type, ...) const;

    IDispatch* m_lpDispatch = nullptr;
    /// Set: the client owns a reference.
    BOOL m_bAutoRelease = TRUE;
};

} // namespace Ryk
