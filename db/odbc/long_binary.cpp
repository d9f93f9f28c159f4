#include <corvexwin/db/long_binary.h>

namespace Ryk {

YEX_DEFINE_CLASS(CLongBinary)

CLongBinary::~CLongBinary()
{
    if (m_hData)
        GlobalFree(m_hData);
}

} // namespace Ryk
