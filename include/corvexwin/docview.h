// Documents, frames, views, control bars and printing.
#pragma once

#include <corvexwin/framework.h>

#include <corvexwin/docview/control_bar.h>
#include <corvexwin/docview/ctrl_views.h>
#include <corvexwin/docview/dialog_bar.h>
#include <corvexwin/docview/doc_manager.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/dock_bar.h>
#include <corvexwin/docview/dock_context.h>
#include <corvexwin/docview/dock_state.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/docview/edit_view.h>
#include <corvexwin/docview/form_view.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/html_view.h>
#include <corvexwin/docview/mdi.h>
#include <corvexwin/docview/metafile_dc.h>
#include <corvexwin/docview/mini_frame.h>
#include <corvexwin/docview/mirror_file.h>
#include <corvexwin/docview/preview_dc.h>
#include <corvexwin/docview/preview_state.h>
#include <corvexwin/docview/preview_view.h>
#include <corvexwin/docview/print_job_info.h>
#include <corvexwin/docview/printing.h>
#include <corvexwin/docview/rebar.h>
#include <corvexwin/docview/record_view.h>
#include <corvexwin/docview/rich_edit_view.h>
#include <corvexwin/docview/scroll_view.h>
#include <corvexwin/docview/splitter_wnd.h>
#include <corvexwin/docview/status_bar.h>
#include <corvexwin/docview/tool_bar.h>
#include <corvexwin/docview/view.h>
