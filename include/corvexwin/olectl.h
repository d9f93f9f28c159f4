// Writing and hosting ActiveX controls.
#pragma once

#include <corvexwin/ole.h>
#include <corvexwin/olectl/control.h>
#include <corvexwin/olectl/control_events.h>
#include <corvexwin/olectl/control_windows.h>
#include <corvexwin/olectl/windowless_dc.h>
