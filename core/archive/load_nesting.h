// How deeply stored objects may load inside one another on one thread. Loading recurses through
// the objects' own code, so the nesting is bounded before the stack is; the depths are counted
// on the thread, so that an object that loads through an archive or a stream of its own starts
// no fresh count.
#pragma once

#include <corvexwin/core/object.h>
#include <corvexwin/core/thread_state.h>

namespace Ryk {

// Every object that is loaded inside another costs the loading thread 144 (lists) to 192 (maps)
// bytes of stack. This depth takes a third to a half of a stack of 1 MB and lies far beyond any
// real document. A thread has its program's stack reserve (2 MB for programs linked here, 1 MB
// as a rule elsewhere) unless its maker reserves less, which a thread that loads must not.
constexpr UINT DeepestObjectNesting = 2500;

// Every object that is made from a stored class id and loads itself inside another costs the
// thread its creation, a COM method's frame, a fresh archive and a property exchange: 550 (in a
// variant) to 770 (as a stored object property) bytes of stack, several times an object level.
// This depth leaves room for four times that, and with the deepest object nesting still stays
// well inside a stack of 1 MB; real documents hold a control in a control a few levels deep.
constexpr UINT DeepestStoredClassNesting = 64;

/// Counts one more level of loading in `depth` for the scope, unless `depth` has already reached
/// `deepest`; then nothing is counted and Entered() is false.
class [[nodiscard]] CNestedLoadScope : CNonCopyable {
public:
    CNestedLoadScope(UINT& depth, UINT deepest) noexcept
        : m_depth(depth), m_bEntered(depth < deepest)
    {
        if (m_bEntered)
            ++m_depth;
    }
    ~CNestedLoadScope()
    {
        if (m_bEntered)
            --m_depth;
    }

    bool Entered() const noexcept { return m_bEntered; }

private:
    UINT& m_depth;
    const bool m_bEntered;
};

/// An object loaded through the archive, inside the objects that are loading on this thread.
class [[nodiscard]] CObjectLoadScope : public CNestedLoadScope {
public:
    CObjectLoadScope()
        : CNestedLoadScope(YexGetThreadState()->m_nObjectLoadDepth, DeepestObjectNesting)
    {}
};

/// An object made from a stored class id, inside the ones that are loading on this thread.
class [[nodiscard]] CStoredClassLoadScope : public CNestedLoadScope {
public:
    CStoredClassLoadScope()
        : CNestedLoadScope(YexGetThreadState()->m_nStoredClassDepth, DeepestStoredClassNesting)
    {}
};

} // namespace Ryk
