// The page exchanges: fill a page's members from its objects, and queue the writes of what the
// user changed until PDX_Apply.
#include <corvexwin/core/bridge.h>
#include <corvexwin/core/errors.h>
#include <corvexwin/core/exception.h>
#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/olectl/property_page.h>

#include <corvex/exceptions.h>

namespace Ryk {

namespace {

/// The value types that PDX_Apply writes; the others are left alone.
bool IsAppliedType(VARTYPE type)
{
    switch (type) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_BSTR:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
        return true;
    default:
        return false;
    }
}

COlePropertyPage* PageOf(CDataExchange* exchange)
{
    return static_cast<COlePropertyPage*>(exchange->m_pDlgWnd);
}

template <class Member>
void SetValueOf(CDataExchange* exchange, int /*controlId*/, void* member, const wchar_t* name)
{
    if (exchange->m_bSaveAndValidate)
        PageOf(exchange)->SetPropertyValue(name, *static_cast<Member*>(member));
}

void SetCheckStateOf(CDataExchange* exchange, int /*controlId*/, void* member, const wchar_t* name)
{
    if (exchange->m_bSaveAndValidate)
        PageOf(exchange)->SetPropertyCheckState(name, *static_cast<int*>(member));
}

void SetRadioIndexOf(CDataExchange* exchange, int /*controlId*/, void* member, const wchar_t* name)
{
    if (exchange->m_bSaveAndValidate)
        PageOf(exchange)->SetPropertyRadioIndex(name, *static_cast<int*>(member));
}

/// The steps that every page exchange shares: fill now, or queue a write when saving.
template <class Read>
BOOL ExchangeWithPage(CDataExchange* exchange, int controlId, void* member, const wchar_t* name,
                      YEX_PDX_SETTER setter, VARTYPE type, BOOL editControl, Read read)
{
    COlePropertyPage* page = PageOf(exchange);
    if (!exchange->m_bSaveAndValidate) {
        read(*page);
        page->MarkControlChanged(static_cast<UINT>(controlId), FALSE);
        return TRUE;
    }
    if (!page->IsControlChanged(static_cast<UINT>(controlId)))
        return FALSE;
    auto record = std::make_unique<YEX_DDPDATA>(setter, controlId, editControl, member, type, name);
    page->m_arrayDDP.Add(record.get());
    record.release(); // NOLINT(bugprone-unused-return-value): the page owns it now
    return TRUE;
}

template <class Member>
BOOL ExchangeText(CDataExchange* exchange, int controlId, Member& member, const wchar_t* name,
                  VARTYPE type)
{
    return ExchangeWithPage(exchange, controlId, &member, name, &SetValueOf<Member>, type, TRUE,
                            [&](COlePropertyPage& page) { page.GetPropertyValue(name, member); });
}

void DestroyRecords(COlePropertyPage& page) noexcept
{
    for (int index = 0; index < page.m_arrayDDP.GetSize(); ++index)
        delete static_cast<YEX_DDPDATA*>(page.m_arrayDDP.GetAt(index));
    page.m_arrayDDP.RemoveAll();
}

/// Shows why an object refused a value, and fails the exchange at its control.
[[noreturn]] void FailWithMessage(CDataExchange* exchange, COlePropertyPage& page,
                                  Cvx::CException* exception)
{
    const CCaught<Cvx::CException> caught(exception);
    DestroyRecords(page);
    page.ShowMessage(exception->MessageText().Ptr(), nullptr, MB_OK | MB_ICONWARNING);
    exchange->Fail();
}

void ApplyRecord(CDataExchange* exchange, const YEX_DDPDATA& record)
{
    if (record.m_bEditCtrl)
        exchange->PrepareEditCtrl(record.m_nCtrlId);
    else
        exchange->PrepareCtrl(record.m_nCtrlId);
    if (IsAppliedType(record.m_nType))
        record.m_pSetter(exchange, record.m_nCtrlId, record.m_lpMember, record.m_lpszOleName);
}

} // namespace

BOOL PDX_Text(CDataExchange* exchange, int controlId, BYTE& member, const wchar_t* name)
{
    return ExchangeText(exchange, controlId, member, name, VT_UI1);
}

BOOL PDX_Text(CDataExchange* exchange, int controlId, short& member, const wchar_t* name)
{
    return ExchangeText(exchange, controlId, member, name, VT_I2);
}

BOOL PDX_Text(CDataExchange* exchange, int controlId, int& member, const wchar_t* name)
{
    return ExchangeText(exchange, controlId, member, name, VT_I4);
}

BOOL PDX_Text(CDataExchange* exchange, int controlId, UINT& member, const wchar_t* name)
{
    return ExchangeText(exchange, controlId, member, name, VT_UI4);
}

BOOL PDX_Text(CDataExchange* exchange, int controlId, long& member, const wchar_t* name)
{
    return ExchangeText(exchange, controlId, member, name, VT_I4);
}

BOOL PDX_Text(CDataExchange* exchange, int controlId, DWORD& member, const wchar_t* name)
{
    return ExchangeText(exchange, controlId, member, name, VT_UI4);
}

BOOL PDX_Text(CDataExchange* exchange, int controlId, float& member, const wchar_t* name)
{
    return ExchangeText(exchange, controlId, member, name, VT_R4);
}

BOOL PDX_Text(CDataExchange* exchange, int controlId, double& member, const wchar_t* name)
{
    return ExchangeText(exchange, controlId, member, name, VT_R8);
}

BOOL PDX_Text(CDataExchange* exchange, int controlId, CString& member, const wchar_t* name)
{
    return ExchangeText(exchange, controlId, member, name, VT_BSTR);
}

BOOL PDX_Check(CDataExchange* exchange, int controlId, int& member, const wchar_t* name)
{
    return ExchangeWithPage(
        exchange, controlId, &member, name, &SetCheckStateOf, VT_I4, FALSE,
        [&](COlePropertyPage& page) { page.GetPropertyCheckState(name, member); });
}

BOOL PDX_Radio(CDataExchange* exchange, int controlId, int& member, const wchar_t* name)
{
    return ExchangeWithPage(
        exchange, controlId, &member, name, &SetRadioIndexOf, VT_I4, FALSE,
        [&](COlePropertyPage& page) { page.GetPropertyRadioIndex(name, member); });
}

// A value that an object refuses is an automation error: it raises either the dispatch check or
// the COM exception with the object's own description.
void PDX_Apply(CDataExchange* exchange)
{
    if (!exchange->m_bSaveAndValidate)
        return;
    COlePropertyPage& page = *PageOf(exchange);
    for (int index = 0; index < page.m_arrayDDP.GetSize(); ++index) {
        const auto& record = *static_cast<const YEX_DDPDATA*>(page.m_arrayDDP.GetAt(index));
        try {
            ApplyRecord(exchange, record);
        } catch (Cvx::CCOMException* exception) {
            FailWithMessage(exchange, page, exception);
        } catch (Cvx::CException* exception) {
            if (YexIsCheckException(exception, ERR_RYK_OLE_DISPATCH))
                FailWithMessage(exchange, page, exception);
            exception->Delete();
        } catch (CException* exception) {
            exception->Delete();
        }
    }
    DestroyRecords(page);
}

} // namespace Ryk
