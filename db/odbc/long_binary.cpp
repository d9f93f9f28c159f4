/*
 * Manages the movable global memory block of a long binary value, which is grown on demand and
 * freed with its owner.
 */
#include <corvexwin/db/long_binary.h>

#include "long_binary_block.h"

#include <corvex/exceptions.h>

namespace Ryk {

YEX_DEFINE_CLASS(CLongBinary)

CLongBinary::~CLongBinary()
{
    if (m_hData)
        GlobalFree(m_hData);
}

void LongBinaryBlock::Reserve(CLongBinary& value, DWORD minimum, DWORD size)
{
    if (value.m_hData == nullptr) {
        value.m_hData = ::GlobalAlloc(GMEM_MOVEABLE, size);
        if (value.m_hData == nullptr)
            Cvx::ThrowMemoryException();
    } else if (::GlobalSize(value.m_hData) < minimum) {
        // The result goes to a separate variable because a failed reallocation returns null while
        // the old block remains allocated.
        HGLOBAL grown = ::GlobalReAlloc(value.m_hData, size, GMEM_MOVEABLE);
        if (grown == nullptr)
            Cvx::ThrowMemoryException();
        value.m_hData = grown;
    }
}

} // namespace Ryk
