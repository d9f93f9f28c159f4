// The form that shows one contact, with the record commands and adding and deleting.
#pragma once

#include <corvexwin/db.h>

class CContactSet;

class CContactsView : public Ryk::CRecordView {
    YEX_CREATABLE_CLASS(CContactsView, Ryk::CRecordView)
    YEX_HANDLES_MESSAGES

public:
    CContactsView();

    Ryk::CRecordset* OnGetRecordset() override;
    /// A contact being added is stored first, and the set read again to show it.
    BOOL OnMove(UINT id) override;
    void DoDataExchange(Ryk::CDataExchange* exchange) override;

    void OnRecordAdd();
    void OnRecordDelete();
    void OnUpdateRecordDelete(Ryk::CCmdUI* item);
    void OnUpdateRecordMove(Ryk::CCmdUI* item, UINT id);

private:
    CContactSet& Contacts();
    BOOL StoreAddedContact();
    void ShowContactAfterDelete();
    int NextId();

    BOOL m_bAdding = FALSE;
};
