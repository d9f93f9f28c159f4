// What the link dialogs ask of a document's links and embedded objects.
#include <corvexwin/ole/links_dialog.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/data_helpers.h>
#include <corvexwin/ole/interface_map.h>
#include <corvexwin/ole/ole_exception.h>

#include "ole/dialogs/dialog_steps.h"
#include "ole/links/link_source.h"

namespace Ryk {
namespace {

COleClientItem* ItemOf(DWORD link)
{
    return reinterpret_cast<COleClientItem*>(link);
}

/// The methods keep the caller's module state; an exception gives its HRESULT.
template <class Body>
HRESULT Guarded(Body&& body) noexcept
{
    return YexComGuard(body, [](HRESULT mapped) { return mapped; });
}

bool IsEnumerated(const COleUILinkInfo& info, const COleClientItem& item)
{
    const UINT type = item.GetType();
    return (info.m_bUpdateLinks && type == ClientItemType::Link) ||
           (info.m_bUpdateEmbeddings && type == ClientItemType::Embedded);
}

wchar_t* UserTypeOf(IOleObject* object, DWORD form) noexcept
{
    wchar_t* type = nullptr;
    if (object && SUCCEEDED(object->GetUserType(form, &type)) && type)
        return type;
    return YexUnknownTypeText();
}

void StoreUserType(IOleObject* object, DWORD form, LPWSTR* out) noexcept
{
    if (out)
        *out = UserTypeOf(object, form);
}

} // namespace

COleUILinkInfo::COleUILinkInfo(COleDocument* document) : m_pDocument(document) {}

COleUILinkInfo::~COleUILinkInfo() = default;

STDMETHODIMP COleUILinkInfo::QueryInterface(REFIID /*iid*/, void** object)
{
    if (object)
        *object = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP_(ULONG) COleUILinkInfo::AddRef()
{
    return 0;
}

STDMETHODIMP_(ULONG) COleUILinkInfo::Release()
{
    return 0;
}

STDMETHODIMP_(DWORD) COleUILinkInfo::GetNextLink(DWORD link)
{
    return YexComGuard(
        [&]() -> DWORD {
            if (!m_pDocument)
                return 0;
            if (link == 0)
                m_pos = m_pDocument->GetStartPosition();
            while (COleClientItem* item = m_pDocument->GetNextClientItem(m_pos)) {
                if (IsEnumerated(*this, *item))
                    return reinterpret_cast<DWORD>(item);
            }
            return 0;
        },
        [](HRESULT) { return DWORD{0}; });
}

STDMETHODIMP COleUILinkInfo::SetLinkUpdateOptions(DWORD link, DWORD options)
{
    return Guarded([&] {
        ItemOf(link)->SetLinkUpdateOptions(static_cast<OLEUPDATE>(options));
        return S_OK;
    });
}

STDMETHODIMP COleUILinkInfo::GetLinkUpdateOptions(DWORD link, DWORD* options)
{
    return Guarded([&] {
        COleClientItem* item = ItemOf(link);
        const DWORD answer = item->GetType() == ClientItemType::Link ? item->GetLinkUpdateOptions()
                                                                     : OLEUPDATE_ALWAYS;
        if (options)
            *options = answer;
        return S_OK;
    });
}

STDMETHODIMP COleUILinkInfo::SetLinkSource(DWORD link, LPWSTR displayName, ULONG fileNameLength,
                                           ULONG* eaten, BOOL validate)
{
    return Guarded([&] {
        COleClientItem* item = ItemOf(link);
        CInterfacePtr<IBindCtx> bindContext;
        if (validate) {
            const HRESULT created = CreateBindCtx(0, bindContext.Receive());
            if (FAILED(created))
                return created;
        }
        CInterfacePtr<IMoniker> moniker;
        const HRESULT parsed = YexParseLinkSource(bindContext.Get(), displayName, fileNameLength,
                                                  eaten, moniker.Receive());
        if (FAILED(parsed))
            return parsed;

        CLSID classId = CLSID_NULL;
        if (validate) {
            CInterfacePtr<IOleObject> bound;
            const HRESULT bind = moniker->BindToObject(bindContext.Get(), nullptr, IID_IOleObject,
                                                       bound.ReceiveVoid());
            if (FAILED(bind)) {
                item->m_bLinkUnavail = TRUE;
                return bind;
            }
            bound->GetUserClassID(&classId);
            item->m_bLinkUnavail = FALSE;
        }
        CInterfacePtr<IOleLink> oleLink;
        const HRESULT queried = oleLink.QueryFrom(item->m_lpObject);
        if (FAILED(queried))
            return queried;
        return oleLink->SetSourceMoniker(moniker.Get(), classId);
    });
}

STDMETHODIMP COleUILinkInfo::GetLinkSource(DWORD link, LPWSTR* displayName, ULONG* fileNameLength,
                                           LPWSTR* fullType, LPWSTR* shortType,
                                           BOOL* sourceAvailable, BOOL* selected)
{
    return Guarded([&] {
        COleClientItem* item = ItemOf(link);
        if (sourceAvailable)
            *sourceAvailable = !item->m_bLinkUnavail;
        if (selected)
            *selected = item == m_pSelectedItem;
        CInterfacePtr<IOleLink> oleLink;
        oleLink.QueryFrom(item->m_lpObject);
        if (fileNameLength) {
            CInterfacePtr<IMoniker> source;
            if (oleLink.Get() && SUCCEEDED(oleLink->GetSourceMoniker(source.Receive())))
                *fileNameLength = YexFileMonikerNameLength(source.Get());
            else
                *fileNameLength = 0;
        }
        StoreUserType(item->m_lpObject, USERCLASSTYPE_FULL, fullType);
        StoreUserType(item->m_lpObject, USERCLASSTYPE_SHORT, shortType);
        if (displayName)
            *displayName = nullptr;
        if (!oleLink.Get())
            return E_NOINTERFACE;
        wchar_t* name = nullptr;
        const HRESULT result = oleLink->GetSourceDisplayName(&name);
        if (displayName)
            *displayName = name;
        else
            CoTaskMemFree(name);
        return result;
    });
}

STDMETHODIMP COleUILinkInfo::OpenLinkSource(DWORD link)
{
    return Guarded([&] {
        ItemOf(link)->DoVerb(OLEIVERB_SHOW, nullptr, nullptr);
        return S_OK;
    });
}

STDMETHODIMP COleUILinkInfo::UpdateLink(DWORD link, BOOL /*errorMessage*/, BOOL /*reserved*/)
{
    return Guarded([&] {
        COleClientItem* item = ItemOf(link);
        const HRESULT result = YexComGuard(
            [&] {
                item->m_scLast = S_OK;
                if (item->m_lpObject->IsUpToDate() != S_OK) {
                    item->m_scLast = item->m_lpObject->Update();
                    item->GetDocument()->SetModified();
                }
                if (item->m_scLast != S_OK)
                    YexThrowOleException(item->m_scLast);
                return S_OK;
            },
            [](HRESULT mapped) { return mapped; });
        item->m_bLinkUnavail = result != S_OK;
        if (result != S_OK)
            item->ReportError(result);
        return result;
    });
}

STDMETHODIMP COleUILinkInfo::CancelLink(DWORD link)
{
    return Guarded([&] {
        COleClientItem* item = ItemOf(link);
        const HRESULT result = YexComGuard([&] { return item->ConvertToStatic() ? S_OK : E_FAIL; },
                                           [](HRESULT mapped) { return mapped; });
        if (FAILED(result))
            item->ReportError(result);
        return S_OK;
    });
}

STDMETHODIMP COleUILinkInfo::GetLastUpdate(DWORD /*link*/, FILETIME* /*lastUpdate*/)
{
    return S_OK;
}

} // namespace Ryk
