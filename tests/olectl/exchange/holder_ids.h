// The test program's own pictures.
#pragma once

#define TEST_BMP_SQUARE 101
#define TEST_ICON_DOT 102
