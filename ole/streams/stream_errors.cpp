// How failed stream and storage calls become file errors.
#include <corvexwin/ole/stream_file.h>

namespace Ryk {
namespace {

/// Storage failures that carry a system error code in their low word.
constexpr UINT HighestSystemCode = 0xFF;

} // namespace

void YexFileCauseFromHResult(HRESULT result, CFileException* error)
{
    const UINT code = HRESULT_CODE(result);
    if (FAILED(result) && HRESULT_FACILITY(result) == FACILITY_STORAGE &&
        code <= HighestSystemCode) {
        error->m_nCause = CFileException::CauseFromOsError(static_cast<LONG>(code));
        error->m_nOsError = static_cast<LONG>(code);
        return;
    }
    error->m_nCause =
        result == STG_E_INUSE || result == STG_E_SHAREREQUIRED ? FileSharingViolation : FileGeneric;
    error->m_nOsError = result;
}

void YexThrowFileExceptionFromHResult(HRESULT result)
{
    CFileException error;
    YexFileCauseFromHResult(result, &error);
    YexThrowFileError(error.m_nCause, error.m_nOsError);
}

IUnknown* YexQueryInterfaceOrNull(IUnknown* object, REFIID iid) noexcept
{
    void* answer = nullptr;
    if (!object || FAILED(object->QueryInterface(iid, &answer)))
        return nullptr;
    return static_cast<IUnknown*>(answer);
}

} // namespace Ryk
