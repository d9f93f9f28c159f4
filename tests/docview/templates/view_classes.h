// The windows of the small document application.
#pragma once

#include "app_classes.h"

#include <corvexwin/docview/view.h>

namespace Test {

class CNoteView : public Ryk::CView {
    YEX_CREATABLE_CLASS(CNoteView, Ryk::CView)
    YEX_HANDLES_MESSAGES

public:
    void OnDraw(Ryk::CDC* dc) override;
    BOOL OnProbe();
};

class CSheetChild : public Ryk::CMDIChildWnd {
    YEX_CREATABLE_CLASS(CSheetChild, Ryk::CMDIChildWnd)
    YEX_HANDLES_MESSAGES

public:
    BOOL OnProbe();
};

class CMainFrame : public Ryk::CMDIFrameWnd {
    YEX_CREATABLE_CLASS(CMainFrame, Ryk::CMDIFrameWnd)
};

} // namespace Test
