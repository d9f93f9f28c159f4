// The argument forms of engine calls.
#include "dao_calls.h"

#include <corvexwin/ole/ole_exception.h>

namespace Ryk {

CString YexTakeBstr(BSTR text)
{
    // The holder takes over the BSTR, so it is released after the CString has copied it, even when
    // that copy throws. A null BSTR gives an empty string.
    CVariantHolder holder;
    holder.vt = VT_BSTR;
    holder.bstrVal = text;
    return text ? CString(text, lstrlenW(text)) : CString();
}

CVariantHolder DaoVarText(const wchar_t* text)
{
    CVariantHolder value;
    value.vt = VT_BSTR;
    // Detach hands the BSTR from the temporary to the VARIANT; without it both would free the same
    // text.
    value.bstrVal = YexMakeBstr(text).Detach();
    return value;
}

CVariantHolder DaoVarLong(long number)
{
    CVariantHolder value;
    value.vt = VT_I4;
    value.lVal = number;
    return value;
}

CVariantHolder DaoVarShort(short number)
{
    CVariantHolder value;
    value.vt = VT_I2;
    value.iVal = number;
    return value;
}

CVariantHolder DaoVarBool(BOOL flag)
{
    CVariantHolder value;
    value.vt = VT_BOOL;
    value.boolVal = DaoBool(flag);
    return value;
}

CVariantHolder DaoVarMissing()
{
    CVariantHolder value;
    value.vt = VT_ERROR;
    value.scode = DaoMissingArgument;
    return value;
}

// The two overloads let DaoItem pass an index or a name through one template.
CVariantHolder DaoVarItem(int index)
{
    return DaoVarLong(index);
}

CVariantHolder DaoVarItem(const wchar_t* name)
{
    return DaoVarText(name);
}

COleVariantValue DaoNullValue()
{
    VARIANT null{};
    null.vt = VT_NULL;
    COleVariantValue value;
    const HRESULT result = VariantCopy(&value, &null);
    // Lack of memory raises the library's memory exception, and any other failure raises the OLE
    // one.
    if (result == E_OUTOFMEMORY)
        Cvx::ThrowMemoryException();
    if (FAILED(result))
        YexThrowOleException(result);
    return value;
}

CString YexStripBrackets(const wchar_t* name)
{
    CString stripped(name);
    // Brackets inside the name go as well, not just an outer pair: "[a].[b]" becomes "a.b".
    stripped.Remove(L'[');
    stripped.Remove(L']');
    return stripped;
}

} // namespace Ryk
