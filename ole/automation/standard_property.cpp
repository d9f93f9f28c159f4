// Properties that are member variables, read and written in place.
#include <corvexwin/ole/dispatch_map.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/ole/holders.h>
#include <corvexwin/ole/ole_module.h>

#include <bit>
#include <cstring>

namespace Ryk {
namespace {

/// Copies the value's bytes between the variable and the VARIANT.
template <class Value>
void CopyValue(void* target, const void* source)
{
    std::memcpy(target, source, sizeof(Value));
}

void ReplaceInterface(IUnknown** variable, IUnknown* value)
{
    if (value)
        value->AddRef();
    if (IUnknown* old = std::exchange(*variable, value))
        old->Release();
}

} // namespace

HRESULT CCmdTarget::GetStandardProperty(const YEX_DISPATCH_MAP_ENTRY* entry, VARIANT* result,
                                        UINT* /*argumentError*/)
{
    void* variable = entry->m_pfnVariable(this);
    const auto type = static_cast<VARTYPE>(entry->m_vt);
    if (type != VT_VARIANT)
        V_VT(result) = type;
    switch (type) {
    case VT_I2:
        CopyValue<SHORT>(&V_I2(result), variable);
        break;
    case VT_I4:
    case VT_R4:
    case VT_ERROR:
        CopyValue<LONG>(&V_I4(result), variable);
        break;
    case VT_R8:
    case VT_DATE:
    case VT_CY:
        CopyValue<LONGLONG>(&V_CY(result), variable);
        break;
    case VT_BSTR:
        V_BSTR(result) = static_cast<const CString*>(variable)->AllocBstr();
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        V_UNKNOWN(result) = *static_cast<IUnknown**>(variable);
        if (V_UNKNOWN(result))
            V_UNKNOWN(result)->AddRef();
        break;
    case VT_BOOL:
        V_BOOL(result) = *static_cast<const BOOL*>(variable) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_VARIANT:
        return VariantCopy(result, static_cast<VARIANT*>(variable));
    case VT_I1:
        CopyValue<CHAR>(&V_I1(result), variable);
        break;
    default:
        break;
    }
    return S_OK;
}

HRESULT CCmdTarget::SetStandardProperty(const YEX_DISPATCH_MAP_ENTRY* entry, DISPPARAMS* parameters,
                                        UINT* argumentError)
{
    const auto type = static_cast<VARTYPE>(entry->m_vt);
    VARIANT* value = &parameters->rgvarg[0];
    CVariantHolder converted;
    if (type != VT_VARIANT && V_VT(value) != type) {
        const HRESULT changed = VariantChangeType(converted.Receive(), value, 0, type);
        if (FAILED(changed)) {
            *argumentError = 0;
            return changed;
        }
        value = &converted;
    }

    void* variable = entry->m_pfnVariable(this);
    HRESULT stored = S_OK;
    switch (type) {
    case VT_I2:
        CopyValue<SHORT>(variable, &V_I2(value));
        break;
    case VT_I4:
    case VT_R4:
    case VT_ERROR:
        CopyValue<LONG>(variable, &V_I4(value));
        break;
    case VT_R8:
    case VT_DATE:
    case VT_CY:
        CopyValue<LONGLONG>(variable, &V_CY(value));
        break;
    case VT_BSTR:
        YexBstrToString(static_cast<CString*>(variable), V_BSTR(value));
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        ReplaceInterface(static_cast<IUnknown**>(variable), V_UNKNOWN(value));
        break;
    case VT_BOOL:
        *static_cast<BOOL*>(variable) = V_BOOL(value) ? 1 : 0;
        break;
    case VT_VARIANT:
        stored = VariantCopy(static_cast<VARIANT*>(variable), value);
        break;
    case VT_I1:
        CopyValue<CHAR>(variable, &V_I1(value));
        break;
    default:
        *argumentError = 0;
        return DISP_E_BADVARTYPE;
    }

    if (SUCCEEDED(stored) && entry->m_pfnSetMember) {
        const YEX_MODULE_STATE_GUARD guard(m_pOwnModule);
        const DWORD block[] = {std::bit_cast<DWORD>(this)};
        entry->m_pfnSetMember(block);
    }
    return stored;
}

} // namespace Ryk
