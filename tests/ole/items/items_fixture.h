// OLE on the test's thread, the note server registered, and a container document.
#pragma once

#include "note_item.h"

#include <support/apartments.h>
#include <support/com_rules.h>
#include <support/com_servers.h>
#include <support/testing.h>

#include <corvexwin/ole/ole_document.h>

namespace Test {

/// A document that the case owns, with the note server at hand.
struct CContainerCase : OleApartment {
    RegisteredServerDll server{L"note_dll.dll"};
    Ryk::COleDocument* document = new Ryk::COleDocument;

    CContainerCase() { document->m_bAutoDelete = FALSE; }
    ~CContainerCase() { delete document; }

    /// A new note in the document; the case fails when it cannot be made.
    CNoteItem* NewNote(const std::wstring& text = {})
    {
        auto* item = new CNoteItem(document);
        REQUIRE(item->CreateNewItem(Notes::NoteId));
        if (!text.empty())
            SetNoteText(item->m_lpObject, text);
        return item;
    }
};

} // namespace Test
