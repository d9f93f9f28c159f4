// A push button drawn from bitmaps, one for each of its states.
#pragma once

#include <corvexwin/framework/controls.h>
#include <corvexwin/framework/gdi_objects.h>

namespace Ryk {

/// An owner-drawn button that shows its normal, pressed, focused or disabled picture. A state
/// without a picture of its own shows the normal one.
class YEX_API CBitmapButton : public CButton {
    YEX_EXPORTED_CLASS(CBitmapButton, CButton)

public:
    CBitmapButton() = default;

    /// Bitmap resources by name; only the normal one is required. FALSE when any named one is
    /// missing, but those that exist are loaded all the same, unless the normal one is missing,
    /// in which case none is.
    BOOL LoadBitmaps(const wchar_t* normal, const wchar_t* selected = nullptr,
                     const wchar_t* focused = nullptr, const wchar_t* disabled = nullptr);
    /// The same by resource id; 0 names none.
    BOOL LoadBitmaps(UINT normal, UINT selected = 0, UINT focused = 0, UINT disabled = 0);
    /// Takes over a dialog's button and loads the bitmaps named after its caption with the
    /// suffixes "U", "D", "F" and "X".
    BOOL AutoLoad(UINT id, CWnd* parent);
    /// Gives the button the normal picture's size.
    void SizeToContent();

    void DrawItem(DRAWITEMSTRUCT* item) override;

protected:
    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;

private:
    void DeleteBitmaps();
    CBitmap& ImageFor(UINT state);
};

} // namespace Ryk
