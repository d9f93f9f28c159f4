#include "new_type_dialog.h"

#include <corvexwin/core/lists.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {

namespace {

/// A list-box answer for an item that could not be added.
constexpr LRESULT ListBoxFailure = -1;
constexpr int FailedDialog = -1;

} // namespace

YEX_MESSAGE_MAP(CNewTypeDlg, On::Control<&CNewTypeDlg::OnOK>(LBN_DBLCLK, YEX_CTL_NEW_TYPE_LIST))

CNewTypeDlg::CNewTypeDlg(CPtrList* templateList)
    : CDialog(YEX_DLG_NEW_TYPE), m_pTemplateList(templateList)
{}

BOOL CNewTypeDlg::OnInitDialog()
{
    const HWND list = ::GetDlgItem(m_hWnd, YEX_CTL_NEW_TYPE_LIST);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (YEX_POSITION position = m_pTemplateList->GetHeadPosition(); position;) {
        auto* docTemplate = static_cast<CDocTemplate*>(m_pTemplateList->GetNext(position));
        CString name;
        if (!docTemplate->GetDocString(name, CDocTemplate::fileNewName) || name.IsEmpty())
            continue;
        const LRESULT index = ::SendMessageW(
            list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(name)));
        if (index == ListBoxFailure || index == LB_ERRSPACE) {
            EndDialog(FailedDialog);
            return FALSE;
        }
        ::SendMessageW(list, LB_SETITEMDATA, index, reinterpret_cast<LPARAM>(docTemplate));
    }

    const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    if (count <= 0) {
        EndDialog(FailedDialog);
    } else if (count == 1) {
        // Only one kind: the user is not asked.
        m_pSelectedTemplate =
            reinterpret_cast<CDocTemplate*>(::SendMessageW(list, LB_GETITEMDATA, 0, 0));
        EndDialog(IDOK);
    } else {
        ::SendMessageW(list, LB_SETCURSEL, 0, 0);
    }
    return CDialog::OnInitDialog();
}

void CNewTypeDlg::OnOK()
{
    const HWND list = ::GetDlgItem(m_hWnd, YEX_CTL_NEW_TYPE_LIST);
    const LRESULT selected = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
    m_pSelectedTemplate =
        selected == LB_ERR
            ? nullptr
            : reinterpret_cast<CDocTemplate*>(::SendMessageW(list, LB_GETITEMDATA, selected, 0));
    CDialog::OnOK();
}

} // namespace Ryk
