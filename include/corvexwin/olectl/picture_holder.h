// A control's picture-valued property: one OLE picture object.
#pragma once

#include <corvexwin/core/api.h>

#include <ocidl.h>
#include <olectl.h>

namespace Ryk {

class CBitmap;
class CDC;
class CPalette;
class CString;

/// Every Make function releases the current picture first and answers whether the new one could
/// be made; on failure the holder is empty.
class YEX_API CControlPicture {
public:
    CControlPicture() noexcept = default;
    CControlPicture(const CControlPicture&) = delete;
    CControlPicture& operator=(const CControlPicture&) = delete;
    ~CControlPicture();

    BOOL MakeEmpty();
    /// With `owned` the picture deletes the handles when it ends.
    BOOL MakeFromBitmap(HBITMAP bitmap, HPALETTE palette = nullptr, BOOL owned = FALSE);
    /// Either may be null. With `owned` both objects give their handles up to the picture.
    BOOL MakeFromBitmap(CBitmap* bitmap, CPalette* palette = nullptr, BOOL owned = TRUE);
    /// From the base library's resource modules, else the module's. The picture owns the bitmap.
    BOOL MakeFromBitmap(UINT resourceId);
    /// The extent is in HIMETRIC.
    BOOL MakeFromMetafile(HMETAFILE metafile, int width, int height, BOOL owned = FALSE);
    BOOL MakeFromIcon(HICON icon, BOOL owned = FALSE);
    /// From the base library's resource modules, else the module's. The picture owns the icon.
    BOOL MakeFromIcon(UINT resourceId);

    /// A new reference, or null without a picture.
    IPictureDisp* GetDispatch() const;
    /// Holds what the object answers for IPicture; null leaves the holder empty.
    void SetDispatch(IDispatch* dispatch);
    /// Draws the picture upright into the target rectangle.
    void Draw(CDC* dc, const RECT& target, const RECT& metafileBounds);
    /// PICTYPE_UNINITIALIZED without a picture.
    short GetPictureType() const;
    /// "(Picture - Bitmap)" and the like. TRUE.
    BOOL GetDescription(CString& text) const;

    /// The picture's pointer, which the property exchange reads and replaces.
    IPicture** GetPictureAddress() noexcept { return &m_pPict; }
    IPicture* GetPicture() const noexcept { return m_pPict; }

private:
    BOOL CreateFrom(PICTDESC& description, BOOL owned);
    void Release() noexcept;

    /// One reference, or null.
    IPicture* m_pPict = nullptr;
};

} // namespace Ryk
