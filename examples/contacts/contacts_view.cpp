#include "contacts_view.h"

#include "contacts_document.h"
#include "contacts_ids.h"

#include <corvexwin/framework/cmd_ui.h>

YEX_MESSAGE_MAP(CContactsView, On::Command<&CContactsView::OnRecordAdd>(IdRecordAdd),
                On::Command<&CContactsView::OnRecordDelete>(IdRecordDelete),
                On::Update<&CContactsView::OnUpdateRecordDelete>(IdRecordDelete))

CContactsView::CContactsView() : CRecordView(IdContactForm) {}

CContactSet& CContactsView::Contacts()
{
    return static_cast<CContactsDoc*>(GetDocument())->m_contacts;
}

Ryk::CRecordset* CContactsView::OnGetRecordset()
{
    return &Contacts();
}

void CContactsView::DoDataExchange(Ryk::CDataExchange* exchange)
{
    CContactSet& contacts = Contacts();
    Ryk::DDX_RecordText(exchange, IdNameEdit, contacts.m_name, &contacts);
    Ryk::DDX_RecordText(exchange, IdPhoneEdit, contacts.m_phone, &contacts);
    Ryk::DDX_RecordText(exchange, IdEmailEdit, contacts.m_email, &contacts);
    Ryk::DDX_RecordText(exchange, IdBirthYearEdit, contacts.m_birthYear, &contacts);
}

BOOL CContactsView::OnMove(UINT id)
{
    if (m_bAdding && !StoreAddedContact())
        return TRUE;
    return CRecordView::OnMove(id);
}

BOOL CContactsView::StoreAddedContact()
{
    if (!UpdateData(TRUE))
        return FALSE;
    CContactSet& contacts = Contacts();
    contacts.Update();
    m_bAdding = FALSE;
    // A snapshot shows an added row only once it is read again. The form then shows the row
    // that the set stands on, so that the move does not store the added contact over it.
    contacts.Requery();
    UpdateData(FALSE);
    return TRUE;
}

int CContactsView::NextId()
{
    Ryk::CRecordset highest(&static_cast<CContactsDoc*>(GetDocument())->m_database);
    highest.Open(Ryk::CRecordset::forwardOnly, L"SELECT MAX(id) FROM contacts", Ryk::readOnly);
    Ryk::CDBVariant value;
    highest.GetFieldValue(short{0}, value, SQL_C_SLONG);
    return value.m_dwType == Ryk::DBVT_LONG ? value.m_lVal + 1 : 1;
}

void CContactsView::OnRecordAdd()
{
    if (m_bAdding && !StoreAddedContact())
        return;
    CContactSet& contacts = Contacts();
    const int id = NextId();
    contacts.AddNew();
    // Every column is sent, those left empty as NULL: the SQLite driver does not leave out the
    // columns of an added row that are marked as not sent.
    contacts.SetFieldDirty(nullptr);
    contacts.m_id = id;
    m_bAdding = TRUE;
    UpdateData(FALSE);
    GetDlgItem(IdNameEdit)->SetFocus();
}

void CContactsView::OnRecordDelete()
{
    CContactSet& contacts = Contacts();
    if (m_bAdding) {
        contacts.CancelUpdate();
        m_bAdding = FALSE;
    } else {
        contacts.Delete();
        contacts.Requery();
    }
    UpdateData(FALSE);
}

void CContactsView::OnUpdateRecordDelete(Ryk::CCmdUI* item)
{
    CContactSet& contacts = Contacts();
    item->Enable(m_bAdding || (!contacts.IsBOF() && !contacts.IsEOF()));
}
