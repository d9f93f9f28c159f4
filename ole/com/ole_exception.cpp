#include <corvexwin/ole/ole_exception.h>

#include <corvexwin/core/owned_handle.h>

#include <corvex/memory.h>

namespace Ryk {
namespace {

constexpr DWORD NeutralLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT);

} // namespace

YEX_DEFINE_CLASS(COleException)

BOOL COleException::GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext)
{
    CException::GetErrorMessage(text, capacity, helpContext);

    COwnedLocalMemory<wchar_t> systemText;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(m_sc), NeutralLanguage,
        reinterpret_cast<wchar_t*>(systemText.Receive()), 0, nullptr);
    if (length == 0 || !systemText)
        return FALSE;
    if (text && capacity != 0)
        lstrcpynW(text, systemText.Get(), static_cast<int>(capacity));
    return TRUE;
}

HRESULT COleException::StatusFromException(CException* exception)
{
    if (const auto* ole = YexDynamicDownCast<COleException>(exception))
        return ole->m_sc;
    if (YexDynamicDownCast<CMemoryException>(exception))
        return E_OUTOFMEMORY;
    if (YexDynamicDownCast<CNotSupportedException>(exception))
        return E_NOTIMPL;
    return E_UNEXPECTED;
}

void YexThrowOleException(HRESULT result)
{
    const Cvx::CMemoryManagerSwitcher defaultManager(nullptr);
    Cvx::ThrowCOMException(result, static_cast<IErrorInfo*>(nullptr));
    throw new COleException(result);
}

} // namespace Ryk
