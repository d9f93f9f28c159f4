// A server item's data: the data sources that carry it to the clipboard, a drag or a container,
// and its picture as a metafile.
#include <corvexwin/ole/server_item.h>

#include <corvexwin/core/owned_handle.h>
#include <corvexwin/docview/metafile_dc.h>
#include <corvexwin/ole/data_helpers.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/server_doc.h>

#include <cstdlib>

namespace Ryk {
namespace {

constexpr DWORD EmbeddingStorageMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

void CheckOle(HRESULT result)
{
    if (FAILED(result))
        YexThrowOleException(result);
}

/// Sets the document's save flags for writing an embedding, and sets them back.
class CEmbeddingSaveScope : CNonCopyable {
public:
    explicit CEmbeddingSaveScope(COleDocument& document) noexcept : m_document(document)
    {
        m_document.m_bSameAsLoad = FALSE;
        m_document.m_bRemember = FALSE;
    }
    ~CEmbeddingSaveScope()
    {
        m_document.m_bSameAsLoad = TRUE;
        m_document.m_bRemember = TRUE;
    }

private:
    COleDocument& m_document;
};

/// The pixels in HIMETRIC, or 0 by 0 when none are given.
SIZEL HimetricSize(const SIZE* pixels)
{
    SIZEL himetric{};
    if (pixels) {
        const SIZEL given{pixels->cx, pixels->cy};
        YexPixelsToHimetric(&himetric, &given);
    }
    return himetric;
}

POINTL HimetricPoint(const POINT* pixels)
{
    const SIZE asSize = pixels ? SIZE{pixels->x, pixels->y} : SIZE{};
    const SIZEL himetric = HimetricSize(&asSize);
    return {himetric.cx, himetric.cy};
}

using COwnedMetafile = COwnedHandle<HMETAFILE, ::DeleteMetaFile>;

/// The item's drawing recorded for the device (the display when null); null when the metafile or
/// the device's context cannot be made, or the drawing fails. The caller owns the metafile.
HMETAFILE RecordPicture(COleServerItem& item, const DVTARGETDEVICE* device, DVASPECT aspect,
                        SIZE& size)
{
    // The attribute context outlives the metafile's object, which lets it go when it closes.
    const COwnedDC attributes(YexCreateDCFromTargetDevice(device));
    CMetaFileDC metafile;
    if (!attributes || !metafile.Attach(::CreateMetaFileW(nullptr)))
        return nullptr;
    metafile.SetAttribDC(attributes.Get());
    const BOOL drawn = item.OnDrawEx(&metafile, aspect, size);
    COwnedMetafile picture(metafile.Close());
    return drawn ? picture.Detach() : nullptr;
}

} // namespace

COleDataSource* COleServerItem::CreateDataSource(BOOL includeLink, POINT* offset, SIZE* size)
{
    auto* source = new COleDataSource;
    try {
        FillDataSource(source, includeLink, offset, size);
    } catch (...) {
        delete source;
        throw;
    }
    return source;
}

void COleServerItem::FillDataSource(COleDataSource* source, BOOL includeLink, POINT* offset,
                                    SIZE* size)
{
    CacheEmbedding(source);
    const SIZEL extent = HimetricSize(size);
    const POINTL position = HimetricPoint(offset);
    source->CacheGlobalData(YexGetOleClipboardFormat(OleClipboardFormat::ObjectDescriptor),
                            DescribeObject(position, extent));
    CacheOwnFormats(source);
    if (includeLink)
        CacheLinkSource(source, position, extent);
}

void COleServerItem::CacheEmbedding(COleDataSource* source)
{
    CInterfacePtr<ILockBytes> bytes;
    CheckOle(CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.Receive()));
    CInterfacePtr<IStorage> storage;
    CheckOle(StgCreateDocfileOnILockBytes(bytes.Get(), EmbeddingStorageMode, 0, storage.Receive()));
    {
        COleServerDoc* document = GetDocument();
        const CEmbeddingSaveScope flags(*document);
        OnSaveEmbedding(storage.Get());
        document->CommitItems(FALSE);
    }
    STGMEDIUM embedding{};
    embedding.tymed = TYMED_ISTORAGE;
    embedding.pstg = storage.Detach();
    source->CacheData(YexGetOleClipboardFormat(OleClipboardFormat::EmbedSource), &embedding);
}

HGLOBAL COleServerItem::DescribeObject(POINTL position, SIZEL extent)
{
    // The descriptor asks the item's own interfaces, whose releases must not end it.
    InterlockedIncrement(&m_nReferences);
    const HGLOBAL descriptor =
        YexGetObjectDescriptor(&m_xOleObject, nullptr, DVASPECT_CONTENT, position, &extent);
    InterlockedDecrement(&m_nReferences);
    if (!descriptor)
        YexThrowMemoryException();
    return descriptor;
}

void COleServerItem::CacheOwnFormats(COleDataSource* source)
{
    CInterfacePtr<IEnumFORMATETC> formats;
    if (FAILED(m_xDataObject.EnumFormatEtc(DATADIR_GET, formats.Receive())) || !formats)
        return;
    FORMATETC format;
    while (formats->Next(1, &format, nullptr) == S_OK) {
        STGMEDIUM medium{};
        if (FAILED(m_xDataObject.GetData(&format, &medium))) {
            CoTaskMemFree(format.ptd);
            continue;
        }
        if (medium.pUnkForRelease) {
            // Data that stays someone else's cannot be kept in the source.
            ReleaseStgMedium(&medium);
            CoTaskMemFree(format.ptd);
            continue;
        }
        source->CacheData(format.cfFormat, &medium, &format);
    }
}

void COleServerItem::CacheLinkSource(COleDataSource* source, POINTL position, SIZEL extent)
{
    CInterfacePtr<IMoniker> moniker;
    moniker.Attach(GetMoniker(OLEGETMONIKER_TEMPFORUSER));
    if (!moniker)
        return;
    CInterfacePtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive())))
        YexThrowMemoryException();
    CheckOle(OleSaveToStream(moniker.Get(), stream.Get()));
    const COleServerDoc* document = GetDocument();
    const CLSID classId = document->m_pFactory ? document->m_pFactory->GetClassID() : CLSID_NULL;
    CheckOle(WriteClassStm(stream.Get(), classId));
    constexpr LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    STGMEDIUM link{};
    link.tymed = TYMED_ISTREAM;
    link.pstm = stream.Detach();
    source->CacheData(YexGetOleClipboardFormat(OleClipboardFormat::LinkSource), &link);
    source->CacheGlobalData(YexGetOleClipboardFormat(OleClipboardFormat::LinkSourceDescriptor),
                            DescribeObject(position, extent));
}

void COleServerItem::CopyToClipboard(BOOL includeLink)
{
    COleDataSource* source = CreateDataSource(includeLink);
    try {
        source->SetClipboard();
    } catch (...) {
        source->ReleaseSelf();
        throw;
    }
}

DWORD COleServerItem::DoDragDrop(RECT* itemRect, POINT offset, BOOL includeLink, DWORD allowed,
                                 RECT* startRect)
{
    SIZE itemSize{itemRect->right - itemRect->left, itemRect->bottom - itemRect->top};
    COleDataSource* source = CreateDataSource(includeLink, &offset, &itemSize);
    try {
        FORMATETC link{YexGetOleClipboardFormat(OleClipboardFormat::LinkSource), nullptr,
                       DVASPECT_CONTENT, -1, TYMED_ISTREAM};
        if (source->m_xDataObject.QueryGetData(&link) == S_OK)
            allowed |= DROPEFFECT_LINK;
        const RECT corner{itemRect->left, itemRect->top, itemRect->left, itemRect->top};
        const DWORD effect = source->DoDragDrop(allowed, startRect ? startRect : &corner);
        source->ReleaseSelf();
        return effect;
    } catch (...) {
        source->ReleaseSelf();
        throw;
    }
}

BOOL COleServerItem::GetMetafileData(FORMATETC* request, STGMEDIUM* medium)
{
    if (!(request->tymed & TYMED_MFPICT) || medium->hGlobal)
        return FALSE;
    const auto aspect = static_cast<DVASPECT>(request->dwAspect);
    SIZE size{};
    COwnedMetafile picture(RecordPicture(*this, request->ptd, aspect, size));
    if (!picture)
        return FALSE;
    if (size.cx == 0 && size.cy == 0)
        OnGetExtent(aspect, size);

    COwnedGlobalMemory memory(::GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, sizeof(METAFILEPICT)));
    {
        const CGlobalMemoryView<METAFILEPICT> record(memory.Get());
        if (!record)
            return FALSE;
        *record.Get() = {MM_ANISOTROPIC, size.cx, std::abs(size.cy), picture.Detach()};
    }
    medium->tymed = TYMED_MFPICT;
    medium->hMetaFilePict = memory.Detach();
    medium->pUnkForRelease = nullptr;
    return TRUE;
}

} // namespace Ryk
