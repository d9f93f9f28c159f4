// The colour dialog, with the custom colours that all colour dialogs of the process share.
#include <corvexwin/framework/common_dialogs.h>

#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/window_messages.h>

#include "framework/common_dialogs/common_dialog_state.h"

#include <algorithm>

namespace Ryk {
namespace {

constexpr UINT ColorHelpId = 0x7007;
constexpr int CustomColorCount = 16;
constexpr COLORREF White = RGB(255, 255, 255);

class _YEX_COLOR_STATE : public CNoTrackObject {
public:
    _YEX_COLOR_STATE() { std::fill(std::begin(m_crSavedCustom), std::end(m_crSavedCustom), White); }

    COLORREF m_crSavedCustom[CustomColorCount];
};

constinit CPerProcess<_YEX_COLOR_STATE> colorState;

bool ShowsHelp()
{
    return !YexSystemData.m_bNewShell && YexHasHelpHandler();
}

} // namespace

YEX_DEFINE_CLASS(CColorDialog)

YEX_MESSAGE_MAP(CColorDialog, On::CtlColor<&CColorDialog::OnCtlColor>())

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent)
    : CCommonDialog(parent), m_cc{}
{
    m_nIDHelp = ColorHelpId;
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = flags | CC_ENABLEHOOK;
    if (ShowsHelp())
        m_cc.Flags |= CC_SHOWHELP;
    m_cc.rgbResult = initial;
    if (initial != 0)
        m_cc.Flags |= CC_RGBINIT;
    m_cc.lpfnHook = YexCommonDialogHook;
}

int CColorDialog::DoModal()
{
    return YexRunCommonDialog(*this, m_cc.hwndOwner, [&] { return ChooseColorW(&m_cc); });
}

void CColorDialog::SetCurrentColor(COLORREF colour)
{
    SendMessage(YexSetRGBColorMessage, 0, colour);
}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    return colorState->m_crSavedCustom;
}

BOOL CColorDialog::OnColorOK()
{
    return FALSE;
}

HBRUSH CColorDialog::OnCtlColor(CDC* /*dc*/, CWnd* /*control*/, UINT /*type*/)
{
    return reinterpret_cast<HBRUSH>(Default());
}

} // namespace Ryk
