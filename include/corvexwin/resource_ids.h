// The ids of the library's commands, windows and resources. Resource scripts include this file
// too, so it holds nothing but macros. Each list is in the order of its numbers.
#pragma once

// Commands: YEX_CMD_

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
#define YEX_STR_NO_ERROR_MESSAGE 61472
#define YEX_STR_NOT_SUPPORTED 61473
#define YEX_STR_RESOURCE_UNAVAILABLE 61474
#define YEX_STR_OUT_OF_MEMORY 61475
#define YEX_STR_UNKNOWN_ERROR 61476
#define YEX_STR_LINKED_TYPE 61588
#define YEX_STR_INVALID_CURRENCY 61592
#define YEX_STR_INVALID_DATE 61593
#define YEX_STR_INVALID_DATE_SPAN 61594
#define YEX_STR_ENTER_DATE 61720
#define YEX_STR_ENTER_CURRENCY 61721
