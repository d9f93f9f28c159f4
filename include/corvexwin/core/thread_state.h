// The state of a thread, which all modules share, and the process's window-system state.
#pragma once

#include <corvexwin/core/local_values.h>

#include <commctrl.h>

namespace Ryk {

class CControlBar;
class CFrameWnd;
class CToolTipCtrl;
class CView;
class CWnd;
class YEX_MODULE_STATE;
struct YEX_EXCEPTION_LINK;

struct YEX_EXCEPTION_CONTEXT {
    YEX_EXCEPTION_LINK* m_pInnermost = nullptr;
};

class YEX_API _YEX_THREAD_STATE : public CNoTrackObject {
public:
    static constexpr int ClassNameLength = 96;

    /// Whether the thread has to end OLE.
    enum class OleStart { NotStarted = 0, Started = 1, StartedByOthers = -1 };

    ~_YEX_THREAD_STATE() override;

    /// Null while the base module state is current.
    YEX_MODULE_STATE* m_pInstalledModule = nullptr;
    /// A reserve for low-memory recovery, from the C runtime's malloc. Owned.
    void* m_pSafetyPool = nullptr;
    YEX_EXCEPTION_CONTEXT m_exceptions;

    // Window creation.
    CWnd* m_pWindowBeingCreated = nullptr;
    BOOL m_bGrayForeignWindows = FALSE;
    wchar_t m_szGeneratedClassName[ClassNameLength] = {};
    DWORD m_dwSheetStyle = 0;
    DWORD m_dwSheetExStyle = 0;
    HHOOK m_hCreationHook = nullptr;
    HHOOK m_hMessageFilterHook = nullptr;

    // Message dispatch and command routing.
    MSG m_lastSentMessage = {};
    /// Set while CMenu::TrackPopupMenu runs.
    HWND m_hMenuTrackingWindow = nullptr;
    HMENU m_hTrackedMenu = nullptr;
    /// The window whose controls' notifications are ignored.
    HWND m_hLockOutWindow = nullptr;
    CView* m_pViewRouting = nullptr;
    CFrameWnd* m_pFrameRouting = nullptr;

    // Tool tips and fly-by status texts.
    /// Owned.
    CToolTipCtrl* m_pToolTip = nullptr;
    CWnd* m_pLastHitWindow = nullptr;
    int m_nLastHitCode = -1;
    TOOLINFOW m_lastTool = {};
    int m_nLastStatusCode = -1;
    CControlBar* m_pLastStatusBar = nullptr;

    // OLE and controls.
    CWnd* m_pParkingWindow = nullptr;
    LONG m_nParkingReferences = 0;
    OleStart m_oleStart = OleStart::NotStarted;

    // Loading stored objects, across every archive and stream of the thread.
    /// Objects loaded through archives inside one another.
    UINT m_nObjectLoadDepth = 0;
    /// Objects made from a stored class id and loading inside one another.
    UINT m_nStoredClassDepth = 0;
};

/// The calling thread's state, made on first use.
YEX_API _YEX_THREAD_STATE* YexGetThreadState();

class YEX_API _YEX_WIN_STATE : public CNoTrackObject {
public:
    ~_YEX_WIN_STATE() override;

    /// Owned.
    HBRUSH m_hDialogBrush = nullptr;
    COLORREF m_crDialogText = 0;
    /// Set by the printing dialog's Cancel; the abort procedure ends the job on it.
    BOOL m_bUserAbort = FALSE;
};

YEX_API _YEX_WIN_STATE* YexGetWindowSystemState();

} // namespace Ryk
