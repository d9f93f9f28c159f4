// Writing and hosting ActiveX controls.
#pragma once

#include <corvexwin/ole.h>
#include <corvexwin/olectl/binding_interfaces.h>
#include <corvexwin/olectl/control.h>
#include <corvexwin/olectl/control_container.h>
#include <corvexwin/olectl/control_event.h>
#include <corvexwin/olectl/control_events.h>
#include <corvexwin/olectl/control_site.h>
#include <corvexwin/olectl/control_windows.h>
#include <corvexwin/olectl/occ_manager.h>
#include <corvexwin/olectl/windowless_dc.h>
