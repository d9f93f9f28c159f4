#include "views_fixture.h"

#include <corvexwin/core/thread_state.h>
#include <corvexwin/framework/win_app.h>

namespace Test {
namespace {

wchar_t noArguments[] = L"";

class CViewsApplication : public Ryk::CWinApp {
public:
    CViewsApplication() : CWinApp(L"CorvexWin View Tests")
    {
        Ryk::YexInitModule(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWNORMAL);
        InitApplication();
    }
};

CViewsApplication application;

} // namespace

YEX_MESSAGE_MAP(CNotingDocument,
                On::Command<&CNotingDocument::OnDocumentCommand>(IdDocumentCommand))

void CNotingDocument::OnDocumentCommand()
{
    routingViewSeen = Ryk::YexGetRoutingView();
    events.push_back("document");
    if (raise)
        throw new Ryk::CException;
}

CFrameHost::CFrameHost(int width, int height) : m_pFrame(new Ryk::CFrameWnd)
{
    const Cvx::CRect rect(10, 10, 10 + width, 10 + height);
    REQUIRE(m_pFrame->Create(nullptr, L"Views", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect));
}

CFrameHost::~CFrameHost()
{
    // The frame deletes itself with its window.
    m_pFrame->DestroyWindow();
}

bool CFrameHost::Adopt(Ryk::CView* view, Ryk::CDocument* document, DWORD style)
{
    Ryk::YEX_CREATE_CONTEXT context;
    context.m_pCurrentDoc = document;
    Cvx::CRect client;
    m_pFrame->GetClientRect(&client);
    return view->Create(nullptr, nullptr, style, client, m_pFrame, YEX_WND_FIRST_PANE, &context);
}

Cvx::CSize ClientSizeOf(const Ryk::CWnd& window)
{
    Cvx::CRect client;
    window.GetClientRect(&client);
    return client.Size();
}

} // namespace Test
