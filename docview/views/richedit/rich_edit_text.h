// Texts for the rich edit control of this generation, which takes them in the system's code page.
#pragma once

#include <corvexwin/core/exception.h>
#include <corvexwin/core/string.h>

#include <objbase.h>

#include <cwchar>

namespace Ryk::RichEditText {

/// A wide text converted to the system's code page, in task memory that it frees. Raises the
/// memory exception when there is none.
class CAnsiText : CNonCopyable {
public:
    explicit CAnsiText(const wchar_t* text)
    {
        const wchar_t* source = text ? text : L"";
        // Room for two bytes a character, as double-byte code pages need.
        const int bytes = 2 * static_cast<int>(std::wcslen(source)) + 2;
        m_pText = static_cast<char*>(CoTaskMemAlloc(static_cast<SIZE_T>(bytes)));
        if (!m_pText)
            YexThrowMemoryException();
        if (YexWideToMultiByteZ(m_pText, source, bytes) == 0)
            m_pText[0] = '\0';
    }
    ~CAnsiText() { CoTaskMemFree(m_pText); }

    const char* Get() const noexcept { return m_pText; }

private:
    char* m_pText;
};

} // namespace Ryk::RichEditText
