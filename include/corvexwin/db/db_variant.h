// A value of any column type, as GetFieldValue and bookmarks give it.
#pragma once

#include <corvexwin/core/api.h>
#include <corvexwin/core/string.h>
#include <corvexwin/db/odbc_api.h>

namespace Ryk {

class CLongBinary;

/// The kinds of a CDBVariant.
enum DBVariantKind : DWORD {
    DBVT_NULL,
    DBVT_BOOL,
    DBVT_UCHAR,
    DBVT_SHORT,
    DBVT_LONG,
    DBVT_SINGLE,
    DBVT_DOUBLE,
    DBVT_DATE,
    DBVT_STRING,
    DBVT_BINARY,
};

/// Holds its value, or owns the timestamp, string or long binary value that it points to.
class YEX_API CDBVariant {
public:
    CDBVariant() noexcept = default;
    CDBVariant(const CDBVariant&) = delete;
    CDBVariant& operator=(const CDBVariant&) = delete;
    virtual ~CDBVariant();

    /// Frees what the variant owns; the kind becomes DBVT_NULL.
    void Clear();

    DWORD m_dwType = DBVT_NULL;
    union {
        BOOL m_boolVal;
        unsigned char m_chVal;
        short m_iVal;
        long m_lVal;
        float m_fltVal;
        double m_dblVal;
        TIMESTAMP_STRUCT* m_pdate;
        CString* m_pstring;
        CLongBinary* m_pbinary;
    };
};

} // namespace Ryk
