// The note's text, with the commands of the Format menu and the format bar.
#pragma once

#include <corvexwin/docview.h>

class CNotesView : public Ryk::CRichEditView {
    YEX_CREATABLE_CLASS(CNotesView, Ryk::CRichEditView)
    YEX_HANDLES_MESSAGES

private:
    /// Text without a format of its own is plain 10-point Arial.
    int OnCreate(CREATESTRUCTW* create);
};
