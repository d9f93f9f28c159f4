// The base of the stock pages: the list of the objects' properties of one type.
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/olectl/control_registration.h>
#include <corvexwin/olectl/stock_pages.h>

#include "stock_page_registration.h"

namespace Ryk {

YEX_DEFINE_CLASS(CStockPropPage)

BOOL YexUpdateStockPageRegistration(REFCLSID classId, BOOL registering, UINT nameId)
{
    if (!registering)
        return YexUnregisterClass(classId, nullptr);
    return YexRegisterPropertyPageClass(YexGetInstanceHandle(), classId, nameId);
}

namespace {

/// The lines that a drop-down list adds to its items: its frame.
constexpr int DropDownFrameLines = 8;

/// Whether the described type is the one asked for, behind that many pointers.
bool TypeMatches(ITypeInfo* info, const TYPEDESC& type, REFGUID typeId, int indirection)
{
    if (type.vt == VT_PTR)
        return indirection > 0 && TypeMatches(info, *type.lptdesc, typeId, indirection - 1);
    if (type.vt != VT_USERDEFINED)
        return false;
    CInterfacePtr<ITypeInfo> referenced;
    TYPEATTR* attributes = nullptr;
    if (FAILED(info->GetRefTypeInfo(type.hreftype, referenced.Receive())) ||
        FAILED(referenced->GetTypeAttr(&attributes)))
        return false;
    bool matches = indirection == 0 && IsEqualGUID(attributes->guid, typeId);
    if (!matches && attributes->typekind == TKIND_ALIAS)
        matches = TypeMatches(referenced.Get(), attributes->tdescAlias, typeId, indirection);
    referenced->ReleaseTypeAttr(attributes);
    return matches;
}

/// Adds the object's variables of the type that the list does not hold yet.
void AddVariables(IDispatch* object, LCID locale, REFGUID typeId, int indirection, CComboBox& list)
{
    CInterfacePtr<ITypeInfo> info;
    TYPEATTR* attributes = nullptr;
    if (FAILED(object->GetTypeInfo(0, locale, info.Receive())) || !info ||
        FAILED(info->GetTypeAttr(&attributes)))
        return;
    for (UINT index = 0; index < attributes->cVars; ++index) {
        VARDESC* variable = nullptr;
        if (FAILED(info->GetVarDesc(index, &variable)))
            continue;
        BSTR name = nullptr;
        UINT names = 0;
        if (!(variable->wVarFlags & VARFLAG_FHIDDEN) &&
            TypeMatches(info.Get(), variable->elemdescVar.tdesc, typeId, indirection) &&
            SUCCEEDED(info->GetNames(variable->memid, &name, 1, &names)) && names == 1 &&
            list.FindStringExact(-1, name) == CB_ERR) {
            const int item = list.AddString(name);
            list.SetItemData(item, static_cast<DWORD_PTR>(variable->memid));
        }
        SysFreeString(name);
        info->ReleaseVarDesc(variable);
    }
    info->ReleaseTypeAttr(attributes);
}

} // namespace

CStockPropPage::CStockPropPage(UINT dialogId, UINT captionId)
    : COlePropertyPage(dialogId, captionId)
{}

void CStockPropPage::FillPropertyList(REFGUID typeId, int indirection, CComboBox& list)
{
    list.ResetContent();
    m_lcid = 0;
    if (m_pPageSite && FAILED(m_pPageSite->GetLocaleID(&m_lcid)))
        m_lcid = 0;
    ULONG count = 0;
    IDispatch** objects = GetSelectedObjects(&count);
    for (ULONG index = 0; index < count; ++index)
        AddVariables(objects[index], m_lcid, typeId, indirection, list);

    const int items = list.GetCount();
    m_iPropName = items > 0 ? 0 : -1;
    list.SetCurSel(m_iPropName);
    if (items > 0)
        list.GetLBText(0, m_strPropName);
    else
        m_strPropName.Empty();
    if (items > 1) {
        RECT area;
        list.GetWindowRect(&area);
        const int height = list.GetItemHeight(-1) + items * list.GetItemHeight(0) +
                           DropDownFrameLines * GetSystemMetrics(SM_CYBORDER);
        list.SetWindowPos(nullptr, 0, 0, area.right - area.left, height,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    list.EnableWindow(items > 1);
    FillControls();
    m_bPropsChanged = FALSE;
    if (m_bDirty) {
        m_bDirty = FALSE;
        NotifyStatus(0);
    }
}

void CStockPropPage::OnPropertySelected(CComboBox& list)
{
    const int selected = list.GetCurSel();
    if (selected == m_iPropName)
        return;
    UpdateData(TRUE);
    if (selected >= 0)
        list.GetLBText(selected, m_strPropName);
    else
        m_strPropName.Empty();
    m_iPropName = selected;
    FillControls();
    // What the user changed belonged to the property that was shown.
    for (int index = 0; index < m_nControls; ++index)
        m_pStatus[index].m_bChanged = FALSE;
    m_bPropsChanged = FALSE;
    if (m_bDirty) {
        m_bDirty = FALSE;
        NotifyStatus(0);
    }
}

BOOL CStockPropPage::SelectPropertyById(DISPID member, CComboBox& list)
{
    for (int index = 0; index < list.GetCount(); ++index) {
        if (static_cast<DISPID>(list.GetItemData(index)) == member) {
            list.SetCurSel(index);
            OnPropertySelected(list);
            return TRUE;
        }
    }
    return FALSE;
}

} // namespace Ryk
