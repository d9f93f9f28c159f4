// The extension classes.
#pragma once

#include <corvexwin/framework.h>

#include <corvexwin/ext/bitmap_ext.h>
#include <corvexwin/ext/data_exchange_ext.h>
#include <corvexwin/ext/dialog_ext.h>
#include <corvexwin/ext/ext_settings.h>
#include <corvexwin/ext/folder_dialog.h>
#include <corvexwin/ext/help_error_handler.h>
#include <corvexwin/ext/property_sheet_ext.h>
#include <corvexwin/ext/unicode_from_ansi.h>
#include <corvexwin/ext/unicode_list_ctrl.h>
#include <corvexwin/ext/unicode_rich_edit.h>
#include <corvexwin/ext/wizard_states.h>
