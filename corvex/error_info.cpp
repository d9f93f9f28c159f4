/*
 * Implements a reference-counted COM error record that keeps copies of the texts and the help
 * context of an EXCEPINFO. The texts are copied in the constructor, so the record does not depend
 * on the source structure afterwards. The getters hand out fresh BSTRs through HandOut, and the
 * last Release deletes the object.
 */
#include <corvex/error_info.h>

#include "allocation.h"

namespace Cvx {
namespace {

// An empty text succeeds with a null BSTR, so null together with S_OK means no text, while null
// with E_OUTOFMEMORY means a failed allocation. The caller frees the copy with SysFreeString.
HRESULT HandOut(const CUnicodeString& text, BSTR* copy)
{
    if (!copy)
        return E_POINTER;
    *copy = text.IsEmpty() ? nullptr : SysAllocString(text);
    return *copy || text.IsEmpty() ? S_OK : E_OUTOFMEMORY;
}

} // namespace

CErrorInfoImpl::CErrorInfoImpl(const EXCEPINFO& info)
    : m_strSource(LastingCopy(info.bstrSource)),
      m_strDescription(LastingCopy(info.bstrDescription)),
      m_strHelpFile(LastingCopy(info.bstrHelpFile)),
      m_dwHelpContext(info.dwHelpContext)
{}

STDMETHODIMP CErrorInfoImpl::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;

    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IErrorInfo)
        return E_NOINTERFACE;

    // The pointer handed out carries its own reference, which the caller must release.
    AddRef();
    *object = static_cast<IErrorInfo*>(this);
    return S_OK;
}

STDMETHODIMP_(ULONG) CErrorInfoImpl::AddRef()
{
    return InterlockedIncrement(&m_nReferences);
}

STDMETHODIMP_(ULONG) CErrorInfoImpl::Release()
{
    const LONG remaining = InterlockedDecrement(&m_nReferences);
    if (remaining == 0)
        delete this;
    // The count comes from the local variable, since the member may already be gone with the
    // object.
    return remaining;
}

STDMETHODIMP CErrorInfoImpl::GetGUID(GUID* guid)
{
    if (!guid)
        return E_POINTER;
    *guid = GUID_NULL;
    return S_OK;
}

STDMETHODIMP CErrorInfoImpl::GetSource(BSTR* source)
{
    return HandOut(m_strSource, source);
}

STDMETHODIMP CErrorInfoImpl::GetDescription(BSTR* description)
{
    return HandOut(m_strDescription, description);
}

STDMETHODIMP CErrorInfoImpl::GetHelpFile(BSTR* helpFile)
{
    return HandOut(m_strHelpFile, helpFile);
}

STDMETHODIMP CErrorInfoImpl::GetHelpContext(DWORD* helpContext)
{
    if (!helpContext)
        return E_POINTER;
    *helpContext = m_dwHelpContext;
    return S_OK;
}

void* CErrorInfoImpl::operator new(std::size_t bytes)
{
    // Allocates under the default memory manager, so the record can outlive the scope of the
    // current one; a failed allocation throws.
    return CException::operator new(bytes);
}

void CErrorInfoImpl::operator delete(void* block) noexcept
{
    doFree(block);
}

} // namespace Cvx
