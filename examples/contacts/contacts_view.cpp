#include "contacts_view.h"

#include "contacts_document.h"
#include "contacts_ids.h"

#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/resource_ids.h>

YEX_MESSAGE_MAP(CContactsView, On::Command<&CContactsView::OnRecordAdd>(IdRecordAdd),
                On::Command<&CContactsView::OnRecordDelete>(IdRecordDelete),
                On::Update<&CContactsView::OnUpdateRecordDelete>(IdRecordDelete),
                On::UpdateRange<&CContactsView::OnUpdateRecordMove>(YEX_CMD_RECORD_FIRST,
                                                                    YEX_CMD_RECORD_PREV))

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
    // A contact being added is given up; an edit that a refused move left pending goes with its
    // contact.
    contacts.CancelUpdate();
    if (m_bAdding) {
        m_bAdding = FALSE;
    } else {
        contacts.Delete();
        ShowContactAfterDelete();
    }
    UpdateData(FALSE);
}

// The form goes on to the next contact, or back to the one before when the last was deleted.
void CContactsView::ShowContactAfterDelete()
{
    CContactSet& contacts = Contacts();
    contacts.MoveNext();
    if (contacts.IsEOF())
        contacts.MoveLast();
    // With no contact left, the form shows empty fields.
    if (contacts.IsBOF() && contacts.IsEOF())
        contacts.SetFieldNull(nullptr, TRUE);
}

void CContactsView::OnUpdateRecordDelete(Ryk::CCmdUI* item)
{
    CContactSet& contacts = Contacts();
    item->Enable(m_bAdding || (!contacts.IsBOF() && !contacts.IsEOF()));
}

// Any move stores a contact being added, so while adding every move is open, even in an empty
// book; otherwise the moves are open where the set can go.
void CContactsView::OnUpdateRecordMove(Ryk::CCmdUI* item, UINT id)
{
    if (m_bAdding) {
        item->Enable(TRUE);
        return;
    }
    switch (id) {
    case YEX_CMD_RECORD_FIRST:
        OnUpdateRecordFirst(item);
        break;
    case YEX_CMD_RECORD_LAST:
        OnUpdateRecordLast(item);
        break;
    case YEX_CMD_RECORD_NEXT:
        OnUpdateRecordNext(item);
        break;
    default:
        OnUpdateRecordPrev(item);
        break;
    }
}
