// The application object of a control DLL.
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/olectl/control_module.h>

namespace Ryk {

YEX_DEFINE_CLASS(COleControlModule)

BOOL COleControlModule::InitInstance()
{
    COleObjectFactory::RegisterAllFactories();
    return TRUE;
}

int COleControlModule::ExitInstance()
{
    COleObjectFactory::RevokeAllFactories();
    return CWinApp::ExitInstance();
}

// TODO(olectl): the class objects of the stock colour, font and picture pages come with those
// pages.

} // namespace Ryk
