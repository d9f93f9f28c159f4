// Object descriptors for the clipboard and drag and drop.
#include <corvexwin/ole/data_helpers.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/string.h>
#include <corvexwin/ole/holders.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/resource_ids.h>

#include "ole/data/task_memory.h"

#include <corvex/exceptions.h>

#include <cstring>
#include <cwchar>

namespace Ryk {
namespace {

constexpr UINT ShareableZeroedMemory = GMEM_DDESHARE | GMEM_MOVEABLE | GMEM_ZEROINIT;

/// Bytes of a name with its terminator; 0 for none.
DWORD NameBytes(const wchar_t* name)
{
    return name ? static_cast<DWORD>((std::wcslen(name) + 1) * sizeof(wchar_t)) : 0;
}

/// "Linked" and the type, by the library's pattern; null when there is no memory.
wchar_t* LinkedTypeName(const wchar_t* type) noexcept
{
    try {
        CString name;
        name.LoadString(YEX_STR_LINKED_TYPE);
        name.Replace(L"%s", type);
        return YexCopyStringToTaskMem(name);
    } catch (Cvx::CException* failure) {
        failure->Delete();
        return nullptr;
    }
}

/// The display name of the object's full moniker, or null.
wchar_t* MonikerDisplayName(IOleObject* object)
{
    CInterfacePtr<IMoniker> moniker;
    if (FAILED(
            object->GetMoniker(OLEGETMONIKER_TEMPFORUSER, OLEWHICHMK_OBJFULL, moniker.Receive())) ||
        !moniker)
        return nullptr;
    CInterfacePtr<IBindCtx> context;
    if (FAILED(CreateBindCtx(0, context.Receive())))
        return nullptr;
    wchar_t* name = nullptr;
    if (FAILED(moniker->GetDisplayName(context.Get(), nullptr, &name)))
        return nullptr;
    return name;
}

SIZEL ExtentOf(IOleObject* object, DWORD aspect, const SIZEL* given)
{
    if (given)
        return *given;
    SIZEL extent{};
    const auto view = YexQuery<IViewObject2>(object);
    if (view && FAILED(view->GetExtent(aspect, -1, nullptr, &extent)))
        extent = SIZEL{};
    return extent;
}

} // namespace

HGLOBAL YexMakeObjectDescriptor(REFCLSID classId, DWORD aspect, SIZEL extent, POINTL position,
                                DWORD miscStatus, const wchar_t* fullUserType,
                                const wchar_t* sourceOfCopy) noexcept
{
    if (!sourceOfCopy || !*sourceOfCopy)
        sourceOfCopy = fullUserType;
    const DWORD typeBytes = NameBytes(fullUserType);
    const DWORD sourceBytes = NameBytes(sourceOfCopy);
    const DWORD bytes = sizeof(OBJECTDESCRIPTOR) + typeBytes + sourceBytes;

    HGLOBAL block = GlobalAlloc(ShareableZeroedMemory, bytes);
    if (!block)
        return nullptr;
    auto* descriptor = static_cast<OBJECTDESCRIPTOR*>(GlobalLock(block));
    if (!descriptor) {
        GlobalFree(block);
        return nullptr;
    }
    descriptor->cbSize = bytes;
    descriptor->clsid = classId;
    descriptor->dwDrawAspect = aspect;
    descriptor->sizel = extent;
    descriptor->pointl = position;
    descriptor->dwStatus = miscStatus;
    auto* names = reinterpret_cast<BYTE*>(descriptor + 1);
    if (fullUserType) {
        descriptor->dwFullUserTypeName = sizeof(OBJECTDESCRIPTOR);
        std::memcpy(names, fullUserType, typeBytes);
    }
    if (sourceOfCopy) {
        descriptor->dwSrcOfCopy = sizeof(OBJECTDESCRIPTOR) + typeBytes;
        std::memcpy(names + typeBytes, sourceOfCopy, sourceBytes);
    }
    GlobalUnlock(block);
    return block;
}

HGLOBAL YexGetObjectDescriptor(IOleObject* object, const wchar_t* sourceOfCopy, DWORD aspect,
                               POINTL position, const SIZEL* extent) noexcept
{
    const auto link = YexQuery<IOleLink>(object);

    CLSID classId{};
    if (FAILED(object->GetUserClassID(&classId)))
        classId = CLSID{};
    CTaskMemText userType;
    object->GetUserType(USERCLASSTYPE_FULL, userType.Receive());

    CTaskMemText source;
    if (link && userType.Get()) {
        userType.Reset(LinkedTypeName(userType.Get()));
        link->GetSourceDisplayName(source.Receive());
    }
    if (!sourceOfCopy && !source.Get())
        source.Reset(MonikerDisplayName(object));
    if (source.Get())
        sourceOfCopy = source.Get();

    DWORD miscStatus = 0;
    if (FAILED(object->GetMiscStatus(aspect, &miscStatus)))
        miscStatus = 0;
    return YexMakeObjectDescriptor(classId, aspect, ExtentOf(object, aspect, extent), position,
                                   miscStatus, userType.Get(), sourceOfCopy);
}

} // namespace Ryk
