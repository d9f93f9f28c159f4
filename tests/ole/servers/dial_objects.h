// The objects that both servers make. Each keeps its module alive while it exists.
#pragma once

#include "dial_ids.h"

#include <corvexwin/ole/interface_map.h>
#include <corvexwin/ole/ole_module.h>

namespace Dials {

class CDial : public Ryk::CCmdTarget {
    YEX_CREATABLE_CLASS(CDial, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    explicit CDial(bool aggregatable = true)
    {
        if (aggregatable)
            AllowAggregation();
        Ryk::YexAddOleLock();
    }
    ~CDial() override { Ryk::YexRemoveOleLock(); }

    struct XPersist : Ryk::CInterfacePart<CDial, IPersist> {
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP GetClassID(CLSID* id) override
        {
            return ComMethod([&](CDial&) {
                *id = AnsweredId;
                return S_OK;
            });
        }
    } m_xPersist{this};
};

/// May not be aggregated.
class CPlate : public CDial {
    YEX_CREATABLE_CLASS(CPlate, CDial)

public:
    CPlate() : CDial(false) {}
};

} // namespace Dials
