// Reaching one property of a page's object by its name.
#include "page_members.h"

#include <corvexwin/core/bridge.h>
#include <corvexwin/ole/dispatch_client.h>

namespace Ryk::PageMembers {

bool Find(IDispatch* object, const wchar_t* name, DISPID& member)
{
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    return SUCCEEDED(object->GetIDsOfNames(IID_NULL, names, 1, 0, &member));
}

bool ReadQuietly(IDispatch* object, DISPID member, VARTYPE type, void* value)
{
    try {
        COleDispatchClient(object, FALSE).GetProperty(member, type, value);
        return true;
    } catch (...) {
        YexConsumeCurrentException();
        return false;
    }
}

} // namespace Ryk::PageMembers
