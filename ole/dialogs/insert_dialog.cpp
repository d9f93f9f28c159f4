// The insert-object dialog and the item that it makes.
#include <corvexwin/ole/ole_dialogs.h>

#include <corvexwin/ole/client_item.h>

#include "ole/dialogs/dialog_steps.h"

namespace Ryk {

YEX_DEFINE_CLASS(COleInsertDialog)

COleInsertDialog::COleInsertDialog(DWORD flags, CWnd* parent)
    : COleDialog(parent), m_record{}, m_szFileName{}
{
    m_nIDHelp = InsertHelpId;
    m_record.cbStruct = sizeof(m_record);
    m_record.dwFlags = flags | YexOleHelpFlag(IOF_SHOWHELP);
    if (YexOlePropertiesEnabled())
        m_record.dwFlags |= IOF_HIDECHANGEICON;
    m_record.lpfnHook = YexOleDialogHook;
    m_record.lpszFile = m_szFileName;
    m_record.cchFile = FileNameLength;
}

COleInsertDialog::~COleInsertDialog()
{
    YexReleaseIconPicture(m_record.hMetaPict);
}

int COleInsertDialog::DoModal()
{
    return RunSystemDialog(m_record.hWndOwner, [this] { return OleUIInsertObjectW(&m_record); });
}

COleInsertDialog::Selection COleInsertDialog::GetSelectionType() const
{
    if (!(m_record.dwFlags & IOF_SELECTCREATEFROMFILE))
        return CreateNewItem;
    return (m_record.dwFlags & IOF_CHECKLINK) ? LinkToFile : InsertFromFile;
}

BOOL COleInsertDialog::CreateItem(COleClientItem* item)
{
    item->m_dwItemNumber = item->GetNewItemNumber();
    item->GetItemStorage();
    IOleClientSite* site = item->GetClientSite();
    void** object = reinterpret_cast<void**>(&item->m_lpObject);
    HRESULT result = S_OK;
    switch (GetSelectionType()) {
    case InsertFromFile:
        result = OleCreateFromFile(CLSID_NULL, m_record.lpszFile, IID_IUnknown, OLERENDER_DRAW,
                                   nullptr, site, item->m_lpStorage, object);
        break;
    case LinkToFile:
        result = OleCreateLinkToFile(m_record.lpszFile, IID_IUnknown, OLERENDER_DRAW, nullptr, site,
                                     item->m_lpStorage, object);
        break;
    case CreateNewItem:
        result = OleCreate(m_record.clsid, IID_IUnknown, OLERENDER_DRAW, nullptr, site,
                           item->m_lpStorage, object);
        break;
    }
    if (!item->FinishCreate(result))
        return FALSE;
    // The object exists; an icon that cannot be cached leaves it shown as its content.
    if ((m_record.dwFlags & IOF_CHECKDISPLAYASICON) && item->SetIconicMetafile(m_record.hMetaPict))
        item->SetDrawAspect(DVASPECT_ICON);
    return TRUE;
}

} // namespace Ryk
