// Helpers that the container, server, data-transfer and control classes share: copying storage
// media, object descriptors, converting storages, target devices, monikers and HIMETRIC units.
#pragma once

#include <corvexwin/core/api.h>

#include <commdlg.h>
#include <oleidl.h>

namespace Ryk {

/// Copies a global memory block into the destination, or without one into a new shareable
/// block. Null when the destination is too small or there is no memory.
YEX_API HGLOBAL YexCopyGlobalMemory(HGLOBAL destination, HGLOBAL source) noexcept;

/// Copies the source's data into the destination, which may be empty (TYMED_NULL). A file
/// medium copied into an empty one gets only the name; streams and storages are shared.
YEX_API BOOL YexCopyStgMedium(CLIPFORMAT format, STGMEDIUM* destination,
                              const STGMEDIUM* source) noexcept;

/// An OBJECTDESCRIPTOR in shareable global memory, which the caller frees. The source of copy
/// defaults to the user type name. Null when there is no memory.
YEX_API HGLOBAL YexMakeObjectDescriptor(REFCLSID classId, DWORD aspect, SIZEL extent,
                                        POINTL position, DWORD miscStatus,
                                        const wchar_t* fullUserType,
                                        const wchar_t* sourceOfCopy) noexcept;
/// The descriptor of an object; a link is described as "Linked" and its type. Without an
/// extent, the object's own is asked for.
YEX_API HGLOBAL YexGetObjectDescriptor(IOleObject* object, const wchar_t* sourceOfCopy,
                                       DWORD aspect, POINTL position, const SIZEL* extent) noexcept;

/// Marks the storage as holding the new class, to be converted when it is loaded.
YEX_API HRESULT YexConvertStorageClass(REFCLSID newClassId, IStorage* storage) noexcept;
/// Makes the old class be treated as the new one; with a name, the old class is registered
/// first when that is needed.
YEX_API HRESULT YexTreatAsClass(REFCLSID newClassId, const wchar_t* userTypeName,
                                REFCLSID oldClassId) noexcept;

/// A DVTARGETDEVICE in COM task memory, which the caller frees; null when there is none.
YEX_API DVTARGETDEVICE* YexCreateTargetDevice(const DEVNAMES* names, const DEVMODEW* mode) noexcept;
YEX_API DVTARGETDEVICE* YexCreateTargetDeviceFromPrintDlg(const PRINTDLGW* dialog) noexcept;
/// The screen's DC for null. The caller deletes it.
YEX_API HDC YexCreateDCFromTargetDevice(const DVTARGETDEVICE* device) noexcept;

/// The first moniker of a composite, or the moniker itself; with a reference. Null for null.
YEX_API IMoniker* YexFirstMonikerComponent(IMoniker* moniker) noexcept;
/// The length of the file name that begins the moniker, or 0.
YEX_API UINT YexFileMonikerNameLength(IMoniker* moniker) noexcept;

/// Between the screen's pixels and HIMETRIC units (0.01 mm).
YEX_API void YexPixelsToHimetric(SIZEL* himetric, const SIZEL* pixels) noexcept;
YEX_API void YexHimetricToPixels(SIZEL* pixels, const SIZEL* himetric) noexcept;

} // namespace Ryk
