/*
 * Leaves the making of an embedded object's item to the base class.
 */
#include "notes_document.h"

Ryk::CRichEditCntrItem* CNotesDoc::CreateClientItem(REOBJECT* object)
{
    return CreateDefaultClientItem(object);
}
