// Steps that the framework's procedures and the foreign windows' procedure share.
#pragma once

#include <corvexwin/framework/wnd.h>

namespace Ryk {

/// Tells the top-level parent of `window` that activation moves to or from another top-level
/// parent.
void YexNotifyTopLevelActivation(CWnd* window, HWND other, UINT state);

/// A click on a disabled window brings forward the popup that is in the way. TRUE when it did.
BOOL YexActivateLastPopup(HWND window, UINT hitTest, UINT mouseMessage);

/// Where a dialog stood before WM_INITDIALOG; an unowned hidden dialog that stays there is
/// centred afterwards.
class CInitDialogPlacement {
public:
    explicit CInitDialogPlacement(CWnd* window);
    void CenterUnlessPlaced(CWnd* window) const;

private:
    Cvx::CRect m_rect;
    DWORD m_dwStyle;
};

/// Gives a top-level window that the framework did not create the activation procedure.
void YexSubclassForeignWindow(HWND window);

/// For a catch block of a window procedure: hands the exception being handled to its family's
/// handler, ends it and gives the message's result.
LRESULT YexHandleWndProcException(const MSG& message);

} // namespace Ryk
