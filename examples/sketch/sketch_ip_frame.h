// The frame that holds a sketch's view while the sketch is active in place in a container: a
// hatched border whose handles ask the container for another size.
#pragma once

#include <corvexwin/ole.h>

class CSketchIPFrame : public Ryk::COleIPFrameWnd {
    YEX_CREATABLE_CLASS(CSketchIPFrame, Ryk::COleIPFrameWnd)

public:
    using COleIPFrameWnd::OnCreateControlBars;
    BOOL OnCreateControlBars(Ryk::CFrameWnd* frame, Ryk::CFrameWnd* documentFrame) override;

private:
    Ryk::COleResizeBar m_resizeBar;
};
