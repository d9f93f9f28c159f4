// The resources of the extension controls' tests. The resource script includes this file too.
#pragma once

#define IDD_EDITS 300
#define IDC_CAPTION_LABEL 3000
#define IDC_NOTES 3001
#define IDC_AFTER_NOTES 3002
#define IDC_ITEMS 3003
