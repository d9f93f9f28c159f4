// The control's properties through its IDispatch, and the window calls that a window object
// forwards for the control it stands for.
#include <corvexwin/olectl/control_site.h>

#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/ole/param_types.h>
#include <corvexwin/olectl/control_container.h>

#include <olectl.h>

#include "site_internal.h"

namespace Ryk {

namespace {

/// In a property's type: the value is put by reference.
constexpr VARTYPE PutByReference = 0x8000;
constexpr SHORT BorderSingle = 1;
constexpr SHORT AppearanceThreeDimensional = 1;

} // namespace

// All property and method calls of the site end here. The control's IDispatch is fetched on the
// first call and kept in m_dispatch. Without one the call returns quietly and leaves `result`
// alone, so callers have to fill it beforehand; no exception is raised, and YexTrySiteCall gives
// TRUE.
void COleControlSite::InvokeHelperV(DISPID member, WORD flags, VARTYPE resultType, void* result,
                                    const BYTE* paramTypes, va_list arguments)
{
    if (!m_dispatch.m_lpDispatch && m_pObject) {
        IDispatch* dispatch = nullptr;
        if (SUCCEEDED(
                m_pObject->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
            m_dispatch.Attach(dispatch, TRUE);
    }
    if (!m_dispatch.m_lpDispatch)
        return;
    m_dispatch.InvokeHelperV(member, flags, resultType, result, paramTypes, arguments);
}

// An object is put by reference, and so is a value whose type carries the marker bit. For example
// 0x8009 becomes VT_DISPATCH, which is 9, with DISPATCH_PROPERTYPUTREF; VT_BSTR goes as a plain
// put.
void COleControlSite::SetPropertyV(DISPID member, VARTYPE type, va_list arguments)
{
    WORD flags = DISPATCH_PROPERTYPUT;
    if (type & PutByReference) {
        type &= ~PutByReference;
        flags = DISPATCH_PROPERTYPUTREF;
    } else if (type == VT_DISPATCH) {
        flags = DISPATCH_PROPERTYPUTREF;
    }
    // A parameter list has one byte for each argument and ends with 0, so this one describes the
    // single new value.
    const BYTE paramTypes[] = {YexParamCode(type), 0};
    InvokeHelperV(member, flags, VT_EMPTY, nullptr, paramTypes, arguments);
}

void COleControlSite::InvokeHelper(DISPID member, WORD flags, VARTYPE resultType, void* result,
                                   const BYTE* paramTypes, ...)
{
    va_list arguments;
    va_start(arguments, paramTypes);
    // The guard ends the argument list also when the call raises an exception.
    const CScopeExit end([&] { va_end(arguments); });
    InvokeHelperV(member, flags, resultType, result, paramTypes, arguments);
}

void COleControlSite::GetProperty(DISPID member, VARTYPE type, void* result)
{
    InvokeHelper(member, DISPATCH_PROPERTYGET, type, result, nullptr);
}

void COleControlSite::SetProperty(DISPID member, VARTYPE type, ...)
{
    va_list arguments;
    va_start(arguments, type);
    const CScopeExit end([&] { va_end(arguments); });
    SetPropertyV(member, type, arguments);
}

// SetProperty with the exception turned into FALSE, for properties that a control need not have.
BOOL COleControlSite::SafeSetProperty(DISPID member, VARTYPE type, ...)
{
    va_list arguments;
    va_start(arguments, type);
    const CScopeExit end([&] { va_end(arguments); });
    return YexTrySiteCall([&] { SetPropertyV(member, type, arguments); });
}

// `Value` has to be the type that the call writes for `type`: BOOL for VT_BOOL, SHORT for VT_I2.
// After an exception the fallback is returned afresh, since `value` may have been touched.
template <class Value>
Value COleControlSite::ReadProperty(DISPID member, VARTYPE type, Value fallback)
{
    Value value = fallback;
    if (!YexTrySiteCall([&] { GetProperty(member, type, &value); }))
        return fallback;
    return value;
}

// Puts the style together from three places: the kept bits from the site, the visibility from the
// window, and the disabled and border bits from the control's properties. A control without an
// Enabled property counts as enabled, one without a BorderStyle as having no border.
DWORD COleControlSite::GetStyle()
{
    DWORD style = m_dwStyle | (static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE)) & WS_VISIBLE);
    if (!ReadProperty<BOOL>(DISPID_ENABLED, VT_BOOL, TRUE))
        style |= WS_DISABLED;
    if (ReadProperty<SHORT>(DISPID_BORDERSTYLE, VT_I2, 0) == BorderSingle)
        style |= WS_BORDER;
    return style;
}

DWORD COleControlSite::GetExStyle()
{
    DWORD style = static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_EXSTYLE));
    if (ReadProperty<SHORT>(DISPID_APPEARANCE, VT_I2, 0) == AppearanceThreeDimensional)
        style |= WS_EX_CLIENTEDGE;
    return style;
}

// Sends each bit where it lives. The disabled and border bits go to the control as properties, and
// once accepted they leave both masks, so that the window's own style is not changed as well. If
// the control does not accept the property, the bit stays and is set on the window.
BOOL COleControlSite::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    BOOL changed = FALSE;
    if ((remove | add) & WS_DISABLED) {
        // A bit in both masks counts as added: removing and adding WS_DISABLED together disables
        // the control.
        const BOOL enabled = !(add & WS_DISABLED);
        if (SafeSetProperty(DISPID_ENABLED, VT_BOOL, enabled)) {
            remove &= ~WS_DISABLED;
            add &= ~WS_DISABLED;
            changed = TRUE;
        }
    }
    if ((remove | add) & WS_BORDER) {
        const int border = (add & WS_BORDER) ? BorderSingle : 0;
        if (SafeSetProperty(DISPID_BORDERSTYLE, VT_I2, border)) {
            remove &= ~WS_BORDER;
            add &= ~WS_BORDER;
            changed = TRUE;
        }
    }
    // With WS_TABSTOP kept, removing it and adding WS_GROUP leaves 0x20000, provided the mask has
    // that bit. Bits outside the mask never get into m_dwStyle.
    const DWORD kept = (add | (m_dwStyle & ~remove)) & m_dwStyleMask;
    if (kept != m_dwStyle) {
        m_dwStyle = kept;
        changed = TRUE;
    }
    // The kept bits reach the window too: the system's dialog walks read its tab stops and
    // groups from the window itself.
    if (CWnd::ModifyStyle(m_hWnd, remove, add, flags))
        changed = TRUE;
    return changed;
}

// Works like ModifyStyle with the Appearance property for the client edge; no extended bits are
// kept in the site.
BOOL COleControlSite::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    BOOL changed = FALSE;
    if ((remove | add) & WS_EX_CLIENTEDGE) {
        const int appearance = (add & WS_EX_CLIENTEDGE) ? AppearanceThreeDimensional : 0;
        if (SafeSetProperty(DISPID_APPEARANCE, VT_I2, appearance)) {
            remove &= ~WS_EX_CLIENTEDGE;
            add &= ~WS_EX_CLIENTEDGE;
            changed = TRUE;
        }
    }
    if (CWnd::ModifyStyleEx(m_hWnd, remove, add, flags))
        changed = TRUE;
    return changed;
}

// Caption is tried first, as on labels and buttons, then Text, as on edit controls. With neither,
// the text is dropped without an error.
void COleControlSite::SetWindowText(const wchar_t* text)
{
    if (!SafeSetProperty(DISPID_CAPTION, VT_BSTR, text))
        SafeSetProperty(DISPID_TEXT, VT_BSTR, text);
}

void COleControlSite::GetWindowText(CString& text)
{
    // Read into a separate string, so that `text` keeps its old content when neither property can
    // be read.
    CString read;
    if (YexTrySiteCall([&] { GetProperty(DISPID_CAPTION, VT_BSTR, &read); }) ||
        YexTrySiteCall([&] { GetProperty(DISPID_TEXT, VT_BSTR, &read); }))
        text = read;
}

int COleControlSite::GetWindowText(wchar_t* buffer, int capacity)
{
    if (!buffer || capacity <= 0)
        return 0;
    CString text;
    GetWindowText(text);
    // Cuts the text to fit and always ends it: with a capacity of 4, "Hello" becomes "Hel" and 3
    // is returned.
    lstrcpynW(buffer, text, capacity);
    return lstrlenW(buffer);
}

// Counts the whole text without its terminator, so a buffer for GetWindowText needs one more.
int COleControlSite::GetWindowTextLength()
{
    CString text;
    GetWindowText(text);
    return text.GetLength();
}

int COleControlSite::GetDlgCtrlID() const noexcept
{
    return m_nId;
}

int COleControlSite::SetDlgCtrlID(int id) noexcept
{
    const int previous = m_nId;
    m_nId = id;
    return previous;
}

BOOL COleControlSite::IsWindowEnabled()
{
    return ReadProperty<BOOL>(DISPID_ENABLED, VT_BOOL, TRUE);
}

// Returns TRUE if the control was disabled before, as the system's EnableWindow does. Reading and
// writing share one guarded call: if the read raises an exception, nothing is written and the
// result is FALSE.
BOOL COleControlSite::EnableWindow(BOOL enable)
{
    BOOL wasEnabled = TRUE;
    const BOOL done = YexTrySiteCall([&] {
        GetProperty(DISPID_ENABLED, VT_BOOL, &wasEnabled);
        SetProperty(DISPID_ENABLED, VT_BOOL, enable);
    });
    return done && !wasEnabled;
}

BOOL COleControlSite::ShowWindow(int command)
{
    // Read before the verb, because the result is the earlier visibility. Commands other than
    // those below change nothing.
    const BOOL wasVisible = ::IsWindowVisible(m_hWnd);
    switch (command) {
    case SW_HIDE:
        DoVerb(OLEIVERB_HIDE);
        break;
    case SW_SHOWNORMAL:
    case SW_SHOWNOACTIVATE:
    case SW_SHOW:
        DoVerb(OLEIVERB_SHOW);
        break;
    default:
        break;
    }
    return wasVisible;
}

// Moves and sizes the control. SetExtent reads the size from m_rect, so that is set first and put
// back if the control refuses. Asked for 100 by 40 at (10, 20), a control that keeps a width of 80
// ends at {10, 20, 90, 60}.
void COleControlSite::MoveWindow(int x, int y, int width, int height, BOOL /*repaint*/)
{
    const RECT previous = m_rect;
    m_rect = {x, y, x + width, y + height};
    if (!SetExtent()) {
        m_rect = previous;
        return;
    }
    // Taking the new size, a control may report its old place back through OnPosRectChange; the
    // place is the one asked for, the size the one the control keeps.
    m_rect = {x, y, x + (m_rect.right - m_rect.left), y + (m_rect.bottom - m_rect.top)};
    // Without the in-place interface the rectangle is only stored. Here the clip is the control's
    // own rectangle.
    if (m_pInPlaceObject)
        m_pInPlaceObject->SetObjectRects(&m_rect, &m_rect);
}

BOOL COleControlSite::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height,
                                   UINT flags)
{
    // Hiding comes before the move and showing after it, so the move itself is not seen in either
    // case.
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    // Skipped when neither place nor size is to change. If only one is, the other is filled in
    // from m_rect, because MoveWindow takes both.
    if ((flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE)) {
        if (flags & SWP_NOMOVE) {
            x = m_rect.left;
            y = m_rect.top;
        }
        if (flags & SWP_NOSIZE) {
            width = m_rect.right - m_rect.left;
            height = m_rect.bottom - m_rect.top;
        }
        MoveWindow(x, y, width, height, !(flags & SWP_NOREDRAW));
    }
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(SW_SHOW);
    // Only the z-order and the remaining flags reach the control's window itself.
    const UINT windowFlags = (flags & ~(SWP_SHOWWINDOW | SWP_HIDEWINDOW)) | SWP_NOSIZE | SWP_NOMOVE;
    // A null `insertAfter` is HWND_TOP to the system, which raises the window to the top unless
    // SWP_NOZORDER is given.
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, 0, 0, 0, 0,
                          windowFlags);
}

CWnd* COleControlSite::SetFocus()
{
    // Such a control must not be activated in the user interface, so its window gets the plain
    // focus.
    if (m_dwMiscStatus & OLEMISC_NOUIACTIVATE)
        return CWnd::FromHandle(::SetFocus(m_hWnd));
    // Read before the verb, which moves the focus; afterwards the previous window could no longer
    // be found.
    HWND previous = ::GetFocus();
    DoVerb(OLEIVERB_UIACTIVATE);
    return CWnd::FromHandle(previous);
}

} // namespace Ryk
