#pragma once

#define IDD_HELPED 400
#define IDC_HELPED_NAME 4000
