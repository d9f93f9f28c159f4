#pragma once

#define TEST_DLG_PERSON 300
#define TEST_CTL_NAME 301
#define TEST_CTL_AGE 302
#define TEST_CTL_MEMBER 303
