// The ids of the library's commands, windows and resources. Resource scripts include this file
// too, so it holds nothing but macros. Each list is in the order of its numbers.
#pragma once

// Commands: YEX_CMD_
#define YEX_CMD_FILE_NEW 0xE100
#define YEX_CMD_FILE_OPEN 0xE101
#define YEX_CMD_FILE_CLOSE 0xE102
#define YEX_CMD_FILE_SAVE 0xE103
#define YEX_CMD_FILE_SAVE_AS 0xE104
#define YEX_CMD_FILE_PRINT 0xE107
#define YEX_CMD_FILE_PRINT_DIRECT 0xE108
#define YEX_CMD_RECENT_FILE_FIRST 0xE110
#define YEX_CMD_RECENT_FILE_LAST 0xE11F
#define YEX_CMD_EDIT_CLEAR 0xE120
#define YEX_CMD_EDIT_COPY 0xE122
#define YEX_CMD_EDIT_CUT 0xE123
#define YEX_CMD_EDIT_FIND 0xE124
#define YEX_CMD_EDIT_PASTE 0xE125
#define YEX_CMD_EDIT_REPEAT 0xE128
#define YEX_CMD_EDIT_REPLACE 0xE129
#define YEX_CMD_EDIT_SELECT_ALL 0xE12A
#define YEX_CMD_EDIT_UNDO 0xE12B
#define YEX_CMD_WINDOW_NEW 0xE130
#define YEX_CMD_WINDOW_ARRANGE 0xE131
#define YEX_CMD_WINDOW_CASCADE 0xE132
#define YEX_CMD_WINDOW_TILE_HORZ 0xE133
#define YEX_CMD_WINDOW_TILE_VERT 0xE134
#define YEX_CMD_WINDOW_SPLIT 0xE135
/// The last command that marks a pop-up as the Window menu.
#define YEX_CMD_WINDOW_LAST 0xE13F
#define YEX_CMD_APP_EXIT 0xE141
#define YEX_CMD_CONTEXT_HELP 0xE145
#define YEX_CMD_HELP 0xE146
/// Help when nothing more particular answers.
#define YEX_CMD_DEFAULT_HELP 0xE147
#define YEX_CMD_PREVIEW_CLOSE 0xE300
#define YEX_CMD_PREVIEW_NEXT 0xE302
#define YEX_CMD_PREVIEW_PREV 0xE303
#define YEX_CMD_NEXT_PANE 0xE150
#define YEX_CMD_PREV_PANE 0xE151
#define YEX_CMD_INDICATOR_EXT 0xE700
#define YEX_CMD_INDICATOR_CAPS 0xE701
#define YEX_CMD_INDICATOR_NUM 0xE702
#define YEX_CMD_INDICATOR_SCRL 0xE703
#define YEX_CMD_INDICATOR_OVR 0xE704
#define YEX_CMD_INDICATOR_REC 0xE705
#define YEX_CMD_INDICATOR_KANA 0xE706
#define YEX_CMD_VIEW_TOOLBAR 0xE800
#define YEX_CMD_VIEW_STATUS_BAR 0xE801
#define YEX_CMD_VIEW_REBAR 0xE804
/// The record views' commands, whose prompts have the same ids.
#define YEX_CMD_RECORD_FIRST 0xE900
#define YEX_CMD_RECORD_LAST 0xE901
#define YEX_CMD_RECORD_NEXT 0xE902
#define YEX_CMD_RECORD_PREV 0xE903

// Child windows of frames: YEX_WND_
#define YEX_WND_TOOLBAR 0xE800
#define YEX_WND_STATUS_BAR 0xE801
#define YEX_WND_REBAR 0xE804
#define YEX_WND_FIRST_DOCK_BAR 0xE81B
#define YEX_WND_DOCK_BAR_TOP 0xE81B
#define YEX_WND_DOCK_BAR_LEFT 0xE81C
#define YEX_WND_DOCK_BAR_RIGHT 0xE81D
#define YEX_WND_DOCK_BAR_BOTTOM 0xE81E
/// The dock bar of a floating frame; the last id of the frame's bars.
#define YEX_WND_FLOATING_DOCK_BAR 0xE81F
/// The first view, the MDI client, or the first splitter pane.
#define YEX_WND_FIRST_PANE 0xE900
/// The real view while a print preview stands in its place.
#define YEX_WND_PREVIEW_HIDDEN_VIEW 0xEA21
#define YEX_WND_FIRST_MDI_CHILD 0xFF00

// Dialogs and their controls: YEX_DLG_, YEX_CTL_

// Menus, accelerators and pictures: YEX_MENU_, YEX_KEYS_, YEX_CUR_, YEX_ICO_, YEX_BMP_
#define YEX_CUR_HELP 30977
/// The rectangle tracker's cursors: the diagonal handles from top left and from top right, the
/// top and bottom handles, the side handles, the inside, and the hatched border.
#define YEX_CUR_TRACK_NWSE 0x7907
#define YEX_CUR_TRACK_NESW 0x7908
#define YEX_CUR_TRACK_NS 0x7909
#define YEX_CUR_TRACK_WE 0x790A
#define YEX_CUR_TRACK_MOVE 0x790B
#define YEX_CUR_TRACK_BORDER 0x790C
/// The splitter's cursors: over a crossing of bars, a column bar and a row bar.
#define YEX_CUR_SPLIT_BOTH 30979
#define YEX_CUR_SPLIT_COLUMNS 30980
#define YEX_CUR_SPLIT_ROWS 30981
#define YEX_BMP_MINI_FRAME_CLOSE 30994
#define YEX_KEYS_PREVIEW 0x7915
/// Check boxes of check list boxes, unchecked, checked and indeterminate side by side: 13 x 13
/// with a sunken edge, and 11 x 11 flat ones for newer systems.
#define YEX_BMP_CHECK_BOXES 30995
#define YEX_BMP_FLAT_CHECK_BOXES 30996

// Resource types of the library's own: YEX_RT_
// Tool-bar resources, whose layout CToolBar::LoadToolBar describes. C++ code has the same number
// as the constant Ryk::YEX_RT_TOOLBAR, so the macro is for resource scripts alone.
#ifdef RC_INVOKED
#define YEX_RT_TOOLBAR 241
#endif

// Strings: YEX_STR_
#define YEX_STR_ERR_ARCHIVE 4096
#define YEX_STR_ERR_DAO 4097
#define YEX_STR_ERR_DB 4098
#define YEX_STR_ERR_FILE 4099
#define YEX_STR_ERR_INTERNET 4100
#define YEX_STR_ERR_OLE_DISPATCH 4101
#define YEX_STR_ERR_UNSUPPORTED 4102
#define YEX_STR_CLOSE_PREVIEW 61445
#define YEX_STR_UNNAMED_FILE 61446
/// The status text while nothing is being done.
#define YEX_STR_IDLE_MESSAGE 0xE001
/// The status text of context-help mode.
#define YEX_STR_HELP_MODE_MESSAGE 0xE002
/// The prompts of the system commands: 0xEF00 + (command - 0xF000) / 16.
#define YEX_STR_SYSTEM_COMMAND_FIRST 0xEF00
#define YEX_STR_SYSTEM_COMMAND_CLOSE 0xEF06
/// The prompt of every entry of the Window menu's window list.
#define YEX_STR_ACTIVATE_WINDOW 0xEF1F
/// "face\npoints" of the edit views' screen font; optional.
#define YEX_STR_EDIT_VIEW_FONT 62002
/// "face\npoints" of the self-drawn mini frames' caption; optional.
#define YEX_STR_MINI_FRAME_FONT 62003
/// An application's own name, in the application's resources.
#define YEX_STR_APPLICATION_NAME 57344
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
#define YEX_STR_FILE_TOO_LARGE 61701
#define YEX_STR_HELP_NOT_LAUNCHED 61703
#define YEX_STR_INTERNAL_APP_ERROR 61704
#define YEX_STR_COMMAND_FAILED 61705
#define YEX_STR_REGISTRY_ENTRIES_REMOVED 61707
#define YEX_STR_REGISTRY_ENTRIES_KEPT 61708
#define YEX_STR_LINKED_TYPE 61588
#define YEX_STR_INVALID_CURRENCY 61592
#define YEX_STR_INVALID_DATE 61593
#define YEX_STR_INVALID_DATE_SPAN 61594
/// The prompts of dialog data exchange.
#define YEX_STR_DDX_INTEGER 61712
#define YEX_STR_DDX_REAL 61713
#define YEX_STR_DDX_INTEGER_RANGE 61714
#define YEX_STR_DDX_REAL_RANGE 61715
#define YEX_STR_DDX_MAX_CHARS 61716
#define YEX_STR_DDX_RADIO 61717
#define YEX_STR_DDX_BYTE 61718
#define YEX_STR_DDX_UNSIGNED 61719
#define YEX_STR_ENTER_DATE 61720
#define YEX_STR_ENTER_CURRENCY 61721
#define YEX_STR_OUT_OF_MEMORY_OPERATION 61706
#define YEX_STR_WRITE_ONLY_PROPERTY 61836
#define YEX_STR_READ_ONLY_PROPERTY 61837
// Documents, templates and the document manager.
#define YEX_STR_OPEN_TITLE 61440
#define YEX_STR_SAVE_AS_TITLE 61441
#define YEX_STR_ALL_FILES_FILTER 61442
#define YEX_STR_UNTITLED 61443
#define YEX_STR_SAVE_COPY_AS_TITLE 61444
#define YEX_STR_INVALID_FILENAME 61696
#define YEX_STR_FAILED_TO_OPEN_DOC 61697
#define YEX_STR_ASK_TO_SAVE 61699
#define YEX_STR_FAILED_TO_CREATE_DOC 61700
#define YEX_STR_UNEXPECTED_FILE_FORMAT 61728
#define YEX_STR_FILE_CANNOT_BE_FOUND 61729
#define YEX_STR_DESTINATION_DISK_FULL 61730
#define YEX_STR_FILE_CANNOT_BE_READ 61731
#define YEX_STR_FILE_CANNOT_BE_WRITTEN 61732
#define YEX_STR_MAIL_NOT_LOADED 61840
#define YEX_STR_MAIL_INVALID 61841
#define YEX_STR_MAIL_FAILED 61842
/// The new-document chooser, and its list of document types.
#define YEX_DLG_NEW_TYPE 30721
#define YEX_CTL_NEW_TYPE_LIST 100
// Control bars and docking.
/// The close item of a floating frame's system menu.
#define YEX_STR_HIDE_FLOATING 61457
/// The texts of the ODBC classes' own error codes 1001 to 1028: this base plus the code.
#define YEX_STR_DB_CODE_BASE 61080
#define YEX_STR_DB_CONNECT_FAIL 62081
#define YEX_STR_DB_BOOKMARKS_NOT_ENABLED 62108
/// What a record view shows in the text controls of a deleted row.
#define YEX_STR_DB_RECORD_DELETED 62109
// Printing and print preview.
#define YEX_CMD_PREVIEW_PRINT 0xE304
#define YEX_CMD_PREVIEW_NUM_PAGES 0xE301
#define YEX_CMD_PREVIEW_ZOOM_IN 0xE305
#define YEX_CMD_PREVIEW_ZOOM_OUT 0xE306
/// The status dialog of a running print job, and its texts.
#define YEX_DLG_PRINTING 30722
#define YEX_CTL_PRINTING_DOCUMENT 201
#define YEX_CTL_PRINTING_PRINTER 202
#define YEX_CTL_PRINTING_PORT 203
#define YEX_CTL_PRINTING_PAGE 204
/// The print preview's bar, its window id, and the magnifier over its pages.
#define YEX_DLG_PREVIEW_BAR 30723
#define YEX_WND_PREVIEW_BAR 0xE802
#define YEX_CUR_MAGNIFY 30978
#define YEX_STR_PRINT_ON_PORT 61504
#define YEX_STR_PREVIEW_ONE_PAGE 61505
#define YEX_STR_PREVIEW_TWO_PAGES 61506
#define YEX_STR_PRINT_PAGE 61507
#define YEX_STR_PREVIEW_PAGE_DESC 61508
#define YEX_STR_PRINT_FILE_EXTENSION 61509
#define YEX_STR_PRINT_FILE_NAME 61510
#define YEX_STR_PRINT_FILE_FILTER 61511
#define YEX_STR_PRINT_FILE_TITLE 61512
#define YEX_STR_PRINT_TO_FILE 61513
#define YEX_STR_PRINT_FAILED 61702
// DAO.
/// The texts of the DAO classes' own error codes 2000 to 2005: this base plus the code.
#define YEX_STR_DAO_CODE_BASE 60128
/// A container's object commands: convert, object properties, and the verbs of the selected
/// object, from verb 0 up.
#define YEX_CMD_OLE_EDIT_CONVERT 0xE202
#define YEX_CMD_OLE_EDIT_PROPERTIES 0xE204
#define YEX_CMD_OLE_VERB_FIRST 0xE210
#define YEX_CMD_OLE_VERB_LAST 0xE21F
#define YEX_STR_STATIC_OBJECT 61824
#define YEX_STR_FAILED_TO_CONNECT 61825
#define YEX_STR_FAILED_TO_LAUNCH 61830
#define YEX_STR_CANNOT_SAVE_WHILE_EXITING 61838
/// What a control container answers for the ambient scale units.
#define YEX_STR_AMBIENT_SCALE_UNITS 61888
// The standard object dialogs.
#define YEX_STR_UPDATING_OBJECTS 61581
/// The paste formats: each a name, a line feed and what pasting it gives.
#define YEX_STR_PASTE_METAFILE 61582
#define YEX_STR_PASTE_DIB 61583
#define YEX_STR_PASTE_BITMAP 61584
#define YEX_STR_PASTE_LINK_SOURCE 61585
#define YEX_STR_PASTE_EMBEDDED_OBJECT 61586
#define YEX_STR_UNKNOWN_TYPE 61589
#define YEX_STR_NOT_DOCUMENT_OBJECT_FILE 61828
#define YEX_STR_CONVERT_FAILED 61835
// In-place servers and active documents.
#define YEX_WND_RESIZE_BAR 0xE803
#define YEX_STR_FAILED_TO_UPDATE_REGISTRY 61834
// Server documents.
/// Saves an embedded object into its container, and saves a copy of a server document.
#define YEX_CMD_FILE_UPDATE 0xE10A
#define YEX_CMD_FILE_SAVE_COPY_AS 0xE10B
/// A shown object's title: its type and the container's name for it.
#define YEX_STR_OBJECT_IN_CONTAINER 57347
/// The title of an object active in place: the application and the object's type.
#define YEX_STR_IN_PLACE_TITLE 57349
#define YEX_STR_UPDATE_MENU 61577
#define YEX_STR_EXIT_AND_RETURN_MENU 61580
#define YEX_STR_CANNOT_REGISTER_DOC 61829
#define YEX_STR_ASK_TO_UPDATE 61831
#define YEX_STR_CANNOT_UPDATE_CLIENT 61832

// ActiveX controls: property pages, fonts and pictures.
/// The stock property pages' dialogs.
#define YEX_DLG_COLOR_PAGE 32257
#define YEX_DLG_FONT_PAGE 32258
#define YEX_DLG_PICTURE_PAGE 32259
/// The mark of TrueType faces in the font page's list, 20 x 12 pixels.
#define YEX_BMP_TRUETYPE 32384
#define YEX_CTL_FONT_PROPERTY 1000
#define YEX_CTL_FONT_FACE 1001
#define YEX_CTL_FONT_STYLE 1002
#define YEX_CTL_FONT_SIZE 1003
#define YEX_CTL_FONT_STRIKEOUT 1004
#define YEX_CTL_FONT_UNDERLINE 1005
#define YEX_CTL_FONT_SAMPLE 1006
/// The colour page's sixteen swatch buttons, in palette order.
#define YEX_CTL_COLOR_FIRST 1100
#define YEX_CTL_COLOR_LAST 1115
#define YEX_CTL_COLOR_PROPERTY 1116
#define YEX_CTL_COLOR_SYSTEM 1117
#define YEX_CTL_PICTURE_PROPERTY 1201
#define YEX_CTL_PICTURE_PREVIEW 1202
#define YEX_CTL_PICTURE_BROWSE 1203
#define YEX_CTL_PICTURE_CLEAR 1204
#define YEX_STR_PAGE_CAPTION_UNKNOWN 65025
/// The system colours' names, in the order of the colour page's list.
#define YEX_STR_COLOR_DESKTOP 65028
#define YEX_STR_COLOR_APP_WORKSPACE 65029
#define YEX_STR_COLOR_WINDOW 65030
#define YEX_STR_COLOR_WINDOW_TEXT 65031
#define YEX_STR_COLOR_MENU 65032
#define YEX_STR_COLOR_MENU_TEXT 65033
#define YEX_STR_COLOR_ACTIVE_CAPTION 65034
#define YEX_STR_COLOR_INACTIVE_CAPTION 65035
#define YEX_STR_COLOR_CAPTION_TEXT 65036
#define YEX_STR_COLOR_INACTIVE_CAPTION_TEXT 65037
#define YEX_STR_COLOR_ACTIVE_BORDER 65038
#define YEX_STR_COLOR_INACTIVE_BORDER 65039
#define YEX_STR_COLOR_WINDOW_FRAME 65040
#define YEX_STR_COLOR_SCROLLBAR 65041
#define YEX_STR_COLOR_BUTTON_FACE 65042
#define YEX_STR_COLOR_BUTTON_SHADOW 65043
#define YEX_STR_COLOR_BUTTON_TEXT 65044
#define YEX_STR_COLOR_BUTTON_HIGHLIGHT 65045
#define YEX_STR_COLOR_GRAY_TEXT 65046
#define YEX_STR_COLOR_HIGHLIGHT 65047
#define YEX_STR_COLOR_HIGHLIGHT_TEXT 65048
#define YEX_STR_FONT_REGULAR 65049
#define YEX_STR_FONT_BOLD 65050
#define YEX_STR_FONT_ITALIC 65051
#define YEX_STR_FONT_BOLD_ITALIC 65052
#define YEX_STR_FONT_SAMPLE 65053
#define YEX_STR_FONT_DISPLAY 65054
#define YEX_STR_PICTURE_DESCRIPTION 65056
#define YEX_STR_PICTURE_FILTER 65057
#define YEX_STR_PICTURE_TYPE_UNKNOWN 65058
/// The names of picture types 0 to 3: this id plus the type.
#define YEX_STR_PICTURE_TYPE_NONE 65059
#define YEX_STR_PICTURE_TYPE_BITMAP 65060
#define YEX_STR_PICTURE_TYPE_METAFILE 65061
#define YEX_STR_PICTURE_TYPE_ICON 65062

// ActiveX controls: stock properties.
#define YEX_STR_BORDER_STYLE_NONE 65073
#define YEX_STR_BORDER_STYLE_FIXED_SINGLE 65074
#define YEX_STR_INVALID_PROPERTY_VALUE 65209
#define YEX_STR_SET_NOT_SUPPORTED 65212
#define YEX_STR_SET_NOT_PERMITTED 65214
#define YEX_STR_GET_NOT_SUPPORTED 65216
#define YEX_STR_COLOR_PAGE_NAME 65064
#define YEX_STR_COLOR_PAGE_CAPTION 65065
#define YEX_STR_FONT_PAGE_NAME 65066
#define YEX_STR_FONT_PAGE_CAPTION 65067
#define YEX_STR_PICTURE_PAGE_NAME 65068
#define YEX_STR_PICTURE_PAGE_CAPTION 65069
#define YEX_STR_PICTURE_BROWSE_TITLE 65072
/// Why a picture file could not be taken; each names the file as %1.
#define YEX_STR_PICTURE_CANT_OPEN 65155
#define YEX_STR_PICTURE_CANT_LOAD 65156
#define YEX_STR_PICTURE_NO_MEMORY 65157
#define YEX_STR_PICTURE_CANT_READ 65158
// The rich edit view.
#define YEX_CMD_EDIT_PASTE_SPECIAL 0xE127
#define YEX_CMD_FORMAT_FONT 0xE160
#define YEX_CMD_OLE_INSERT_NEW 0xE200
/// The paste-special dialog's entries for rich text and plain text: a name, a line feed, and
/// the text that says what the paste makes.
#define YEX_STR_RICH_TEXT_FORMAT 61590
#define YEX_STR_PLAIN_TEXT_FORMAT 61591
#define YEX_STR_FAILED_TO_CREATE_OBJECT 61839
