// A local server of gauges. "-Register" and "-Unregister" write and remove its entries; started by
// COM with "-Embedding", it serves until its last gauge is gone.
#include "../gauge_maps.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/server_registration.h>

using namespace Ryk;

namespace Gauges {
namespace {

constexpr int CommandLineLength = 1024;

/// Keeps the server running while it exists.
class CServedGauge : public CGauge {
    YEX_CREATABLE_CLASS(CServedGauge, CGauge)

public:
    CServedGauge() { YexAddOleLock(); }
    ~CServedGauge() override { YexRemoveOleLock(); }
};

COleObjectFactory gauges(GaugeServerId, CServedGauge::GetThisClass(), FALSE, GaugeServerProgId);

int Serve()
{
    if (!COleObjectFactory::RegisterAllFactories())
        return 2;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}

} // namespace
} // namespace Gauges

int main()
{
    wchar_t commandLine[Gauges::CommandLineLength];
    lstrcpynW(commandLine, GetCommandLineW(), Gauges::CommandLineLength);
    if (YexRemoveCommandLineOption(commandLine, L"Unregister")) {
        YexUnregisterServerClass(Gauges::GaugeServerId, Gauges::GaugeServerProgId,
                                 Gauges::GaugeServerProgId, Gauges::GaugeServerProgId,
                                 OleAppType::Automation);
        return 0;
    }
    if (YexRemoveCommandLineOption(commandLine, L"Register"))
        return COleObjectFactory::UpdateAllRegistrations(TRUE) ? 0 : 1;
    if (YexRemoveCommandLineOption(commandLine, L"Embedding"))
        YexSetOleUserControl(FALSE);

    if (!YexInitializeOle())
        return 3;
    const int result = Gauges::Serve();
    YexUninitializeOle(FALSE);
    return result;
}
