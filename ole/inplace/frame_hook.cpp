// The container frame's side of in-place activation: what the frame tells the hook, and what
// the hook passes on to the in-place active object.

#include <corvexwin/ole/frame_hook.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/doc_manager.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/doc_object_item.h>

#include "frame_idle.h"

namespace Ryk {

YEX_INTERFACE_MAP(COleFrameHook, Answer::With<&COleFrameHook::m_xOleInPlaceFrame>(IID_IOleWindow),
                  Answer::With<&COleFrameHook::m_xOleInPlaceFrame>(IID_IOleInPlaceUIWindow),
                  Answer::With<&COleFrameHook::m_xOleInPlaceFrame>(IID_IOleInPlaceFrame))

namespace {

constexpr UINT LastKeyMessage = 0x0108;

bool IsKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= LastKeyMessage;
}

/// Whether the window is the frame, or the frame is among its parents and owners.
bool IsUnder(HWND window, HWND frame)
{
    for (; window; window = YexGetParentOrOwner(window)) {
        if (window == frame)
            return true;
    }
    return false;
}

/// A frame that stands for a hosted control answers through its site.
bool IsFrameEnabled(CFrameWnd* frame)
{
    return frame->IsWindowEnabled();
}

/// Calls the callback with each hook of an in-place item of the document that is under the
/// frame. FALSE when a callback failed.
BOOL ForEachItemOf(COleDocument* document, HWND frame,
                   BOOL (*callback)(COleFrameHook* hook, void* argument), void* argument)
{
    YEX_POSITION position = document->GetStartPosition();
    while (COleClientItem* item = document->GetNextClientItem(position)) {
        COleFrameHook* hook = item->m_pInPlaceFrame;
        if (!hook || !hook->m_lpActiveObject || !item->m_pView)
            continue;
        if (IsUnder(item->m_pView->GetSafeHwnd(), frame) && !callback(hook, argument))
            return FALSE;
    }
    return TRUE;
}

BOOL ContextHelpOf(COleFrameHook* hook, void* argument)
{
    const BOOL enter = *static_cast<BOOL*>(argument);
    return SUCCEEDED(hook->m_lpActiveObject->ContextSensitiveHelp(enter));
}

BOOL ModelessOf(COleFrameHook* hook, void* argument)
{
    const BOOL enable = *static_cast<BOOL*>(argument);
    if (!enable) {
        if (hook->m_nModelessCount++ == 0)
            hook->m_lpActiveObject->EnableModeless(FALSE);
    } else if (hook->m_nModelessCount != 0) {
        if (--hook->m_nModelessCount == 0)
            hook->m_lpActiveObject->EnableModeless(TRUE);
    }
    return TRUE;
}

} // namespace

COleFrameHook::COleFrameHook(CFrameWnd* frame, COleClientItem* item)
    : m_pFrameWnd(frame), m_pActiveItem(item), m_hWnd(frame->GetSafeHwnd())
{
    frame->m_pNotifyHook = this;
}

COleFrameHook::~COleFrameHook()
{
    if (m_pFrameWnd && m_pFrameWnd->m_pNotifyHook == this)
        m_pFrameWnd->m_pNotifyHook = nullptr;
    if (m_lpActiveObject)
        m_lpActiveObject->Release();
}

IUnknown* COleFrameHook::GetInterfaceOverride(REFIID iid)
{
    // Modules built for older versions of the library do not know the command target.
    if (IsEqualIID(iid, IID_IOleCommandTarget) &&
        GetModuleState()->m_dwBuiltAgainst >= CommandTargetVersion)
        return &m_xOleCommandTarget;
    return nullptr;
}

BOOL COleFrameHook::IsActiveMainHook() const noexcept
{
    return m_lpActiveObject && m_pActiveItem && m_pActiveItem->m_pInPlaceFrame == this;
}

HWND COleFrameHook::LiveServerWindow() const
{
    if (!m_pActiveItem || m_pActiveItem->GetItemState() != ClientItemState::ActiveUI)
        return nullptr;
    if (!IsWindow(m_pActiveItem->m_hWndServer)) {
        m_pActiveItem->Close(OLECLOSE_SAVEIFDIRTY);
        return nullptr;
    }
    return m_pActiveItem->m_hWndServer;
}

void COleFrameHook::OnRecalcLayout()
{
    if (!m_lpActiveObject)
        return;
    RECT border{};
    m_pFrameWnd->NegotiateBorderSpace(BorderRequest::Get, &border);
    const BOOL mainHook = m_pActiveItem && m_pActiveItem->m_pInPlaceFrame == this;
    m_lpActiveObject->ResizeBorder(&border, &m_xOleInPlaceFrame, mainHook);
}

BOOL COleFrameHook::OnPreTranslateMessage(MSG* message)
{
    if (!IsActiveMainHook())
        return FALSE;
    if (IsKeyMessage(message->message))
        return m_lpActiveObject->TranslateAccelerator(message) == S_OK;
    // The commands of the object's help menu are the object's.
    if (message->message == WM_COMMAND) {
        auto* item = YexDynamicDownCast<COleDocObjectItem>(m_pActiveItem);
        CWnd* window = item && item->m_bInHelpMenu ? item->GetInPlaceWindow() : nullptr;
        if (window)
            return static_cast<BOOL>(
                SendMessageW(window->m_hWnd, WM_COMMAND, message->wParam, message->lParam));
    }
    return FALSE;
}

void COleFrameHook::OnActivate(BOOL active)
{
    if (IsActiveMainHook() && IsFrameEnabled(m_pFrameWnd))
        m_lpActiveObject->OnFrameWindowActivate(active);
}

BOOL COleFrameHook::OnDocActivate(BOOL active)
{
    if (!m_lpActiveObject)
        return TRUE;
    m_lpActiveObject->OnDocWindowActivate(active);
    COleFrameHook* mainHook = m_pActiveItem ? m_pActiveItem->m_pInPlaceFrame : nullptr;
    if (!mainHook)
        return active;
    CFrameWnd* mainFrame = mainHook->m_pFrameWnd;
    mainFrame->RequestIdleWork(InPlace::MenuIdleFlag);
    if (active) {
        mainFrame->m_pNotifyHook = mainHook;
        return active;
    }
    mainHook->m_xOleInPlaceFrame.SetBorderSpace(nullptr);
    if (COleFrameHook* documentHook = m_pActiveItem->m_pInPlaceDoc)
        documentHook->m_xOleInPlaceFrame.SetBorderSpace(nullptr);
    mainHook->m_xOleInPlaceFrame.SetMenu(nullptr, nullptr, nullptr);
    if (mainHook != this)
        mainFrame->m_pNotifyHook = nullptr;
    return active;
}

BOOL COleFrameHook::OnContextHelp(BOOL enter)
{
    if (!IsActiveMainHook())
        return TRUE;
    return ForEachActiveItem(&ContextHelpOf, &enter);
}

void COleFrameHook::OnEnableModeless(BOOL enable)
{
    if (IsActiveMainHook())
        ForEachActiveItem(&ModelessOf, &enable);
}

BOOL COleFrameHook::ForEachActiveItem(BOOL (*callback)(COleFrameHook* hook, void* argument),
                                      void* argument)
{
    CWinApp* application = YexGetModuleState()->m_pApplication;
    CDocManager* manager = application ? application->m_pDocumentManager : nullptr;
    if (!manager)
        return TRUE;
    YEX_POSITION templates = manager->GetFirstDocTemplatePosition();
    while (templates) {
        CDocTemplate* docTemplate = manager->GetNextDocTemplate(templates);
        YEX_POSITION documents = docTemplate->GetFirstDocPosition();
        while (documents) {
            auto* document = dynamic_cast<COleDocument*>(docTemplate->GetNextDoc(documents));
            if (document && !ForEachItemOf(document, m_hWnd, callback, argument))
                return FALSE;
        }
    }
    return TRUE;
}

BOOL COleFrameHook::OnUpdateFrameTitle()
{
    return IsActiveMainHook() && m_pActiveItem->OnUpdateFrameTitle();
}

void COleFrameHook::OnPaletteChanged(CWnd* focusWindow)
{
    if (HWND server = LiveServerWindow()) {
        SendMessageW(server, WM_PALETTECHANGED,
                     reinterpret_cast<WPARAM>(focusWindow ? focusWindow->GetSafeHwnd() : nullptr),
                     0);
    }
}

BOOL COleFrameHook::OnQueryNewPalette()
{
    HWND server = LiveServerWindow();
    return server ? static_cast<BOOL>(SendMessageW(server, WM_QUERYNEWPALETTE, 0, 0)) : FALSE;
}

void COleFrameHook::OnInitMenu(CMenu* /*menu*/)
{
    if (auto* item = YexDynamicDownCast<COleDocObjectItem>(m_pActiveItem))
        item->m_bInHelpMenu = FALSE;
}

BOOL COleFrameHook::OnInitMenuPopup(CMenu* menu, UINT index, BOOL systemMenu)
{
    if (systemMenu)
        return FALSE;
    auto* item = YexDynamicDownCast<COleDocObjectItem>(m_pActiveItem);
    CWnd* window = item && item->m_bInHelpMenu ? item->GetInPlaceWindow() : nullptr;
    if (!window)
        return FALSE;
    SendMessageW(window->m_hWnd, WM_INITMENUPOPUP,
                 reinterpret_cast<WPARAM>(menu ? menu->m_hMenuHandle : nullptr),
                 MAKELPARAM(index, FALSE));
    return TRUE;
}

BOOL COleFrameHook::OnMenuSelect(UINT itemId, UINT flags, HMENU menu)
{
    auto* item = YexDynamicDownCast<COleDocObjectItem>(m_pActiveItem);
    if (!item)
        return FALSE;
    HWND server = LiveServerWindow();
    bool forward = false;
    HMENU helpPopup = item->m_pHelpPopupMenu ? item->m_pHelpPopupMenu->m_hMenuHandle : nullptr;
    if ((flags & MF_POPUP) && helpPopup && helpPopup == menu) {
        item->m_bInHelpMenu = itemId != 0;
        forward = itemId != 0 && server;
    } else {
        forward = item->m_bInHelpMenu && server;
    }
    if (!forward)
        return FALSE;
    SendMessageW(server, WM_MENUSELECT, MAKEWPARAM(itemId, flags), reinterpret_cast<LPARAM>(menu));
    return TRUE;
}

} // namespace Ryk
