// Where a client item keeps its object: a storage of its own inside the compound document, or a
// compound file in memory that travels inside a flat archive.

#include <corvexwin/core/scopes.h>
#include <corvexwin/ole/client_item.h>

#include "item_internals.h"

#include "core/archive/reading_steps.h"

#include <corvexwin/core/archive.h>
#include <corvexwin/core/exception.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/stream_file.h>

#include <cstring>

namespace Ryk {
namespace {

using ItemInternals::MemoryStorageMode;
using ItemInternals::ThrowIfFailed;

/// The first field of an item's record.
constexpr DWORD ItemRecordMarker = 0x00000100;

constexpr DWORD MemoryStorageOpenMode = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD SubStorageCreateMode =
    STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD SubStorageOpenMode = STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

/// The object's IPersistStorage; raises when it has none.
CInterfacePtr<IPersistStorage> PersistOf(IOleObject* object)
{
    CInterfacePtr<IPersistStorage> persist = YexQuery<IPersistStorage>(object);
    if (!persist)
        YexThrowOleException(E_NOINTERFACE);
    return persist;
}

/// Loads the object of the item's storage, with the item as its site.
void LoadObject(COleClientItem& item)
{
    CInterfacePtr<IUnknown> object;
    item.CheckStatus(
        OleLoad(item.m_lpStorage, IID_IUnknown, item.GetClientSite(), object.ReceiveVoid()));
    if (!object ||
        FAILED(object->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&item.m_lpObject))))
        YexThrowOleException(E_OUTOFMEMORY);
}

/// Reads the fields of the item's record that come before its object. Raises the archive error
/// for a record that is not an item's.
void ReadRecord(CArchive& archive, COleClientItem& item)
{
    DWORD marker = 0;
    archive >> marker;
    if (marker != ItemRecordMarker) {
        YexThrowArchiveError(ArchiveGeneric, archive.m_strFileName);
        return;
    }
    DWORD unusedAspects = 0;
    WORD moniker = 0;
    DWORD drawAspect = 0;
    archive >> item.m_dwItemNumber >> unusedAspects >> moniker >> drawAspect;
    item.m_bMoniker = moniker != 0;
    item.m_nDrawAspect = static_cast<DVASPECT>(drawAspect);
}

/// False when the block cannot be locked, as under memory pressure.
bool CopyIntoBlock(HGLOBAL memory, const CByteArray& bytes) noexcept
{
    const CGlobalMemoryView<BYTE> block(memory);
    if (!block)
        return false;
    std::memcpy(block.Get(), bytes.GetData(), static_cast<size_t>(bytes.GetSize()));
    return true;
}

/// A new block that holds a copy of the bytes; raises the memory error when none can be had.
HGLOBAL CopyToNewBlock(const CByteArray& bytes)
{
    const auto size = static_cast<SIZE_T>(bytes.GetSize());
    HGLOBAL memory = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, size);
    if (!memory)
        YexThrowMemoryException();
    if (size != 0 && !CopyIntoBlock(memory, bytes)) {
        GlobalFree(memory);
        YexThrowMemoryException();
    }
    return memory;
}

} // namespace

void COleClientItem::GetItemStorageFlat()
{
    ThrowIfFailed(CreateILockBytesOnHGlobal(nullptr, TRUE, &m_lpLockBytes));
    const HRESULT result =
        StgCreateDocfileOnILockBytes(m_lpLockBytes, MemoryStorageMode, 0, &m_lpStorage);
    if (FAILED(result)) {
        YexReleaseAndNull(m_lpLockBytes);
        YexThrowOleException(result);
    }
}

void COleClientItem::GetItemStorageCompound()
{
    COleDocument* document = m_pDocument;
    if (!document->m_lpRootStg) {
        document->m_bEmbedded = FALSE;
        if (!document->OnNewDocument())
            YexThrowMemoryException();
    }
    wchar_t name[ItemNameLength];
    GetItemName(name);
    ThrowIfFailed(
        document->m_lpRootStg->CreateStorage(name, SubStorageCreateMode, 0, 0, &m_lpStorage));
}

void COleClientItem::ReadItemFlat(CArchive& archive)
{
    DWORD size = 0;
    archive >> size;
    // The bytes are taken as they arrive, so that a damaged size costs no more than the data.
    CByteArray stored;
    if (!ReadStoredBytes(archive, size, stored)) {
        YexThrowArchiveError(ArchiveEndOfFile, archive.m_strFileName);
        return;
    }
    HGLOBAL memory = CopyToNewBlock(stored);
    HRESULT result = CreateILockBytesOnHGlobal(memory, TRUE, &m_lpLockBytes);
    if (FAILED(result)) {
        GlobalFree(memory);
        YexThrowOleException(result);
    }
    result = StgOpenStorageOnILockBytes(m_lpLockBytes, nullptr, MemoryStorageOpenMode, nullptr, 0,
                                        &m_lpStorage);
    if (FAILED(result)) {
        YexReleaseAndNull(m_lpLockBytes);
        YexThrowOleException(result);
    }
    LoadObject(*this);
}

void COleClientItem::WriteItemFlat(CArchive& archive)
{
    const BOOL compound = m_pDocument && m_pDocument->m_bCompoundFile;
    const CInterfacePtr<IPersistStorage> persist = PersistOf(m_lpObject);
    if (compound || persist->IsDirty() == S_OK) {
        ThrowIfFailed(OleSave(persist.Get(), m_lpStorage, !compound));
        persist->SaveCompleted(nullptr);
    }
    ThrowIfFailed(m_lpStorage->Commit(STGC_OVERWRITE));
    HGLOBAL memory = nullptr;
    ThrowIfFailed(GetHGlobalFromILockBytes(m_lpLockBytes, &memory));
    STATSTG status{};
    ThrowIfFailed(m_lpLockBytes->Stat(&status, STATFLAG_NONAME));
    const DWORD size = status.cbSize.LowPart;
    const CGlobalMemoryView<const BYTE> block(memory);
    if (size != 0 && !block)
        YexThrowMemoryException();
    archive << size;
    archive.Write(block.Get(), size);
}

void COleClientItem::ReadItemCompound(CArchive& archive)
{
    if (archive.m_bForceFlat) {
        ReadItemFlat(archive);
        YexReleaseAndNull(m_lpStorage);
        YexReleaseAndNull(m_lpLockBytes);
        m_dwItemNumber = GetNewItemNumber();
        GetItemStorageCompound();
        const CInterfacePtr<IPersistStorage> persist = PersistOf(m_lpObject);
        CheckStatus(OleSave(persist.Get(), m_lpStorage, FALSE));
        persist->SaveCompleted(m_lpStorage);
        return;
    }
    wchar_t name[ItemNameLength];
    GetItemName(name);
    ThrowIfFailed(m_pDocument->m_lpRootStg->OpenStorage(name, nullptr, SubStorageOpenMode, nullptr,
                                                        0, &m_lpStorage));
    LoadObject(*this);
}

void COleClientItem::WriteItemCompound(CArchive& archive)
{
    if (archive.m_bForceFlat) {
        IStorage* keptStorage = std::exchange(m_lpStorage, nullptr);
        ILockBytes* keptLockBytes = std::exchange(m_lpLockBytes, nullptr);
        const auto restore = CScopeExit([&] {
            YexReleaseAndNull(m_lpStorage);
            YexReleaseAndNull(m_lpLockBytes);
            m_lpStorage = keptStorage;
            m_lpLockBytes = keptLockBytes;
        });
        GetItemStorageFlat();
        WriteItemFlat(archive);
        return;
    }
    const BOOL sameAsLoad = m_pDocument->m_bSameAsLoad;
    IStorage* target = m_lpStorage;
    if (!sameAsLoad) {
        wchar_t name[ItemNameLength];
        GetItemName(name);
        YexReleaseAndNull(m_lpNewStorage);
        ThrowIfFailed(m_pDocument->m_lpRootStg->CreateStorage(name, SubStorageCreateMode, 0, 0,
                                                              &m_lpNewStorage));
        target = m_lpNewStorage;
    }
    const CInterfacePtr<IPersistStorage> persist = PersistOf(m_lpObject);
    if (!sameAsLoad || persist->IsDirty() == S_OK) {
        ThrowIfFailed(OleSave(persist.Get(), target, sameAsLoad));
        m_bNeedCommit = TRUE;
    }
    // Also what the object's creation wrote into a new storage belongs to the file now.
    ThrowIfFailed(target->Commit(STGC_ONLYIFCURRENT));
}

void COleClientItem::CommitItem(BOOL success)
{
    if (!m_bNeedCommit)
        return;
    if (m_lpNewStorage && !success)
        YexReleaseAndNull(m_lpNewStorage);
    if (const CInterfacePtr<IPersistStorage> persist = YexQuery<IPersistStorage>(m_lpObject))
        persist->SaveCompleted(m_lpNewStorage);
    if (m_lpNewStorage) {
        YexReleaseAndNull(m_lpStorage);
        m_lpStorage = std::exchange(m_lpNewStorage, nullptr);
    }
    m_bNeedCommit = FALSE;
}

void COleClientItem::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << ItemRecordMarker << m_dwItemNumber
                << ItemInternals::ViewAdviseAspects(m_lpViewObject);
        archive << static_cast<WORD>(m_bMoniker ? 1 : 0);
        archive << static_cast<DWORD>(m_nDrawAspect);
        WriteItem(archive);
        return;
    }
    if (!m_pDocument)
        CDocItem::Serialize(archive);
    ReadRecord(archive, *this);
    ReadItem(archive);
    if (!FinishCreate(S_OK)) {
        YexThrowArchiveError(ArchiveGeneric, archive.m_strFileName);
        return;
    }
    if (m_bMoniker) {
        CInterfacePtr<IMoniker> relative;
        m_xOleClientSite.GetMoniker(OLEGETMONIKER_FORCEASSIGN, OLEWHICHMK_OBJREL,
                                    relative.Receive());
    }
    if (m_pDocument && m_dwItemNumber >= m_pDocument->m_dwNextItemNumber)
        m_pDocument->m_dwNextItemNumber = m_dwItemNumber + 1;
}

} // namespace Ryk
