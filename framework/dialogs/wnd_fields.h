// Window fields that creating a window from a template sets on any window object.
#pragma once

#include <corvexwin/framework/wnd.h>

namespace Ryk {

/// Reaches the protected modal state of a window object that is not of the caller's class. Only
/// the library's template creation and modal runs use it.
class CWndFields : public CWnd {
public:
    static UINT& Flags(CWnd& window) { return window.*(&CWndFields::m_nFlags); }
    static int& ModalResult(CWnd& window) { return window.*(&CWndFields::m_nModalResult); }
};

} // namespace Ryk
