// Edit fields.
#include <corvexwin/framework/controls.h>

namespace Ryk {

YEX_DEFINE_CLASS(CEdit)

CEdit::~CEdit()
{
    DestroyWindow();
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"EDIT", nullptr, style, rect, parent, id, nullptr);
}

} // namespace Ryk
