/*
 * Supplies the controls' dispatch maps and the helpers that tests use to watch and save them. A
 * CPropertySink records change notices and edit requests while a SinkConnection ties it to a
 * control, and SavedState gives a control's stream image as bytes.
 */
#include "stock_control.h"

using namespace Ryk;

namespace Test {

YEX_DISPATCH_MAP(CCaptionControl, StockProp::Caption(), StockProp::Enabled())

YEX_DISPATCH_MAP(CColourControl, StockProp::BackColor())

YEX_DISPATCH_MAP(CStockControl, StockProp::BackColor(), StockProp::ForeColor(), StockProp::Font(),
                 StockProp::BorderStyle(), StockProp::Appearance(), StockProp::Text())

CPlainControl::CPlainControl()
{
    InitializeIIDs(&IID_DCaptionControl, &IID_DCaptionControlEvents);
}

STDMETHODIMP CPropertySink::QueryInterface(REFIID iid, void** object)
{
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyNotifySink)) {
        *object = static_cast<IPropertyNotifySink*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP CPropertySink::OnChanged(DISPID id)
{
    changed.push_back(id);
    return S_OK;
}

STDMETHODIMP CPropertySink::OnRequestEdit(DISPID id)
{
    // The request is recorded before the verdict, so refused ids appear in the list too. S_FALSE
    // is the answer that forbids the change.
    requested.push_back(id);
    for (DISPID refusedId : refused) {
        if (refusedId == id)
            return S_FALSE;
    }
    return S_OK;
}

SinkConnection::SinkConnection(IUnknown* control, CPropertySink& sink)
{
    CInterfacePtr<IConnectionPointContainer> container;
    container.QueryFrom(control, IID_IConnectionPointContainer);
    REQUIRE(container);
    REQUIRE(container->FindConnectionPoint(IID_IPropertyNotifySink, m_point.Receive()) == S_OK);
    // The cookie identifies this connection for the destructor, and m_point is kept so that it can
    // be handed back there.
    REQUIRE(m_point->Advise(&sink, &m_dwCookie) == S_OK);
}

SinkConnection::~SinkConnection()
{
    m_point->Unadvise(m_dwCookie);
}

Bytes SavedState(IUnknown* control)
{
    CInterfacePtr<IPersistStreamInit> persist;
    persist.QueryFrom(control, IID_IPersistStreamInit);
    REQUIRE(persist);
    CInterfacePtr<IStream> stream = NewStream();
    // TRUE asks the control to clear its modified flag, so check for changes before calling this.
    REQUIRE(persist->Save(stream.Get(), TRUE) == S_OK);
    return StreamBytes(stream.Get());
}

} // namespace Test
