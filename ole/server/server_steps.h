// Small pieces that the server documents and items share.
#pragma once

#include <corvexwin/core/bridge.h>
#include <corvexwin/framework/cmd_target.h>

namespace Ryk {

/// Holds a reference on a command target for a scope, so that what runs inside cannot end it.
/// Letting go may end it, as any release may.
class CSelfReference : CNonCopyable {
public:
    explicit CSelfReference(CCmdTarget& target) noexcept : m_target(target)
    {
        m_target.AddRefSelf();
    }

    /// A failure of the last release is dropped: it cannot be told to anyone here.
    ~CSelfReference()
    {
        try {
            m_target.ReleaseSelf();
        } catch (...) {
            YexConsumeCurrentException();
        }
    }

private:
    CCmdTarget& m_target;
};

} // namespace Ryk
