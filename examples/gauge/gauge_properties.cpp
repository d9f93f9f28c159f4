// A container in its simplest form: it makes a gauge, as registered, and shows the property frame
// of its pages, as a form designer would.
#include "gauge_ids.h"

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/framework/win_app.h>

#include <olectl.h>

using namespace Ryk;

namespace {

class CGaugePropertiesApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        if (FAILED(OleInitialize(nullptr)))
            return FALSE;
        ShowPages();
        OleUninitialize();
        // The frame was the whole program.
        return FALSE;
    }

private:
    static void ShowPages()
    {
        CLSID classId{};
        CInterfacePtr<IUnknown> gauge;
        if (FAILED(CLSIDFromProgID(Gauge::ProgId, &classId)) ||
            FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                    gauge.ReceiveVoid()))) {
            MessageBoxW(nullptr, L"The gauge is not registered: run regsvr32 gauge.dll.",
                        L"Gauge properties", MB_OK | MB_ICONSTOP);
            return;
        }
        CInterfacePtr<IPersistStreamInit> persist;
        CInterfacePtr<ISpecifyPropertyPages> specify;
        persist.QueryFrom(gauge.Get(), IID_IPersistStreamInit);
        specify.QueryFrom(gauge.Get(), IID_ISpecifyPropertyPages);
        CAUUID pages{};
        if (!persist || !specify || FAILED(persist->InitNew()) || FAILED(specify->GetPages(&pages)))
            return;
        IUnknown* objects[] = {gauge.Get()};
        OleCreatePropertyFrame(nullptr, 40, 40, L"Gauge", 1, objects, pages.cElems, pages.pElems, 0,
                               0, nullptr);
        CoTaskMemFree(pages.pElems);
    }
};

CGaugePropertiesApp application;

} // namespace
