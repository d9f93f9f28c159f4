// A client item whose kind the test sets, and which records what the dialogs do to it.
#pragma once

#include <support/registry_entries.h>

#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/ole_exception.h>

#include <string>
#include <utility>
#include <vector>

namespace Test {

class CTestItem : public Ryk::COleClientItem {
public:
    /// The item holds a reference to the object, when one is given.
    CTestItem(Ryk::COleDocument* document, UINT type, IOleObject* object = nullptr)
        : COleClientItem(document)
    {
        m_nItemType = type;
        if (object) {
            object->AddRef();
            m_lpObject = object;
        }
    }

    void OnChange(UINT notification, DWORD parameter) override
    {
        changes.emplace_back(notification, parameter);
        COleClientItem::OnChange(notification, parameter);
    }

    BOOL ConvertTo(REFCLSID classId) override
    {
        conversions.push_back(L"convert " + GuidText(classId));
        return conversionResult;
    }

    BOOL ActivateAs(const wchar_t* userType, REFCLSID oldClassId, REFCLSID newClassId) override
    {
        conversions.push_back(L"activate " + std::wstring(userType ? userType : L"") + L" " +
                              GuidText(oldClassId) + L" " + GuidText(newClassId));
        return conversionResult;
    }

    /// S_FALSE gives FALSE, a failure is raised, S_OK makes the item static as usual.
    BOOL ConvertToStatic() override
    {
        if (staticFailure == S_FALSE)
            return FALSE;
        if (FAILED(staticFailure))
            Ryk::YexThrowOleException(staticFailure);
        return COleClientItem::ConvertToStatic();
    }

    std::vector<std::pair<UINT, DWORD>> changes;
    std::vector<std::wstring> conversions;
    BOOL conversionResult = TRUE;
    HRESULT staticFailure = S_OK;
};

} // namespace Test
