// The address book: a SQLite file in the working folder, made with a few contacts on first
// start.
#pragma once

#include "contacts_set.h"

#include <corvexwin/docview.h>

class CContactsDoc : public Ryk::CDocument {
    YEX_CREATABLE_CLASS(CContactsDoc, Ryk::CDocument)

public:
    CContactsDoc();

    BOOL OnNewDocument() override;

    Ryk::CDatabase m_database;
    CContactSet m_contacts;

private:
    void CreateTable();
};
