// The sinks of a control's property notifications, told of changes and asked before edits.
#include "olectl/control/control_internal.h"

namespace Ryk {

namespace {

/// The sinks, each with a reference, so that one may disconnect itself while being told.
template <class Visit>
void ForEachPropertySink(CConnectionPoint& point, Visit visit)
{
    CPtrArray sinks;
    for (YEX_POSITION position = point.GetStartPosition(); position;) {
        if (IUnknown* sink = point.GetNextConnection(position))
            sinks.Add(sink);
    }
    // Only once the list is whole, so that a failure to grow it holds no reference.
    for (int index = 0; index < sinks.GetSize(); ++index)
        static_cast<IUnknown*>(sinks.GetAt(index))->AddRef();
    bool goOn = true;
    for (int index = 0; index < sinks.GetSize(); ++index) {
        auto* sink = static_cast<IPropertyNotifySink*>(sinks.GetAt(index));
        if (goOn)
            goOn = visit(sink);
        sink->Release();
    }
}

} // namespace

void COleControl::BoundPropertyChanged(DISPID id)
{
    ForEachPropertySink(m_xPropConnPt, [id](IPropertyNotifySink* sink) {
        sink->OnChanged(id);
        return true;
    });
}

BOOL COleControl::BoundPropertyRequestEdit(DISPID id)
{
    BOOL allowed = TRUE;
    ForEachPropertySink(m_xPropConnPt, [&](IPropertyNotifySink* sink) {
        allowed = sink->OnRequestEdit(id) == S_OK;
        return allowed != FALSE;
    });
    return allowed;
}

} // namespace Ryk
