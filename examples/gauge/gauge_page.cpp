/*
 * Ties the page's edit field to the gauge's Value property, with m_nValue as the go-between for
 * the control and the property.
 */
#include "gauge_page.h"

#include "gauge_ids.h"

#include <corvexwin/framework/data_exchange.h>

using namespace Ryk;

namespace Gauge {

CGaugePage::CGaugePage() : COlePropertyPage(IDD_GAUGE_PAGE, IDS_GAUGE_PAGE_CAPTION) {}

void CGaugePage::DoDataExchange(CDataExchange* exchange)
{
    PDX_Text(exchange, IDC_GAUGE_VALUE, m_nValue, L"Value");
    DDX_Text(exchange, IDC_GAUGE_VALUE, m_nValue);
    PDX_Apply(exchange);
}

} // namespace Gauge
