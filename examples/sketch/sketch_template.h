// The kind of document that sketch serves: its template, and the class by which containers and
// automation clients ask for it.
#pragma once

#include <corvexwin/ole.h>

/// {4E2B7C1A-93D5-4F6E-A0B8-6C1D2E3F4A5B}
inline constexpr CLSID SketchClassId = {
    0x4e2b7c1a, 0x93d5, 0x4f6e, {0xa0, 0xb8, 0x6c, 0x1d, 0x2e, 0x3f, 0x4a, 0x5b}};

/// The template of sketches in windows of their own and in place in a container. The caller
/// owns it until the application takes it.
Ryk::CMultiDocTemplate* NewSketchTemplate();
