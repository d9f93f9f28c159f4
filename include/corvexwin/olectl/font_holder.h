// A control's font: one OLE font object, with a sink that hears about changes of its attributes.
#pragma once

#include <corvexwin/core/api.h>

#include <ocidl.h>
#include <olectl.h>

namespace Ryk {

class CDC;
class CFont;
class CString;

/// Connects a sink to the source's connection point for the interface. Without `keepReference`
/// the sink is released once after a successful advise, so that the connection does not keep its
/// owner alive. TRUE on success.
YEX_API BOOL YexConnectionAdvise(IUnknown* source, REFIID iid, IUnknown* sink, BOOL keepReference,
                                 DWORD* cookie);
/// Undoes YexConnectionAdvise with the same `keepReference`. TRUE on success.
YEX_API BOOL YexConnectionUnadvise(IUnknown* source, REFIID iid, IUnknown* sink, BOOL keepReference,
                                   DWORD cookie);

/// The description of the font that a holder makes when it is given none: 12-point
/// "MS Sans Serif", regular.
YEX_API const FONTDESC& YexDefaultFontDescription();

class YEX_API CFontHolder {
public:
    /// The sink is not owned and may be null.
    explicit CFontHolder(IPropertyNotifySink* sink) noexcept;
    CFontHolder(const CFontHolder&) = delete;
    CFontHolder& operator=(const CFontHolder&) = delete;
    ~CFontHolder();

    /// For use before any font is set.
    void SetNotifySink(IPropertyNotifySink* sink) noexcept { m_pNotify = sink; }
    /// Disconnects the sink and lets the font go.
    void ReleaseFont();
    /// A clone of the ambient font when it is a font, else a new font of the description (null:
    /// the default). The failure to make one is returned, and the holder stays empty.
    HRESULT InitializeFont(const FONTDESC* description = nullptr, IDispatch* ambientFont = nullptr);
    /// Takes over the caller's reference and connects the sink. Answers the connection's result
    /// as a BOOL, or 0 without a sink.
    BOOL SetFont(IFont* font);
    /// Whether the held font equals the ambient font, or else the description (null: the
    /// default), face name compared case for case. FALSE without a font.
    BOOL IsSameFont(const FONTDESC* description, IDispatch* ambientFont) const;
    /// At the screen's resolution; null without a font.
    HFONT GetFontHandle();
    /// For a DC on which that logical height stands for that height in HIMETRIC.
    HFONT GetFontHandle(long logicalHeight, long himetricHeight);
    /// Selects the font into both DCs. The previous font of the output DC, as a temporary
    /// wrapper; null without a font.
    CFont* Select(CDC* dc, long logicalHeight, long himetricHeight);
    /// Zero-filled without a font.
    void QueryTextMetrics(TEXTMETRICW* metrics);
    /// The font's IFontDisp with a reference, or null.
    IFontDisp* GetFontDispatch();
    /// The text that a property browser shows for a font.
    void GetDisplayString(CString& text);

    /// Owned: one reference. Null when there is none.
    IFont* m_pFont = nullptr;

private:
    HFONT HandleAtRatio(long logicalHeight, long himetricHeight);

    DWORD m_dwConnectCookie = 0;
    /// Not owned.
    IPropertyNotifySink* m_pNotify;
};

} // namespace Ryk
