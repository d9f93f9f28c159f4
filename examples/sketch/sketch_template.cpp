/*
 * Assembles the template that ties document, frame and view together, then adds the resources and
 * the frame for embedded and in-place use, with the same view class for both.
 */
#include "sketch_template.h"

#include "sketch_document.h"
#include "sketch_frame.h"
#include "sketch_ids.h"
#include "sketch_ip_frame.h"
#include "sketch_view.h"

Ryk::CMultiDocTemplate* NewSketchTemplate()
{
    auto* sketches =
        new Ryk::CMultiDocTemplate(IdSketch, CSketchDoc::GetThisClass(),
                                   CSketchFrame::GetThisClass(), CSketchView::GetThisClass());
    sketches->SetServerResources(IdSketchEmbedded, IdSketchInPlace, CSketchIPFrame::GetThisClass(),
                                 CSketchView::GetThisClass());
    return sketches;
}
