#include "template_steps.h"

#include <corvexwin/core/scopes.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {

CFrameWnd* TemplateSteps::CreateFirstFrame(CDocTemplate& docTemplate, CDocument* document)
{
    CFrameWnd* frame = nullptr;
    {
        const CScopedValue<BOOL> keep(document->m_bAutoDelete, FALSE);
        frame = docTemplate.CreateNewFrame(document, nullptr);
    }
    if (!frame) {
        YexMessageBoxById(YEX_STR_FAILED_TO_CREATE_DOC);
        delete document;
    }
    return frame;
}

} // namespace Ryk
