// Steps that both kinds of template take when they open a document.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

class CDocTemplate;
class CDocument;
class CFrameWnd;

namespace TemplateSteps {

/// A frame for a document that has none yet. The document cannot delete itself meanwhile;
/// without a frame the failure is shown and the document deleted.
CFrameWnd* CreateFirstFrame(CDocTemplate& docTemplate, CDocument* document);

} // namespace TemplateSteps
} // namespace Ryk
