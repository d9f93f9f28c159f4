// Documents, frames, views, control bars and printing.
#pragma once

#include <corvexwin/framework.h>
