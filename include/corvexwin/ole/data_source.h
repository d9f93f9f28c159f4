// The data that an application offers: on the clipboard, in a drag, or as a server item's.
#pragma once

#include <corvexwin/ole/enum_array.h>
#include <corvexwin/ole/interface_methods.h>

#include <objidl.h>

namespace Ryk {

class CFile;
class COleDropSource;

/// One offered or accepted format.
struct YEX_CACHE_ENTRY {
    /// The entry owns the target device, in task memory.
    FORMATETC m_format;
    /// Owned. TYMED_NULL: rendered on request, or a format that SetData accepts.
    STGMEDIUM m_medium;
    /// DATADIR_GET or DATADIR_SET.
    DWORD m_nDirection;
};

/// An IDataObject over a cache of formats, each rendered in advance or on request. It lives
/// while COM holds references to it: the clipboard, a drag, or its maker.
class YEX_API COleDataSource : public CCmdTarget {
    YEX_DERIVED_CLASS(COleDataSource, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    COleDataSource();
    ~COleDataSource() override;

    // Filling the cache. A null record stands for the format's content, every index and any
    // medium; a given one is updated in place (its media) and its target device taken over.

    /// Takes over the memory.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL memory, FORMATETC* record = nullptr);
    /// Takes over the medium.
    void CacheData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC* record = nullptr);
    /// Rendered by OnRenderToGlobal, OnRenderToFile or OnRenderToMedium when asked for.
    void DelayRenderData(CLIPFORMAT format, FORMATETC* record = nullptr);
    /// Rendered as memory or a stream by OnRenderToFile.
    void DelayRenderFileData(CLIPFORMAT format, FORMATETC* record = nullptr);
    /// Accepted from SetData through OnAcceptData.
    void DelaySetData(CLIPFORMAT format, FORMATETC* record = nullptr);

    /// The entry for the record, emptied for reuse, or a new one. The caller fills its medium.
    /// Raises Cvx::CMemoryException.
    YEX_CACHE_ENTRY* GetCacheEntry(FORMATETC* record, DWORD dataDir);
    /// The entry that serves the request, preferring one for the same target device. Null
    /// when there is none.
    YEX_CACHE_ENTRY* Lookup(const FORMATETC* record, DWORD dataDir) const;
    /// Releases every entry.
    void Empty();

    /// Puts the source on the clipboard, which owns it from then on: the maker's reference is
    /// given up. Raises COleException.
    void SetClipboard();
    /// Leaves a copy of every format on the clipboard, if it still holds this process's source.
    static void FlushClipboard();
    /// This process's source while the clipboard still holds it, else null.
    static COleDataSource* GetClipboardOwner();

    /// With a null rectangle, the drag starts once the mouse leaves the cursor's surroundings;
    /// an all-zero one starts it at once. A null source stands for the standard one.
    DWORD DoDragDrop(DWORD allowedEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                     const RECT* startRect = nullptr, COleDropSource* dropSource = nullptr);

    struct YEX_API XDataObject : CInterfacePart<COleDataSource, IDataObject> {
        using CInterfacePart::CInterfacePart;

        YEX_DATA_OBJECT_METHODS
    } m_xDataObject{this};

protected:
    /// `memory` holds null, or the caller's block to render into. TRUE when rendered.
    virtual BOOL OnRenderToGlobal(FORMATETC* request, HGLOBAL* memory);
    /// Writes the data to the file, which is over memory or a stream. TRUE when rendered.
    virtual BOOL OnRenderToFile(FORMATETC* request, CFile* file);
    /// The medium is empty, or the caller's to render into. By default through the two above.
    virtual BOOL OnRenderToMedium(FORMATETC* request, STGMEDIUM* medium);
    /// With `release`, the source owns the medium once it accepts it.
    virtual BOOL OnAcceptData(FORMATETC* request, STGMEDIUM* medium, BOOL release);

private:
    static constexpr UINT DefaultGrowBy = 10;

    YEX_CACHE_ENTRY* AppendEntry();
    HRESULT CopyCachedMedium(const YEX_CACHE_ENTRY& entry, const FORMATETC& request,
                             STGMEDIUM* medium);
    BOOL RenderToMemory(FORMATETC* request, STGMEDIUM* medium);
    BOOL RenderToStream(FORMATETC* request, STGMEDIUM* medium);

    YEX_CACHE_ENTRY* m_pCache = nullptr;
    UINT m_nAllocated = 0;
    UINT m_nUsed = 0;

protected:
    /// Entries added when the cache is full.
    UINT m_nGrowBy = DefaultGrowBy;
};

/// Lists formats. It owns its records and their target devices.
class YEX_API CEnumFormatEtc : public CEnumArray {
    YEX_DERIVED_CLASS(CEnumFormatEtc, CEnumArray)
    YEX_HAS_INTERFACES

public:
    CEnumFormatEtc();
    ~CEnumFormatEtc() override;

    /// Takes over the record's target device. Raises Cvx::CMemoryException.
    void AddFormat(const FORMATETC* record);

protected:
    /// Each record handed out has a target device of its own. Raises Cvx::CMemoryException.
    BOOL NextElement(void* element) override;
    CEnumArray* CloneEnumerator() override;

private:
    static constexpr UINT GrowBy = 10;

    UINT m_nAllocated = 0;
};

} // namespace Ryk
