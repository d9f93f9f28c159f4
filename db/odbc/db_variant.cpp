/*
 * Frees the heap value that the type tag says the variant owns, then resets the tag to DBVT_NULL,
 * so clearing again deletes nothing.
 */
#include <corvexwin/db/db_variant.h>

#include <corvexwin/db/long_binary.h>

namespace Ryk {

CDBVariant::~CDBVariant()
{
    Clear();
}

void CDBVariant::Clear()
{
    switch (m_dwType) {
    case DBVT_STRING:
        delete m_pstring;
        break;
    case DBVT_BINARY:
        delete m_pbinary;
        break;
    case DBVT_DATE:
        delete m_pdate;
        break;
    default:
        break;
    }
    m_dwType = DBVT_NULL;
    m_dblVal = 0;
}

} // namespace Ryk
