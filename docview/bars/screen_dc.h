// The screen's DC for a scope, for measuring texts and making bitmaps that suit the screen.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

/// Null when the system gives no DC. A font given is selected into the DC for the scope.
class CScreenDCScope : CNonCopyable {
public:
    explicit CScreenDCScope(HFONT font = nullptr) : m_hDC(::GetDC(nullptr))
    {
        if (m_hDC && font)
            m_hOldFont = ::SelectObject(m_hDC, font);
    }

    ~CScreenDCScope()
    {
        if (!m_hDC)
            return;
        if (m_hOldFont)
            ::SelectObject(m_hDC, m_hOldFont);
        ::ReleaseDC(nullptr, m_hDC);
    }

    HDC Get() const noexcept { return m_hDC; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOldFont = nullptr;
};

} // namespace Ryk
