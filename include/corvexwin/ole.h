// COM, automation and compound documents.
#pragma once

#include <corvexwin/docview.h>

#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/currency_value.h>
#include <corvexwin/ole/data_helpers.h>
#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/data_source.h>
#include <corvexwin/ole/date_time_value.h>
#include <corvexwin/ole/drag_drop.h>
#include <corvexwin/ole/enum_array.h>
#include <corvexwin/ole/frame_hook.h>
#include <corvexwin/ole/holders.h>
#include <corvexwin/ole/interface_map.h>
#include <corvexwin/ole/linking_doc.h>
#include <corvexwin/ole/links_dialog.h>
#include <corvexwin/ole/message_filter.h>
#include <corvexwin/ole/moniker_file.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/ole_cmd_ui.h>
#include <corvexwin/ole/ole_dialogs.h>
#include <corvexwin/ole/ole_document.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/resize_bar.h>
#include <corvexwin/ole/safe_array_value.h>
#include <corvexwin/ole/server_doc.h>
#include <corvexwin/ole/server_item.h>
#include <corvexwin/ole/server_registration.h>
#include <corvexwin/ole/stream_file.h>
#include <corvexwin/ole/template_server.h>
#include <corvexwin/ole/value_exchange.h>
#include <corvexwin/ole/value_status.h>
#include <corvexwin/ole/variant_value.h>
