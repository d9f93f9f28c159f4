// Small helpers for the texts and rectangles that frames are made from.
#pragma once

#include <corvexwin/core/string.h>

namespace Ryk::FrameTexts {

/// A field of a line-feed separated text, counting from 0; empty when there is none.
CString FieldOf(const wchar_t* text, int field);
/// The same for a string resource; empty when the string is missing.
CString FieldOfString(UINT id, int field);
/// `high - low` computed without overflow, so that a default rectangle gives CW_USEDEFAULT.
int ExtentOf(LONG low, LONG high);

} // namespace Ryk::FrameTexts
