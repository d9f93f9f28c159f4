#include "sketch_frame.h"

namespace {

/// Two rows and two columns at most.
constexpr int MaxPanes = 2;
/// A pane smaller than this is closed.
constexpr Cvx::CSize SmallestPane(40, 40);

} // namespace

BOOL CSketchFrame::OnCreateClient(CREATESTRUCTW* /*create*/, Ryk::YEX_CREATE_CONTEXT* context)
{
    return m_splitter.Create(this, MaxPanes, MaxPanes, SmallestPane, context);
}
