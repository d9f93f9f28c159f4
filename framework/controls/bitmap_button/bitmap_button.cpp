// The bitmap button.
#include <corvexwin/core/resources.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/bitmap_button.h>

namespace Ryk {
namespace {

/// Resizes without moving, redrawing, activating or changing the z-order.
constexpr UINT SizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE;

// Added to the caption by AutoLoad: a button captioned "OK" looks for the bitmaps OKU, OKD, OKF
// and OKX.
constexpr wchar_t NormalSuffix[] = L"U";
constexpr wchar_t SelectedSuffix[] = L"D";
constexpr wchar_t FocusedSuffix[] = L"F";
constexpr wchar_t DisabledSuffix[] = L"X";

/// Loads an optional picture; a name that is not given counts as loaded.
bool LoadOptional(CBitmap& bitmap, const wchar_t* name)
{
    return !name || bitmap.LoadBitmap(name);
}

} // namespace

YEX_DEFINE_CLASS(CBitmapButton)

void CBitmapButton::DeleteBitmaps()
{
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();
}

BOOL CBitmapButton::LoadBitmaps(const wchar_t* normal, const wchar_t* selected,
                                const wchar_t* focused, const wchar_t* disabled)
{
    // The old pictures go first, so the CBitmap objects are free to take new ones. If the normal
    // picture then fails to load, the button is left with none.
    DeleteBitmaps();
    if (!m_bitmap.LoadBitmap(normal))
        return FALSE;
    bool all = LoadOptional(m_bitmapSel, selected);
    // The load stands before "&& all" so that it runs even after an earlier one failed; the other
    // order would skip it.
    all = LoadOptional(m_bitmapFocus, focused) && all;
    all = LoadOptional(m_bitmapDisabled, disabled) && all;
    return all;
}

BOOL CBitmapButton::LoadBitmaps(UINT normal, UINT selected, UINT focused, UINT disabled)
{
    // Zero becomes a null name, which for the last three pictures means not given.
    const auto name = [](UINT id) { return id ? MAKEINTRESOURCEW(id) : nullptr; };
    return LoadBitmaps(name(normal), name(selected), name(focused), name(disabled));
}

BOOL CBitmapButton::AutoLoad(UINT id, CWnd* parent)
{
    // The control must be attached first, because its caption supplies the bitmap names.
    if (!SubclassDlgItem(id, parent))
        return FALSE;
    CString caption;
    GetWindowText(caption);
    // The result is ignored on purpose of the test below: all four names are tried, but only the
    // normal picture is required.
    LoadBitmaps(caption + NormalSuffix, caption + SelectedSuffix, caption + FocusedSuffix,
                caption + DisabledSuffix);
    if (!m_bitmap.GetSafeHandle())
        return FALSE;
    SizeToContent();
    return TRUE;
}

void CBitmapButton::SizeToContent()
{
    BITMAP info = {};
    // Without a readable bitmap the size stays as it is, not shrunk to zero by zero.
    if (!::GetObjectW(m_bitmap.GetSafeHandle(), sizeof(info), &info))
        return;
    // SetWindowPos goes through the control site when there is one.
    SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SizeOnly);
}

CBitmap& CBitmapButton::ImageFor(UINT state)
{
    // The order sets the priority when several states hold: selected, then focused, then disabled.
    // A state without a picture falls through, so a pressed button that has the focus but no
    // selected picture shows the focused one, and the normal picture is the last resort.
    if ((state & ODS_SELECTED) && m_bitmapSel.GetSafeHandle())
        return m_bitmapSel;
    if ((state & ODS_FOCUS) && m_bitmapFocus.GetSafeHandle())
        return m_bitmapFocus;
    if ((state & ODS_DISABLED) && m_bitmapDisabled.GetSafeHandle())
        return m_bitmapDisabled;
    return m_bitmap;
}

void CBitmapButton::DrawItem(DRAWITEMSTRUCT* item)
{
    CBitmap& image = ImageFor(item->itemState);
    HDC memory = ::CreateCompatibleDC(item->hDC);
    // A null result means no picture could be selected, and the copy is skipped. Otherwise the
    // previous bitmap is put back before the memory context is deleted, so that the button's own
    // is not left selected in it.
    if (const HGDIOBJ previous = ::SelectObject(memory, image.GetSafeHandle())) {
        const RECT& rect = item->rcItem;
        ::BitBlt(item->hDC, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, previous);
    }
    ::DeleteDC(memory);
}

} // namespace Ryk
