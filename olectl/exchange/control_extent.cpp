// The control's own part of every property exchange: its extent and its property version.
#include <corvexwin/core/archive.h>
#include <corvexwin/olectl/control.h>
#include <corvexwin/olectl/prop_exchange.h>

namespace Ryk {

namespace {

/// The control takes a new extent as a container would give it.
void TakeExtent(COleControl& control, SIZE& current, const SIZE& loaded)
{
    if (loaded.cx == current.cx && loaded.cy == current.cy)
        return;
    SIZE extent = loaded;
    static_cast<IOleObject&>(control.m_xOleObject).SetExtent(DVASPECT_CONTENT, &extent);
}

} // namespace

BOOL COleControl::ExchangeExtent(CPropExchange* exchange)
{
    if (exchange->IsAsynchronous())
        return TRUE;
    // A value that the medium lacks stays as it is.
    SIZE extent = m_sizeExtent;
    const BOOL width = PEX_Long(exchange, L"_ExtentX", extent.cx);
    const BOOL height = PEX_Long(exchange, L"_ExtentY", extent.cy);
    if (exchange->IsLoading())
        TakeExtent(*this, m_sizeExtent, extent);
    return width && height;
}

DWORD COleControl::SerializeVersion(CArchive& archive, DWORD defaultVersion, BOOL convert)
{
    if (archive.IsLoading()) {
        archive >> m_dwVersionLoaded;
        return m_dwVersionLoaded;
    }
    const DWORD version = convert ? defaultVersion : m_dwVersionLoaded;
    archive << version;
    return version;
}

void COleControl::SerializeExtent(CArchive& archive)
{
    if (archive.IsLoading()) {
        SIZE extent{};
        archive >> extent.cx >> extent.cy;
        TakeExtent(*this, m_sizeExtent, extent);
    } else {
        archive << m_sizeExtent.cx << m_sizeExtent.cy;
    }
}

} // namespace Ryk
