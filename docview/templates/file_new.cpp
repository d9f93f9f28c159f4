// File New: the one template, or the one that the user chooses.
#include <corvexwin/docview/doc_manager.h>

#include <corvexwin/docview/doc_template.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/resource_ids.h>

#include "new_type_dialog.h"

namespace Ryk {

void CDocManager::OnFileNew()
{
    if (m_templateList.IsEmpty()) {
        YexMessageBoxById(YEX_STR_FAILED_TO_CREATE_DOC);
        return;
    }
    auto* docTemplate = static_cast<CDocTemplate*>(m_templateList.GetHead());
    if (m_templateList.GetCount() > 1) {
        CNewTypeDlg chooser(&m_templateList);
        if (chooser.DoModal() != IDOK)
            return;
        docTemplate = chooser.m_pSelectedTemplate;
    }
    if (docTemplate)
        docTemplate->OpenDocumentFile(nullptr, TRUE);
}

} // namespace Ryk
