// The ids of the view tests' resources, for the sources and the resource script.
#pragma once

#define TEST_DLG_FORM 300
#define TEST_CTL_NAME 301
#define TEST_CTL_CITY 302
