// Databases, through ODBC and DAO.
#pragma once

#include <corvexwin/ole.h>
