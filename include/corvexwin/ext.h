// The extension classes.
#pragma once

#include <corvexwin/framework.h>

#include <corvexwin/ext/data_exchange_ext.h>
#include <corvexwin/ext/dialog_ext.h>
