// A frame with the test tool bar, a status bar with a prompt and indicators, and a dynamic
// splitter split into four panes that show where they scrolled to.
#include "../test_ids.h"

#include <corvexwin/docview.h>

#include <cwchar>

namespace {

constexpr int CellSize = 80;
constexpr int Cells = 12;

class CCellView : public Ryk::CScrollView {
    YEX_CREATABLE_CLASS(CCellView, Ryk::CScrollView)

public:
    void OnInitialUpdate() override
    {
        SetScrollSizes(MM_TEXT, Cvx::CSize(Cells * CellSize, Cells * CellSize));
    }

    void OnDraw(Ryk::CDC* dc) override
    {
        for (int row = 0; row < Cells; ++row) {
            for (int column = 0; column < Cells; ++column) {
                const Cvx::CRect cell(column * CellSize, row * CellSize, (column + 1) * CellSize,
                                      (row + 1) * CellSize);
                dc->FillSolidRect(cell,
                                  (row + column) % 2 ? RGB(225, 235, 250) : RGB(250, 250, 245));
                wchar_t label[16];
                std::swprintf(label, 16, L"%d,%d", row, column);
                dc->SetBkMode(TRANSPARENT);
                dc->TextOut(cell.left + 6, cell.top + 6, label,
                            static_cast<int>(std::wcslen(label)));
            }
        }
    }
};

class CSplitFrame : public Ryk::CFrameWnd {
public:
    Ryk::CToolBar toolBar;
    Ryk::CStatusBar statusBar;
    Ryk::CSplitterWnd splitter;

protected:
    BOOL OnCreateClient(CREATESTRUCTW* /*create*/, Ryk::YEX_CREATE_CONTEXT* context) override
    {
        return splitter.Create(this, 2, 2, Cvx::CSize(40, 40), context);
    }
};

class CPictureApp : public Ryk::CWinApp {
public:
    CPictureApp() : CWinApp(L"Bars and Splitters") {}

    BOOL InitInstance() override
    {
        auto* frame = new CSplitFrame;
        m_pMainWindow = frame;
        Ryk::YEX_CREATE_CONTEXT context;
        context.m_pNewViewClass = CCellView::GetThisClass();
        if (!frame->Create(nullptr, L"Bars and splitters", WS_OVERLAPPEDWINDOW,
                           Cvx::CRect(40, 40, 560, 440), nullptr, nullptr, 0, &context))
            return FALSE;
        if (!frame->toolBar.Create(frame) || !frame->toolBar.LoadToolBar(IDR_TEST_TOOLBAR))
            return FALSE;
        const UINT indicators[] = {0, YEX_CMD_INDICATOR_CAPS, YEX_CMD_INDICATOR_NUM};
        if (!frame->statusBar.Create(frame) || !frame->statusBar.SetIndicators(indicators, 3))
            return FALSE;
        frame->RecalcLayout();
        auto* first = static_cast<CCellView*>(frame->splitter.GetPane(0, 0));
        first->OnInitialUpdate();
        frame->SetActiveView(first);
        frame->splitter.SplitRow(150);
        frame->splitter.SplitColumn(200);
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->UpdateWindow();
        frame->SetMessageText(L"Split into four panes");
        return TRUE;
    }
};

CPictureApp application;

} // namespace
