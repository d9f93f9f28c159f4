// The dialog that sets the width of the pen for the strokes to come.
#pragma once

#include <corvexwin/framework.h>

class CPenWidthDialog : public Ryk::CDialog {
public:
    CPenWidthDialog();

    /// In pixels; the exchange keeps it within the limits of a stroke.
    UINT m_nPenWidth = 1;

protected:
    void DoDataExchange(Ryk::CDataExchange* exchange) override;
};
