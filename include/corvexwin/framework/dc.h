// Device contexts. A CDC holds two handles: the output DC, which receives drawing, and the
// attribute DC, which answers queries. They are usually one handle; a metafile or preview DC sets
// them apart, and each change of state is then made to both, the output DC first.
#pragma once

#include <corvexwin/framework/gdi_objects.h>

#include <corvex/geometry.h>

namespace Ryk {

class CWnd;

class YEX_API CDC : public CObject {
    YEX_EXPORTED_CLASS(CDC, CObject)

public:
    CDC() noexcept = default;
    /// Deletes a held DC.
    ~CDC() override;

    /// The object that holds the DC, or else a temporary wrapper that lasts until the thread is
    /// next idle and must not be kept. Null for null.
    static CDC* FromHandle(HDC handle);
    /// Deletes the calling thread's temporary wrappers, but not their DCs.
    static void DeleteTempMap();
    /// Selects into the DC; the previous object through the graphic-object table.
    static CGdiObject* SelectGdiObject(HDC dc, HGDIOBJ object);
    /// The shared half-tone brush. A temporary wrapper: do not keep it past idle time.
    static CBrush* GetHalftoneBrush();

    /// Takes ownership, as both output and attribute DC. FALSE for null.
    BOOL Attach(HDC handle);
    /// Gives ownership of the output DC away.
    HDC Detach();
    /// FALSE when the object holds nothing.
    BOOL DeleteDC();
    /// May be called on null, which gives null.
    HDC GetSafeHdc() const;

    BOOL CreateDisplayDC();
    /// Compatible with the other object's DC; with null, with the screen.
    BOOL CreateCompatibleDC(CDC* other);

    // Overridden by DCs whose two handles differ.

    virtual void SetAttribDC(HDC handle);
    virtual void SetOutputDC(HDC handle);
    /// Forgets the attribute DC; it is not released.
    virtual void ReleaseAttribDC();
    virtual void ReleaseOutputDC();
    /// On a pair of DCs gives -1: RestoreDC(-1) then restores both.
    virtual int SaveDC();
    virtual BOOL RestoreDC(int savedId);
    /// The previously selected object, as a wrapper that may be temporary; null on failure.
    virtual CGdiObject* SelectStockObject(int index);
    /// The previously selected object, as a wrapper that may be temporary; null on failure.
    virtual CGdiObject* SelectObject(CGdiObject* object);
    virtual COLORREF SetBkColor(COLORREF colour);
    virtual COLORREF SetTextColor(COLORREF colour);
    virtual int SetMapMode(int mode);
    virtual Cvx::CPoint SetViewportOrg(int x, int y);
    virtual Cvx::CPoint OffsetViewportOrg(int dx, int dy);
    virtual Cvx::CSize SetViewportExt(int cx, int cy);
    virtual Cvx::CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    virtual Cvx::CSize SetWindowExt(int cx, int cy);
    virtual Cvx::CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    virtual int GetClipBox(RECT* rect) const;
    virtual BOOL PtVisible(int x, int y) const;
    virtual BOOL RectVisible(const RECT* rect) const;
    virtual BOOL TextOut(int x, int y, const wchar_t* text, int count);
    virtual BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const wchar_t* text,
                            UINT count, const int* widths);
    virtual Cvx::CSize TabbedTextOut(int x, int y, const wchar_t* text, int count, int tabCount,
                                     const int* tabStops, int tabOrigin);
    virtual int DrawText(const wchar_t* text, int count, RECT* rect, UINT format);
    virtual BOOL GrayString(CBrush* brush, GRAYSTRINGPROC output, LPARAM data, int count, int x,
                            int y, int width, int height);
    virtual int Escape(int escape, int inputSize, const char* input, void* output);

    // The same for both DCs, without a virtual of their own. Each gives the previously selected
    // object of its kind.

    CPen* SelectObject(CPen* pen) { return Selected<CPen>(pen); }
    CBrush* SelectObject(CBrush* brush) { return Selected<CBrush>(brush); }
    CFont* SelectObject(CFont* font) { return Selected<CFont>(font); }
    CBitmap* SelectObject(CBitmap* bitmap) { return Selected<CBitmap>(bitmap); }
    /// The region's type; -1 without a DC.
    int SelectObject(CRgn* region);
    int SetBkMode(int mode);
    int SetPolyFillMode(int mode);
    int SetROP2(int mode);
    int SetStretchBltMode(int mode);
    Cvx::CPoint SetWindowOrg(int x, int y);
    Cvx::CPoint OffsetWindowOrg(int dx, int dy);
    /// Null removes the clip region.
    int SelectClipRgn(CRgn* region);
    int SelectClipRgn(CRgn* region, int mode);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(const RECT& rect);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT& rect);
    int OffsetClipRgn(int dx, int dy);
    int OffsetClipRgn(SIZE by);
    /// The previous position.
    Cvx::CPoint MoveTo(int x, int y);
    /// -1 whenever there is no attribute DC.
    UINT SetTextAlign(UINT flags);
    int SetTextJustification(int breakExtra, int breakCount);
    int SetTextCharacterExtra(int extra);
    DWORD SetMapperFlags(DWORD flags);
    int SetArcDirection(int direction);
    BOOL SetColorAdjustment(const COLORADJUSTMENT* adjustment);

    // Drawing that moves the current position of both DCs.

    BOOL LineTo(int x, int y);
    BOOL ArcTo(const RECT& bounds, POINT start, POINT end);
    BOOL PolyDraw(const POINT* points, const BYTE* types, int count);
    BOOL PolylineTo(const POINT* points, int count);
    BOOL PolyBezierTo(const POINT* points, int count);
    BOOL SelectClipPath(int mode);

    // The output DC alone.

    /// The previous palette, as a wrapper.
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    int StartDoc(const wchar_t* documentName);
    /// Plays an old-style metafile through the virtual operations, so that a derived DC sees
    /// every change of mapping and attributes; into a metafile DC it is played whole.
    BOOL PlayMetaFile(HMETAFILE metafile);
    /// -1 with ERROR_CALL_NOT_IMPLEMENTED where the system has no mirrored layout.
    DWORD GetLayout() const;
    /// The previous layout. Where the system has none, 0 for 0, else as GetLayout.
    DWORD SetLayout(DWORD layout);

    // Sizes, converted with the attribute DC's extents.

    void LPtoDP(SIZE* size) const;
    void DPtoLP(SIZE* size) const;
    // HIMETRIC units are 0.01 mm. These may be called on null, which stands for the screen.
    void DPtoHIMETRIC(SIZE* size);
    void HIMETRICtoDP(SIZE* size);
    void LPtoHIMETRIC(SIZE* size);
    void HIMETRICtoLP(SIZE* size);

    // Drawing helpers.

    /// Leaves the background colour set to the colour.
    void FillSolidRect(const RECT& rect, COLORREF colour);
    void FillSolidRect(int x, int y, int width, int height, COLORREF colour);
    /// A one-pixel frame: top and left in the first colour, right and bottom in the second.
    void Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight);
    /// Inverts a frame of the given thickness inside the rectangle, and in the same pass the last
    /// frame, so that drawing the same frame again removes it. Brushes default to half-tone.
    void DrawDragRect(const RECT& rect, SIZE size, const RECT* lastRect, SIZE lastSize,
                      CBrush* brush = nullptr, CBrush* lastBrush = nullptr);

    // Always the first two fields: the handle table writes them in temporary wrappers.
    HDC m_hOutputDC = nullptr;
    HDC m_hAttributeDC = nullptr;
    /// Set while drawing for printing or preview.
    BOOL m_bPrinting = FALSE;

private:
    template <class Object>
    Object* Selected(Object* object)
    {
        return static_cast<Object*>(SelectObject(static_cast<CGdiObject*>(object)));
    }
};

/// The DC of a window's client area, or with null of the screen, for the object's life.
class YEX_API CClientDC : public CDC {
    YEX_DERIVED_CLASS(CClientDC, CDC)

public:
    /// Raises the resource exception when the system gives no DC.
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

protected:
    HWND m_hWindow;
};

/// The DC of a whole window, non-client area included, or with null of the screen.
class YEX_API CWindowDC : public CDC {
    YEX_DERIVED_CLASS(CWindowDC, CDC)

public:
    /// Raises the resource exception when the system gives no DC.
    explicit CWindowDC(CWnd* window);
    ~CWindowDC() override;

protected:
    HWND m_hWindow;
};

/// Paints a window between BeginPaint and EndPaint.
class YEX_API CPaintDC : public CDC {
    YEX_DERIVED_CLASS(CPaintDC, CDC)

public:
    /// Raises the resource exception when the system gives no DC.
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_paint = {};

protected:
    HWND m_hWindow;
};

} // namespace Ryk
