#include <corvexwin/net/internet_connection.h>

#include "net/internet/internet_options.h"

#include <algorithm>

namespace Ryk {
namespace {

constexpr DWORD LocatorLength = 653;
constexpr int AttributeLength = 1024;
constexpr DWORD_PTR NoContext = 0;
/// The count of characters returned when the text is to be measured.
constexpr DWORD CountOfTerminatedText = 0xFFFFFFFF;

CGopherLocator MakeLocator(const wchar_t* host, INTERNET_PORT port, const wchar_t* display,
                           const wchar_t* selector, DWORD type, DWORD_PTR context)
{
    wchar_t buffer[LocatorLength] = {};
    DWORD length = LocatorLength;
    if (!GopherCreateLocatorW(host, port, display, selector, type, buffer, &length))
        YexThrowInternetException(context);
    return CGopherLocator(buffer, length);
}

// The count of characters returned, which -1 leaves to the terminator.
int LengthOf(DWORD returned)
{
    if (returned == CountOfTerminatedText)
        return -1;
    return static_cast<int>(std::min<DWORD>(returned, AttributeLength));
}

} // namespace

YEX_DEFINE_CLASS(CGopherConnection)

CGopherConnection::CGopherConnection(CInternetSession* session, const wchar_t* server,
                                     const wchar_t* userName, const wchar_t* password,
                                     DWORD_PTR context, INTERNET_PORT port)
    : CInternetConnection(session, server, port, context)
{
    TakeNewHandle(InternetConnectW(session->m_hSession, server, port, userName, password,
                                   INTERNET_SERVICE_GOPHER, 0, m_dwContext));
}

CGopherConnection::CGopherConnection(CInternetSession* session, HINTERNET connection,
                                     const wchar_t* server, DWORD_PTR context)
    : CInternetConnection(session, server, AdoptedPort, context)
{
    AdoptHandle(connection, INTERNET_HANDLE_TYPE_CONNECT_GOPHER, 0);
}

CGopherConnection::~CGopherConnection() = default;

CGopherLocator CGopherConnection::CreateLocator(const wchar_t* locator)
{
    return CGopherLocator(locator, static_cast<DWORD>(lstrlenW(locator)));
}

CGopherLocator CGopherConnection::CreateLocator(const wchar_t* host, const wchar_t* displayString,
                                                const wchar_t* selectorString, DWORD gopherType,
                                                INTERNET_PORT port)
{
    return MakeLocator(host, port, displayString, selectorString, gopherType, NoContext);
}

CGopherLocator CGopherConnection::CreateLocator(const wchar_t* displayString,
                                                const wchar_t* selectorString, DWORD gopherType)
{
    return MakeLocator(m_strServerName, m_nPort, displayString, selectorString, gopherType,
                       m_dwContext);
}

BOOL CGopherConnection::GetAttribute(const CGopherLocator& locator, const wchar_t* attributeNames,
                                     CString& result)
{
    CStringBufferScope buffer(result, AttributeLength);
    DWORD returned = 0;
    const BOOL got = GopherGetAttributeW(m_hConnection, locator, attributeNames,
                                         reinterpret_cast<BYTE*>(buffer.Get()), AttributeLength,
                                         &returned, nullptr, m_dwContext);
    buffer.SetLength(got ? LengthOf(returned) : 0);
    return got;
}

CGopherFile* CGopherConnection::OpenFile(const CGopherLocator& locator, DWORD flags,
                                         const wchar_t* view, DWORD_PTR context)
{
    if (context == InternetDefaultContext)
        context = m_dwContext;
    HINTERNET file = GopherOpenFileW(m_hConnection, locator, view, flags, context);
    if (!file)
        YexThrowInternetException(context);
    return new CGopherFile(file, locator, this);
}

} // namespace Ryk
