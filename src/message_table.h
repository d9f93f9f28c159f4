#pragma once

#include <corvexwin/core/errors.h>

// The messages that only the library itself shows.
extern const Cvx::CMessage MSG_INT_OUT_OF_RANGE;
extern const Cvx::CMessage MSG_HELP_NO_HELP_FILE;
extern const Cvx::CMessage MSG_HELP_CANT_RUN_HELP;
