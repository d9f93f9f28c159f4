// Reaching one property of a page's object by its name.
#pragma once

#include <oaidl.h>

namespace Ryk::PageMembers {

/// The member's id in the object; false when the object does not know the name.
bool Find(IDispatch* object, const wchar_t* name, DISPID& member);

/// Calls `visit(object, member)` for each of the objects, in order, that knows the name; what
/// `visit` raises ends the walk. False when no object knows the name.
template <class Visit>
bool ForEachWith(IDispatch* const* objects, ULONG count, const wchar_t* name, Visit visit)
{
    bool found = false;
    for (ULONG index = 0; index < count; ++index) {
        DISPID member = DISPID_UNKNOWN;
        if (!Find(objects[index], name, member))
            continue;
        found = true;
        visit(objects[index], member);
    }
    return found;
}

/// Reads the property into `value` as the type. A read that fails, by either exception family,
/// leaves `value` as it was and answers false.
bool ReadQuietly(IDispatch* object, DISPID member, VARTYPE type, void* value);

} // namespace Ryk::PageMembers
