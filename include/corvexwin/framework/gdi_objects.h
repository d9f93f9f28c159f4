// Pens, brushes, fonts, bitmaps, palettes and regions. Each object owns its handle: it is entered
// in the thread's graphic-object table while held, and deleted with the object.
#pragma once

#include <corvexwin/core/object.h>

namespace Ryk {

class CBitmap;
class CDC;

class YEX_API CGdiObject : public CObject {
    YEX_EXPORTED_CLASS(CGdiObject, CObject)

public:
    CGdiObject() noexcept = default;
    /// Deletes a held handle.
    ~CGdiObject() override;

    /// The object that holds the handle, or else a temporary wrapper that lasts until the thread
    /// is next idle and must not be kept. Null for null.
    static CGdiObject* FromHandle(HGDIOBJ handle);
    /// Deletes the calling thread's temporary wrappers, but not their handles.
    static void DeleteTempMap();

    /// Takes ownership. FALSE for null.
    BOOL Attach(HGDIOBJ handle);
    /// Gives ownership away.
    HGDIOBJ Detach();
    /// FALSE when the object holds nothing.
    BOOL DeleteObject();
    /// May be called on null, which gives null.
    HGDIOBJ GetSafeHandle() const;

    /// Always the first field: the handle table writes it in temporary wrappers.
    HGDIOBJ m_hGdiHandle = nullptr;

protected:
    /// Holds the handle that a creating constructor made. Null raises the resource exception.
    void AttachCreated(HGDIOBJ handle);
};

class YEX_API CPen : public CGdiObject {
    YEX_EXPORTED_CLASS(CPen, CGdiObject)

public:
    CPen() noexcept = default;
    /// These raise the resource exception when the system makes no pen.
    CPen(int style, int width, COLORREF colour);
    CPen(int style, int width, const LOGBRUSH* brush, int styleCount = 0,
         const DWORD* styles = nullptr);
};

class YEX_API CBrush : public CGdiObject {
    YEX_EXPORTED_CLASS(CBrush, CGdiObject)

public:
    CBrush() noexcept = default;
    /// These raise the resource exception when the system makes no brush.
    explicit CBrush(COLORREF colour);
    CBrush(int hatch, COLORREF colour);
    explicit CBrush(CBitmap* pattern);

    /// From a packed device-independent bitmap in global memory.
    BOOL CreateDIBPatternBrush(HGLOBAL packedDib, UINT colourUsage);
};

class YEX_API CFont : public CGdiObject {
    YEX_EXPORTED_CLASS(CFont, CGdiObject)

public:
    CFont() noexcept = default;

    /// The height is in tenths of a point, measured on the DC (null: the screen).
    BOOL CreatePointFont(int tenthsOfPoint, const wchar_t* faceName, CDC* dc = nullptr);
    /// The record's height is in tenths of a point.
    BOOL CreatePointFontIndirect(const LOGFONTW* font, CDC* dc = nullptr);
};

class YEX_API CBitmap : public CGdiObject {
    YEX_EXPORTED_CLASS(CBitmap, CGdiObject)

public:
    CBitmap() noexcept = default;

    /// From the resource modules of the base library, else from the current module.
    BOOL LoadBitmap(UINT resourceId);
    BOOL LoadBitmap(const wchar_t* name);
};

class YEX_API CPalette : public CGdiObject {
    YEX_EXPORTED_CLASS(CPalette, CGdiObject)

public:
    CPalette() noexcept = default;
};

class YEX_API CRgn : public CGdiObject {
    YEX_EXPORTED_CLASS(CRgn, CGdiObject)

public:
    CRgn() noexcept = default;
};

} // namespace Ryk
