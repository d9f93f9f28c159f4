// Making a frame from its resources, its first view, and showing it.

#include "frame_peers.h"
#include "frame_texts.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/win_app.h>

namespace Ryk {
namespace {

/// A view: a visible child with a border.
constexpr DWORD ViewStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
constexpr UINT FrameChangedRedraw = SWP_FRAMECHANGED;

/// The show commands that neither show nor activate a window, so bring nothing to the top.
bool LeavesZOrder(int showCommand)
{
    // The range covers SW_MINIMIZE (6), SW_SHOWMINNOACTIVE (7) and SW_SHOWNA (8). The -1 that
    // ActivateFrame passes for "no command" is outside it, so the window is still raised.
    return showCommand == SW_HIDE || showCommand == SW_SHOWNOACTIVATE ||
           (showCommand >= SW_MINIMIZE && showCommand <= SW_SHOWNA);
}

HINSTANCE ModuleWithResource(UINT id, const wchar_t* type)
{
    const wchar_t* name = MAKEINTRESOURCEW(id);
    HINSTANCE module = YexFindResourceHandle(name, type);
    // The lookup is repeated in the module found, so a handle is returned only if that module
    // really holds the resource.
    return module && FindResourceW(module, name, type) ? module : nullptr;
}

} // namespace

// Also called by GetIconWndClass with a mostly empty structure, just to learn the class name, so
// it must not rely on the other fields being filled in.
BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTW& create)
{
    if (!create.lpszClass) {
        if (!YexEnsureWndClassesRegistered(WndClass::FrameOrView))
            return FALSE;
        create.lpszClass = L"YexFrameOrView42u";
    }
    if (YexSystemData.m_bVersion4Shell) {
        if (create.style & FRAME_ADDTOTITLE)
            create.style |= FRAME_PREFIXTITLE;
        create.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, YEX_CREATE_CONTEXT* context)
{
    m_nIDHelp = resourceId;
    const CString title = FrameTexts::FieldOfString(resourceId, 0);
    if (!title.IsEmpty())
        m_strTitle = title;
    YexEnsureWndClassesRegistered(WndClass::FrameOrView);
    const CString className = GetIconWndClass(style, resourceId);
    // An empty name stands for "no class of its own". Create then gets null, and PreCreateWindow
    // supplies the default class.
    const wchar_t* classOrNull =
        className.IsEmpty() ? nullptr : static_cast<const wchar_t*>(className);
    // Create assigns its title argument to m_strTitle, so it is given a copy and not the member's
    // own buffer.
    const CString copiedTitle = m_strTitle;
    if (!Create(classOrNull, copiedTitle, style, rectDefault, parent, MAKEINTRESOURCEW(resourceId),
                0, context))
        return FALSE;

    // Remembered so that OnDestroy can put this menu back if another one is set by then.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    LoadAccelTable(MAKEINTRESOURCEW(resourceId));
    // With a context the initial update is left to the caller, which can run it through
    // InitialUpdateFrame once the document is ready.
    if (!context)
        SendMessageToDescendants(WM_YEX_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

// Builds a class like the one the frame would get anyway, but with the resource's icon. Null means
// that the usual class will do: there is no icon, the class is unknown, or it already has this
// icon.
const wchar_t* CFrameWnd::GetIconWndClass(DWORD style, UINT resourceId)
{
    HINSTANCE module = ModuleWithResource(resourceId, RT_GROUP_ICON);
    if (!module)
        return nullptr;
    HICON icon = LoadIconW(module, MAKEINTRESOURCEW(resourceId));
    if (!icon)
        return nullptr;

    CREATESTRUCTW create{};
    create.style = style;
    PreCreateWindow(create);
    WNDCLASSW windowClass{};
    if (!create.lpszClass || !GetClassInfoW(YexGetInstanceHandle(), create.lpszClass, &windowClass))
        return nullptr;
    if (windowClass.hIcon == icon)
        return nullptr;
    return YexRegisterWndClass(windowClass.style, windowClass.hCursor, windowClass.hbrBackground,
                               icon);
}

BOOL CFrameWnd::Create(const wchar_t* className, const wchar_t* title, DWORD style,
                       const RECT& rect, CWnd* parent, const wchar_t* menuName, DWORD exStyle,
                       YEX_CREATE_CONTEXT* context)
{
    HMENU menu = nullptr;
    if (menuName) {
        HINSTANCE module = YexFindResourceHandle(menuName, RT_MENU);
        menu = module ? LoadMenuW(module, menuName) : nullptr;
        if (!menu) {
            // No window exists yet whose destruction would lead to this call, so it is made by
            // hand. The frame may have deleted itself by the time Create returns FALSE.
            PostNcDestroy();
            return FALSE;
        }
    }
    m_strTitle = title;
    const BOOL made = CreateEx(exStyle, className, title, style, rect.left, rect.top,
                               FrameTexts::ExtentOf(rect.left, rect.right),
                               FrameTexts::ExtentOf(rect.top, rect.bottom),
                               parent ? parent->GetSafeHwnd() : nullptr, menu, context);
    // A menu belongs to its window only once the window is made. After a failure nothing else
    // would free it.
    if (!made && menu)
        DestroyMenu(menu);
    return made;
}

int CFrameWnd::OnCreate(CREATESTRUCTW* create)
{
    return FinishCreate(create, static_cast<YEX_CREATE_CONTEXT*>(create->lpCreateParams));
}

// Returning -1 from WM_CREATE makes the system give up the window. The system's own handling comes
// first, then the client, and the layout last, because it needs the client in place.
int CFrameWnd::FinishCreate(CREATESTRUCTW* create, YEX_CREATE_CONTEXT* context)
{
    if (Default() == -1)
        return -1;
    if (!OnCreateClient(create, context))
        return -1;
    PostMessage(WM_YEX_SETMESSAGESTRING, YEX_STR_IDLE_MESSAGE);
    RecalcLayout(TRUE);
    return 0;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCTW* /*create*/, YEX_CREATE_CONTEXT* context)
{
    if (context && context->m_pNewViewClass)
        return CreateView(context, YEX_WND_FIRST_PANE) != nullptr;
    return TRUE;
}

// The object is made from its runtime class and must turn out to be a view. Anything else is
// deleted here, as it has no window that could own it.
CView* CFrameWnd::CreateView(YEX_CREATE_CONTEXT* context, UINT id)
{
    if (!context || !context->m_pNewViewClass)
        return nullptr;
    CObject* object = context->m_pNewViewClass->CreateObject();
    auto* window = dynamic_cast<CWnd*>(object);
    CView* view = FramePeers::AsView(window);
    if (!view) {
        delete object;
        return nullptr;
    }
    // A view that cannot be made has deleted itself.
    if (!window->Create(nullptr, nullptr, ViewStyle, Cvx::CRect(), this, id, context))
        return nullptr;
    // The view draws a sunken edge itself, so the frame gives up its own; otherwise there would be
    // two. SWP_FRAMECHANGED makes the new style take effect at once.
    if (YexSystemData.m_bVersion4Shell && (window->GetExStyle() & WS_EX_CLIENTEDGE))
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, FrameChangedRedraw);
    return view;
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible)
{
    // Stays null if the frame already had an active view, and the activation steps below are then
    // skipped.
    CView* view = nullptr;
    if (!m_pViewActive) {
        view = FramePeers::AsView(GetDescendantWindow(YEX_WND_FIRST_PANE, TRUE));
        if (view)
            SetActiveView(view, FALSE);
    }
    if (makeVisible) {
        SendMessageToDescendants(WM_YEX_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (view)
            FramePeers::ActivateViewFrame(view, WA_INACTIVE, this);
        int showCommand = -1;
        CWinApp* application = YexGetModuleState()->m_pApplication;
        if (application && application->m_pMainWindow == this) {
            // The application's show command is used once. If it is SW_SHOWMAXIMIZED (3), this
            // call shows the frame maximized and leaves -1, so a later call goes by the window's
            // present state.
            showCommand = application->m_nShowCommand;
            application->m_nShowCommand = -1;
        }
        ActivateFrame(showCommand);
        if (view)
            FramePeers::ActivateView(view, TRUE, view, view);
    }
    if (document)
        FramePeers::UpdateFrameCounts(document);
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int showCommand)
{
    // A visible window that is not minimized keeps -1: it is raised, but ShowWindow is not called,
    // so a maximized frame stays maximized.
    if (showCommand == -1) {
        if (!IsWindowVisible())
            showCommand = SW_SHOWNORMAL;
        else if (::IsIconic(m_hWnd))
            showCommand = SW_RESTORE;
    }
    BringToTop(showCommand);
    if (showCommand != -1) {
        ShowWindow(showCommand);
        // Raised again because showing the window can change the order.
        BringToTop(showCommand);
    }
}

void CFrameWnd::BringToTop(int showCommand)
{
    if (LeavesZOrder(showCommand))
        return;
    // With a dialog open over the frame, this raises the dialog and not the frame; without popups
    // it is the frame itself.
    if (HWND popup = GetLastActivePopup(m_hWnd))
        BringWindowToTop(popup);
}

} // namespace Ryk
