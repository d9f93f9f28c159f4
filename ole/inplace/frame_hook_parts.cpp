// The container's frame as the in-place object sees it: IOleInPlaceFrame and
// IOleCommandTarget of a frame hook.

#include <corvexwin/ole/frame_hook.h>

#include <corvexwin/core/scopes.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/doc_object_item.h>
#include <corvexwin/ole/ole_cmd_ui.h>
#include <corvexwin/resource_ids.h>

#include "frame_idle.h"

namespace Ryk {
namespace {

constexpr UINT SetMessageString = 0x0362;
constexpr UINT KickIdle = 0x036A;

CMenu* MenuOf(HMENU menu)
{
    return menu ? CMenu::FromHandle(menu) : nullptr;
}

CFrameWnd* TopFrameOf(CFrameWnd* frame)
{
    CFrameWnd* top = frame->GetTopLevelFrame();
    return top ? top : frame;
}

/// Enters context-help mode in the frame, with the object's consent. FALSE when one of the
/// steps failed.
bool EnterHelpMode(COleFrameHook& hook, CFrameWnd* frame)
{
    if (frame->m_bHelpMode != CFrameWnd::HelpModeOff)
        return true;
    return frame->CanEnterHelpMode() && hook.OnContextHelp(TRUE) &&
           PostMessageW(frame->GetSafeHwnd(), WM_COMMAND, YEX_CMD_CONTEXT_HELP, 0);
}

} // namespace

STDMETHODIMP COleFrameHook::XOleInPlaceFrame::GetWindow(HWND* window)
{
    if (!window)
        return E_POINTER;
    *window = Owner().m_hWnd;
    return *window ? S_OK : E_FAIL;
}

STDMETHODIMP COleFrameHook::XOleInPlaceFrame::ContextSensitiveHelp(BOOL enter)
{
    return ComMethod([&](COleFrameHook& hook) {
        CFrameWnd* frame = TopFrameOf(hook.m_pFrameWnd);
        if (!enter) {
            frame->ExitHelpMode();
            return S_OK;
        }
        return EnterHelpMode(hook, frame) ? S_OK : E_UNEXPECTED;
    });
}

STDMETHODIMP COleFrameHook::XOleInPlaceFrame::GetBorder(RECT* border)
{
    if (!border)
        return E_POINTER;
    return ComMethod([&](COleFrameHook& hook) {
        CFrameWnd* frame = hook.m_pFrameWnd;
        // The space is measured without the bars that the object's tools replace.
        const BOOL hidden = hook.m_pActiveItem->OnShowControlBars(frame, FALSE);
        RECT kept = frame->m_rectBorder;
        frame->NegotiateBorderSpace(BorderRequest::Set, nullptr);
        frame->NegotiateBorderSpace(BorderRequest::Get, border);
        frame->NegotiateBorderSpace(BorderRequest::Set, &kept);
        if (hidden)
            hook.m_pActiveItem->OnShowControlBars(frame, TRUE);
        return S_OK;
    });
}

STDMETHODIMP COleFrameHook::XOleInPlaceFrame::RequestBorderSpace(LPCBORDERWIDTHS widths)
{
    return ComMethod([&](COleFrameHook& hook) {
        RECT requested = widths ? *widths : RECT{};
        return hook.m_pFrameWnd->NegotiateBorderSpace(BorderRequest::Request, &requested)
                   ? S_OK
                   : INPLACE_E_NOTOOLSPACE;
    });
}

STDMETHODIMP COleFrameHook::XOleInPlaceFrame::SetBorderSpace(LPCBORDERWIDTHS widths)
{
    return ComMethod([&](COleFrameHook& hook) {
        CFrameWnd* frame = hook.m_pFrameWnd;
        RECT given = widths ? *widths : RECT{};
        if (frame->NegotiateBorderSpace(BorderRequest::Set, widths ? &given : nullptr)) {
            frame->RequestIdleWork(IdleFlag::Layout);
            PostMessageW(frame->GetSafeHwnd(), KickIdle, 0, 0);
        }
        hook.m_pActiveItem->OnShowControlBars(frame, widths == nullptr);
        return S_OK;
    });
}

STDMETHODIMP COleFrameHook::XOleInPlaceFrame::SetActiveObject(IOleInPlaceActiveObject* object,
                                                              LPCOLESTR name)
{
    return ComMethod([&](COleFrameHook& hook) {
        if (object)
            object->AddRef();
        if (IOleInPlaceActiveObject* old = std::exchange(hook.m_lpActiveObject, object))
            old->Release();
        hook.m_strObjName.Empty();
        if (object && name) {
            hook.m_strObjName = name;
            hook.m_pActiveItem->OnUpdateFrameTitle();
        }
        return S_OK;
    });
}

STDMETHODIMP COleFrameHook::XOleInPlaceFrame::InsertMenus(HMENU sharedMenu,
                                                          OLEMENUGROUPWIDTHS* widths)
{
    return ComMethod([&](COleFrameHook& hook) {
        hook.m_pActiveItem->OnInsertMenus(MenuOf(sharedMenu), widths);
        return S_OK;
    });
}

STDMETHODIMP COleFrameHook::XOleInPlaceFrame::SetMenu(HMENU sharedMenu, HOLEMENU descriptor,
                                                      HWND objectWindow)
{
    return ComMethod([&](COleFrameHook& hook) {
        hook.m_pActiveItem->OnSetMenu(MenuOf(sharedMenu), descriptor, objectWindow);
        return S_OK;
    });
}

STDMETHODIMP COleFrameHook::XOleInPlaceFrame::RemoveMenus(HMENU sharedMenu)
{
    return ComMethod([&](COleFrameHook& hook) {
        hook.m_pActiveItem->OnRemoveMenus(MenuOf(sharedMenu));
        return S_OK;
    });
}

STDMETHODIMP COleFrameHook::XOleInPlaceFrame::SetStatusText(LPCOLESTR text)
{
    SendMessageW(Owner().m_hWnd, SetMessageString, 0, reinterpret_cast<LPARAM>(text));
    return S_OK;
}

STDMETHODIMP COleFrameHook::XOleInPlaceFrame::EnableModeless(BOOL enable)
{
    return ComMethod([&](COleFrameHook& hook) {
        if (enable)
            hook.m_pFrameWnd->EndModalState();
        else
            hook.m_pFrameWnd->BeginModalState();
        return S_OK;
    });
}

STDMETHODIMP COleFrameHook::XOleInPlaceFrame::TranslateAccelerator(MSG* message, WORD /*commandId*/)
{
    return ComMethod([&](COleFrameHook& hook) {
        CFrameWnd* frame = hook.m_pFrameWnd;
        const HACCEL saved = std::exchange(frame->m_hAccelTable, hook.m_hAccelTable);
        const auto restore = CScopeExit([&] { frame->m_hAccelTable = saved; });
        MSG copy = *message;
        const BOOL handled = frame->PreTranslateMessage(&copy);
        *message = copy;
        return handled ? S_OK : S_FALSE;
    });
}

STDMETHODIMP COleFrameHook::XOleCommandTarget::QueryStatus(const GUID* group, ULONG count,
                                                           OLECMD* commands, OLECMDTEXT* text)
{
    return ComMethod([&](COleFrameHook& hook) {
        auto* item = YexDynamicDownCast<COleDocObjectItem>(hook.m_pActiveItem);
        if (!item)
            return OLECMDERR_E_UNKNOWNGROUP;
        return YexQueryOleCommandStatus(commands, count, item, group, text);
    });
}

STDMETHODIMP COleFrameHook::XOleCommandTarget::Exec(const GUID* group, DWORD commandId,
                                                    DWORD option, VARIANT* /*in*/, VARIANT* /*out*/)
{
    return ComMethod([&](COleFrameHook& hook) {
        auto* item = YexDynamicDownCast<COleDocObjectItem>(hook.m_pActiveItem);
        if (!item)
            return OLECMDERR_E_UNKNOWNGROUP;
        return YexExecOleCommand(commandId, item, group, option);
    });
}

} // namespace Ryk
