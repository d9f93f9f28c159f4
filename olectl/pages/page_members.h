// Reaching one property of a page's object by its name.
#pragma once

#include <oaidl.h>

namespace Ryk::PageMembers {

/// The member's id in the object; false when the object does not know the name.
bool Find(IDispatch* object, const wchar_t* name, DISPID& member);

/// Reads the property into `value` as the type. A read that fails, by either exception family,
/// leaves `value` as it was and answers false.
bool ReadQuietly(IDispatch* object, DISPID member, VARTYPE type, void* value);

} // namespace Ryk::PageMembers
