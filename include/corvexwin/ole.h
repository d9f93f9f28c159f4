// COM, automation and compound documents.
#pragma once

#include <corvexwin/docview.h>

#include <corvexwin/ole/enum_array.h>
#include <corvexwin/ole/holders.h>
#include <corvexwin/ole/interface_map.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/server_registration.h>
