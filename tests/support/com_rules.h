// The rules that every COM object must keep, checked in one go:
//   - identity: every interface answers IUnknown with one and the same pointer;
//   - QueryInterface is reflexive, symmetric and transitive over the interfaces it answers;
//   - a refused query answers E_NOINTERFACE and leaves null in the out pointer;
//   - a null out pointer gives E_POINTER;
//   - what the checks add to the reference count they also take away.
#pragma once

#include "testing.h"

#include <unknwn.h>

namespace Test {

struct ComContract {
    /// Besides IUnknown.
    std::vector<IID> answers;
    /// An id that nobody answers is always tried as well.
    std::vector<IID> refuses;
};

/// Reports each broken rule as a failed check. The object must stay alive throughout.
void CheckComRules(IUnknown* object, const ComContract& contract);

/// The object's reference count, as AddRef and Release report it.
ULONG ReferenceCount(IUnknown* object);

/// The registry form of an id, for messages.
std::string IdText(REFIID iid);

} // namespace Test
