// The object-properties sheet of one item.
#include <corvexwin/ole/links_dialog.h>

#include <corvexwin/ole/client_item.h>

#include "ole/dialogs/dialog_steps.h"

namespace Ryk {

// Fills the records of the system's object-properties sheet for one client item and runs it. The
// constructor links the general, view and link pages and the sheet header into the main record by
// address, so they must live as long as the dialog. DoModal first asks OnApplyScale whether
// scaling is supported, then hands the record to the system.
YEX_DEFINE_CLASS(COlePropertiesDialog)

COlePropertiesDialog::COlePropertiesDialog(COleClientItem* item, UINT minimumScale,
                                           UINT maximumScale, CWnd* parent)
    : COleDialog(parent),
      m_record{},
      m_generalPage{},
      m_viewPage{},
      m_linkPage{},
      m_sheetHeader{},
      m_linkInfo(item->GetDocument())
{
    m_nIDHelp = PropertiesHelpId;
    const bool isLink = item->GetType() == ClientItemType::Link;
    m_record.cbStruct = sizeof(m_record);
    if (YexHasHelpHandler())
        m_record.dwFlags |= OPF_SHOWHELP;
    if (isLink)
        m_record.dwFlags |= OPF_OBJECTISLINK;

    m_generalPage.cbStruct = sizeof(m_generalPage);
    m_generalPage.lpfnHook = YexOleDialogHook;
    m_viewPage.cbStruct = sizeof(m_viewPage);
    m_viewPage.lpfnHook = YexOleDialogHook;
    m_viewPage.nScaleMin = static_cast<int>(minimumScale);
    m_viewPage.nScaleMax = static_cast<int>(maximumScale);
    m_linkPage.cbStruct = sizeof(m_linkPage);
    m_linkPage.lpfnHook = YexOleDialogHook;

    m_record.lpGP = &m_generalPage;
    m_record.lpVP = &m_viewPage;
    // An item that is not a link gets no link page, in step with OPF_OBJECTISLINK above.
    m_record.lpLP = isLink ? &m_linkPage : nullptr;
    m_record.lpObjInfo = &m_xOleUIObjInfo;
    m_record.lpLinkInfo = &m_linkInfo;
    // The system hands this value back to the object-info and link-info interfaces to say which
    // object is meant, so the item must outlive the sheet.
    m_record.dwObject = reinterpret_cast<DWORD>(item);
    m_record.dwLink = reinterpret_cast<DWORD>(item);
    m_record.lpPS = &m_sheetHeader;
}

COlePropertiesDialog::~COlePropertiesDialog() = default;

int COlePropertiesDialog::DoModal()
{
    // This call is a probe: an override must accept a null item with scale -1 and answer nonzero
    // if it can scale. The base answers FALSE, which disables the scale controls.
    if (!OnApplyScale(nullptr, -1, FALSE))
        m_viewPage.dwFlags |= VPF_DISABLESCALE;
    return RunSystemDialog(m_sheetHeader.hwndParent,
                           [this] { return OleUIObjectPropertiesW(&m_record); });
}

BOOL COlePropertiesDialog::OnInitDialog()
{
    const BOOL result = COleDialog::OnInitDialog();
    // A child window is placed by its parent, so only a top-level one is centred.
    if (!(GetStyle() & WS_CHILD))
        CenterWindow();
    return result;
}

BOOL COlePropertiesDialog::OnApplyScale(COleClientItem* /*item*/, int /*scale*/, BOOL /*relative*/)
{
    return FALSE;
}

} // namespace Ryk
