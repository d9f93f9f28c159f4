// The text that names an item on a gopher server.
#pragma once

#include <corvexwin/core/object.h>
#include <corvexwin/core/string.h>

namespace Ryk {

class YEX_API CGopherLocator : public CObject {
public:
    /// The length is kept as given; -1 is allowed.
    CGopherLocator(const wchar_t* locator, DWORD length);
    CGopherLocator(const CGopherLocator& other);
    ~CGopherLocator() override;

    operator const wchar_t*() const noexcept { return m_strLocator; }
    DWORD GetLength() const noexcept { return m_dwBufferLength; }

private:
    CString m_strLocator;
    DWORD m_dwBufferLength;
};

} // namespace Ryk
