// What the linking cases read from monikers.
#pragma once

#include <support/testing.h>

#include <corvexwin/core/interface_ptr.h>

#include <objbase.h>

#include <string>

namespace Test {

/// The moniker's display name, as a container shows a link's source.
inline std::wstring DisplayName(IMoniker* moniker)
{
    Ryk::CInterfacePtr<IBindCtx> context;
    REQUIRE(CreateBindCtx(0, context.Receive()) == S_OK);
    LPOLESTR name = nullptr;
    REQUIRE(moniker->GetDisplayName(context.Get(), nullptr, &name) == S_OK);
    std::wstring text = name;
    CoTaskMemFree(name);
    return text;
}

} // namespace Test
