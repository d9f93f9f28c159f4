// Applications, windows, drawing, dialogs and controls.
#pragma once

#include <corvexwin/core.h>

#include <corvexwin/framework/bar_ctrls.h>
#include <corvexwin/framework/bitmap_button.h>
#include <corvexwin/framework/check_list_box.h>
#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/common_controls.h>
#include <corvexwin/framework/controls.h>
#include <corvexwin/framework/ctl3d.h>
#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/framework/date_time_ctrl.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/dialog.h>
#include <corvexwin/framework/dialog_template.h>
#include <corvexwin/framework/drag_list_box.h>
#include <corvexwin/framework/drawing.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/framework/handle_table.h>
#include <corvexwin/framework/image_list.h>
#include <corvexwin/framework/list_ctrl.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/message_map.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/property_sheet.h>
#include <corvexwin/framework/rect_tracker.h>
#include <corvexwin/framework/rich_edit_ctrl.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/tool_tip_ctrl.h>
#include <corvexwin/framework/tree_ctrl.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/win_thread.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/framework/wnd.h>
