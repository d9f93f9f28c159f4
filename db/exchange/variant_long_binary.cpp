// A long binary value's bytes as an OLE variant.
#include <corvexwin/db/long_binary.h>

#include <corvexwin/core/owned_handle.h>
#include <corvexwin/ole/variant_value.h>

#include <corvex/exceptions.h>

namespace Ryk {

COleVariantValue& COleVariantValue::operator=(const CLongBinary& value)
{
    if (value.m_hData == nullptr || value.m_dwDataLength == 0) {
        AssignBytes(nullptr, 0);
        return *this;
    }
    const CGlobalMemoryView<const BYTE> bytes(value.m_hData);
    if (!bytes)
        Cvx::ThrowMemoryException();
    AssignBytes(bytes.Get(), value.m_dwDataLength);
    return *this;
}

} // namespace Ryk
