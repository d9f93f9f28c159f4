// The dialog shown while a server is busy or does not respond.
#include <corvexwin/ole/ole_dialogs.h>

#include <corvexwin/framework/message_boxes.h>

namespace Ryk {

YEX_DEFINE_CLASS(COleBusyDialog)

COleBusyDialog::COleBusyDialog(HTASK task, BOOL notResponding, DWORD flags, CWnd* parent)
    : COleDialog(parent), m_record{}
{
    m_record.cbStruct = sizeof(m_record);
    m_record.dwFlags = flags;
    if (notResponding)
        m_record.dwFlags |= BZ_NOTRESPONDINGDIALOG;
    m_record.lpfnHook = YexOleDialogHook;
    m_record.hTask = task;
}

COleBusyDialog::~COleBusyDialog() = default;

// Shown from inside an outgoing call, so an in-place container is not asked to disable its
// modeless windows, which would call out again.
int COleBusyDialog::DoModal()
{
    m_record.hWndOwner = YexGetSafeOwner(m_pParentWnd, &m_hWndTop);
    const CScopeExit end([this] {
        YexUnhookWindowCreate();
        if (m_hWnd)
            Detach();
        if (m_hWndTop)
            ::EnableWindow(m_hWndTop, TRUE);
        m_hWndTop = nullptr;
    });
    YexHookWindowCreate(this);
    const UINT result = OleUIBusyW(&m_record);
    const int mapped = MapResult(result);
    switch (result) {
    case OLEUI_CANCEL:
        return IDCANCEL;
    case OLEUI_BZ_SWITCHTOSELECTED:
        m_nSelection = SwitchTo;
        break;
    case OLEUI_BZ_RETRYSELECTED:
        m_nSelection = Retry;
        break;
    case OLEUI_BZ_CALLUNBLOCKED:
        m_nSelection = CallUnblocked;
        break;
    default:
        m_nSelection = mapped;
        break;
    }
    return IDOK;
}

} // namespace Ryk
