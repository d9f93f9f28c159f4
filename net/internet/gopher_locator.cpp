#include <corvexwin/net/gopher_locator.h>

namespace Ryk {

CGopherLocator::CGopherLocator(const wchar_t* locator, DWORD length)
    : m_strLocator(locator), m_dwBufferLength(length)
{}

CGopherLocator::CGopherLocator(const CGopherLocator& other)
    : CObject(), m_strLocator(other.m_strLocator), m_dwBufferLength(other.m_dwBufferLength)
{}

CGopherLocator::~CGopherLocator() = default;

} // namespace Ryk
