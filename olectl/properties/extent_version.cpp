// The control's extent and property version, in an exchange and in the archive image.
#include <corvexwin/core/archive.h>
#include <corvexwin/olectl/prop_exchange.h>

#include "olectl/properties/properties_internal.h"

namespace Ryk {

namespace {

/// Takes a loaded extent through the control's own IOleObject, as a container would set it.
void ApplyExtent(IOleObject& object, const SIZEL& current, SIZEL loaded)
{
    // An unchanged extent makes no SetExtent call. The result is dropped, so a refused extent does
    // not fail the load.
    if (loaded.cx != current.cx || loaded.cy != current.cy)
        object.SetExtent(DVASPECT_CONTENT, &loaded);
}

} // namespace

BOOL COleControl::ExchangeExtent(CPropExchange* exchange)
{
    if (exchange->IsAsynchronous())
        return TRUE;
    long width = m_sizeExtent.cx;
    long height = m_sizeExtent.cy;
    // A load fills the locals, not m_sizeExtent, so if either value fails neither is applied. A
    // failed width also skips the height.
    const BOOL exchanged = exchange->ExchangeSimpleValue(L"_ExtentX", VT_I4, &width, nullptr) &&
                           exchange->ExchangeSimpleValue(L"_ExtentY", VT_I4, &height, nullptr);
    if (exchanged && exchange->IsLoading())
        ApplyExtent(m_xOleObject, m_sizeExtent, SIZEL{width, height});
    return exchanged;
}

BOOL COleControl::ExchangeVersion(CPropExchange* exchange, DWORD defaultVersion, BOOL convert)
{
    return exchange->ExchangeVersionValue(m_dwVersionLoaded, defaultVersion, convert);
}

// A load ignores both defaultVersion and convert. A save leaves m_dwVersionLoaded alone: with 1
// loaded and a default of 2, it writes 2 when convert is TRUE and 1 when it is FALSE.
DWORD COleControl::SerializeVersion(CArchive& archive, DWORD defaultVersion, BOOL convert)
{
    if (archive.IsLoading()) {
        archive >> m_dwVersionLoaded;
        return m_dwVersionLoaded;
    }
    const DWORD written = convert ? defaultVersion : m_dwVersionLoaded;
    archive << written;
    return written;
}

// Width goes before height in both directions; the archive holds no names to tell them apart.
void COleControl::SerializeExtent(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << m_sizeExtent.cx << m_sizeExtent.cy;
        return;
    }
    SIZEL loaded{};
    archive >> loaded.cx >> loaded.cy;
    ApplyExtent(m_xOleObject, m_sizeExtent, loaded);
}

} // namespace Ryk
