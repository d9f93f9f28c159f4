#include "controls_fixture.h"

namespace Test {
namespace {

LOGFONTW Describe(HGDIOBJ font)
{
    LOGFONTW description = {};
    GetObjectW(font, sizeof(description), &description);
    return description;
}

} // namespace

CScratchSettings::CScratchSettings()
{
    Cvx::SetSetupRoot(ScratchSettingsRoot);
}

CScratchSettings::~CScratchSettings()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(L"Software\\") + ScratchSettingsRoot).c_str());
    Cvx::SetSetupRoot(nullptr);
}

std::wstring FaceOf(HGDIOBJ font)
{
    return Describe(font).lfFaceName;
}

LONG HeightOf(HGDIOBJ font)
{
    return Describe(font).lfHeight;
}

} // namespace Test
