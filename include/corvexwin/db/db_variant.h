// A value of any of the types that a record set reads from a column.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/db/odbc_api.h>

namespace Ryk {

class CLongBinary;

/// One column's value, as CRecordset::GetFieldValue reads it. Owns the date, text and binary
/// values that it points to.
class YEX_API CDBVariant {
public:
    /// The kinds of value, in m_dwType.
    enum Kind : DWORD {
        Null,
        Bool,
        UnsignedByte,
        Short,
        Long,
        Single,
        Double,
        Date,
        String,
        Binary,
    };

    CDBVariant() noexcept = default;
    CDBVariant(const CDBVariant&) = delete;
    CDBVariant& operator=(const CDBVariant&) = delete;
    virtual ~CDBVariant();

    /// Frees what the value points to and makes it null.
    void Clear() noexcept;

    DWORD m_dwType = Null;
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
