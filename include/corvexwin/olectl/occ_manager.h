// A module's control manager: the factory of the containers and sites that host ActiveX controls.
#pragma once

#include <corvexwin/core/local_values.h>

namespace Ryk {

class COleControlContainer;
class COleControlSite;
class CWnd;

/// Installed in a module state by YexEnableControlContainer. A derived manager may make
/// containers and sites of derived classes.
class YEX_API COccManager : public CNoTrackObject {
public:
    COccManager() = default;
    ~COccManager() override;

    /// A new container for the window, which owns it. Raises Cvx::CMemoryException.
    virtual COleControlContainer* CreateContainer(CWnd* window);
    /// A new, empty site, which the container owns once its control exists. Raises
    /// Cvx::CMemoryException.
    virtual COleControlSite* CreateSite(COleControlContainer* container);
};

} // namespace Ryk
