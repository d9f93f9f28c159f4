/*
 * Gives the in-place frame its resize bar when control bars are created.
 */
#include "sketch_ip_frame.h"

BOOL CSketchIPFrame::OnCreateControlBars(Ryk::CFrameWnd* /*frame*/,
                                         Ryk::CFrameWnd* /*documentFrame*/)
{
    return m_resizeBar.Create(this);
}
