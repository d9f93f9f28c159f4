// What a client item asks of its object and sets on it: class, extents, names, icons and the
// update rules of a link.

#include <corvexwin/ole/client_item.h>

#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/ole_exception.h>

#include <cwchar>

namespace Ryk {
namespace {

constexpr UINT FileTitleCapacity = 260;
/// The longest icon location read from the registry, in bytes.
constexpr LONG IconLocationBytes = 522;
/// What ExtractIconW answers for a file that is not an icon source.
const HICON NotAnIconFile = reinterpret_cast<HICON>(1);

FORMATETC IconFormat()
{
    return {CF_METAFILEPICT, nullptr, DVASPECT_ICON, -1, TYMED_MFPICT};
}

DVASPECT Effective(DVASPECT aspect, DVASPECT drawAspect)
{
    return aspect == static_cast<DVASPECT>(-1) ? drawAspect : aspect;
}

/// Splits "path,index" at the first comma: the path stays in `location`, the index is returned
/// (0 without a comma).
int YexParseIconLocation(wchar_t* location)
{
    wchar_t* comma = std::wcschr(location, L',');
    if (!comma)
        return 0;
    *comma = L'\0';
    return static_cast<int>(_wtol(comma + 1));
}

HINSTANCE ApplicationInstance()
{
    CWinApp* application = YexGetModuleState()->m_pApplication;
    return application ? application->m_hModuleInstance : YexGetInstanceHandle();
}

/// The icon named by the default value of "DefaultIcon" under the key; null when there is none.
HICON IconUnder(HKEY root, const wchar_t* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return nullptr;
    wchar_t location[IconLocationBytes / sizeof(wchar_t)] = {};
    DWORD bytes = sizeof location - sizeof(wchar_t);
    const LONG read =
        RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(location), &bytes);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS)
        return nullptr;
    const int index = YexParseIconLocation(location);
    HICON icon = ExtractIconW(ApplicationInstance(), location, static_cast<UINT>(index));
    return icon == NotAnIconFile ? nullptr : icon;
}

} // namespace

void COleClientItem::GetClassID(CLSID* classId) const
{
    if (!m_lpObject || FAILED(m_lpObject->GetUserClassID(classId)))
        *classId = CLSID_NULL;
}

BOOL COleClientItem::GetExtent(SIZE* size, DVASPECT aspect)
{
    if (!m_lpObject)
        return FALSE;
    m_scLast = m_lpObject->GetExtent(Effective(aspect, m_nDrawAspect), size);
    return m_scLast == S_OK;
}

BOOL COleClientItem::GetCachedExtent(SIZE* size, DVASPECT aspect)
{
    if (!m_lpViewObject)
        return FALSE;
    DVTARGETDEVICE* device = m_pDocument ? m_pDocument->m_ptd : nullptr;
    m_scLast = m_lpViewObject->GetExtent(Effective(aspect, m_nDrawAspect), -1, device, size);
    return m_scLast == S_OK;
}

void COleClientItem::SetExtent(const SIZE& size, DVASPECT aspect)
{
    SIZE extent = size;
    CheckStatus(m_lpObject->SetExtent(aspect, &extent));
}

void COleClientItem::SetHostNames(const wchar_t* application, const wchar_t* object)
{
    CheckStatus(m_lpObject->SetHostNames(application, object));
}

void COleClientItem::GetUserType(USERCLASSTYPE form, CString& type)
{
    wchar_t* text = nullptr;
    CheckStatus(m_lpObject->GetUserType(form, &text));
    type = text ? text : L"";
    CoTaskMemFree(text);
}

BOOL COleClientItem::IsModified() const
{
    HRESULT dirty = E_NOINTERFACE;
    if (const auto storage = YexQuery<IPersistStorage>(m_lpObject))
        dirty = storage->IsDirty();
    else if (const auto streamInit = YexQuery<IPersistStreamInit>(m_lpObject))
        dirty = streamInit->IsDirty();
    else if (const auto stream = YexQuery<IPersistStream>(m_lpObject))
        dirty = stream->IsDirty();
    // An object that cannot tell counts as modified.
    return dirty != S_FALSE;
}

BOOL COleClientItem::SetIconicMetafile(HGLOBAL metafilePicture)
{
    const auto cache = YexQuery<IOleCache>(m_lpObject);
    if (!cache)
        return FALSE;
    FORMATETC format = IconFormat();
    DWORD connection = 0;
    if (FAILED(cache->Cache(&format, ADVF_NODATA | ADVF_PRIMEFIRST | ADVF_ONLYONCE, &connection)))
        return FALSE;
    if (!metafilePicture)
        return TRUE;
    STGMEDIUM medium{};
    medium.tymed = TYMED_MFPICT;
    medium.hMetaFilePict = metafilePicture;
    return SUCCEEDED(cache->SetData(&format, &medium, FALSE));
}

HGLOBAL COleClientItem::GetIconicMetafile()
{
    FORMATETC format = IconFormat();
    if (const auto data = YexQuery<IDataObject>(m_lpObject)) {
        STGMEDIUM medium{};
        if (SUCCEEDED(data->GetData(&format, &medium))) {
            if (!medium.pUnkForRelease)
                return medium.hMetaFilePict;
            ReleaseStgMedium(&medium);
            return nullptr;
        }
    }
    CLSID classId = CLSID_NULL;
    if (!m_lpObject || FAILED(m_lpObject->GetUserClassID(&classId)))
        return nullptr;
    wchar_t title[FileTitleCapacity] = {};
    const wchar_t* label = nullptr;
    if (m_nItemType == ClientItemType::Link) {
        if (const auto link = YexQuery<IOleLink>(m_lpObject)) {
            wchar_t* display = nullptr;
            if (SUCCEEDED(link->GetSourceDisplayName(&display)) && display && *display) {
                YexGetFileTitle(display, title, FileTitleCapacity);
                label = title;
            }
            CoTaskMemFree(display);
        }
    }
    HGLOBAL icon = OleGetIconOfClass(classId, const_cast<wchar_t*>(label), label == nullptr);
    if (!icon)
        return nullptr;
    SetIconicMetafile(icon);
    return icon;
}

HICON COleClientItem::GetIconFromRegistry() const
{
    CLSID classId = CLSID_NULL;
    GetClassID(&classId);
    if (IsEqualCLSID(classId, CLSID_NULL))
        return nullptr;
    return GetIconFromRegistry(classId);
}

HICON COleClientItem::GetIconFromRegistry(CLSID& classId)
{
    wchar_t* classText = nullptr;
    if (FAILED(StringFromCLSID(classId, &classText)))
        return nullptr;
    CString classKey = L"CLSID\\";
    classKey += classText;
    classKey += L"\\DefaultIcon";
    CoTaskMemFree(classText);
    if (HICON icon = IconUnder(HKEY_CLASSES_ROOT, classKey))
        return icon;
    return IconUnder(HKEY_CLASSES_ROOT, L"DocShortcut\\DefaultIcon");
}

OLEUPDATE COleClientItem::GetLinkUpdateOptions()
{
    const auto link = YexQuery<IOleLink>(m_lpObject);
    DWORD options = 0;
    CheckStatus(link ? link->GetUpdateOptions(&options) : E_NOINTERFACE);
    return static_cast<OLEUPDATE>(options);
}

void COleClientItem::SetLinkUpdateOptions(OLEUPDATE options)
{
    const auto link = YexQuery<IOleLink>(m_lpObject);
    CheckStatus(link ? link->SetUpdateOptions(options) : E_NOINTERFACE);
}

BOOL COleClientItem::UpdateLink()
{
    m_scLast = S_OK;
    if (m_lpObject->IsUpToDate() != S_OK) {
        m_scLast = m_lpObject->Update();
        if (m_pDocument)
            m_pDocument->SetModified(TRUE);
    }
    return m_scLast == S_OK;
}

} // namespace Ryk
