#include "richedit_fixture.h"

#include <corvexwin/core/thread_state.h>
#include <corvexwin/framework/win_app.h>

namespace Test {
namespace {

wchar_t noArguments[] = L"";

class CRichEditApplication : public Ryk::CWinApp {
public:
    CRichEditApplication() : CWinApp(L"CorvexWin Rich Edit Tests")
    {
        Ryk::YexInitModule(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWNORMAL);
        InitApplication();
    }
};

CRichEditApplication application;

} // namespace

CRichEditHost::CRichEditHost(Ryk::CRichEditView* view) : m_pFrame(new Ryk::CFrameWnd), m_pView(view)
{
    const Cvx::CRect rect(10, 10, 510, 310);
    REQUIRE(m_pFrame->Create(nullptr, L"Rich edit", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect));
    Ryk::YEX_CREATE_CONTEXT context;
    Cvx::CRect client;
    m_pFrame->GetClientRect(&client);
    REQUIRE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, client, m_pFrame,
                         YEX_WND_FIRST_PANE, &context));
}

CRichEditHost::~CRichEditHost()
{
    // The frame deletes itself and its view with its window.
    m_pFrame->DestroyWindow();
}

CNotingRichEditView& CRichEditHost::Noting() const
{
    return dynamic_cast<CNotingRichEditView&>(*m_pView);
}

std::wstring CRichEditHost::Text() const
{
    Ryk::CString text;
    m_pView->GetWindowText(text);
    return static_cast<const wchar_t*>(text);
}

void CRichEditHost::SetText(const wchar_t* text) const
{
    m_pView->SetWindowText(text);
}

void CRichEditHost::Select(long start, long end) const
{
    CHARRANGE range = {start, end};
    m_pView->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void CRichEditHost::MakePlain() const
{
    Select(0, -1);
    CHARFORMATA plain = {};
    plain.dwMask = CFM_BOLD;
    m_pView->SetCharFormat(plain);
    // Text read from a stream starts with the default format.
    plain.cbSize = sizeof(plain);
    m_pView->SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&plain));
}

std::pair<long, long> CRichEditHost::Selection() const
{
    CHARRANGE range = {};
    m_pView->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return {range.cpMin, range.cpMax};
}

} // namespace Test
