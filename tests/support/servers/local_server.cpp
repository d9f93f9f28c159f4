// The main of a local server. "-Register" and "-Unregister" write and remove its entries; started
// by COM with "-Embedding", it serves until its last object is gone.
#include "served_classes.h"

#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/ole_module.h>

using namespace Ryk;

namespace {

constexpr int CommandLineLength = 1024;

enum ExitCode { Served, NotRegistered, NotOffered, OleRefused };

int Serve()
{
    if (!COleObjectFactory::RegisterAllFactories())
        return NotOffered;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return Served;
}

} // namespace

int main()
{
    wchar_t commandLine[CommandLineLength];
    lstrcpynW(commandLine, GetCommandLineW(), CommandLineLength);
    if (YexRemoveCommandLineOption(commandLine, L"Unregister")) {
        Test::UnregisterServedClasses();
        return Served;
    }
    if (YexRemoveCommandLineOption(commandLine, L"Register"))
        return COleObjectFactory::UpdateAllRegistrations(TRUE) ? Served : NotRegistered;
    if (YexRemoveCommandLineOption(commandLine, L"Embedding"))
        YexSetOleUserControl(FALSE);

    if (!YexInitializeOle())
        return OleRefused;
    const int result = Serve();
    YexUninitializeOle(FALSE);
    return result;
}
