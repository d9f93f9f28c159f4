// The data source's cache of formats, and its place on the clipboard.
#include <corvexwin/ole/data_source.h>

#include "transfer_internal.h"

#include <corvexwin/core/bridge.h>
#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/ole_module.h>

#include <corvex/exceptions.h>
#include <corvex/memory.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace Ryk {
namespace {

bool FormatMatches(const YEX_CACHE_ENTRY& entry, const FORMATETC& request, DWORD dataDir)
{
    const FORMATETC& offered = entry.m_format;
    // Data rendered on request serves any index.
    const bool indexMatches =
        entry.m_medium.tymed == TYMED_NULL || offered.lindex == request.lindex;
    return offered.cfFormat == request.cfFormat && (offered.tymed & request.tymed) != 0 &&
           indexMatches && offered.dwAspect == request.dwAspect && entry.m_nDirection == dataDir;
}

enum class DeviceMatch { Exact, Any };

YEX_CACHE_ENTRY* FindEntry(YEX_CACHE_ENTRY* entries, UINT count, const FORMATETC& request,
                           DWORD dataDir, DeviceMatch deviceMatch)
{
    YEX_CACHE_ENTRY* otherDevice = nullptr;
    for (UINT index = 0; index < count; ++index) {
        YEX_CACHE_ENTRY& entry = entries[index];
        if (!FormatMatches(entry, request, dataDir))
            continue;
        if (YexSameTargetDevice(entry.m_format.ptd, request.ptd))
            return &entry;
        otherDevice = &entry;
    }
    return deviceMatch == DeviceMatch::Any ? otherDevice : nullptr;
}

void ReleaseEntry(YEX_CACHE_ENTRY& entry)
{
    CoTaskMemFree(entry.m_format.ptd);
    entry.m_format.ptd = nullptr;
    ReleaseStgMedium(&entry.m_medium);
}

FORMATETC* RecordOrDefault(FORMATETC* record, FORMATETC& fallback, CLIPFORMAT format)
{
    fallback = YexDefaultFormatEtc(format);
    return record ? record : &fallback;
}

} // namespace

bool YexSameTargetDevice(const DVTARGETDEVICE* first, const DVTARGETDEVICE* second) noexcept
{
    if (!first || !second)
        return first == second;
    return first->tdSize == second->tdSize && std::memcmp(first, second, first->tdSize) == 0;
}

std::size_t YexArrayBytes(UINT count, std::size_t elementSize) noexcept
{
    const std::uint64_t bytes = std::uint64_t{count} * elementSize;
    if (bytes > std::numeric_limits<std::uint32_t>::max())
        return std::numeric_limits<std::size_t>::max();
    return static_cast<std::size_t>(bytes);
}

DVTARGETDEVICE* YexCopyTargetDeviceOrThrow(const DVTARGETDEVICE* device)
{
    if (!device)
        return nullptr;
    auto* copy = static_cast<DVTARGETDEVICE*>(CoTaskMemAlloc(device->tdSize));
    if (!copy)
        Cvx::ThrowMemoryException();
    std::memcpy(copy, device, device->tdSize);
    return copy;
}

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource()
{
    _YEX_OLE_STATE* state = YexGetOleState();
    if (state->m_pClipboardSource == this)
        state->m_pClipboardSource = nullptr;
    Empty();
}

YEX_INTERFACE_MAP(COleDataSource, Answer::With<&COleDataSource::m_xDataObject>(IID_IDataObject))

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL memory, FORMATETC* record)
{
    FORMATETC fallback;
    FORMATETC* request = RecordOrDefault(record, fallback, format);
    request->tymed = TYMED_HGLOBAL;
    YEX_CACHE_ENTRY* entry = GetCacheEntry(request, DATADIR_GET);
    entry->m_medium = {};
    entry->m_medium.tymed = TYMED_HGLOBAL;
    entry->m_medium.hGlobal = memory;
}

void COleDataSource::CacheData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC* record)
{
    FORMATETC fallback;
    FORMATETC* request = RecordOrDefault(record, fallback, format);
    request->tymed = medium->tymed;
    YEX_CACHE_ENTRY* entry = GetCacheEntry(request, DATADIR_GET);
    entry->m_medium = *medium;
}

void COleDataSource::DelayRenderData(CLIPFORMAT format, FORMATETC* record)
{
    FORMATETC fallback = YexDefaultFormatEtc(format, TYMED_HGLOBAL);
    FORMATETC* request = record ? record : &fallback;
    if (format != 0)
        request->cfFormat = format;
    GetCacheEntry(request, DATADIR_GET)->m_medium = {};
}

void COleDataSource::DelayRenderFileData(CLIPFORMAT format, FORMATETC* record)
{
    FORMATETC fallback;
    FORMATETC* request = RecordOrDefault(record, fallback, format);
    request->tymed |= TYMED_HGLOBAL | TYMED_ISTREAM;
    GetCacheEntry(request, DATADIR_GET)->m_medium = {};
}

void COleDataSource::DelaySetData(CLIPFORMAT format, FORMATETC* record)
{
    FORMATETC fallback;
    FORMATETC* request = RecordOrDefault(record, fallback, format);
    GetCacheEntry(request, DATADIR_SET)->m_medium = {};
}

// Only an entry for the same target device is reused: one for another device, which Lookup
// would offer a reader, holds data of its own that must survive.
YEX_CACHE_ENTRY* COleDataSource::GetCacheEntry(FORMATETC* record, DWORD dataDir)
{
    YEX_CACHE_ENTRY* entry = FindEntry(m_pCache, m_nUsed, *record, dataDir, DeviceMatch::Exact);
    if (entry)
        ReleaseEntry(*entry);
    else
        entry = AppendEntry();
    entry->m_nDirection = dataDir;
    entry->m_format = *record;
    return entry;
}

YEX_CACHE_ENTRY* COleDataSource::AppendEntry()
{
    if (m_nUsed == m_nAllocated) {
        const UINT capacity = m_nAllocated + m_nGrowBy;
        auto* grown = static_cast<YEX_CACHE_ENTRY*>(
            YexAllocate(YexArrayBytes(capacity, sizeof(YEX_CACHE_ENTRY))));
        if (m_nUsed != 0)
            std::memcpy(grown, m_pCache, m_nUsed * sizeof(YEX_CACHE_ENTRY));
        Cvx::doFree(m_pCache);
        m_pCache = grown;
        m_nAllocated = capacity;
    }
    YEX_CACHE_ENTRY* entry = &m_pCache[m_nUsed];
    *entry = {};
    ++m_nUsed;
    return entry;
}

YEX_CACHE_ENTRY* COleDataSource::Lookup(const FORMATETC* record, DWORD dataDir) const
{
    return FindEntry(m_pCache, m_nUsed, *record, dataDir, DeviceMatch::Any);
}

void COleDataSource::Empty()
{
    for (UINT index = 0; index < m_nUsed; ++index)
        ReleaseEntry(m_pCache[index]);
    Cvx::doFree(m_pCache);
    m_pCache = nullptr;
    m_nAllocated = 0;
    m_nUsed = 0;
}

void COleDataSource::SetClipboard()
{
    const HRESULT result = OleSetClipboard(&m_xDataObject);
    if (result != S_OK)
        YexThrowOleException(result);
    YexGetOleState()->m_pClipboardSource = this;
    ReleaseSelf();
}

void COleDataSource::FlushClipboard()
{
    _YEX_OLE_STATE* state = YexGetOleState();
    COleDataSource* source = state->m_pClipboardSource;
    if (!source)
        return;
    if (OleIsCurrentClipboard(&source->m_xDataObject) != S_OK) {
        state->m_pClipboardSource = nullptr;
        return;
    }
    OleFlushClipboard();
}

COleDataSource* COleDataSource::GetClipboardOwner()
{
    _YEX_OLE_STATE* state = YexGetOleState();
    COleDataSource* source = state->m_pClipboardSource;
    if (source && OleIsCurrentClipboard(&source->m_xDataObject) == S_OK)
        return source;
    state->m_pClipboardSource = nullptr;
    return nullptr;
}

} // namespace Ryk
