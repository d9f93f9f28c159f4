// The program's main frame: a tool bar that docks at any edge or floats, a status bar that shows
// what the command under the mouse does, and a bar layout that is the same at the next start.
#pragma once

#include <corvexwin/docview.h>

class CMainFrame : public Ryk::CMDIFrameWnd {
    YEX_DERIVED_CLASS(CMainFrame, Ryk::CMDIFrameWnd)
    YEX_HANDLES_MESSAGES

public:
    /// The name under which the profile keeps the bars' layout.
    static constexpr const wchar_t* BarLayout = L"Bars";

private:
    int OnCreate(CREATESTRUCTW* create);
    /// Keeps the bars' layout while every bar still has its window.
    void OnClose();

    BOOL CreateToolBar();
    BOOL CreateStatusBar();

    Ryk::CToolBar m_toolBar;
    Ryk::CStatusBar m_statusBar;
};
