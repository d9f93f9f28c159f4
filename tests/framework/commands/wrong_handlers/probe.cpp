// Compiled once for each case: case 0 is written correctly, every other case holds one mistake,
// which the compiler must refuse with the message that the case's "expect" line gives.
#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/window_messages.h>

#include <commctrl.h>

using namespace Ryk;

constexpr UINT IdProbe = 100;
inline UINT registeredProbe = 0;

class CProbe : public CCmdTarget {
    YEX_RUNTIME_CLASS(CProbe, CCmdTarget)
    YEX_HANDLES_MESSAGES

    void OnCommand();
    void OnCommandWithNumber(int number);
    void OnUpdate(CCmdUI* item);
    void OnUpdateWindow(CWnd* window);
    void OnNotify(NMHDR* header, LRESULT* result);
    void OnNotifyWithoutResult(NMHDR* header);
    LRESULT OnRegistered(WPARAM wParam, LPARAM lParam);
    void OnRegisteredWithoutResult(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(UINT keys, Cvx::CPoint point);
    void OnLButtonDownWithPoint(UINT keys, POINT point);
};

class COther : public CCmdTarget {
    YEX_RUNTIME_CLASS(COther, CCmdTarget)

public:
    void OnCommand();
};

// expect 1: The handler's type is not one that this entry accepts.
// expect 2: The handler's type is not one that this entry accepts.
// expect 3: The handler's type is not one that this entry accepts.
// expect 4: The handler's type is not one that this entry accepts.
// expect 5: The handler's type is not one that this entry accepts.
// expect 6: An entry names a member of another class.
YEX_MESSAGE_MAP(CProbe,
#if PROBE_CASE == 0
                On::Command<&CProbe::OnCommand>(IdProbe), On::Update<&CProbe::OnUpdate>(IdProbe),
                On::Notify<&CProbe::OnNotify>(NM_CLICK, IdProbe),
                On::RegisteredMessage<&CProbe::OnRegistered>(registeredProbe),
                On::LButtonDown<&CProbe::OnLButtonDown>()
#elif PROBE_CASE == 1
                On::Command<&CProbe::OnCommandWithNumber>(IdProbe)
#elif PROBE_CASE == 2
                On::Update<&CProbe::OnUpdateWindow>(IdProbe)
#elif PROBE_CASE == 3
                On::Notify<&CProbe::OnNotifyWithoutResult>(NM_CLICK, IdProbe)
#elif PROBE_CASE == 4
                On::RegisteredMessage<&CProbe::OnRegisteredWithoutResult>(registeredProbe)
#elif PROBE_CASE == 5
                On::LButtonDown<&CProbe::OnLButtonDownWithPoint>()
#elif PROBE_CASE == 6
                On::Command<&COther::OnCommand>(IdProbe)
#endif
)
