// The test program's page and its controls.
#pragma once

#define TEST_DLG_CAPTION_PAGE 200
#define TEST_STR_CAPTION_PAGE 201
#define TEST_CTL_CAPTION 210
#define TEST_CTL_ENABLED 211
#define TEST_CTL_COUNT 212
#define TEST_CTL_LEFT 213
#define TEST_CTL_RIGHT 214
#define TEST_CTL_LIMIT 215
#define TEST_DLG_SANS_SERIF_PAGE 202
#define TEST_DLG_FONTLESS_PAGE 203
