// Writing and hosting ActiveX controls.
#pragma once

#include <corvexwin/ole.h>
