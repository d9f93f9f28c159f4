// The print-job record. Its print dialog comes with the printing commands.
#include <corvexwin/docview/print_job_info.h>

namespace Ryk {
namespace {

constexpr UINT FirstPage = 1;

} // namespace

CPrintJobInfo::CPrintJobInfo()
{
    // TODO(framework): a new print dialog (flags PD_ALLPAGES | PD_USEDEVMODECOPIES |
    // PD_NOSELECTION, pages 1 to OpenPageRange) once the common dialogs exist.
}

CPrintJobInfo::~CPrintJobInfo()
{
    // TODO(framework): delete the print dialog's printer DC, then the dialog.
}

UINT CPrintJobInfo::GetMinPage() const
{
    // TODO(framework): nMinPage of the print dialog's record.
    return FirstPage;
}

UINT CPrintJobInfo::GetMaxPage() const
{
    // TODO(framework): nMaxPage of the print dialog's record.
    return OpenPageRange;
}

} // namespace Ryk
