// Making, binding and subclassing the control, and its window procedure.
#include <corvexwin/ext/unicode_rich_edit.h>

#include "framework/windows/creation/activation.h"
#include "src/message_table.h"

#include <corvexwin/core/errors.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/wnd.h>

#include <corvex/hash_map.h>

using namespace Ryk;

namespace {

constexpr wchar_t LibraryName[] = L"RichEd20.dll";
// RichEd20.dll registers this class when it loads, so CreateWindowExW finds it only after a
// constructor has loaded the library.
constexpr wchar_t ClassName[] = L"RichEdit20W";
constexpr WPARAM PlainTextMode = TM_PLAINTEXT | TM_SINGLELEVELUNDO | TM_MULTICODEPAGE;
// 1 for plain text, 4 for single-level undo and 0x20 for multiple code pages add up to 0x25.
static_assert(PlainTextMode == 0x25);
// SWP_NOZORDER is left out on purpose of the flags: the z-order is the one thing that the call
// with them changes.
constexpr UINT KeepPlace = SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;

/// Every bound object, by its window. Emptied and freed when the library unloads.
constinit Cvx::CHashMap<HWND, CUnicodeRichEdit*> permanentMap;

} // namespace

HINSTANCE CUnicodeRichEdit::dllHandle = nullptr;
int CUnicodeRichEdit::referenceCountDLL = 0;
BOOL CUnicodeRichEdit::showContextMenu = FALSE;
BOOL CUnicodeRichEdit::initializedShowContextMenu = FALSE;

/// The procedure of every control: it finds the object and lets no exception out.
LRESULT CALLBACK YexRichEditWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // An exception must not unwind into the system code that called the procedure.
    try {
        CUnicodeRichEdit* edit = CUnicodeRichEdit::FromHandlePermanent(window);
        // A window that is no longer in the map, as after Detach, gets the system's default
        // handling.
        if (!YEX_EXPECT(edit))
            return ::DefWindowProcW(window, message, wParam, lParam);
        return edit->WindowProc(message, wParam, lParam);
    } catch (...) {
        return YexHandleWndProcException(MSG{window, message, wParam, lParam, 0, {}});
    }
}

CUnicodeRichEdit::CUnicodeRichEdit()
{
    // A library that could not be loaded is tried again for the next object.
    if (!dllHandle) {
        dllHandle = LoadLibraryW(LibraryName);
        if (!dllHandle)
            Cvx::GenerateCheck(Cvx::ERR_CANT_LOAD_DLL, LibraryName);
    }
    // Counted last: if an exception leaves the constructor earlier, no destructor runs to take the
    // count back.
    ++referenceCountDLL;
}

CUnicodeRichEdit::~CUnicodeRichEdit()
{
    // An object must outlive its window; should it not, the window must not find it any more.
    if (!YEX_EXPECT(!m_hWnd)) {
        // The old procedure is put back before Detach, which clears the handle needed here. It is
        // null if subclassWndProc never ran.
        if (::IsWindow(m_hWnd) && m_pfnOldWndProc)
            SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOldWndProc));
        Detach();
    }
    if (--referenceCountDLL == 0 && dllHandle) {
        FreeLibrary(dllHandle);
        // Cleared so that the next constructor loads the library again.
        dllHandle = nullptr;
    }
}

CUnicodeRichEdit* CUnicodeRichEdit::FromHandlePermanent(HWND window)
{
    CUnicodeRichEdit* edit = nullptr;
    if (!permanentMap.Lookup(window, edit))
        return nullptr;
    return YEX_EXPECT(edit->m_hWnd == window) ? edit : nullptr;
}

BOOL CUnicodeRichEdit::Attach(HWND window)
{
    // One object has one window and one window one object; a second binding is refused and changes
    // neither.
    if (!YEX_EXPECT(!m_hWnd) || !YEX_EXPECT(!permanentMap.Find(window)))
        return FALSE;
    if (!window)
        return FALSE;
    // The map comes first: should SetAt throw, m_hWnd is still null and the object counts as
    // unbound.
    permanentMap.SetAt(window, this);
    m_hWnd = window;
    return TRUE;
}

HWND CUnicodeRichEdit::Detach()
{
    permanentMap.RemoveKey(m_hWnd);
    return std::exchange(m_hWnd, nullptr);
}

// Call this after Attach, since from here on messages look the object up in the map, and once per
// window: a second call would save YexRichEditWndProc as the old procedure, and DefWindowProcW
// would then call back into itself without end.
void CUnicodeRichEdit::subclassWndProc()
{
    if (!YEX_EXPECT(::IsWindow(m_hWnd)))
        return;
    m_pfnOldWndProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&YexRichEditWndProc)));
}

BOOL CUnicodeRichEdit::Create(DWORD exStyle, DWORD style, const Cvx::CRect& rect, CWnd* parent,
                              UINT id)
{
    const HWND window = CreateWindowExW(exStyle, ClassName, L"", style, rect.left, rect.top,
                                        rect.Width(), rect.Height(), parent->GetSafeHwnd(),
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                        YexGetInstanceHandle(), nullptr);
    if (!YEX_EXPECT(window))
        return FALSE;
    // The new window has no owner object if binding fails, so it is destroyed here.
    if (!Attach(window)) {
        ::DestroyWindow(window);
        return FALSE;
    }
    subclassWndProc();
    SetUpNewControl();
    return TRUE;
}

void CUnicodeRichEdit::SetUpNewControl()
{
    // The control accepts a new text mode only while it holds no text, so it is emptied first.
    YEX_EXPECT(Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"")) == TRUE);
    YEX_EXPECT(Send(EM_SETTEXTMODE, PlainTextMode) == 0);

    // The mask names bold and italic while dwEffects stays zero, which turns both off in the
    // default format.
    CHARFORMATW upright = {};
    upright.cbSize = sizeof(upright);
    upright.dwMask = CFM_BOLD | CFM_ITALIC;
    Send(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&upright));

    // Read first, so that the options other than IMF_AUTOFONT keep their values.
    LRESULT options = Send(EM_GETLANGOPTIONS);
    if (URE_RichEditAutoFont.Get())
        options |= IMF_AUTOFONT;
    else
        options &= ~static_cast<LRESULT>(IMF_AUTOFONT);
    Send(EM_SETLANGOPTIONS, 0, options);

    SetFontFromRegistry();
}

// Replaces the dialog's item with a new control of the same place, styles and id, instead of
// taking over the existing window.
BOOL CUnicodeRichEdit::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND itemWindow = nullptr;
    if (!YEX_EXPECT(parent) || !YEX_EXPECT(parent->GetDlgItem(static_cast<int>(id), &itemWindow)))
        return FALSE;
    CWnd* item = CWnd::FromHandle(itemWindow);

    Cvx::CRect rect;
    item->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, while a child window is created in its parent's
    // client coordinates.
    parent->ScreenToClient(&rect);
    const DWORD style = item->GetStyle();
    const DWORD exStyle = item->GetExStyle();
    // Read before the item is destroyed, to keep the tab order. Null means that the item came
    // first, and SetWindowPos takes null as HWND_TOP.
    const HWND before = GetWindow(itemWindow, GW_HWNDPREV);

    // From here on a failure returns FALSE with the old item already gone.
    if (!item->DestroyWindow())
        return FALSE;
    if (!Create(exStyle, style, rect, parent, id))
        return FALSE;
    ::SetWindowPos(m_hWnd, before, 0, 0, 0, 0, KeepPlace);
    Send(WM_SETFONT, static_cast<WPARAM>(parent->SendMessage(WM_GETFONT)), FALSE);
    // Create has already called this, but WM_SETFONT came afterwards, so it is called again to
    // have the last word.
    SetFontFromRegistry();
    return TRUE;
}

LRESULT CUnicodeRichEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // TRUE from CustomWindowProc means that the message was not handled and goes on to the
    // control's own procedure.
    if (CustomWindowProc(message, wParam, lParam, result))
        result = DefWindowProcW(message, wParam, lParam);
    // The control handles its last message first, because ProcessNcDestroy clears the handle that
    // DefWindowProcW passes on. After it only the local result is used.
    if (message == WM_NCDESTROY)
        ProcessNcDestroy();
    return result;
}

LRESULT CUnicodeRichEdit::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(m_pfnOldWndProc, m_hWnd, message, wParam, lParam);
}

void CUnicodeRichEdit::ProcessNcDestroy()
{
    // If another subclass was put on top later, writing the old procedure here would cut that one
    // out, so the window is left as it is.
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC));
    if (current == &YexRichEditWndProc && YEX_EXPECT(m_pfnOldWndProc))
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOldWndProc));
    Detach();
    PostNcDestroy();
}

void CUnicodeRichEdit::PostNcDestroy() {}
