#include <corvexwin/core/file.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/resource_ids.h>

#include "failure_message.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>

namespace Ryk {

YEX_DEFINE_CLASS(CFileException)

namespace {

struct CauseOfCodes {
    int cause;
    std::initializer_list<int> codes;
};

// System error codes, by the cause that they stand for; any other code is a generic failure.
const CauseOfCodes osErrorCauses[] = {
    {FileNone, {0}},
    {FileNotFound, {2, 6, 18, 107}},
    {FileBadPath,
     {3, 15, 17, 34, 52, 53, 55, 67, 70, 85, 111, 123, 124, 125, 144, 154, 161, 206, 208, 267}},
    {FileTooManyOpen, {4, 36, 68, 113}},
    {FileAccessDenied, {5, 12, 19, 29, 54, 58, 64, 65, 71, 80, 82, 86, 170, 183, 999}},
    {FileInvalid, {11, 26, 60, 66, 114, 182, 191, 193}},
    {FileRemoveCurrentDir, {16, 145}},
    {FileDirectoryFull, {62}},
    {FileBadSeek, {24, 25, 27, 30, 131, 132}},
    {FileHardware, {20, 21, 22, 23, 57, 59, 88, 117, 995, 996, 997}},
    {FileSharingViolation, {32}},
    {FileLockViolation, {33, 108, 167}},
    {FileDiskFull, {39, 112}},
    {FileEndOfFile, {38}},
};

const CauseOfCodes errnoCauses[] = {
    {FileAccessDenied, {EPERM, EACCES}}, {FileNotFound, {ENOENT, ENFILE}},
    {FileHardware, {EIO, EINVAL}},       {FileInvalid, {EBADF}},
    {FileTooManyOpen, {EMFILE}},         {FileDiskFull, {ENOSPC}},
    {FileSharingViolation, {EDEADLOCK}},
};

template <size_t Count>
int LookUpCause(const CauseOfCodes (&table)[Count], int code)
{
    for (const CauseOfCodes& entry : table) {
        if (std::ranges::find(entry.codes, code) != entry.codes.end())
            return entry.cause;
    }
    return FileGeneric;
}

} // namespace

CFileException::CFileException(int cause, const wchar_t* fileName, LONG osError)
    : m_nCause(cause), m_nOsError(osError), m_strFileName(fileName ? fileName : L"")
{}

CFileException::~CFileException() = default;

int CFileException::CauseFromOsError(LONG osError)
{
    return LookUpCause(osErrorCauses, osError);
}

int CFileException::CauseFromErrno(int number)
{
    return LookUpCause(errnoCauses, number);
}

void CFileException::ThrowOsError(LONG osError, const wchar_t* fileName)
{
    if (osError != 0)
        YexThrowFileError(CauseFromOsError(osError), osError, fileName);
}

void CFileException::ThrowErrno(int number, const wchar_t* fileName)
{
    if (number != 0)
        YexThrowFileError(CauseFromErrno(number), static_cast<LONG>(_doserrno), fileName);
}

BOOL CFileException::GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext)
{
    if (helpContext)
        *helpContext = YEX_STR_FILE_NONE + m_nCause;
    Detail::FormatFailureMessage(YEX_STR_FILE_NONE + m_nCause, m_strFileName, text, capacity);
    return TRUE;
}

void YexThrowFileError(int cause, LONG osError, const wchar_t* fileName)
{
    Detail::RaiseFailure(ERR_RYK_FILE,
                         [&] { return new CFileException(cause, fileName, osError); });
}

} // namespace Ryk
