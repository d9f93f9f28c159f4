// A note: rich text, with whatever objects the user puts into it.
#pragma once

#include <corvexwin/docview.h>
#include <corvexwin/ole.h>

class CNotesDoc : public Ryk::CRichEditDoc {
    YEX_CREATABLE_CLASS(CNotesDoc, Ryk::CRichEditDoc)

public:
    /// The objects of a note need nothing of their own.
    Ryk::CRichEditCntrItem* CreateClientItem(REOBJECT* object) override;
};
