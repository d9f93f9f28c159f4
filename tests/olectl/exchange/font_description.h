// The description of a font object, as the system made it.
#pragma once

#include <ocidl.h>
#include <olectl.h>

#include <string>

namespace Test {

/// Every field of the font's description; `face` holds the name that it points to.
inline FONTDESC Describe(IFont* font, std::wstring& face)
{
    FONTDESC description{};
    description.cbSizeofstruct = sizeof description;
    BSTR name = nullptr;
    font->get_Name(&name);
    face = name;
    SysFreeString(name);
    description.lpstrName = face.data();
    font->get_Size(&description.cySize);
    font->get_Weight(&description.sWeight);
    font->get_Charset(&description.sCharset);
    font->get_Italic(&description.fItalic);
    font->get_Underline(&description.fUnderline);
    font->get_Strikethrough(&description.fStrikethrough);
    return description;
}

} // namespace Test
