// The ids of the library's commands, windows and resources. Resource scripts include this file
// too, so it holds nothing but macros. Each list is in the order of its numbers.
#pragma once

// Commands: YEX_CMD_
#define YEX_CMD_FILE_NEW 0xE100
#define YEX_CMD_FILE_PRINT_DIRECT 0xE108
#define YEX_CMD_RECENT_FILE_FIRST 0xE110
#define YEX_CMD_RECENT_FILE_LAST 0xE11F
#define YEX_CMD_APP_EXIT 0xE141
#define YEX_CMD_HELP 0xE146

// Child windows of frames: YEX_WND_

// Dialogs and their controls: YEX_DLG_, YEX_CTL_

// Menus, accelerators and pictures: YEX_MENU_, YEX_KEYS_, YEX_CUR_, YEX_ICO_, YEX_BMP_

// Strings: YEX_STR_
#define YEX_STR_ERR_ARCHIVE 4096
#define YEX_STR_ERR_DAO 4097
#define YEX_STR_ERR_DB 4098
#define YEX_STR_ERR_FILE 4099
#define YEX_STR_ERR_INTERNET 4100
#define YEX_STR_ERR_OLE_DISPATCH 4101
#define YEX_STR_ERR_UNSUPPORTED 4102
/// An application's own name, in the application's resources.
#define YEX_STR_APPLICATION_NAME 57344
#define YEX_STR_NO_ERROR_MESSAGE 61472
#define YEX_STR_NOT_SUPPORTED 61473
#define YEX_STR_RESOURCE_UNAVAILABLE 61474
#define YEX_STR_OUT_OF_MEMORY 61475
#define YEX_STR_UNKNOWN_ERROR 61476
#define YEX_STR_HELP_NOT_LAUNCHED 61703
#define YEX_STR_INTERNAL_APP_ERROR 61704
#define YEX_STR_COMMAND_FAILED 61705
#define YEX_STR_REGISTRY_ENTRIES_REMOVED 61707
#define YEX_STR_REGISTRY_ENTRIES_KEPT 61708
