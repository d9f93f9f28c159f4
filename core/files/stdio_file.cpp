/*
 * Puts a buffered C stream on top of the OS handle of a CFile. Open builds it in layers: CFile
 * opens the handle, a C descriptor wraps the handle, and the stream wraps the descriptor; each
 * layer takes over the one below, so closing the stream closes them all. Reading, writing and
 * positioning then go through m_pCrtStream, and failures leave through ThrowStreamError. Because
 * the stream buffers, a write error may appear only in Flush or Close.
 */
#include <corvexwin/core/stdio_file.h>

#include "core/strings/growing_text.h"
#include "destruction.h"
#include "open_failure.h"

#include <cstdlib>
#include <cwchar>
#include <fcntl.h>
#include <io.h>

namespace Ryk {

YEX_DEFINE_CLASS(CStdioFile)

namespace {

// Lines are read in pieces of this many characters.
constexpr int LinePiece = 128;
constexpr UINT TerminatorOnly = 1;
constexpr wchar_t RoomFiller = 0xFFFF;
constexpr int NoDescriptor = -1;
constexpr int StreamModeLength = 4;

// The stream's line reader does not say how many characters it stored, and a line may hold NULs.
// So the room of a piece is filled with a unit other than NUL first: the reader writes nothing
// after its terminator, and the last NUL in the room is that terminator.
int StoredLength(const wchar_t* room) noexcept
{
    // The room holds LinePiece + 1 units. For "ab" and a newline the terminator is at 3, and the
    // scan from 128 down stops there and returns 3. A full piece has its terminator at 128 and
    // returns at once.
    int end = LinePiece;
    while (end > 0 && room[end] != L'\0')
        --end;
    return end;
}

// The stream mode that matches the open flags, such as "w+t".
void MakeStreamMode(UINT flags, char (&mode)[StreamModeLength])
{
    char letter = 'r';
    if (flags & FileOpen::Create)
        letter = flags & FileOpen::KeepExisting ? 'a' : 'w';
    else if (flags & FileOpen::Write)
        letter = 'a';

    const UINT access = flags & FileOpen::AccessMask;
    // Reading streams get the plus sign only for ReadWrite access, the other two unless the access
    // is Write alone. Create with ReadWrite gives "w+t", Create with Write gives "wt".
    const bool update = letter == 'r' ? access == FileOpen::ReadWrite : access != FileOpen::Write;
    char* end = mode;
    *end++ = letter;
    if (update)
        *end++ = '+';
    *end++ = flags & FileOpen::Binary ? 'b' : 't';
    *end = '\0';
}

int DescriptorFlags(const char* mode, UINT openFlags)
{
    int flags = openFlags & FileOpen::Binary ? _O_BINARY : _O_TEXT;
    // The descriptor has to append as well, to agree with the stream mode opened on it.
    if (mode[0] == 'a')
        flags |= _O_APPEND;
    return flags;
}

} // namespace

CStdioFile::CStdioFile() : m_pCrtStream(nullptr) {}

CStdioFile::CStdioFile(std::FILE* stream) : m_pCrtStream(stream)
{
    // The stream has to be open already, since its descriptor supplies the handle.
    m_hOsFile = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

CStdioFile::CStdioFile(const wchar_t* name, UINT openFlags) : m_pCrtStream(nullptr)
{
    CFileException failure;
    if (!CStdioFile::Open(name, openFlags, &failure))
        YexThrowFileError(failure.m_nCause, failure.m_nOsError, failure.m_strFileName);
}

CStdioFile::~CStdioFile() noexcept(false)
{
    if (m_pCrtStream && m_bOwnsHandle)
        Detail::RunFromDestructor([this] { CStdioFile::Close(); });
}

void CStdioFile::ThrowStreamError(int cause) const
{
    // The C runtime keeps the OS error in _doserrno, so this has to be called soon after the
    // failing stream function.
    YexThrowFileError(cause, static_cast<LONG>(_doserrno), m_strPath);
}

BOOL CStdioFile::Open(const wchar_t* name, UINT openFlags, CFileException* error)
{
    // Cleared first, so that a failed open leaves no stream behind.
    m_pCrtStream = nullptr;
    // Text concerns only the stream, so the handle is opened without that flag.
    if (!CFile::Open(name, openFlags & ~FileOpen::Text, error))
        return FALSE;

    char narrowMode[StreamModeLength] = {};
    MakeStreamMode(openFlags, narrowMode);
    wchar_t mode[StreamModeLength];
    for (int index = 0; index < StreamModeLength; ++index)
        mode[index] = static_cast<wchar_t>(narrowMode[index]);

    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(m_hOsFile),
                                           DescriptorFlags(narrowMode, openFlags));
    if (descriptor != NoDescriptor)
        m_pCrtStream = _wfdopen(descriptor, mode);
    if (m_pCrtStream)
        return TRUE;

    // The error is recorded before the cleanup, because _close can overwrite _doserrno.
    Detail::RecordOpenFailure(error, static_cast<LONG>(_doserrno), name);
    // A descriptor owns the handle from now on, and closes it with itself.
    if (descriptor != NoDescriptor)
        _close(descriptor);
    else
        CloseHandle(m_hOsFile);
    // The handle is closed by now, so the object must neither keep it nor claim to own it.
    m_hOsFile = INVALID_HANDLE_VALUE;
    m_bOwnsHandle = FALSE;
    m_strPath.Empty();
    return FALSE;
}

UINT CStdioFile::Read(void* buffer, UINT count)
{
    if (count == 0)
        return 0;

    const size_t read = std::fread(buffer, 1, count, m_pCrtStream);
    // Reading 0 bytes at the end of the file is a normal result; anywhere else it is an error.
    if (read == 0 && !std::feof(m_pCrtStream))
        ThrowStreamError(FileGeneric);
    // A failure after part of the data throws too, and the caller does not learn how many bytes
    // arrived.
    if (std::ferror(m_pCrtStream)) {
        std::clearerr(m_pCrtStream);
        ThrowStreamError(FileGeneric);
    }
    return static_cast<UINT>(read);
}

void CStdioFile::Write(const void* buffer, UINT count)
{
    if (std::fwrite(buffer, 1, count, m_pCrtStream) != count)
        ThrowStreamError(FileGeneric);
}

void CStdioFile::WriteString(const wchar_t* text)
{
    if (std::fputws(text, m_pCrtStream) == WEOF)
        ThrowStreamError(FileDiskFull);
}

// A buffer with room for the terminator only reads nothing, and says so with an empty text
// rather than with the null that means the end.
wchar_t* CStdioFile::ReadString(wchar_t* buffer, UINT capacity)
{
    if (capacity == 0)
        YexThrowFileError(FileGeneric, ERROR_INVALID_PARAMETER, m_strPath);
    if (capacity == TerminatorOnly) {
        buffer[0] = L'\0';
        return buffer;
    }
    // The reader stores at most capacity - 1 characters and keeps the newline if it fits. Null
    // comes back only when the end is reached before any character.
    wchar_t* line = std::fgetws(buffer, static_cast<int>(capacity), m_pCrtStream);
    if (!line && !std::feof(m_pCrtStream)) {
        std::clearerr(m_pCrtStream);
        ThrowStreamError(FileGeneric);
    }
    return line;
}

BOOL CStdioFile::ReadString(CString& line)
{
    return Detail::ReadLineInPieces(line, LinePiece, [this](wchar_t* room) {
        // Refilled for each piece, including the terminator's place, because StoredLength would
        // otherwise find NULs left from an earlier piece.
        std::wmemset(room, RoomFiller, LinePiece + 1);
        if (std::fgetws(room, LinePiece + 1, m_pCrtStream))
            return StoredLength(room);
        if (!std::feof(m_pCrtStream)) {
            std::clearerr(m_pCrtStream);
            ThrowStreamError(FileGeneric);
        }
        return Detail::PieceAtEnd;
    });
}

LONG CStdioFile::Seek(LONG offset, UINT from)
{
    // The origin goes straight to fseek, so the FileSeek values have to equal SEEK_SET, SEEK_CUR
    // and SEEK_END.
    if (std::fseek(m_pCrtStream, offset, static_cast<int>(from)) != 0)
        ThrowStreamError(FileBadSeek);
    return std::ftell(m_pCrtStream);
}

DWORD CStdioFile::GetPosition() const
{
    const long position = std::ftell(m_pCrtStream);
    if (position == -1)
        ThrowStreamError(FileInvalid);
    return static_cast<DWORD>(position);
}

void CStdioFile::Flush()
{
    if (m_pCrtStream && std::fflush(m_pCrtStream) != 0)
        ThrowStreamError(FileDiskFull);
}

void CStdioFile::Close()
{
    // fclose writes out what is still buffered and releases the stream even when it fails. So the
    // members are reset before the error is thrown, and a second Close does nothing.
    const int result = m_pCrtStream ? std::fclose(m_pCrtStream) : 0;
    m_hOsFile = INVALID_HANDLE_VALUE;
    m_bOwnsHandle = FALSE;
    m_pCrtStream = nullptr;
    if (result != 0)
        ThrowStreamError(FileDiskFull);
}

void CStdioFile::Abort()
{
    // Unlike Close, this ignores the result of fclose and leaves a stream that the object does not
    // own open.
    if (m_pCrtStream && m_bOwnsHandle)
        std::fclose(m_pCrtStream);
    m_hOsFile = INVALID_HANDLE_VALUE;
    m_pCrtStream = nullptr;
    m_bOwnsHandle = FALSE;
}

CFile* CStdioFile::Duplicate() const
{
    YexThrowNotSupportedException();
    return nullptr;
}

void CStdioFile::LockRange(DWORD /*position*/, DWORD /*count*/)
{
    YexThrowNotSupportedException();
}

void CStdioFile::UnlockRange(DWORD /*position*/, DWORD /*count*/)
{
    YexThrowNotSupportedException();
}

} // namespace Ryk
