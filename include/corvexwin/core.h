// Core services: objects, exceptions, strings, collections, files and state.
#pragma once

#include <corvexwin/resource_ids.h>

#include <corvexwin/core/api.h>
#include <corvexwin/core/archive.h>
#include <corvexwin/core/arrays.h>
#include <corvexwin/core/block_allocator.h>
#include <corvexwin/core/bridge.h>
#include <corvexwin/core/class_map.h>
#include <corvexwin/core/dump_context.h>
#include <corvexwin/core/errors.h>
#include <corvexwin/core/exception.h>
#include <corvexwin/core/extension_module.h>
#include <corvexwin/core/file.h>
#include <corvexwin/core/file_find.h>
#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/intrusive_list.h>
#include <corvexwin/core/lists.h>
#include <corvexwin/core/local_values.h>
#include <corvexwin/core/maps.h>
#include <corvexwin/core/mem_file.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/node_blocks.h>
#include <corvexwin/core/object.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/core/stdio_file.h>
#include <corvexwin/core/string.h>
#include <corvexwin/core/sync.h>
#include <corvexwin/core/thread_state.h>
#include <corvexwin/core/time_value.h>
#include <corvexwin/core/type_lib_cache.h>
