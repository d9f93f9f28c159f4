// What the exchanges share: defaults, comparisons, blobs, and the well-known classes of fonts
// and pictures.
#pragma once

#include <corvexwin/core/interface_ptr.h>

#include "core/archive/load_nesting.h"

#include <ocidl.h>
#include <olectl.h>

namespace Ryk::PropExchange {

/// The font and picture classes, each under its two class ids.
bool IsFontClass(REFCLSID classId) noexcept;
bool IsPictureClass(REFCLSID classId) noexcept;
/// Whether an object of the stored class may load inside the others now loading: the system's
/// fonts and pictures load nothing of ours and always may, any other class only within the
/// deepest nesting.
bool MayLoadNested(REFCLSID classId, const CStoredClassLoadScope& nesting) noexcept;

/// The format id (and clipboard format) of an object's own property set.
extern const GUID OwnPropertySetFormat;
CLIPFORMAT OwnPropertySetClipboardFormat();

/// The font that the exchanges make before a stored font loads itself into it: 12-point "Helv".
const FONTDESC& StoredFontDescription() noexcept;

/// Copies the default into the value by type. FALSE without a default or for another type.
BOOL CopyDefault(VARTYPE type, void* value, const void* defaultValue);

/// Whether the value equals its default; a missing default never does.
bool EqualsDefault(VARTYPE type, const void* value, const void* defaultValue);

/// The bytes of a value of a fixed-size type in memory; 0 for other types.
UINT SimpleValueSize(VARTYPE type) noexcept;

/// Frees the blob and empties the member.
void FreeBlob(HGLOBAL& blob) noexcept;

/// A movable block of the count and the bytes. Null for a count beyond what 32 bits can hold
/// with the count, or when there is no memory.
HGLOBAL AllocateBlob(DWORD count) noexcept;

/// A copy of the blob; null for null or a count of 0. Raises Cvx::CMemoryException.
HGLOBAL CopyBlob(HGLOBAL blob);

/// The blob's byte count; 0 for null. Raises Cvx::CMemoryException when the blob cannot be
/// locked, so that it is never taken for an empty one.
DWORD BlobCount(HGLOBAL blob);

/// Whether both are the same object, or both null.
bool IsSameObject(IUnknown* first, IUnknown* second) noexcept;

/// The object's answer for the interface, or null.
IUnknown* QueryOrNull(IUnknown* object, REFIID iid) noexcept;

/// A stream on global memory, empty. Raises Cvx::CMemoryException.
CInterfacePtr<IStream> NewMemoryStream();

/// A movable block of the count and the stream's whole contents, from its start. Null when the
/// stream cannot be read or there is no memory.
HGLOBAL BlobFromStream(IStream* stream);

/// A new memory stream that holds the bytes, rewound.
CInterfacePtr<IStream> StreamFromBytes(const void* bytes, DWORD count);

/// The font and picture that a stored class id stands for, made empty. Any other class is
/// created in process. Null when it cannot be made.
IUnknown* CreateStoredClass(REFCLSID classId, REFIID iid);

/// A font as a stream holds it: its class id, then what the font saved of itself. Empty when the
/// class cannot be made, is no font, or fails to load.
CInterfacePtr<IFont> LoadFontFromStream(IStream* stream);

} // namespace Ryk::PropExchange
