// Image lists of the common controls, as objects that own them.
#pragma once

#include <corvexwin/core/object.h>

#include <corvex/geometry.h>

#include <commctrl.h>

namespace Ryk {

class CArchive;
class CBitmap;
class CDC;

/// The size of the drawing record that CImageList::DrawIndirect hands to the system.
inline constexpr UINT YexImageListDrawRecordSize = 56;

/// Owns one system image list. While it holds one, the calling thread's image-list table knows
/// the object by its handle, so that lists that controls hand out come back as this object.
class YEX_API CImageList : public CObject {
    YEX_EXPORTED_CLASS(CImageList, CObject)

public:
    CImageList() noexcept = default;
    /// Destroys a list that the object still holds.
    ~CImageList() override;

    /// The object that holds the list, else a temporary wrapper that lasts until the thread is
    /// next idle and must not be kept. Null for null. Raises Cvx::CMemoryException.
    static CImageList* FromHandle(HIMAGELIST list);
    /// Null unless an object holds the list.
    static CImageList* FromHandlePermanent(HIMAGELIST list);
    /// Deletes the calling thread's temporary wrappers, but not their lists.
    static void DeleteTempMap();

    /// Takes ownership. FALSE for null.
    BOOL Attach(HIMAGELIST list);
    /// Gives ownership away; null when the object holds none.
    HIMAGELIST Detach();
    /// FALSE when the object holds none.
    BOOL DeleteImageList();
    /// May be called on null, which gives null.
    HIMAGELIST GetSafeHandle() const;
    operator HIMAGELIST() const { return GetSafeHandle(); }

    // Each of these makes a new list that the object then holds; FALSE when the system makes
    // none.

    BOOL Create(int width, int height, UINT flags, int initialCount, int growBy);
    /// From a bitmap resource of the base library's resource modules, else of the current
    /// module. Pixels of the mask colour become transparent.
    BOOL Create(UINT bitmapId, int width, int growBy, COLORREF mask);
    BOOL Create(const wchar_t* bitmapName, int width, int growBy, COLORREF mask);
    /// The first list's image drawn over with the second's, moved by (dx, dy).
    BOOL Create(CImageList& first, int firstImage, CImageList& second, int secondImage, int dx,
                int dy);
    /// A copy of the other list.
    BOOL Create(CImageList* other);

    /// Reads a list that Write stored at the archive's position; TRUE when one was read.
    BOOL Read(CArchive* archive);
    BOOL Write(CArchive* archive);

    /// Sets the record's size and list to this object's own first.
    BOOL DrawIndirect(IMAGELISTDRAWPARAMS* record);
    BOOL DrawIndirect(CDC* dc, int image, POINT position, SIZE size, POINT origin,
                      UINT style = ILD_NORMAL, DWORD rasterOperation = SRCCOPY,
                      COLORREF background = CLR_DEFAULT, COLORREF foreground = CLR_DEFAULT);

    // Single calls.

    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    BOOL SetImageCount(UINT count) { return ImageList_SetImageCount(m_hImageList, count); }
    /// The bitmaps stay the caller's. Returns the index of the first new image, or -1.
    int Add(CBitmap* bitmap, CBitmap* mask);
    int Add(CBitmap* bitmap, COLORREF mask);
    int Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }
    /// -1 removes every image.
    BOOL Remove(int image) { return ImageList_Remove(m_hImageList, image); }
    BOOL Replace(int image, CBitmap* bitmap, CBitmap* mask);
    /// -1 adds the icon.
    int Replace(int image, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, image, icon); }
    /// A new icon that the caller destroys.
    HICON ExtractIcon(int image) { return ImageList_ExtractIcon(nullptr, m_hImageList, image); }
    BOOL Draw(CDC* dc, int image, POINT position, UINT style);
    COLORREF SetBkColor(COLORREF colour) { return ImageList_SetBkColor(m_hImageList, colour); }
    COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
    BOOL GetImageInfo(int image, IMAGEINFO* info) const
    {
        return ImageList_GetImageInfo(m_hImageList, image, info);
    }
    BOOL GetIconSize(int* width, int* height) const
    {
        return ImageList_GetIconSize(m_hImageList, width, height);
    }
    /// Removes every image.
    BOOL SetIconSize(int width, int height)
    {
        return ImageList_SetIconSize(m_hImageList, width, height);
    }
    BOOL SetOverlayImage(int image, int overlay)
    {
        return ImageList_SetOverlayImage(m_hImageList, image, overlay);
    }
    /// ILCF_MOVE or ILCF_SWAP; the source list may be this one.
    BOOL Copy(int destination, CImageList* source, int image, UINT flags = ILCF_MOVE)
    {
        return ImageList_Copy(m_hImageList, destination, source->m_hImageList, image, flags);
    }
    BOOL Copy(int destination, int image, UINT flags = ILCF_MOVE)
    {
        return ImageList_Copy(m_hImageList, destination, m_hImageList, image, flags);
    }

    // Dragging an image.

    BOOL BeginDrag(int image, Cvx::CPoint hotSpot)
    {
        return ImageList_BeginDrag(m_hImageList, image, hotSpot.x, hotSpot.y);
    }
    static void EndDrag() { ImageList_EndDrag(); }
    /// Screen coordinates relative to the window's corner.
    static BOOL DragEnter(HWND lock, Cvx::CPoint point)
    {
        return ImageList_DragEnter(lock, point.x, point.y);
    }
    static BOOL DragLeave(HWND lock) { return ImageList_DragLeave(lock); }
    static BOOL DragMove(Cvx::CPoint point) { return ImageList_DragMove(point.x, point.y); }
    static BOOL DragShowNolock(BOOL show) { return ImageList_DragShowNolock(show); }
    BOOL SetDragCursorImage(int image, Cvx::CPoint hotSpot)
    {
        return ImageList_SetDragCursorImage(m_hImageList, image, hotSpot.x, hotSpot.y);
    }
    /// A temporary object, which must not be kept.
    static CImageList* GetDragImage(POINT* point, POINT* hotSpot)
    {
        return FromHandle(ImageList_GetDragImage(point, hotSpot));
    }

    /// Always the first field: the handle table writes it in temporary wrappers.
    HIMAGELIST m_hImageList = nullptr;

private:
    void Forget();
};

} // namespace Ryk
