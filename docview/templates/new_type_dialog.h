// The chooser of the kind of document that File New makes.
#pragma once

#include <corvexwin/framework/dialog.h>

namespace Ryk {

class CDocTemplate;
class CPtrList;

/// Lists the templates that have a name for new documents. With only one such template, it
/// closes at once with that one chosen.
class CNewTypeDlg : public CDialog {
    YEX_DERIVED_CLASS(CNewTypeDlg, CDialog)
    YEX_HANDLES_MESSAGES

public:
    explicit CNewTypeDlg(CPtrList* templateList);

    BOOL OnInitDialog() override;
    void OnOK() override;

    /// Not owned.
    CPtrList* m_pTemplateList;
    /// Null until one is chosen.
    CDocTemplate* m_pSelectedTemplate = nullptr;
};

} // namespace Ryk
