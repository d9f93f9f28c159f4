// Column values of any type.
#include <corvexwin/db/db_variant.h>

#include <corvexwin/db/long_binary.h>

namespace Ryk {

// Frees the string, binary or date that the type tag names; resetting the tag to Null makes a
// repeated Clear delete nothing.
CDBVariant::~CDBVariant()
{
    Clear();
}

void CDBVariant::Clear() noexcept
{
    switch (m_dwType) {
    case String:
        delete m_pstring;
        break;
    case Binary:
        delete m_pbinary;
        break;
    case Date:
        delete m_pdate;
        break;
    default:
        break;
    }
    m_dwType = Null;
}

} // namespace Ryk
