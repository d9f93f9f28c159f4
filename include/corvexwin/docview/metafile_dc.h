// A DC that records a metafile, with a reference DC of the target device that answers questions.
#pragma once

#include <corvexwin/framework/dc.h>

namespace Ryk {

/// The output DC is the metafile DC, attached by the caller (CDC::Attach with a CreateMetaFileW
/// handle); the attribute DC is a reference DC or null, never the metafile itself. Text drawn into
/// the metafile moves the attribute DC's current position as it would move on the device.
class YEX_API CMetaFileDC : public CDC {
    YEX_EXPORTED_CLASS(CMetaFileDC, CDC)

public:
    CMetaFileDC() noexcept = default;
    /// A metafile still being recorded is closed and deleted.
    ~CMetaFileDC() override;

    /// The recorded metafile, which the caller owns and deletes; null when nothing was open. The
    /// object is left empty.
    HMETAFILE Close();
    /// Moves the attribute DC's current position as text of that width moves it.
    void AdjustCP(int distance);

    /// Refuses the metafile DC itself.
    void SetAttribDC(HDC handle) override;
    /// Does nothing: the output DC is only ever the metafile.
    void SetOutputDC(HDC handle) override;
    void ReleaseOutputDC() override;

    // Viewport changes go to one DC only: the attribute DC, else the metafile.

    Cvx::CPoint SetViewportOrg(int x, int y) override;
    Cvx::CPoint OffsetViewportOrg(int dx, int dy) override;
    Cvx::CSize SetViewportExt(int cx, int cy) override;
    Cvx::CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override;

    int GetClipBox(RECT* rect) const override;
    BOOL PtVisible(int x, int y) const override;
    /// Always TRUE: a metafile has no visible area.
    BOOL RectVisible(const RECT* rect) const override;
    BOOL TextOut(int x, int y, const wchar_t* text, int count) override;
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const wchar_t* text, UINT count,
                    const int* widths) override;
    /// The height of the extent is 0.
    Cvx::CSize TabbedTextOut(int x, int y, const wchar_t* text, int count, int tabCount,
                             const int* tabStops, int tabOrigin) override;
    int DrawText(const wchar_t* text, int count, RECT* rect, UINT format) override;
    /// Information escapes also reach the attribute DC, whose answer is then the result.
    int Escape(int escape, int inputSize, const char* input, void* output) override;

private:
    BOOL UpdatesPosition() const;
    int Overhang() const;
};

/// Whether an escape only asks about the device, so that a stand-in DC may pass it on.
YEX_API BOOL YexIsInformationEscape(int escape);

} // namespace Ryk
