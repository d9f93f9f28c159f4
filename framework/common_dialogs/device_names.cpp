/*
 * Turns the offsets in a DEVNAMES block into driver, device and output strings, and creates a
 * device context from them. The block is reached through a CGlobalMemoryView, so a pointer from
 * NameIn must not be used after that view is gone.
 */
#include "framework/common_dialogs/device_names.h"

#include <corvexwin/core/owned_handle.h>
#include <corvexwin/framework/print_dialogs.h>

namespace Ryk {
namespace {

/// A string of the block, which holds character offsets from its own start.
const wchar_t* NameIn(const DEVNAMES* names, DeviceName which)
{
    // The offsets count wchar_t units, not bytes, so the cast comes before the addition: an offset
    // of 20 lies 40 bytes in.
    const auto* characters = reinterpret_cast<const wchar_t*>(names);
    switch (which) {
    case DeviceName::Driver:
        return characters + names->wDriverOffset;
    case DeviceName::Device:
        return characters + names->wDeviceOffset;
    case DeviceName::Output:
        break;
    }
    return characters + names->wOutputOffset;
}

} // namespace

CString YexGetDeviceName(HGLOBAL devNames, DeviceName which)
{
    const CGlobalMemoryView<DEVNAMES> names(devNames);
    if (!names)
        return CString();
    return NameIn(names.Get(), which);
}

DEVMODEW* YexLockDevMode(HGLOBAL devMode)
{
    return devMode ? static_cast<DEVMODEW*>(GlobalLock(devMode)) : nullptr;
}

HDC YexCreateDCFromDevNames(HGLOBAL devNames, HGLOBAL devMode)
{
    const CGlobalMemoryView<DEVNAMES> names(devNames);
    if (!names)
        return nullptr;
    // Not tested, unlike names: CreateDCW takes a null DEVMODE and then uses the driver's
    // defaults.
    const CGlobalMemoryView<DEVMODEW> mode(devMode);
    return CreateDCW(NameIn(names.Get(), DeviceName::Driver),
                     NameIn(names.Get(), DeviceName::Device),
                     NameIn(names.Get(), DeviceName::Output), mode.Get());
}

} // namespace Ryk
