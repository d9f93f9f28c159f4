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

/// Writes the value, of the variable's type, into the variable. DISP_E_BADVARTYPE, with the value's
/// index, for a type that variables cannot have.
HRESULT StoreVariable(VARTYPE type, void* variable, VARIANT* value, UINT* argumentError)
{
    switch (type) {
    case VT_I2:
        CopyValue<SHORT>(variable, &V_I2(value));
        return S_OK;
    case VT_I4:
    case VT_R4:
    case VT_ERROR:
        CopyValue<LONG>(variable, &V_I4(value));
        return S_OK;
    case VT_R8:
    case VT_DATE:
    case VT_CY:
        CopyValue<LONGLONG>(variable, &V_CY(value));
        return S_OK;
    case VT_BSTR:
        YexBstrToString(static_cast<CString*>(variable), V_BSTR(value));
        return S_OK;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        ReplaceInterface(static_cast<IUnknown**>(variable), V_UNKNOWN(value));
        return S_OK;
    case VT_BOOL:
        *static_cast<BOOL*>(variable) = V_BOOL(value) ? 1 : 0;
        return S_OK;
    case VT_VARIANT:
        return VariantCopy(static_cast<VARIANT*>(variable), value);
    case VT_I1:
        CopyValue<CHAR>(variable, &V_I1(value));
        return S_OK;
    default:
        *argumentError = 0;
        return DISP_E_BADVARTYPE;
    }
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

    const HRESULT stored = StoreVariable(type, entry->m_pfnVariable(this), value, argumentError);
    if (SUCCEEDED(stored) && entry->m_pfnSetMember) {
        const YEX_MODULE_STATE_GUARD guard(m_pOwnModule);
        const DWORD block[] = {std::bit_cast<DWORD>(this)};
        entry->m_pfnSetMember(block);
    }
    return stored;
}

} // namespace Ryk
