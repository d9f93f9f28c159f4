// The print-job record, which owns the job's print dialog and the printer DC in it.
#include <corvexwin/docview/print_job_info.h>

#include <corvexwin/docview/printing.h>
#include <corvexwin/framework/print_dialogs.h>

#include <utility>

namespace Ryk {
namespace {

constexpr UINT FirstPage = 1;
constexpr DWORD JobDialogFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION;

} // namespace

CPrintJobInfo::CPrintJobInfo() : m_pPD(new CPrintDialog(FALSE, JobDialogFlags))
{
    SetMinPage(FirstPage);
    SetMaxPage(OpenPageRange);
}

CPrintJobInfo::~CPrintJobInfo()
{
    // A job that the user cancelled must not cancel the next one, which may run without a
    // printing dialog to clear the flag.
    YexPrintUserAbort() = FALSE;
    if (HDC printer = std::exchange(m_pPD->m_pd.hDC, nullptr))
        ::DeleteDC(printer);
    delete m_pPD;
}

void CPrintJobInfo::SetMinPage(UINT page)
{
    m_pPD->m_pd.nMinPage = static_cast<WORD>(page);
}

void CPrintJobInfo::SetMaxPage(UINT page)
{
    m_pPD->m_pd.nMaxPage = static_cast<WORD>(page);
}

UINT CPrintJobInfo::GetMinPage() const
{
    return m_pPD->m_pd.nMinPage;
}

UINT CPrintJobInfo::GetMaxPage() const
{
    return m_pPD->m_pd.nMaxPage;
}

UINT CPrintJobInfo::GetFromPage() const
{
    return m_pPD->m_pd.nFromPage;
}

UINT CPrintJobInfo::GetToPage() const
{
    return m_pPD->m_pd.nToPage;
}

} // namespace Ryk
