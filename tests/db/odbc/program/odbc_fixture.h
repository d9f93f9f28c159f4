// A record set over a table of [id] and [name], for SQLite files and the PostgreSQL server.
#pragma once

#include "../../exchange/sqlite_file.h"

#include <corvexwin/db.h>

namespace Test {

/// [id] and [name] of a table, with an optional parameter compared in the filter.
class PeopleSet : public Ryk::CRecordset {
public:
    explicit PeopleSet(Ryk::CDatabase* database, BOOL withParam = FALSE);

    int m_id = 0;
    Ryk::CString m_name;
    long m_param = 0;

protected:
    void ExchangeFields(Ryk::COdbcFieldExchange* exchange) override;
};

} // namespace Test
