// A frame with a scroll view over a grid of numbered cells, scrolled into the middle.
#include <corvexwin/docview.h>

#include <support/view_frame.h>

#include <cwchar>

namespace {

constexpr int CellSize = 100;
constexpr int Columns = 10;
constexpr int Rows = 20;

class CGridView : public Ryk::CScrollView {
    YEX_RUNTIME_CLASS(CGridView, Ryk::CScrollView)

public:
    void OnInitialUpdate() override
    {
        SetScrollSizes(MM_TEXT, Cvx::CSize(Columns * CellSize, Rows * CellSize));
        ScrollToPosition(Cvx::CPoint(150, 320));
    }

    void OnDraw(Ryk::CDC* dc) override
    {
        for (int row = 0; row < Rows; ++row) {
            for (int column = 0; column < Columns; ++column)
                DrawCell(dc, row, column);
        }
    }

private:
    static void DrawCell(Ryk::CDC* dc, int row, int column)
    {
        const Cvx::CRect cell(column * CellSize, row * CellSize, (column + 1) * CellSize,
                              (row + 1) * CellSize);
        const COLORREF shade = (row + column) % 2 ? RGB(220, 230, 250) : RGB(250, 250, 250);
        dc->FillSolidRect(cell, shade);
        wchar_t label[16];
        std::swprintf(label, 16, L"%d,%d", row, column);
        dc->SetBkMode(TRANSPARENT);
        dc->TextOut(cell.left + 8, cell.top + 8, label, static_cast<int>(std::wcslen(label)));
    }
};

class CPictureApp : public Ryk::CWinApp {
public:
    CPictureApp() : CWinApp(L"Scroll View") {}

    BOOL InitInstance() override
    {
        Ryk::CFrameWnd* frame = Test::FrameAroundView(*this, new CGridView, L"Scroll view",
                                                      Cvx::CRect(40, 40, 460, 360));
        if (!frame)
            return FALSE;
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->UpdateWindow();
        return TRUE;
    }
};

CPictureApp application;

} // namespace
