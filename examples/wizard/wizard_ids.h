// The resources of the wizard example. The resource script includes this file too.
#pragma once

#define IDD_WELCOME 101
#define IDD_PAPER 102
#define IDD_NAME 103
#define IDC_NAME 1001
#define IDC_PAGES 1002
