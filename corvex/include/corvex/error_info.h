// COM error information.
#pragma once

#include <corvex/unicode_string.h>

#include <cstddef>
#include <oaidl.h>

namespace Cvx {

/// Holds copies of the texts of an EXCEPINFO. Allocate it with `new`; the caller then owns the
/// first reference, and the last Release deletes the object.
class CVX_API CErrorInfoImpl final : public IErrorInfo {
public:
    explicit CErrorInfoImpl(const EXCEPINFO& info);

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP GetGUID(GUID* guid) override;
    STDMETHODIMP GetSource(BSTR* source) override;
    STDMETHODIMP GetDescription(BSTR* description) override;
    STDMETHODIMP GetHelpFile(BSTR* helpFile) override;
    STDMETHODIMP GetHelpContext(DWORD* helpContext) override;

    static void* operator new(std::size_t bytes);
    static void operator delete(void* block) noexcept;

private:
    ~CErrorInfoImpl() = default;

    LONG m_nReferences = 1;
    CUnicodeString m_strSource;
    CUnicodeString m_strDescription;
    CUnicodeString m_strHelpFile;
    DWORD m_dwHelpContext;
};

} // namespace Cvx
