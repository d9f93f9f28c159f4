// Writing and hosting ActiveX controls.
#pragma once

#include <corvexwin/ole.h>
#include <corvexwin/olectl/binding_interfaces.h>
#include <corvexwin/olectl/blob_property.h>
#include <corvexwin/olectl/control.h>
#include <corvexwin/olectl/control_container.h>
#include <corvexwin/olectl/control_event.h>
#include <corvexwin/olectl/control_events.h>
#include <corvexwin/olectl/control_module.h>
#include <corvexwin/olectl/control_registration.h>
#include <corvexwin/olectl/control_site.h>
#include <corvexwin/olectl/control_verbs.h>
#include <corvexwin/olectl/control_windows.h>
#include <corvexwin/olectl/data_path_property.h>
#include <corvexwin/olectl/font_holder.h>
#include <corvexwin/olectl/occ_manager.h>
#include <corvexwin/olectl/picture_holder.h>
#include <corvexwin/olectl/prop_exchange.h>
#include <corvexwin/olectl/prop_set.h>
#include <corvexwin/olectl/property_page.h>
#include <corvexwin/olectl/stock_pages.h>
#include <corvexwin/olectl/stock_properties.h>
#include <corvexwin/olectl/windowless_dc.h>
