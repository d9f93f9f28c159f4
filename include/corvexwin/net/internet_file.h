// A file over an open handle of the internet services, with optional read and write buffers.
#pragma once

#include <corvexwin/core/stdio_file.h>
#include <corvexwin/net/internet_exception.h>

#include <wininet.h>

namespace Ryk {

class CInternetConnection;

/// Reads and writes raw bytes; the string forms carry UTF-16 as it stands. Failures raise
/// through YexThrowInternetException; a file opened only for reading refuses writes, and the
/// other way round, with ERROR_INVALID_HANDLE.
class YEX_API CInternetFile : public CStdioFile {
    YEX_EXPORTED_CLASS(CInternetFile, CStdioFile)

public:
    /// The file's mode.
    static constexpr DWORD ModeWrite = 0;
    static constexpr DWORD ModeRead = 1;
    static constexpr DWORD ModeReadWrite = 0xFFFFFFFF;
    static constexpr UINT DefaultReadBuffer = 4096;

    /// Takes over the file handle. The session handle is not kept.
    CInternetFile(HINTERNET file, HINTERNET session, const wchar_t* objectName,
                  const wchar_t* serverName, DWORD_PTR context, BOOL reading);
    /// Takes over a handle opened through the connection, with its context and server name.
    CInternetFile(HINTERNET file, const wchar_t* objectName, CInternetConnection* connection,
                  BOOL reading);
    /// Closes the handle; a failure to write what is buffered is lost.
    ~CInternetFile() override;

    /// FALSE when the size cannot hold the data that wait to be read. 0 reads unbuffered.
    BOOL SetReadBufferSize(UINT size);
    /// Writes out first what no longer fits. 0 writes unbuffered.
    BOOL SetWriteBufferSize(UINT size);

    BOOL SetOption(DWORD option, void* buffer, DWORD length, DWORD flags = 0);
    BOOL QueryOption(DWORD option, void* buffer, DWORD* length) const;
    BOOL QueryOption(DWORD option, DWORD& value) const;
    BOOL QueryOption(DWORD option, CString& value) const;

    /// A stream has no position to tell: raises the file error.
    DWORD GetPosition() const override;
    /// Not supported.
    CFile* Duplicate() const override;
    /// Only for reading without a read buffer.
    LONG Seek(LONG offset, UINT from) override;
    /// Not supported.
    void SetLength(DWORD length) override;
    /// The bytes that can be read now, not the length of the whole file.
    DWORD GetLength() const override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    /// Not supported.
    void LockRange(DWORD position, DWORD count) override;
    /// Not supported.
    void UnlockRange(DWORD position, DWORD count) override;
    /// Closes and raises nothing.
    void Abort() override;
    void Flush() override;
    /// Releases the handle and the buffers also when writing out what is buffered fails, and
    /// raises that failure afterwards.
    void Close() override;

    /// The characters as they stand, without a terminator.
    void WriteString(const wchar_t* text) override;
    /// The next line without its line feed, NULs included; carriage returns are dropped. FALSE
    /// when there was nothing left to read. Raises as the buffer form does; the line then holds
    /// what was read of it.
    BOOL ReadString(CString& line) override;
    /// Up to capacity - 1 characters, ending after a line feed. Null when nothing was left. A
    /// capacity of 1 reads nothing and gives the empty text; 0 raises ERROR_INVALID_PARAMETER. Data
    /// that end inside a character raise ERROR_INVALID_DATA after the characters before them,
    /// and leave the odd byte to Read.
    wchar_t* ReadString(wchar_t* buffer, UINT capacity) override;

    /// Null after Close.
    HINTERNET m_hFile;
    DWORD m_dwMode;
    DWORD_PTR m_dwContext;
    /// The connection through which the file was opened, when it is known.
    HINTERNET m_hConnection = nullptr;
    CString m_strServerName;

protected:
    /// Raises ERROR_INVALID_HANDLE unless the file is open in a mode other than `refused`.
    void CheckMode(DWORD refused) const;

private:
    void FreeBuffers() noexcept;
    UINT UnreadBytes() const noexcept;
    UINT ReadDirect(void* buffer, UINT count);
    /// Reads into the read buffer after the bytes kept at its start. Returns the bytes read.
    UINT Refill(UINT kept);
    /// FALSE at the end of the data.
    BOOL NextCharacter(wchar_t& character);
    /// The buffer form of ReadString, returning the characters stored, or -1 when none were left.
    int ReadLinePiece(wchar_t* buffer, UINT capacity);
    void WriteWhole(const void* buffer, UINT count);
    /// Raises when an HTTP response ends before the length that it announced.
    void CheckWholeBody() const;

    UINT m_nWriteBufferSize = 0;
    UINT m_nWriteBufferCount = 0;
    BYTE* m_pWriteBuffer = nullptr;
    UINT m_nReadBufferSize = 0;
    UINT m_nReadBufferPosition = 0;
    BYTE* m_pReadBuffer = nullptr;
    UINT m_nReadBufferFill = 0;
    /// The bytes read from the handle since it was opened or moved.
    ULONGLONG m_nReceived = 0;
};

} // namespace Ryk
