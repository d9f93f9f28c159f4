// A local server. "-Register" and "-Unregister" write and remove its entries; started by COM
// with "-Embedding", it serves until its last object is gone.
#include "../dial_objects.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/server_registration.h>

#include <cwchar>

using namespace Ryk;

namespace Dials {

YEX_INTERFACE_MAP(CDial, Answer::With<&CDial::m_xPersist>(IID_IPersist))

namespace {

constexpr int CommandLineLength = 1024;

COleObjectFactory remoteDials(RemoteDialId, CDial::GetThisClass(), FALSE, RemoteDialProgId);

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
} // namespace Dials

int main()
{
    wchar_t commandLine[Dials::CommandLineLength];
    lstrcpynW(commandLine, GetCommandLineW(), Dials::CommandLineLength);
    if (YexRemoveCommandLineOption(commandLine, L"Unregister")) {
        YexUnregisterServerClass(Dials::RemoteDialId, Dials::RemoteDialProgId,
                                 Dials::RemoteDialProgId, Dials::RemoteDialProgId,
                                 OleAppType::Automation);
        return 0;
    }
    if (YexRemoveCommandLineOption(commandLine, L"Register"))
        return COleObjectFactory::UpdateAllRegistrations(TRUE) ? 0 : 1;
    if (YexRemoveCommandLineOption(commandLine, L"Embedding"))
        YexSetOleUserControl(FALSE);

    if (!YexInitializeOle())
        return 3;
    const int result = Dials::Serve();
    YexUninitializeOle(FALSE);
    return result;
}
