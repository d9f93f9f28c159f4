// Resource ids of the bar tests, shared by the script and the tests.
#pragma once

#define IDR_TEST_TOOLBAR 1
/// The same strip of images with a 256-colour table.
#define IDB_BUTTONS_256 2
/// A tool-bar resource whose count claims more items than it holds.
#define IDR_SHORT_TOOLBAR 3
#define IDD_TEST_DIALOG_BAR 100
#define IDC_BAR_EDIT 101
