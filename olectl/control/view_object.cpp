// IViewObjectEx: the container draws the control, asks its size, its view status and its hits.
#include <corvexwin/docview/metafile_dc.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/handle_table.h>
#include <corvexwin/ole/data_helpers.h>

#include "olectl/control/control_internal.h"

namespace Ryk {

namespace {

/// Keeps the temporary wrappers of the DCs alive while the control draws.
class [[nodiscard]] CTempMapsLock : CNonCopyable {
public:
    CTempMapsLock() { YexLockTempMaps(); }
    ~CTempMapsLock() { YexUnlockTempMaps(); }
};

// The opaque and transparent aspects share the size of the content aspect. Others, such as
// DVASPECT_ICON, pass through unchanged, so GetExtent judges them itself.
DWORD ContentOf(DWORD aspect)
{
    return aspect == DVASPECT_OPAQUE || aspect == DVASPECT_TRANSPARENT ? DWORD{DVASPECT_CONTENT}
                                                                       : aspect;
}

} // namespace

// Draws on an ordinary DC. The bounds are turned into device pixels and the mapping is reset, so
// that OnDraw works in MM_TEXT with both origins at zero, whatever mapping the container had set.
void COleControl::DrawContent(CDC* dc, const RECT& bounds)
{
    // This has to come before the origins and the map mode are reset, since LPtoDP converts with
    // the mapping that the container chose. The rectangle is passed as its two corner points.
    RECT device = bounds;
    ::LPtoDP(dc->m_hAttributeDC, reinterpret_cast<POINT*>(&device), 2);
    // In an optimized draw the container allows the DC to be left changed, so the save is skipped.
    // Zero is also what SaveDC returns on failure, so the restore below runs only for a real saved
    // state.
    const int saved = (m_nState & ControlState::OptimizedDraw) ? 0 : dc->SaveDC();
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    dc->SetMapMode(MM_TEXT);
    m_rcBounds = device;
    RECT inside = device;
    // Only a raster display gets the border here. The border call works on a copy, so m_rcBounds
    // keeps the full rectangle whatever happens to the inner one.
    if (::GetDeviceCaps(dc->m_hAttributeDC, TECHNOLOGY) == DT_RASDISPLAY)
        YexDrawControlBorder(dc->m_hOutputDC, &inside, m_sBorderStyle == StockBorderFixedSingle,
                             m_sAppearance == StockAppearanceThreeD);
    OnDraw(dc, inside, inside);
    if (saved)
        dc->RestoreDC(saved);
}

// Unlike DrawContent, this leaves the mapping alone and does not convert the bounds: they stay in
// the logical units of the metafile, and both m_rcBounds and OnDrawMetafile receive them that way.
void COleControl::DrawMetafile(CDC* dc, const RECT& bounds)
{
    const int saved = (m_nState & ControlState::OptimizedDraw) ? 0 : dc->SaveDC();
    m_rcBounds = bounds;
    RECT inside = bounds;
    YexDrawControlBorder(dc->m_hOutputDC, &inside, m_sBorderStyle == StockBorderFixedSingle,
                         m_sAppearance == StockAppearanceThreeD);
    OnDrawMetafile(dc, inside);
    if (saved)
        dc->RestoreDC(saved);
}

// Splits the work between two DCs: output is recorded in drawDC, while attribute queries go to a
// DC for the target device, because a metafile DC cannot answer them.
HRESULT COleControl::DrawIntoMetafile(HDC drawDC, HDC targetDC, DVTARGETDEVICE* device,
                                      const RECT& bounds)
{
    // A DC is created only if the caller gave none. The exits below therefore delete just this one
    // and leave the caller's targetDC open.
    const HDC created = targetDC ? nullptr : YexCreateDCFromTargetDevice(device);
    CMetaFileDC metafile;
    metafile.m_hOutputDC = drawDC;
    metafile.SetAttribDC(targetDC ? targetDC : created);
    // A throwing OnDrawMetafile must not leave the wrapper holding either handle when it is
    // destroyed, so the same letting go is done here before the exception travels on.
    try {
        DrawMetafile(&metafile, bounds);
    } catch (...) {
        metafile.ReleaseAttribDC();
        metafile.m_hOutputDC = nullptr;
        if (created)
            ::DeleteDC(created);
        throw;
    }
    // The metafile is the container's: it is let go without being closed.
    metafile.ReleaseAttribDC();
    metafile.m_hOutputDC = nullptr;
    if (created)
        ::DeleteDC(created);
    return S_OK;
}

BOOL COleControl::OnGetViewExtent(DWORD aspect, LONG /*index*/, DVTARGETDEVICE* /*device*/,
                                  SIZEL* size)
{
    return SUCCEEDED(m_xOleObject.GetExtent(ContentOf(aspect), size));
}

// Builds the rectangle from the extent with its origin at the top left. HIMETRIC heights grow
// upward, so the bottom is negative: an extent of 2540 by 1270 gives {0, 0, 2540, -1270}.
BOOL COleControl::OnGetViewRect(DWORD aspect, RECTL* rect)
{
    SIZEL size{};
    OnGetViewExtent(aspect, -1, nullptr, &size);
    *rect = {0, 0, size.cx, -size.cy};
    return TRUE;
}

// Opaque promises the container that the control paints its whole rectangle, so nothing behind it
// needs drawing first.
DWORD COleControl::OnGetViewStatus()
{
    return VIEWSTATUS_OPAQUE;
}

// The point is not compared with the bounds: for the content aspect the whole rectangle counts as
// the control, so a hit is reported for whatever point the container asks about. Other aspects
// leave the result unwritten and become E_FAIL in QueryHitPoint.
BOOL COleControl::OnQueryHitPoint(DWORD aspect, const RECT* /*bounds*/, POINT /*location*/,
                                  LONG /*closeHint*/, DWORD* result)
{
    if (aspect != DVASPECT_CONTENT)
        return FALSE;
    *result = HITRESULT_HIT;
    return TRUE;
}

BOOL COleControl::OnQueryHitRect(DWORD aspect, const RECT* /*bounds*/, const RECT* /*location*/,
                                 LONG /*closeHint*/, DWORD* result)
{
    if (aspect != DVASPECT_CONTENT)
        return FALSE;
    *result = HITRESULT_HIT;
    return TRUE;
}

// FALSE means that the control has no preferred size, which GetNaturalExtent passes to the
// container as E_NOTIMPL.
BOOL COleControl::OnGetNaturalExtent(DWORD /*aspect*/, LONG /*index*/, DVTARGETDEVICE* /*device*/,
                                     HDC /*deviceContext*/, DVEXTENTINFO* /*info*/, SIZEL* /*size*/)
{
    return FALSE;
}

// Chooses one of three ways to draw: the cache for aspects other than content, DrawIntoMetafile if
// drawDC is a metafile, and DrawContent otherwise.
STDMETHODIMP COleControl::XViewObject::Draw(DWORD aspect, LONG index, void* aspectInfo,
                                            DVTARGETDEVICE* device, HDC targetDC, HDC drawDC,
                                            LPCRECTL bounds, LPCRECTL windowBounds,
                                            BOOL(STDMETHODCALLTYPE* proceed)(ULONG_PTR),
                                            ULONG_PTR value)
{
    return ComMethod([&](COleControl& control) {
        RECT rect{};
        // The bounds may be null only for a windowless control, which then uses its own position.
        // In other states there is no rectangle to draw in, and the call fails.
        if (bounds)
            rect = {bounds->left, bounds->top, bounds->right, bounds->bottom};
        else if (control.m_nState & ControlState::Windowless)
            rect = control.m_rcPos;
        else
            return E_INVALIDARG;
        // Both sides must agree: the control's flags must allow optimized drawing and the
        // container must offer it for this call. The state bit is cleared after drawing because
        // the offer does not extend to the next call.
        if (aspectInfo && (control.GetControlFlags() & ControlFlag::CanOptimizeDraw) &&
            (static_cast<DVASPECTINFO*>(aspectInfo)->dwFlags & DVASPECTINFOFLAG_CANOPTIMIZE))
            control.m_nState |= ControlState::OptimizedDraw;

        HRESULT result = S_OK;
        {
            const CTempMapsLock maps;
            if (aspect != DVASPECT_CONTENT) {
                IViewObject* cache = control.GetCacheViewObject();
                // The cache gets the caller's own arguments, not the rectangle worked out above.
                result = cache ? cache->Draw(aspect, index, aspectInfo, device, targetDC, drawDC,
                                             bounds, windowBounds, proceed, value)
                               : E_OUTOFMEMORY;
            } else if (::GetDeviceCaps(drawDC, TECHNOLOGY) == DT_METAFILE) {
                result = control.DrawIntoMetafile(drawDC, targetDC, device, rect);
            } else {
                control.DrawContent(CDC::FromHandle(drawDC), rect);
            }
        }
        control.m_nState &= ~ControlState::OptimizedDraw;
        return result;
    });
}

STDMETHODIMP COleControl::XViewObject::GetColorSet(DWORD aspect, LONG index, void* /*aspectInfo*/,
                                                   DVTARGETDEVICE* device, HDC targetDC,
                                                   LOGPALETTE** colors)
{
    return ComMethod([&](COleControl& control) {
        // Colors are given only for the content aspect as a whole, which is what index -1 stands
        // for.
        if (aspect != DVASPECT_CONTENT || index != -1)
            return E_FAIL;
        return control.OnGetColorSet(device, targetDC, colors) ? S_OK : E_FAIL;
    });
}

STDMETHODIMP COleControl::XViewObject::Freeze(DWORD /*aspect*/, LONG /*index*/,
                                              void* /*aspectInfo*/, DWORD* /*freeze*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XViewObject::Unfreeze(DWORD /*freeze*/)
{
    return E_NOTIMPL;
}

// Keeps a single view sink, so a new one replaces the old. The record is allocated on first use
// and stays afterwards; a null sink ends the connection but leaves the record with a null m_pSink,
// which GetAdvise reports as not advised.
STDMETHODIMP COleControl::XViewObject::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink)
{
    return ComMethod([&](COleControl& control) {
        if (!control.m_pViewAdvise) {
            try {
                control.m_pViewAdvise = new YEX_VIEW_ADVISE{};
            } catch (...) {
                YexConsumeCurrentException();
                return E_OUTOFMEMORY;
            }
        }
        YEX_VIEW_ADVISE& advise = *control.m_pViewAdvise;
        // The new sink is referenced before the old one is released. If both are the same object
        // holding its last reference here, the opposite order would destroy it before it was
        // stored again.
        if (sink)
            sink->AddRef();
        if (advise.m_pSink)
            advise.m_pSink->Release();
        advise = {aspects, flags, sink};
        return S_OK;
    });
}

// Each out pointer may be null if the caller does not want that value. The sink is returned with a
// reference that the caller must release; with no sink connected, the results are zeros and null.
STDMETHODIMP COleControl::XViewObject::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink)
{
    return ComMethod([&](COleControl& control) {
        const YEX_VIEW_ADVISE* advise = control.m_pViewAdvise;
        const bool advised = advise && advise->m_pSink;
        if (aspects)
            *aspects = advised ? advise->m_dwAspects : 0;
        if (flags)
            *flags = advised ? advise->m_dwFlags : 0;
        if (sink) {
            *sink = advised ? advise->m_pSink : nullptr;
            if (*sink)
                (*sink)->AddRef();
        }
        return S_OK;
    });
}

STDMETHODIMP COleControl::XViewObject::GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device,
                                                 LPSIZEL size)
{
    return ComMethod([&](COleControl& control) {
        return control.OnGetViewExtent(aspect, index, device, size) ? S_OK : E_FAIL;
    });
}

STDMETHODIMP COleControl::XViewObject::GetRect(DWORD aspect, LPRECTL rect)
{
    return ComMethod([&](COleControl& control) {
        // A refusal from OnGetViewRect is reported as an unsupported aspect, not as the plain
        // E_FAIL that GetExtent uses.
        return control.OnGetViewRect(aspect, rect) ? S_OK : DV_E_DVASPECT;
    });
}

STDMETHODIMP COleControl::XViewObject::GetViewStatus(DWORD* status)
{
    return ComMethod([&](COleControl& control) {
        *status = control.OnGetViewStatus();
        return S_OK;
    });
}

STDMETHODIMP COleControl::XViewObject::QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT location,
                                                     LONG closeHint, DWORD* result)
{
    return ComMethod([&](COleControl& control) {
        return control.OnQueryHitPoint(aspect, bounds, location, closeHint, result) ? S_OK : E_FAIL;
    });
}

STDMETHODIMP COleControl::XViewObject::QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT location,
                                                    LONG closeHint, DWORD* result)
{
    return ComMethod([&](COleControl& control) {
        return control.OnQueryHitRect(aspect, bounds, location, closeHint, result) ? S_OK : E_FAIL;
    });
}

STDMETHODIMP COleControl::XViewObject::GetNaturalExtent(DWORD aspect, LONG index,
                                                        DVTARGETDEVICE* device, HDC targetDC,
                                                        DVEXTENTINFO* info, LPSIZEL size)
{
    return ComMethod([&](COleControl& control) {
        return control.OnGetNaturalExtent(aspect, index, device, targetDC, info, size) ? S_OK
                                                                                       : E_NOTIMPL;
    });
}

} // namespace Ryk
