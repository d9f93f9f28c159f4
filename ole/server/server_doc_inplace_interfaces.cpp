// What a server document answers while it is active in place: IOleInPlaceObject and
// IOleInPlaceActiveObject.
#include <corvexwin/ole/server_doc.h>

#include <corvexwin/ole/ip_frame.h>
#include <corvexwin/resource_ids.h>

#include "ole/server/server_steps.h"

namespace Ryk {

// IOleInPlaceObject.

STDMETHODIMP COleServerDoc::XOleInPlaceObject::GetWindow(HWND* window)
{
    return ComMethod([&](COleServerDoc& document) {
        return document.m_xOleInPlaceActiveObject.GetWindow(window);
    });
}

STDMETHODIMP COleServerDoc::XOleInPlaceObject::ContextSensitiveHelp(BOOL enter)
{
    return ComMethod([&](COleServerDoc& document) {
        return document.m_xOleInPlaceActiveObject.ContextSensitiveHelp(enter);
    });
}

STDMETHODIMP COleServerDoc::XOleInPlaceObject::InPlaceDeactivate()
{
    return ComMethod([](COleServerDoc& document) {
        const CSelfReference hold(document);
        if (document.IsInPlaceActive())
            document.OnDeactivate();
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XOleInPlaceObject::UIDeactivate()
{
    return ComMethod([](COleServerDoc& document) {
        const CSelfReference hold(document);
        if (document.IsInPlaceActive() && document.m_pInPlaceFrame->m_bUIActive)
            document.OnDeactivateUI(FALSE);
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XOleInPlaceObject::SetObjectRects(LPCRECT position, LPCRECT clip)
{
    return ComMethod([&](COleServerDoc& document) {
        if (!document.IsInPlaceActive())
            return E_UNEXPECTED;
        document.OnSetItemRects(position, clip);
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XOleInPlaceObject::ReactivateAndUndo()
{
    return ComMethod([](COleServerDoc& document) {
        return document.OnReactivateAndUndo() ? S_OK : INPLACE_E_NOTUNDOABLE;
    });
}

// IOleInPlaceActiveObject. Without an in-place frame there is nothing to act on.

STDMETHODIMP COleServerDoc::XOleInPlaceActiveObject::GetWindow(HWND* window)
{
    return ComMethod([&](COleServerDoc& document) {
        if (!window)
            return E_POINTER;
        *window = document.IsInPlaceActive() ? document.m_pInPlaceFrame->GetSafeHwnd() : nullptr;
        return *window ? S_OK : E_FAIL;
    });
}

STDMETHODIMP COleServerDoc::XOleInPlaceActiveObject::ContextSensitiveHelp(BOOL enter)
{
    return ComMethod([&](COleServerDoc& document) {
        COleIPFrameWnd* frame = document.m_pInPlaceFrame;
        if (!frame)
            return E_UNEXPECTED;
        if (!enter) {
            frame->ExitHelpMode();
            return S_OK;
        }
        if (frame->m_bHelpMode != CFrameWnd::HelpModeOff)
            return S_OK;
        if (!frame->CanEnterHelpMode() ||
            !::PostMessageW(frame->GetSafeHwnd(), WM_COMMAND, YEX_CMD_CONTEXT_HELP, 0))
            return E_UNEXPECTED;
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XOleInPlaceActiveObject::TranslateAccelerator(LPMSG message)
{
    return ComMethod([&](COleServerDoc& document) {
        const CSelfReference hold(document);
        COleIPFrameWnd* frame = document.m_pInPlaceFrame;
        if (!frame || !message)
            return E_UNEXPECTED;
        MSG copy = *message;
        return frame->PreTranslateMessage(&copy) ? S_OK : S_FALSE;
    });
}

STDMETHODIMP COleServerDoc::XOleInPlaceActiveObject::OnFrameWindowActivate(BOOL activate)
{
    return ComMethod([&](COleServerDoc& document) {
        if (!document.IsInPlaceActive())
            return E_UNEXPECTED;
        document.OnFrameWindowActivate(activate);
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XOleInPlaceActiveObject::OnDocWindowActivate(BOOL activate)
{
    return ComMethod([&](COleServerDoc& document) {
        if (!document.IsInPlaceActive())
            return E_UNEXPECTED;
        document.OnDocWindowActivate(activate);
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XOleInPlaceActiveObject::ResizeBorder(LPCRECT border,
                                                                  IOleInPlaceUIWindow* window,
                                                                  BOOL frame)
{
    return ComMethod([&](COleServerDoc& document) {
        if (!document.IsInPlaceActive())
            return E_UNEXPECTED;
        document.OnResizeBorder(border, window, frame);
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XOleInPlaceActiveObject::EnableModeless(BOOL enable)
{
    return ComMethod([&](COleServerDoc& document) {
        CFrameWnd* frame = document.m_pInPlaceFrame;
        if (!frame)
            return E_UNEXPECTED;
        const bool modal = frame->m_cModalStack != 0;
        if (enable) {
            if (modal)
                frame->EndModalState();
            return S_OK;
        }
        if (!modal) {
            // The modal state would disable the top-level window, which is the container's.
            CWnd* top = frame->GetTopLevelParent();
            const BOOL enabled = top && top->IsWindowEnabled();
            frame->BeginModalState();
            if (top)
                ::EnableWindow(top->GetSafeHwnd(), enabled);
        }
        return S_OK;
    });
}

} // namespace Ryk
