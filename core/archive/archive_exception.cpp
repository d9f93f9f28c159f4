/*
 * Describes archive failures as an exception that holds a cause and a file name, and raises them
 * for the archive code. The cause doubles as an offset from YEX_STR_ARCHIVE_NONE, so the causes
 * and the string resources must keep the same order.
 */
#include <corvexwin/core/archive.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/resource_ids.h>

#include "../files/failure_message.h"

namespace Ryk {

YEX_DEFINE_CLASS(CArchiveException)

CArchiveException::CArchiveException(int cause, const wchar_t* fileName)
    : m_nCause(cause), m_strFileName(fileName ? fileName : L"")
{}

CArchiveException::~CArchiveException() = default;

BOOL CArchiveException::GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext)
{
    if (helpContext)
        *helpContext = YEX_STR_ARCHIVE_NONE + m_nCause;
    Detail::FormatFailureMessage(YEX_STR_ARCHIVE_NONE + m_nCause, m_strFileName, text, capacity);
    return TRUE;
}

void YexThrowArchiveError(int cause, const wchar_t* fileName)
{
    Detail::RaiseFailure(ERR_RYK_ARCHIVE, [&] { return new CArchiveException(cause, fileName); });
}

} // namespace Ryk
