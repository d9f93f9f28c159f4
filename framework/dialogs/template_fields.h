// What the makers of windows from dialog templates share: the fields of a template, read and
// written wherever they lie, and the control classes that a template may name.
#pragma once

#include <corvexwin/framework/wnd.h>

#include <cstring>

namespace Ryk::TemplateFields {

/// Templates pack their fields at any even offset, so they are copied rather than dereferenced.
inline WORD ReadWord(const BYTE* at)
{
    WORD value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

inline DWORD ReadDword(const BYTE* at)
{
    DWORD value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

inline void WriteDword(BYTE* at, DWORD value)
{
    std::memcpy(at, &value, sizeof(value));
}

/// Registers the classes of the common controls, older and newer, before a template names them.
inline void EnsureControlClasses()
{
    constexpr LONG newerControls = WndClass::InternetAddress | WndClass::Rebar |
                                   WndClass::ExtendedComboBox | WndClass::DateTime;
    YexEnsureWndClassesRegistered(WndClass::CommonControls);
    YexEnsureWndClassesRegistered(newerControls);
}

} // namespace Ryk::TemplateFields
