// A long binary value in movable global memory.
#pragma once

#include <corvexwin/core/object.h>

namespace Ryk {

/// Owns m_hData, which it frees with GlobalFree.
class YEX_API CLongBinary : public CObject {
    YEX_EXPORTED_CLASS(CLongBinary, CObject)

public:
    CLongBinary() = default;
    ~CLongBinary() override;

    /// Movable global memory; null while there is none.
    HGLOBAL m_hData = nullptr;
    DWORD m_dwDataLength = 0;
};

} // namespace Ryk
