// A file read and written through a buffered stream of the C runtime, with text translation.
#pragma once

#include <corvexwin/core/file.h>

#include <cstdio>

namespace Ryk {

/// Reads and writes lines of UTF-16 text; in text translation a line ends with CR LF on disk.
/// Failures raise the file error with the file's path.
class YEX_API CStdioFile : public CFile {
    YEX_EXPORTED_CLASS(CStdioFile, CFile)

public:
    CStdioFile();
    /// Uses a stream that the caller keeps owning.
    explicit CStdioFile(std::FILE* stream);
    /// Raises the file error when the file cannot be opened.
    CStdioFile(const wchar_t* name, UINT openFlags);
    ~CStdioFile() noexcept(false) override;

    DWORD GetPosition() const override;
    /// FileOpen::Binary turns the translation off.
    BOOL Open(const wchar_t* name, UINT openFlags, CFileException* error = nullptr) override;
    /// Not supported.
    CFile* Duplicate() const override;
    LONG Seek(LONG offset, UINT from) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    /// Not supported.
    void LockRange(DWORD position, DWORD count) override;
    /// Not supported.
    void UnlockRange(DWORD position, DWORD count) override;
    void Abort() override;
    void Flush() override;
    /// Keeps the path.
    void Close() override;

    /// Writes the text as it stands; a line needs its own "\n".
    virtual void WriteString(const wchar_t* text);
    /// The next line without its line feed, NULs included. FALSE, with an empty line, at the end
    /// of the file.
    virtual BOOL ReadString(CString& line);
    /// Up to capacity - 1 characters, with the line feed kept. Null at the end of the file; a
    /// capacity of 1 reads nothing and gives the empty text, and 0 raises the file error.
    virtual wchar_t* ReadString(wchar_t* buffer, UINT capacity);

    /// Null when no file is open.
    std::FILE* m_pCrtStream;

private:
    void ThrowStreamError(int cause) const;
};

} // namespace Ryk
