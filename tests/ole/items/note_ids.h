// The embeddable note that the container tests embed, and what it is known by.
#pragma once

#include <objbase.h>

namespace Notes {

// {6A1C93E2-47B0-4D5E-9F21-C3B8D0E7A451}
inline constexpr CLSID NoteId = {
    0x6a1c93e2, 0x47b0, 0x4d5e, {0x9f, 0x21, 0xc3, 0xb8, 0xd0, 0xe7, 0xa4, 0x51}};
inline constexpr const wchar_t* NoteProgId = L"Corvex.TestNote";
/// A note that says of itself that it is a static picture.
inline constexpr CLSID StaticNoteId = {
    0x6a1c93e2, 0x47b0, 0x4d5e, {0x9f, 0x21, 0xc3, 0xb8, 0xd0, 0xe7, 0xa4, 0x52}};
inline constexpr const wchar_t* StaticNoteProgId = L"Corvex.TestStaticNote";

/// The stream of the note's storage that holds its text.
inline constexpr const wchar_t* TextStreamName = L"NoteText";

/// The private format in which a note offers its text.
inline constexpr const wchar_t* TextFormatName = L"Corvex Note Text";

/// Verbs beyond the standard ones: one that the note refuses as a broken link would.
inline constexpr LONG FailingVerb = 7;
/// And one that it refuses with a code that the container has no message for.
inline constexpr LONG DeniedVerb = 8;
/// Makes the note unable to bring itself up to date.
inline constexpr LONG StaleVerb = 9;

/// The note's own menu in a shared menu: one popup in each of the groups 1, 3 and 5.
inline constexpr int ObjectMenuPopups = 3;

/// The border space that the note's tools take at the top of the frame.
inline constexpr LONG ToolSpace = 20;

} // namespace Notes
