// Taking monikers apart.
#include <corvexwin/ole/data_helpers.h>

#include <corvexwin/core/interface_ptr.h>

#include <cwchar>

namespace Ryk {

IMoniker* YexFirstMonikerComponent(IMoniker* moniker) noexcept
{
    if (!moniker)
        return nullptr;
    DWORD kind = MKSYS_NONE;
    if (moniker->IsSystemMoniker(&kind) != S_OK || kind != MKSYS_GENERICCOMPOSITE) {
        moniker->AddRef();
        return moniker;
    }
    CInterfacePtr<IEnumMoniker> components;
    if (FAILED(moniker->Enum(TRUE, components.Receive())) || !components)
        return nullptr;
    IMoniker* first = nullptr;
    if (components->Next(1, &first, nullptr) != S_OK)
        return nullptr;
    return first;
}

UINT YexFileMonikerNameLength(IMoniker* moniker) noexcept
{
    CInterfacePtr<IMoniker> first;
    first.Attach(YexFirstMonikerComponent(moniker));
    DWORD kind = MKSYS_NONE;
    if (!first || first->IsSystemMoniker(&kind) != S_OK || kind != MKSYS_FILEMONIKER)
        return 0;
    CInterfacePtr<IBindCtx> context;
    if (FAILED(CreateBindCtx(0, context.Receive())))
        return 0;
    wchar_t* name = nullptr;
    if (FAILED(first->GetDisplayName(context.Get(), nullptr, &name)) || !name)
        return 0;
    const UINT length = static_cast<UINT>(std::wcslen(name));
    CoTaskMemFree(name);
    return length;
}

} // namespace Ryk
