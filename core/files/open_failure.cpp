/*
 * Passes an open failure back in an optional exception object, so that the opener can return FALSE
 * instead of throwing.
 */
#include "open_failure.h"

namespace Ryk::Detail {

void RecordOpenFailure(CFileException* error, LONG osError, const wchar_t* fileName)
{
    if (!error)
        return;
    error->m_nOsError = osError;
    error->m_nCause = CFileException::CauseFromOsError(osError);
    error->m_strFileName = fileName;
}

} // namespace Ryk::Detail
