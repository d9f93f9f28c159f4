// COM, automation and compound documents.
#pragma once

#include <corvexwin/docview.h>

#include <corvexwin/ole/holders.h>
#include <corvexwin/ole/interface_map.h>
