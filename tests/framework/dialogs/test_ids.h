// The resources of the dialog tests. The resource script includes this file too.
#pragma once

#define IDD_LIMITS 100
#define IDD_CONTROLS 110
#define IDD_PAGE_A 201
#define IDD_PAGE_B 202
#define IDD_PAGE_C 203
#define IDD_PAGE_D 204
#define IDD_PAGE_NUMBER 211
#define IDD_PAGE_OWN_FONT 212

#define IDC_VALUE 1000
#define IDC_CHECK 1010
#define IDC_RADIO_ONE 1020
#define IDC_LABEL 1021
#define IDC_RADIO_TWO 1022
#define IDC_RADIO_THREE 1023
#define IDC_RADIO_OTHER 1024
#define IDC_LIST 1030
#define IDC_COMBO 1040
#define IDC_SCROLL 1050
#define IDC_SLIDER 1060
#define IDC_MEMO 1070
#define IDC_MISSING 1099
