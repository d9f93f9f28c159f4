#include <corvexwin/net/socket.h>

namespace Ryk {
namespace {

void ThrowTransferError()
{
    YexThrowFileError(FileGeneric, WSAGetLastError());
}

} // namespace

YEX_DEFINE_CLASS(CSocketFile)

CSocketFile::CSocketFile(CSocket* socket, BOOL archiveCompatible)
    : m_pSocket(socket), m_bArchiveCompatible(archiveCompatible)
{}

CSocketFile::~CSocketFile() = default;

UINT CSocketFile::Read(void* buffer, UINT count)
{
    auto* bytes = static_cast<char*>(buffer);
    UINT read = 0;
    while (read < count) {
        const int received = m_pSocket->Receive(bytes + read, static_cast<int>(count - read));
        if (received == SOCKET_ERROR) {
            ThrowTransferError();
            return read;
        }
        read += static_cast<UINT>(received);
        if (received == 0 || m_bArchiveCompatible)
            break;
    }
    return read;
}

void CSocketFile::Write(const void* buffer, UINT count)
{
    if (m_pSocket->Send(buffer, static_cast<int>(count)) == SOCKET_ERROR)
        ThrowTransferError();
}

void CSocketFile::Close()
{
    m_pSocket = nullptr;
}

void CSocketFile::Flush() {}

LONG CSocketFile::Seek(LONG /*offset*/, UINT /*from*/)
{
    return 0;
}

BOOL CSocketFile::Open(const wchar_t* /*name*/, UINT /*openFlags*/, CFileException* /*error*/)
{
    YexThrowNotSupportedException();
    return FALSE;
}

DWORD CSocketFile::GetPosition() const
{
    YexThrowNotSupportedException();
    return 0;
}

CFile* CSocketFile::Duplicate() const
{
    YexThrowNotSupportedException();
    return nullptr;
}

DWORD CSocketFile::GetLength() const
{
    YexThrowNotSupportedException();
    return 0;
}

void CSocketFile::SetLength(DWORD /*length*/)
{
    YexThrowNotSupportedException();
}

void CSocketFile::LockRange(DWORD /*position*/, DWORD /*count*/)
{
    YexThrowNotSupportedException();
}

void CSocketFile::UnlockRange(DWORD /*position*/, DWORD /*count*/)
{
    YexThrowNotSupportedException();
}

void CSocketFile::Abort()
{
    YexThrowNotSupportedException();
}

} // namespace Ryk
