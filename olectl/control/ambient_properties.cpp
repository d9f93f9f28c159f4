// The container's ambient properties: from the thread's cache during quick activation, else
// through the client site's IDispatch.
#include <corvexwin/ole/holders.h>

#include "olectl/control/ambient_cache.h"
#include "olectl/control/control_internal.h"

#include <array>

namespace Ryk {

namespace {

CPerThread<_YEXCTL_AMBIENT_CACHE> ambientCache;

/// The cache's flag bits of the boolean ambients, from DISPID_AMBIENT_MESSAGEREFLECT on.
constexpr DISPID FirstFlagAmbient = DISPID_AMBIENT_MESSAGEREFLECT;
constexpr std::array<DWORD, 10> AmbientFlagBits{QACONTAINER_MESSAGEREFLECT,
                                                0,
                                                0,
                                                QACONTAINER_USERMODE,
                                                QACONTAINER_UIDEAD,
                                                QACONTAINER_SHOWGRABHANDLES,
                                                QACONTAINER_SHOWHATCHING,
                                                QACONTAINER_DISPLAYASDEFAULT,
                                                QACONTAINER_SUPPORTSMNEMONICS,
                                                QACONTAINER_AUTOCLIP};

DWORD AmbientFlagBit(DISPID id)
{
    const int index = FirstFlagAmbient - id;
    return index >= 0 && index < static_cast<int>(AmbientFlagBits.size()) ? AmbientFlagBits[index]
                                                                          : 0;
}

/// The cached value, when the cache has it.
BOOL GetCachedAmbient(const _YEXCTL_AMBIENT_CACHE& cache, DISPID id, VARTYPE type, void* value)
{
    switch (type) {
    case VT_I2:
        if (id != DISPID_AMBIENT_APPEARANCE)
            return FALSE;
        *static_cast<short*>(value) = static_cast<short>(cache.m_dwAppearance);
        return TRUE;
    case VT_I4:
        if (id == DISPID_AMBIENT_APPEARANCE)
            *static_cast<long*>(value) = static_cast<long>(cache.m_dwAppearance);
        else if (id == DISPID_AMBIENT_FORECOLOR)
            *static_cast<long*>(value) = static_cast<long>(cache.m_colorFore);
        else if (id == DISPID_AMBIENT_BACKCOLOR)
            *static_cast<long*>(value) = static_cast<long>(cache.m_colorBack);
        else
            return FALSE;
        return TRUE;
    case VT_DISPATCH:
        return id == DISPID_AMBIENT_FONT && cache.m_pFont &&
               SUCCEEDED(cache.m_pFont->QueryInterface(IID_IFontDisp, static_cast<void**>(value)));
    case VT_BOOL:
        if (const DWORD bit = AmbientFlagBit(id)) {
            *static_cast<BOOL*>(value) = (cache.m_dwAmbientFlags & bit) != 0;
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

/// A long read directly, as the container may answer with any type that converts.
BOOL GetLongAmbient(IDispatch* dispatch, DISPID id, long* value)
{
    DISPPARAMS none{};
    CVariantHolder result;
    EXCEPINFO error{};
    UINT argumentError = 0;
    const HRESULT invoked = dispatch->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result,
                                             &error, &argumentError);
    SysFreeString(error.bstrSource);
    SysFreeString(error.bstrDescription);
    SysFreeString(error.bstrHelpFile);
    if (FAILED(invoked) || FAILED(VariantChangeType(&result, &result, 0, VT_I4)))
        return FALSE;
    *value = V_I4(&result);
    return TRUE;
}

/// The ambient read as `Read`, the type of its VARIANT type, and given as `Value`; the fallback
/// when the container does not give it.
template <class Value, class Read = Value>
Value AmbientOr(COleControl& control, DISPID id, VARTYPE type, Value fallback)
{
    Read read{};
    return control.GetAmbientProperty(id, type, &read) ? static_cast<Value>(read) : fallback;
}

} // namespace

_YEXCTL_AMBIENT_CACHE* YexGetAmbientCache()
{
    return ambientCache.Get();
}

void YexFillAmbientCache(const QACONTAINER* container)
{
    _YEXCTL_AMBIENT_CACHE* cache = YexGetAmbientCache();
    YexEmptyAmbientCache();
    if (!container)
        return;
    cache->m_bValid = TRUE;
    cache->m_dwAmbientFlags = container->dwAmbientFlags;
    cache->m_colorFore = container->colorFore;
    cache->m_colorBack = container->colorBack;
    cache->m_pFont = container->pFont;
    if (cache->m_pFont)
        cache->m_pFont->AddRef();
    cache->m_pUndoManager = container->pUndoMgr;
    cache->m_dwAppearance = container->dwAppearance;
}

void YexEmptyAmbientCache()
{
    _YEXCTL_AMBIENT_CACHE* cache = ambientCache.GetIfCreated();
    if (!cache)
        return;
    cache->m_bValid = FALSE;
    if (IFont* font = std::exchange(cache->m_pFont, nullptr))
        font->Release();
    cache->m_dwAmbientFlags = 0;
    cache->m_colorFore = 0;
    cache->m_colorBack = 0;
    cache->m_pUndoManager = nullptr;
    cache->m_dwAppearance = 0;
}

BOOL COleControl::GetAmbientProperty(DISPID id, VARTYPE type, void* value)
{
    const _YEXCTL_AMBIENT_CACHE* cache = ambientCache.GetIfCreated();
    if (cache && cache->m_bValid && GetCachedAmbient(*cache, id, type, value))
        return TRUE;

    if (!m_ambientDispatch.m_lpDispatch && m_pClientSite) {
        IDispatch* dispatch = nullptr;
        if (SUCCEEDED(
                m_pClientSite->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
            m_ambientDispatch.Attach(dispatch, TRUE);
    }
    if (!m_ambientDispatch.m_lpDispatch)
        return FALSE;
    if (type == VT_I4)
        return GetLongAmbient(m_ambientDispatch.m_lpDispatch, id, static_cast<long*>(value));
    try {
        m_ambientDispatch.GetProperty(id, type, value);
        return TRUE;
    } catch (Cvx::CException* failure) {
        failure->Delete();
        return FALSE;
    } catch (CException* failure) {
        failure->Delete();
        return FALSE;
    }
}

OLE_COLOR COleControl::AmbientBackColor()
{
    return AmbientOr<OLE_COLOR, long>(*this, DISPID_AMBIENT_BACKCOLOR, VT_I4,
                                      GetSysColor(COLOR_WINDOW));
}

OLE_COLOR COleControl::AmbientForeColor()
{
    return AmbientOr<OLE_COLOR, long>(*this, DISPID_AMBIENT_FORECOLOR, VT_I4,
                                      GetSysColor(COLOR_WINDOWTEXT));
}

CString COleControl::AmbientDisplayName()
{
    return AmbientOr(*this, DISPID_AMBIENT_DISPLAYNAME, VT_BSTR, CString());
}

CString COleControl::AmbientScaleUnits()
{
    return AmbientOr(*this, DISPID_AMBIENT_SCALEUNITS, VT_BSTR, CString());
}

IFontDisp* COleControl::AmbientFont()
{
    IDispatch* font = nullptr;
    if (!GetAmbientProperty(DISPID_AMBIENT_FONT, VT_DISPATCH, &font))
        return nullptr;
    return static_cast<IFontDisp*>(font);
}

LCID COleControl::AmbientLocaleID()
{
    return AmbientOr<LCID, long>(*this, DISPID_AMBIENT_LOCALEID, VT_I4, 0);
}

short COleControl::AmbientTextAlign()
{
    return AmbientOr<short>(*this, DISPID_AMBIENT_TEXTALIGN, VT_I2, 0);
}

BOOL COleControl::AmbientUserMode()
{
    return AmbientOr<BOOL>(*this, DISPID_AMBIENT_USERMODE, VT_BOOL, TRUE);
}

BOOL COleControl::AmbientUIDead()
{
    return AmbientOr<BOOL>(*this, DISPID_AMBIENT_UIDEAD, VT_BOOL, FALSE);
}

BOOL COleControl::AmbientShowGrabHandles()
{
    return AmbientOr<BOOL>(*this, DISPID_AMBIENT_SHOWGRABHANDLES, VT_BOOL, TRUE);
}

BOOL COleControl::AmbientShowHatching()
{
    return AmbientOr<BOOL>(*this, DISPID_AMBIENT_SHOWHATCHING, VT_BOOL, TRUE);
}

short COleControl::AmbientAppearance()
{
    return AmbientOr<short, long>(*this, DISPID_AMBIENT_APPEARANCE, VT_I4, 0);
}

} // namespace Ryk
