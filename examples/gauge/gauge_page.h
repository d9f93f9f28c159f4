// The gauge's own property page: its value.
#pragma once

#include <corvexwin/olectl.h>

namespace Gauge {

class CGaugePage : public Ryk::COlePropertyPage {
    YEX_CREATABLE_CLASS(CGaugePage, COlePropertyPage)

public:
    CGaugePage();

protected:
    void DoDataExchange(Ryk::CDataExchange* exchange) override;

private:
    long m_nValue = 0;
};

} // namespace Gauge
