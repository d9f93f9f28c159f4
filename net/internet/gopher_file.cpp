#include <corvexwin/net/http_file.h>

#include <corvexwin/net/internet_connection.h>

namespace Ryk {

YEX_DEFINE_CLASS(CGopherFile)

CGopherFile::CGopherFile(HINTERNET file, const CGopherLocator& locator,
                         CGopherConnection* connection)
    : CInternetFile(file, L"", connection, TRUE), m_locator(locator)
{}

CGopherFile::CGopherFile(HINTERNET file, HINTERNET session, const wchar_t* locator, DWORD length,
                         DWORD_PTR context)
    : CInternetFile(file, session, L"", L"", context, TRUE), m_locator(locator, length)
{}

CGopherFile::~CGopherFile() = default;

void CGopherFile::Close()
{
    CInternetFile::Close();
}

void CGopherFile::Write(const void* /*buffer*/, UINT /*count*/)
{
    YexThrowNotSupportedException();
}

void CGopherFile::WriteString(const wchar_t* /*text*/)
{
    YexThrowNotSupportedException();
}

} // namespace Ryk
