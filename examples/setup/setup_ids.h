// The resources of the set-up example. The resource script includes this file too.
#pragma once

#define IDD_SETUP_WELCOME 101
#define IDD_SETUP_FOLDER 102
#define IDD_SETUP_OPTIONS 103
#define IDD_SETUP_READY 104

#define IDC_OWNER 1001
#define IDC_JUST_ME 1002
#define IDC_EVERYONE 1003
#define IDC_FOLDER 1004
#define IDC_SHORTCUT 1005
#define IDC_RECENT 1006
#define IDC_PLAN 1007
#define IDC_BROWSE 1008
