// What the object-properties sheet asks about its item.
#include <corvexwin/ole/links_dialog.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/interface_map.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {
namespace {

constexpr DWORD SizeUnknown = 0xFFFFFFFF;
constexpr DWORD SizeTooLarge = 0xFFFFFFFE;
constexpr int FullScale = 100;

COleClientItem* ItemOf(DWORD object)
{
    return reinterpret_cast<COleClientItem*>(object);
}

/// The bytes that the item's object takes, from its memory or its storage.
DWORD SizeOf(const COleClientItem& item)
{
    STATSTG status{};
    HRESULT result = E_FAIL;
    if (item.m_lpLockBytes)
        result = item.m_lpLockBytes->Stat(&status, STATFLAG_NONAME);
    if (FAILED(result) && item.m_lpStorage)
        result = item.m_lpStorage->Stat(&status, STATFLAG_NONAME);
    if (FAILED(result))
        return SizeUnknown;
    if (status.cbSize.HighPart != 0)
        return SizeTooLarge;
    return status.cbSize.LowPart == 0 ? SizeUnknown : status.cbSize.LowPart;
}

wchar_t* LabelOf(COleClientItem& item)
{
    CString type;
    item.GetUserType(USERCLASSTYPE_FULL, type);
    CString label;
    if (item.GetType() == ClientItemType::Link)
        label.Format(YEX_STR_LINKED_TYPE, static_cast<const wchar_t*>(type));
    else
        label = type;
    return YexCopyStringToTaskMem(label);
}

wchar_t* LocationOf(COleClientItem& item)
{
    if (item.GetType() == ClientItemType::Link) {
        CInterfacePtr<IOleLink> oleLink;
        wchar_t* name = nullptr;
        if (SUCCEEDED(oleLink.QueryFrom(item.m_lpObject)))
            oleLink->GetSourceDisplayName(&name);
        return name;
    }
    const COleDocument* document = item.GetDocument();
    if (!document)
        return nullptr;
    const CString& path = document->m_strPathName;
    return YexCopyStringToTaskMem(path.IsEmpty() ? document->m_strTitle : path);
}

void StoreUserType(COleClientItem& item, DWORD form, LPWSTR* out)
{
    if (!out)
        return;
    *out = nullptr;
    if (item.m_lpObject)
        item.m_lpObject->GetUserType(form, out);
}

} // namespace

template <class Body>
HRESULT COlePropertiesDialog::XOleUIObjInfo::Frame(Body&& body) const noexcept
{
    return YexComFrame(m_pOwner->GetModuleState(), body, [](HRESULT mapped) { return mapped; });
}

STDMETHODIMP COlePropertiesDialog::XOleUIObjInfo::QueryInterface(REFIID /*iid*/, void** object)
{
    if (object)
        *object = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP_(ULONG) COlePropertiesDialog::XOleUIObjInfo::AddRef()
{
    return 0;
}

STDMETHODIMP_(ULONG) COlePropertiesDialog::XOleUIObjInfo::Release()
{
    return 0;
}

STDMETHODIMP COlePropertiesDialog::XOleUIObjInfo::GetObjectInfo(DWORD object, DWORD* size,
                                                                LPWSTR* label, LPWSTR* type,
                                                                LPWSTR* shortType, LPWSTR* location)
{
    return Frame([&] {
        COleClientItem& item = *ItemOf(object);
        if (size)
            *size = SizeOf(item);
        if (label)
            *label = LabelOf(item);
        StoreUserType(item, USERCLASSTYPE_FULL, type);
        StoreUserType(item, USERCLASSTYPE_SHORT, shortType);
        if (location)
            *location = LocationOf(item);
        return S_OK;
    });
}

STDMETHODIMP COlePropertiesDialog::XOleUIObjInfo::GetConvertInfo(DWORD object, CLSID* classId,
                                                                 WORD* format,
                                                                 CLSID* /*convertDefault*/,
                                                                 LPCLSID* /*excluded*/,
                                                                 UINT* /*excludedCount*/)
{
    return Frame([&] {
        COleClientItem& item = *ItemOf(object);
        CLSID found = CLSID_NULL;
        const bool embedded = item.GetType() == ClientItemType::Embedded && item.m_lpStorage;
        if (!embedded || FAILED(ReadClassStg(item.m_lpStorage, &found)))
            item.GetClassID(&found);
        CLIPFORMAT storedFormat = 0;
        wchar_t* userType = nullptr;
        if (!item.m_lpStorage ||
            FAILED(ReadFmtUserTypeStg(item.m_lpStorage, &storedFormat, &userType)))
            storedFormat = 0;
        CoTaskMemFree(userType);
        if (classId)
            *classId = found;
        if (format)
            *format = storedFormat;
        return S_OK;
    });
}

STDMETHODIMP COlePropertiesDialog::XOleUIObjInfo::ConvertObject(DWORD object, REFCLSID newClassId)
{
    return Frame([&] {
        if (ItemOf(object)->ConvertTo(newClassId))
            return S_OK;
        YexMessageBoxById(YEX_STR_CONVERT_FAILED, MB_ICONEXCLAMATION);
        return E_FAIL;
    });
}

STDMETHODIMP COlePropertiesDialog::XOleUIObjInfo::GetViewInfo(DWORD object, HGLOBAL* picture,
                                                              DWORD* aspect, int* scale)
{
    return Frame([&] {
        COleClientItem& item = *ItemOf(object);
        if (picture)
            *picture = item.GetIconicMetafile();
        if (aspect)
            *aspect = item.GetDrawAspect();
        if (scale)
            *scale = FullScale;
        return S_OK;
    });
}

STDMETHODIMP COlePropertiesDialog::XOleUIObjInfo::SetViewInfo(DWORD object, HGLOBAL picture,
                                                              DWORD aspect, int scale,
                                                              BOOL relative)
{
    return Frame([&] {
        COleClientItem* item = ItemOf(object);
        constexpr DWORD SameAspect = static_cast<DWORD>(-1);
        constexpr int SameScale = -1;
        if (aspect != SameAspect) {
            item->OnChange(ItemChange::DrawAspect, aspect);
            item->SetDrawAspect(static_cast<DVASPECT>(aspect));
        }
        if (aspect == DVASPECT_ICON || scale == SameScale) {
            scale = FullScale;
            relative = aspect == DVASPECT_ICON;
        }
        if (picture) {
            item->SetIconicMetafile(picture);
            if (item->GetDrawAspect() == DVASPECT_ICON)
                item->OnChange(ItemChange::Changed, DVASPECT_ICON);
        }
        if (scale != SameScale)
            m_pOwner->OnApplyScale(item, scale, relative);
        return S_OK;
    });
}

} // namespace Ryk
