#include "windows_fixture.h"

namespace Test {

YEX_MESSAGE_MAP(CRecordingWnd, On::Create<&CRecordingWnd::OnCreate>(),
                On::Destroy<&CRecordingWnd::OnDestroy>())

int CRecordingWnd::OnCreate(CREATESTRUCTW* /*create*/)
{
    Note("WM_CREATE");
    if (m_bFailCreate)
        throw new Ryk::CException;
    return 0;
}

void CRecordingWnd::OnDestroy()
{
    Note("WM_DESTROY");
    CWnd::OnDestroy();
}

HWND MakeForeignWindow(HWND parent, DWORD style)
{
    Ryk::YexEnsureWndClassesRegistered(Ryk::WndClass::Plain);
    return CreateWindowExW(0, L"YexWnd42u", L"foreign", style, 0, 0, 100, 100, parent, nullptr,
                           Ryk::YexGetInstanceHandle(), nullptr);
}

} // namespace Test
