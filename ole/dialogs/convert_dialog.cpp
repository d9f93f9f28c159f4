// The convert dialog: another class for an item, or another way to show it.
#include <corvexwin/ole/ole_dialogs.h>

#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/ole/client_item.h>
#include <corvexwin/resource_ids.h>

#include "ole/dialogs/dialog_steps.h"

namespace Ryk {

YEX_DEFINE_CLASS(COleConvertDialog)

COleConvertDialog::COleConvertDialog(COleClientItem* item, DWORD flags, const CLSID* classId,
                                     CWnd* parent)
    : COleDialog(parent), m_record{}
{
    m_nIDHelp = ConvertHelpId;
    m_record.cbStruct = sizeof(m_record);
    m_record.dwFlags = flags | YexOleHelpFlag(CF_SHOWHELPBUTTON);
    m_record.lpfnHook = YexOleDialogHook;
    if (classId)
        m_record.clsid = *classId;
    else
        ReadItemClass(item);
    m_record.fIsLinkedObject = item->GetType() == ClientItemType::Link;
    m_record.dvAspect = item->GetDrawAspect();
    if (!m_record.lpszUserType &&
        FAILED(OleRegGetUserType(m_record.clsid, USERCLASSTYPE_FULL, &m_record.lpszUserType)))
        m_record.lpszUserType = YexUnknownTypeText();
    m_record.hMetaPict = item->GetIconicMetafile();
}

// A link names the class of its source; an embedded item's storage says what it holds, and
// its format and type with it.
void COleConvertDialog::ReadItemClass(COleClientItem* item)
{
    IStorage* storage = item->m_lpStorage;
    if (item->GetType() != ClientItemType::Link && storage &&
        SUCCEEDED(ReadClassStg(storage, &m_record.clsid))) {
        CLIPFORMAT format = 0;
        wchar_t* userType = nullptr;
        if (SUCCEEDED(ReadFmtUserTypeStg(storage, &format, &userType))) {
            m_record.wFormat = format;
            m_record.lpszUserType = userType;
        }
        return;
    }
    item->GetClassID(&m_record.clsid);
}

COleConvertDialog::~COleConvertDialog()
{
    YexReleaseIconPicture(m_record.hMetaPict);
    CoTaskMemFree(m_record.lpszUserType);
}

int COleConvertDialog::DoModal()
{
    return RunSystemDialog(m_record.hWndOwner, [this] { return OleUIConvertW(&m_record); });
}

COleConvertDialog::Selection COleConvertDialog::GetSelectionType() const
{
    if (IsEqualCLSID(m_record.clsidNew, m_record.clsid))
        return NoConversion;
    if (m_record.dwFlags & CF_SELECTCONVERTTO)
        return ConvertItem;
    if (m_record.dwFlags & CF_SELECTACTIVATEAS)
        return ActivateAs;
    return NoConversion;
}

BOOL COleConvertDialog::DoConvert(COleClientItem* item)
{
    const CWaitCursorScope wait;
    if (!IsEqualCLSID(m_record.clsidNew, CLSID_NULL)) {
        BOOL converted = TRUE;
        switch (GetSelectionType()) {
        case ConvertItem:
            converted = item->ConvertTo(m_record.clsidNew);
            break;
        case ActivateAs:
            converted = item->ActivateAs(m_record.lpszUserType, m_record.clsid, m_record.clsidNew);
            break;
        case NoConversion:
            break;
        }
        if (!converted) {
            YexMessageBoxById(YEX_STR_CONVERT_FAILED);
            return FALSE;
        }
    }
    const auto aspect = static_cast<DVASPECT>(m_record.dvAspect);
    if (aspect != item->GetDrawAspect()) {
        item->OnChange(ItemChange::DrawAspect, aspect);
        item->SetDrawAspect(aspect);
    }
    if (m_record.fObjectsIconChanged) {
        item->SetIconicMetafile(m_record.hMetaPict);
        if (item->GetDrawAspect() == DVASPECT_ICON)
            item->OnChange(ItemChange::Changed, DVASPECT_ICON);
    }
    return TRUE;
}

} // namespace Ryk
