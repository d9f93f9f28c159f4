// Writing and hosting ActiveX controls.
#pragma once

#include <corvexwin/ole.h>
#include <corvexwin/olectl/prop_set.h>
