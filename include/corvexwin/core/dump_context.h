// The text sink of object dumps: the debugger's output, or a file.
#pragma once

#include <corvexwin/core/object.h>

namespace Ryk {

class CFile;

/// Programs write diagnostics of their objects through it; CObject::Dump receives one.
class YEX_API CDebugDumpContext : CNonCopyable {
public:
    /// Null sends the text to the debugger.
    explicit CDebugDumpContext(CFile* file = nullptr) noexcept;

    /// The text as it stands: to the file as UTF-16, or to the debugger.
    void OutputString(const wchar_t* text);
    void Flush();

    /// Line feeds reach the debugger as CR LF, and the file unchanged. Null gives "(NULL)".
    CDebugDumpContext& operator<<(const wchar_t* text);
    /// Converted from the system's code page, up to 511 characters.
    CDebugDumpContext& operator<<(const char* text);
    CDebugDumpContext& operator<<(BYTE value);
    CDebugDumpContext& operator<<(WORD value);
    CDebugDumpContext& operator<<(int value);
    /// In hexadecimal.
    CDebugDumpContext& operator<<(UINT value);
    CDebugDumpContext& operator<<(LONG value);
    CDebugDumpContext& operator<<(DWORD value);
    /// "$" and the address in hexadecimal.
    CDebugDumpContext& operator<<(const void* pointer);
    /// The object's own dump; null gives "NULL".
    CDebugDumpContext& operator<<(const CObject* object);
    CDebugDumpContext& operator<<(float value);
    CDebugDumpContext& operator<<(double value);

    /// Starts each line with the line format, given the address of its first byte.
    void HexDump(const wchar_t* lineFormat, const BYTE* bytes, int count, int bytesPerLine);

    /// How deep a dump descends; the owner reads and sets it.
    int m_nDepth;
    CFile* m_pFile;

private:
    void SendToDebugger(const wchar_t* text);
    CDebugDumpContext& OutputNumber(const wchar_t* format, ...);
};

} // namespace Ryk
