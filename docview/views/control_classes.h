// The window classes of the common controls, which control and form views make ready.
#pragma once

#include <corvexwin/framework/wnd.h>

namespace Ryk::Detail {

/// The classes of the first common-control release, then those of later releases.
inline void EnsureControlClasses()
{
    YexEnsureWndClassesRegistered(WndClass::CommonControls);
    YexEnsureWndClassesRegistered(WndClass::InternetAddress | WndClass::Rebar |
                                  WndClass::ExtendedComboBox | WndClass::DateTime);
}

} // namespace Ryk::Detail
