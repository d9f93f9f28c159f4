#include <corvexwin/core/dump_context.h>

#include <corvexwin/core/file.h>

#include <cstdarg>
#include <cstdlib>

namespace Ryk {
namespace {

constexpr int DebuggerChunk = 512;
// The chunk is sent once the copy passes this unit; a CR LF pair still fits after it.
constexpr int LastUnitBeforeSending = 509;
constexpr int NumberLength = 32;
// The most that wsprintfW produces, and its terminator.
constexpr int FormattedLineLength = 1025;
constexpr int ConvertedLength = 512;
constexpr int FloatDigits = 6;
constexpr int DoubleDigits = 15;
constexpr int DigitsLength = 64;
constexpr const wchar_t* NullText = L"(NULL)";
constexpr const wchar_t* NullObject = L"NULL";

} // namespace

CDebugDumpContext::CDebugDumpContext(CFile* file) noexcept : m_nDepth(0), m_pFile(file) {}

void CDebugDumpContext::OutputString(const wchar_t* text)
{
    if (m_pFile)
        m_pFile->Write(text, static_cast<UINT>(lstrlenW(text)) * sizeof(wchar_t));
    else
        OutputDebugStringW(text);
}

void CDebugDumpContext::Flush()
{
    if (m_pFile)
        m_pFile->Flush();
}

void CDebugDumpContext::SendToDebugger(const wchar_t* text)
{
    wchar_t chunk[DebuggerChunk];
    int used = 0;
    for (const wchar_t* character = text; *character; ++character) {
        if (*character == L'\n')
            chunk[used++] = L'\r';
        chunk[used++] = *character;
        if (used > LastUnitBeforeSending) {
            chunk[used] = L'\0';
            OutputDebugStringW(chunk);
            used = 0;
        }
    }
    chunk[used] = L'\0';
    OutputDebugStringW(chunk);
}

CDebugDumpContext& CDebugDumpContext::operator<<(const wchar_t* text)
{
    if (!text)
        text = NullText;
    if (m_pFile)
        OutputString(text);
    else
        SendToDebugger(text);
    return *this;
}

CDebugDumpContext& CDebugDumpContext::operator<<(const char* text)
{
    if (!text)
        return *this << NullText;
    const CString wide(text);
    return *this << static_cast<const wchar_t*>(wide.Left(ConvertedLength - 1));
}

CDebugDumpContext& CDebugDumpContext::OutputNumber(const wchar_t* format, ...)
{
    wchar_t text[NumberLength];
    va_list arguments;
    va_start(arguments, format);
    wvsprintfW(text, format, arguments);
    va_end(arguments);
    OutputString(text);
    return *this;
}

CDebugDumpContext& CDebugDumpContext::operator<<(BYTE value)
{
    return OutputNumber(L"%d", static_cast<int>(value));
}

CDebugDumpContext& CDebugDumpContext::operator<<(WORD value)
{
    return OutputNumber(L"%u", static_cast<UINT>(value));
}

CDebugDumpContext& CDebugDumpContext::operator<<(int value)
{
    return OutputNumber(L"%d", value);
}

CDebugDumpContext& CDebugDumpContext::operator<<(UINT value)
{
    return OutputNumber(L"0x%X", value);
}

CDebugDumpContext& CDebugDumpContext::operator<<(LONG value)
{
    return OutputNumber(L"%ld", value);
}

CDebugDumpContext& CDebugDumpContext::operator<<(DWORD value)
{
    return OutputNumber(L"%lu", value);
}

CDebugDumpContext& CDebugDumpContext::operator<<(const void* pointer)
{
    return OutputNumber(L"$%lX", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(pointer)));
}

CDebugDumpContext& CDebugDumpContext::operator<<(const CObject* object)
{
    if (!object)
        return *this << NullObject;
    object->Dump(*this);
    return *this;
}

CDebugDumpContext& CDebugDumpContext::operator<<(float value)
{
    char digits[DigitsLength];
    return *this << _gcvt(value, FloatDigits, digits);
}

CDebugDumpContext& CDebugDumpContext::operator<<(double value)
{
    char digits[DigitsLength];
    return *this << _gcvt(value, DoubleDigits, digits);
}

void CDebugDumpContext::HexDump(const wchar_t* lineFormat, const BYTE* bytes, int count,
                                int bytesPerLine)
{
    if (count <= 0)
        return;
    if (bytesPerLine <= 0)
        bytesPerLine = count;

    for (int index = 0; index < count; ++index) {
        if (index % bytesPerLine == 0) {
            wchar_t line[FormattedLineLength];
            wsprintfW(line, lineFormat, bytes + index);
            *this << static_cast<const wchar_t*>(line);
        }
        OutputNumber(L" %02X", static_cast<UINT>(bytes[index]));
        if ((index + 1) % bytesPerLine == 0)
            *this << L"\n";
    }
    if (count % bytesPerLine != 0)
        *this << L"\n";
}

} // namespace Ryk
