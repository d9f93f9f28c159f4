// The resources of the value exchange tests. The resource script includes this file too.
#pragma once

#define IDD_VALUE_EDIT 100
#define IDC_VALUE_EDIT 1000
