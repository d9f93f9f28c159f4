// Closing and destroying a frame. Closing may delete documents, views and the frame itself, so
// no member is touched once that can have happened.

#include "frame_peers.h"

#include <corvexwin/core/extension_module.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/ole_module.h>

namespace Ryk {
namespace {

CWinApp* Application()
{
    return YexGetModuleState()->m_pApplication;
}

} // namespace

void CFrameWnd::OnClose()
{
    if (m_lpfnCloseProc && !m_lpfnCloseProc(this))
        return;

    CWinApp* application = Application();
    const bool isMainWindow = application && application->m_pMainWindow == this;
    CDocument* document = GetActiveDocument();
    // The main window asks about every modified document once, the active one included; any
    // other frame asks only whether its own document may lose this frame.
    if (!isMainWindow && document && !FramePeers::CanCloseFrame(document, this))
        return;

    if (isMainWindow) {
        if (!application->SaveAllModified())
            return;
        application->HideApplication();
        application->CloseAllDocuments(FALSE);
        if (!YexHasNoOleLocks()) {
            YexSetOleUserControl(FALSE);
            return;
        }
        // Closing the documents may have destroyed this frame.
        if (!application->m_pMainWindow) {
            if (!YexGetModuleState()->m_bIsDll)
                YexPostQuitMessage(0);
            return;
        }
        document = GetActiveDocument();
    }

    if (document && FramePeers::DeletesItself(document)) {
        if (FramePeers::HasViewsOnlyIn(document, this)) {
            FramePeers::CloseDocument(document);
            return;
        }
        FramePeers::PreCloseFrame(document, this);
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    DestroyDockBars();
    if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    CWinApp* application = Application();
    if (application && application->m_pMainWindow == this)
        ::WinHelpW(m_hWnd, nullptr, HELP_QUIT, 0);
    // The control container goes with CWnd::OnDestroy.
    CWnd::OnDestroy();
}

} // namespace Ryk
