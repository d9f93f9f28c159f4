// Connecting a sink to a connection point of another object.
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/olectl/font_holder.h>

namespace Ryk {

namespace {

CInterfacePtr<IConnectionPoint> FindConnectionPoint(IUnknown* source, REFIID iid)
{
    CInterfacePtr<IConnectionPoint> point;
    const auto container = YexQuery<IConnectionPointContainer>(source);
    if (container)
        container->FindConnectionPoint(iid, point.Receive());
    return point;
}

} // namespace

BOOL YexConnectionAdvise(IUnknown* source, REFIID iid, IUnknown* sink, BOOL keepReference,
                         DWORD* cookie)
{
    const auto point = FindConnectionPoint(source, iid);
    if (!point || FAILED(point->Advise(sink, cookie)))
        return FALSE;
    // The connection holds the sink; without keepReference that reference is the owner's own.
    if (!keepReference)
        sink->Release();
    return TRUE;
}

BOOL YexConnectionUnadvise(IUnknown* source, REFIID iid, IUnknown* sink, BOOL keepReference,
                           DWORD cookie)
{
    // The connection point releases the sink when it lets it go.
    if (!keepReference)
        sink->AddRef();
    const auto point = FindConnectionPoint(source, iid);
    const BOOL done = point && SUCCEEDED(point->Unadvise(cookie));
    if (!done && !keepReference)
        sink->Release();
    return done;
}

} // namespace Ryk
