// Templates made while the program's static objects are constructed wait, with a manager of
// their own, until the application adopts them.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

class CDocTemplate;
class CPtrList;

/// Set until the application has adopted the waiting templates.
bool YexIsStaticInitRunning() noexcept;
/// Puts a template on the waiting list, making the list and its manager on first use.
void YexAddPendingTemplate(CDocTemplate* docTemplate);
/// The waiting templates in order, or null; the list is the caller's from then on.
CPtrList* YexTakePendingTemplates() noexcept;

} // namespace Ryk
