// The ids of the control host's dialog; the resource script includes them too.
#pragma once

#define IDD_ORDER 100
#define IDC_QUANTITY 101
#define IDC_METER 102
#define IDC_NOTE 103
#define IDC_GAUGE 104
#define IDC_RESTOCK 105
#define IDC_STOCK_NOTE 106
