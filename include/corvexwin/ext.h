// The extension classes.
#pragma once

#include <corvexwin/framework.h>
