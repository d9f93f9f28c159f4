// The program's only frame: the tool bar with the file and edit commands, the format bar below
// it, and a status bar that says what the command under the mouse does.
#pragma once

#include <corvexwin/docview.h>

class CMainFrame : public Ryk::CFrameWnd {
    YEX_CREATABLE_CLASS(CMainFrame, Ryk::CFrameWnd)
    YEX_HANDLES_MESSAGES

private:
    int OnCreate(CREATESTRUCTW* create);

    BOOL CreateBar(Ryk::CToolBar& bar, UINT id, const wchar_t* title);

    Ryk::CToolBar m_toolBar;
    Ryk::CToolBar m_formatBar;
    Ryk::CStatusBar m_statusBar;
};
