// The extension classes.
#pragma once

#include <corvexwin/framework.h>

#include <corvexwin/ext/bitmap_ext.h>
#include <corvexwin/ext/help_error_handler.h>
#include <corvexwin/ext/unicode_from_ansi.h>
