// Texts for the rich edit control of this generation, which takes them in the system's code page.
#pragma once

#include <corvexwin/core/exception.h>
#include <corvexwin/ole/ole_module.h>

#include <objbase.h>

namespace Ryk::RichEditText {

/// A wide text converted to the system's code page, in task memory that it frees. Raises the
/// memory exception when there is none.
class CAnsiText : CNonCopyable {
public:
    explicit CAnsiText(const wchar_t* text) : m_pText(YexCopyWideToTaskMemAnsi(text ? text : L""))
    {
        if (!m_pText)
            YexThrowMemoryException();
    }
    ~CAnsiText() { CoTaskMemFree(m_pText); }

    const char* Get() const noexcept { return m_pText; }

private:
    char* m_pText;
};

} // namespace Ryk::RichEditText
