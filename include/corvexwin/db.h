// Databases, through ODBC and DAO.
#pragma once

#include <corvexwin/ole.h>

#include <corvexwin/db/dao.h>
#include <corvexwin/db/dao_errors.h>
#include <corvexwin/db/dao_exchange.h>
#include <corvexwin/db/dao_interfaces.h>
#include <corvexwin/db/dao_record_view.h>
#include <corvexwin/db/dao_recordset.h>
#include <corvexwin/db/database.h>
#include <corvexwin/db/db_exception.h>
#include <corvexwin/db/db_variant.h>
#include <corvexwin/db/field_exchange.h>
#include <corvexwin/db/field_functions.h>
#include <corvexwin/db/long_binary.h>
#include <corvexwin/db/record_view.h>
#include <corvexwin/db/recordset.h>
