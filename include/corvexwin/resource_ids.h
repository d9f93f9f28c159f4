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
#define YEX_STR_UNNAMED_FILE 61446
#define YEX_STR_NO_ERROR_MESSAGE 61472
#define YEX_STR_NOT_SUPPORTED 61473
#define YEX_STR_RESOURCE_UNAVAILABLE 61474
#define YEX_STR_OUT_OF_MEMORY 61475
#define YEX_STR_UNKNOWN_ERROR 61476
/// File failures: the first of one string for each cause.
#define YEX_STR_FILE_NONE 61856
#define YEX_STR_FILE_GENERIC 61857
#define YEX_STR_FILE_NOT_FOUND 61858
#define YEX_STR_FILE_BAD_PATH 61859
#define YEX_STR_FILE_TOO_MANY_OPEN 61860
#define YEX_STR_FILE_ACCESS_DENIED 61861
#define YEX_STR_FILE_INVALID 61862
#define YEX_STR_FILE_REMOVE_CURRENT_DIR 61863
#define YEX_STR_FILE_DIRECTORY_FULL 61864
#define YEX_STR_FILE_BAD_SEEK 61865
#define YEX_STR_FILE_HARDWARE 61866
#define YEX_STR_FILE_SHARING_VIOLATION 61867
#define YEX_STR_FILE_LOCK_VIOLATION 61868
#define YEX_STR_FILE_DISK_FULL 61869
#define YEX_STR_FILE_END_OF_FILE 61870
/// Archive failures: the first of one string for each cause.
#define YEX_STR_ARCHIVE_NONE 61872
#define YEX_STR_ARCHIVE_GENERIC 61873
#define YEX_STR_ARCHIVE_READ_ONLY 61874
#define YEX_STR_ARCHIVE_END_OF_FILE 61875
#define YEX_STR_ARCHIVE_WRITE_ONLY 61876
#define YEX_STR_ARCHIVE_BAD_INDEX 61877
#define YEX_STR_ARCHIVE_BAD_CLASS 61878
#define YEX_STR_ARCHIVE_BAD_SCHEMA 61879
