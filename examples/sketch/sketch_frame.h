// The window of one sketch: a splitter that the user can divide into up to four panes, each a
// view onto the same sketch.
#pragma once

#include <corvexwin/docview.h>

class CSketchFrame : public Ryk::CMDIChildWnd {
    YEX_CREATABLE_CLASS(CSketchFrame, Ryk::CMDIChildWnd)

protected:
    BOOL OnCreateClient(CREATESTRUCTW* create, Ryk::YEX_CREATE_CONTEXT* context) override;

private:
    Ryk::CSplitterWnd m_splitter;
};
