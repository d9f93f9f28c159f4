// The application object of a DLL that holds control classes.
//
//     class CGaugeModule : public Ryk::COleControlModule {
//         YEX_RUNTIME_CLASS(CGaugeModule, COleControlModule)
//     };
//     CGaugeModule gaugeModule;
#pragma once

#include <corvexwin/framework/win_app.h>

namespace Ryk {

/// Offers the module's class objects, and the library's stock property pages, while the DLL is
/// loaded.
class YEX_API COleControlModule : public CWinApp {
    YEX_EXPORTED_CLASS(COleControlModule, CWinApp)

public:
    COleControlModule();

    /// Registers every factory of the module with COM. TRUE.
    BOOL InitInstance() override;
    /// Revokes the factories, then ends as an application does.
    int ExitInstance() override;
};

} // namespace Ryk
