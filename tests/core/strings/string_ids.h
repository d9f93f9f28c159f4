// The ids of the strings in strings.rc.
#pragma once

#define IdsShort 1000
#define IdsLongest255 1001
#define IdsLong600 1002
#define IdsFormat 1003
#define IdsMessage 1004
#define IdsMissing 1099
