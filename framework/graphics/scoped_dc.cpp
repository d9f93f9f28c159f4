// DCs that hold a window's DC for exactly their own life.
#include <corvexwin/framework/dc.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/framework/wnd.h>

namespace Ryk {
namespace {

HDC Obtained(HDC dc)
{
    // Throwing here leaves the constructor unfinished, so the derived destructor never releases a
    // DC that was not obtained.
    if (!dc)
        YexThrowResourceException();
    return dc;
}

} // namespace

// The window handle is kept because the destructor needs it to release the DC.
CClientDC::CClientDC(CWnd* window) : m_hWindow(window->GetSafeHwnd())
{
    Attach(Obtained(::GetDC(m_hWindow)));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWindow, Detach());
}

CWindowDC::CWindowDC(CWnd* window) : m_hWindow(window->GetSafeHwnd())
{
    Attach(Obtained(::GetWindowDC(m_hWindow)));
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWindow, Detach());
}

CPaintDC::CPaintDC(CWnd* window) : m_hWindow(window->GetSafeHwnd())
{
    Attach(Obtained(::BeginPaint(m_hWindow, &m_paint)));
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWindow, &m_paint);
    // EndPaint has already given the DC back, so the object only lets go of the handle.
    Detach();
}

} // namespace Ryk
