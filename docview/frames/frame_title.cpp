// The frame's caption, menu and accelerators, and what it translates before dispatch.

#include "frame_peers.h"

#include <corvexwin/core/resources.h>
#include <corvexwin/framework/drawing.h>

namespace Ryk {
namespace {

constexpr const wchar_t* TitleSeparator = L" - ";

bool IsKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

/// The document's title, with the frame's number when the document has several frames.
CString NumberedTitle(const wchar_t* documentTitle, int windowNumber)
{
    CString text = documentTitle;
    if (windowNumber > 0) {
        CString number;
        number.Format(L":%d", windowNumber);
        text += number;
    }
    return text;
}

} // namespace

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!(GetStyle() & FRAME_ADDTOTITLE))
        return;
    if (m_pNotifyHook && FramePeers::HookUpdateFrameTitle(m_pNotifyHook))
        return;
    CDocument* document = addToTitle ? GetActiveDocument() : nullptr;
    if (!document) {
        UpdateFrameTitleForDocument(nullptr);
        return;
    }
    const CString title = FramePeers::TitleOf(document);
    UpdateFrameTitleForDocument(title);
}

void CFrameWnd::UpdateFrameTitleForDocument(const wchar_t* documentTitle)
{
    CString caption;
    if (!documentTitle) {
        caption = m_strTitle;
    } else if (GetStyle() & FRAME_PREFIXTITLE) {
        caption = NumberedTitle(documentTitle, m_nWindow);
        caption += TitleSeparator;
        caption += m_strTitle;
    } else {
        caption = m_strTitle;
        caption += TitleSeparator;
        caption += NumberedTitle(documentTitle, m_nWindow);
    }
    YexSetWindowTextIfChanged(m_hWnd, caption);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU menu)
{
    if (!menu) {
        if (CDocument* document = GetActiveDocument())
            menu = FramePeers::MenuOf(document);
    }
    if (!menu)
        menu = m_hMenuDefault;
    ::SetMenu(m_hWnd, menu);
}

void CFrameWnd::DelayUpdateFrameMenu(HMENU menu)
{
    m_hMenuAlt = menu;
    m_nIdleFlags |= IdleFlag::Menu;
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    if (CDocument* document = GetActiveDocument()) {
        if (HACCEL accelerators = FramePeers::AcceleratorsOf(document))
            return accelerators;
    }
    return m_hAccelTable;
}

BOOL CFrameWnd::LoadAccelTable(const wchar_t* resourceName)
{
    HINSTANCE module = YexFindResourceHandle(resourceName, RT_ACCELERATOR);
    m_hAccelTable = module ? LoadAcceleratorsW(module, resourceName) : nullptr;
    return m_hAccelTable != nullptr;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* message)
{
    if (FramePeers::PreTranslateAsWindow(this, message))
        return TRUE;
    if (m_pNotifyHook && FramePeers::HookPreTranslate(m_pNotifyHook, message))
        return TRUE;
    if (!IsKeyMessage(message->message))
        return FALSE;
    HACCEL accelerators = GetDefaultAccelerator();
    return accelerators && TranslateAcceleratorW(m_hWnd, accelerators, message);
}

} // namespace Ryk
