// The ODBC calls, in their 8-bit form: the wide mapping would turn every call into its wide twin.
#pragma once

#ifndef SQL_NOUNICODEMAP
#define SQL_NOUNICODEMAP
#endif

#include <windows.h>

#include <sql.h>
#include <sqlext.h>
