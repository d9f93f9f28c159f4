// The registry entries of control classes, their property pages and their type libraries,
// under HKEY_CLASSES_ROOT. Each function stops at the first failing call and leaves what it
// wrote before it.
#pragma once

#include <corvexwin/core/api.h>

#include <objbase.h>

namespace Ryk {

/// The flags of YexRegisterControlClass and YexRegisterPropertyPageClass.
namespace ControlRegistration {

/// An empty "Insertable" key under the ProgID and the class.
inline constexpr UINT Insertable = 0x1;
/// "ThreadingModel" = "Apartment" under the class's "InprocServer32".
inline constexpr UINT Apartment = 0x2;

} // namespace ControlRegistration

/// The type name is the string resource, or the class id when there is no such string. FALSE,
/// and nothing written, without a ProgID.
YEX_API BOOL YexRegisterControlClass(HINSTANCE instance, REFCLSID classId, const wchar_t* progId,
                                     UINT typeNameId, UINT bitmapId, UINT flags, DWORD miscStatus,
                                     REFGUID typeLibId, WORD majorVersion, WORD minorVersion);
YEX_API BOOL YexRegisterPropertyPageClass(HINSTANCE instance, REFCLSID classId, UINT typeNameId,
                                          UINT flags = 0);
/// Null or empty: no ProgID. Where a 16-bit server of the class is registered too, only the
/// 32-bit server's keys go.
YEX_API BOOL YexUnregisterClass(REFCLSID classId, const wchar_t* progId);
/// The library in the module's file, or in the file of that name in the module's folder.
/// FALSE when the library there has another id.
YEX_API BOOL YexRegisterTypeLib(HINSTANCE instance, REFGUID typeLibId,
                                const wchar_t* fileName = nullptr,
                                const wchar_t* helpDirectory = nullptr);
/// Removes every version and locale of the library, but keeps 16-bit registrations, and the
/// interfaces of the version given when no other registration of the library is left.
YEX_API BOOL YexUnregisterTypeLib(REFGUID typeLibId, WORD majorVersion = 0, WORD minorVersion = 0,
                                  LCID locale = 0);

} // namespace Ryk
