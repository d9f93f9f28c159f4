#include "src/unicoderichedit/control_fonts.h"

namespace {

constexpr wchar_t Section[] = L"Fonts";

} // namespace

// Making a setting touches no registry, so these are safe to make while the library loads.

Cvx::CCacheSetup<Cvx::CUnicodeString> URE_FontNameForControls(Section, L"ControlFontName",
                                                              Cvx::SetupKind::Registry,
                                                              Cvx::RegistryView::Default, L"Arial");

namespace ControlFonts {

Cvx::CCacheSetup<int> size(Section, L"ControlFontSize", Cvx::SetupKind::Registry,
                           Cvx::RegistryView::Default, NoSize);

Cvx::CCacheSetup<bool> richEditAutoFont(Section, L"RichEditAutoFont", Cvx::SetupKind::Registry,
                                        Cvx::RegistryView::Default, true);

} // namespace ControlFonts
