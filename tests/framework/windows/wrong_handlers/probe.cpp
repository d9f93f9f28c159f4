// Compiled once for each case: case 0 is written correctly, every other case holds one mistake,
// which the compiler must refuse with the message that the case's "expect" line gives.
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/framework/wnd.h>

using namespace Ryk;

class CProbe : public CWnd {
    YEX_RUNTIME_CLASS(CProbe, CWnd)
    YEX_HANDLES_MESSAGES

    void OnSize(UINT type, int width, int height);
    void OnSizeWithoutType(int width, int height);
    int OnCreate(CREATESTRUCTW* create);
    int OnCreateReadOnly(const CREATESTRUCTW* create);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnEraseBkgndSilently(CDC* dc);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type);
    HBRUSH OnCtlColorWithoutControl(CDC* dc, UINT type);
    BOOL OnMouseWheel(UINT keys, short delta, Cvx::CPoint point);
    BOOL OnMouseWheelWithIntDelta(UINT keys, int delta, Cvx::CPoint point);
    void OnHScroll(int code, int position, CWnd* scrollBar);
    virtual void OnTimer(UINT_PTR id);
    void OnContextMenu(CWnd* window, Cvx::CPoint point) const;
};

// expect 1: The handler's type is not one that this entry accepts.
// expect 2: The handler's type is not one that this entry accepts.
// expect 3: The handler's type is not one that this entry accepts.
// expect 4: The handler's type is not one that this entry accepts.
// expect 5: The handler's type is not one that this entry accepts.
// expect 6: The handler's type is not one that this entry accepts.
YEX_MESSAGE_MAP(CProbe,
#if PROBE_CASE == 0
                On::Size<&CProbe::OnSize>(), On::Create<&CProbe::OnCreate>(),
                On::EraseBkgnd<&CProbe::OnEraseBkgnd>(), On::CtlColor<&CProbe::OnCtlColor>(),
                On::MouseWheel<&CProbe::OnMouseWheel>(), On::HScroll<&CProbe::OnHScroll>(),
                On::Timer<&CProbe::OnTimer>(), On::ContextMenu<&CProbe::OnContextMenu>()
#elif PROBE_CASE == 1
                On::Size<&CProbe::OnSizeWithoutType>()
#elif PROBE_CASE == 2
                On::Create<&CProbe::OnCreateReadOnly>()
#elif PROBE_CASE == 3
                On::EraseBkgnd<&CProbe::OnEraseBkgndSilently>()
#elif PROBE_CASE == 4
                On::CtlColor<&CProbe::OnCtlColorWithoutControl>()
#elif PROBE_CASE == 5
                On::MouseWheel<&CProbe::OnMouseWheelWithIntDelta>()
#elif PROBE_CASE == 6
                On::VScroll<&CProbe::OnSize>()
#endif
)
