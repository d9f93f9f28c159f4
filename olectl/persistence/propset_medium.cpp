// A control's properties as a property set in a storage or stream medium: the clipboard form of
// its state.
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/olectl/prop_exchange.h>
#include <corvexwin/olectl/prop_set.h>

#include "olectl/persistence/persistence_internal.h"

namespace Ryk {

namespace {

/// The format id of the older property-set format, read for controls that convert from it.
constexpr GUID ConvertedPropsetFormatId = {
    0xFB8F0822, 0x0164, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};

/// A compound file on global memory, with "Contents" in it; both null when they cannot be made.
HRESULT CreateStorageMedium(IStorage** storage, IStream** stream)
{
    CInterfacePtr<ILockBytes> bytes;
    HRESULT result = CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.Receive());
    if (SUCCEEDED(result))
        result = StgCreateDocfileOnILockBytes(bytes.Get(), ContentsWriteMode, 0, storage);
    if (SUCCEEDED(result))
        result = (*storage)->CreateStream(ContentsStreamName, ContentsWriteMode, 0, 0, stream);
    if (FAILED(result) && *storage) {
        (*storage)->Release();
        *storage = nullptr;
    }
    return result;
}

/// A stream on an empty global block that goes with the stream.
HRESULT CreateStreamMedium(IStream** stream)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, 0);
    if (!block)
        return E_OUTOFMEMORY;
    const HRESULT result = CreateStreamOnHGlobal(block, TRUE, stream);
    if (FAILED(result))
        GlobalFree(block);
    return result;
}

/// Where the set is written: the caller's medium, or a new one of the kind it allows.
struct CPropsetTarget {
    CInterfacePtr<IStorage> storage;
    CInterfacePtr<IStream> stream;
    bool inStorage = false;
    /// The caller's medium, which keeps its own reference.
    bool supplied = false;
};

bool PrepareTarget(const FORMATETC& format, const STGMEDIUM& medium, CPropsetTarget& target)
{
    const bool storageAllowed = (format.tymed & TYMED_ISTORAGE) != 0;
    const bool streamAllowed = (format.tymed & TYMED_ISTREAM) != 0;
    if (medium.tymed == TYMED_ISTORAGE && medium.pstg && storageAllowed) {
        target.inStorage = true;
        target.supplied = true;
        target.storage = CInterfacePtr<IStorage>(medium.pstg);
        return SUCCEEDED(medium.pstg->CreateStream(ContentsStreamName, ContentsWriteMode, 0, 0,
                                                   target.stream.Receive()));
    }
    if (medium.tymed == TYMED_ISTREAM && medium.pstm && streamAllowed) {
        target.supplied = true;
        target.stream = CInterfacePtr<IStream>(medium.pstm);
        return true;
    }
    if (storageAllowed) {
        target.inStorage = true;
        return SUCCEEDED(CreateStorageMedium(target.storage.Receive(), target.stream.Receive()));
    }
    if (streamAllowed)
        return SUCCEEDED(CreateStreamMedium(target.stream.Receive()));
    return false;
}

/// The stream that holds the set in a medium, with a reference; null when there is none.
IStream* OpenSourceStream(const STGMEDIUM& medium)
{
    if (medium.tymed == TYMED_ISTREAM && medium.pstm) {
        medium.pstm->AddRef();
        return medium.pstm;
    }
    IStream* stream = nullptr;
    if (medium.tymed == TYMED_ISTORAGE && medium.pstg &&
        SUCCEEDED(
            medium.pstg->OpenStream(ContentsStreamName, nullptr, ContentsReadMode, 0, &stream)))
        return stream;
    return nullptr;
}

} // namespace

BOOL COleControl::SavePropsetToMedium(const FORMATETC* format, STGMEDIUM* medium, REFCLSID formatId)
{
    CPropsetTarget target;
    if (!PrepareTarget(*format, *medium, target))
        return FALSE;

    CLSID classId{};
    GetClassID(&classId);
    CPropSet set(classId);
    CPropSetSection* section = set.AddSection(formatId);
    section->SetSectionName(AmbientDisplayName());
    try {
        CPropsetPropExchange exchange(*section, target.storage.Get(), FALSE);
        DoPropExchange(&exchange);
    } catch (Cvx::CException* failure) {
        failure->Delete();
        return FALSE;
    }
    if (!set.WriteToStream(target.stream.Get()))
        return FALSE;

    if (target.supplied)
        return TRUE;
    medium->pUnkForRelease = nullptr;
    if (target.inStorage) {
        medium->tymed = TYMED_ISTORAGE;
        medium->pstg = target.storage.Detach();
    } else {
        medium->tymed = TYMED_ISTREAM;
        medium->pstm = target.stream.Detach();
    }
    return TRUE;
}

BOOL COleControl::LoadPropsetFromMedium(const STGMEDIUM* medium, REFCLSID formatId)
{
    CInterfacePtr<IStream> stream;
    stream.Attach(OpenSourceStream(*medium));
    CPropSet set;
    CPropSetSection* section = nullptr;
    if (stream && set.ReadFromStream(stream.Get()))
        section = set.GetSection(formatId);
    if (!section) {
        // A load that found nothing still ends like any other load.
        m_nState |= ControlState::Initialized;
        YexEmptyAmbientCache();
        return FALSE;
    }

    if (IsEqualGUID(formatId, ConvertedPropsetFormatId))
        m_nState |= ControlState::ConvertedFormat;
    else
        m_nState &= ~ControlState::ConvertedFormat;
    BOOL loaded = TRUE;
    try {
        IStorage* storage = medium->tymed == TYMED_ISTORAGE ? medium->pstg : nullptr;
        CPropsetPropExchange exchange(*section, storage, TRUE);
        DoPropExchange(&exchange);
    } catch (Cvx::CException* failure) {
        failure->Delete();
        loaded = FALSE;
    }
    BoundPropertyChanged(DISPID_UNKNOWN);
    InvalidateControl(nullptr, TRUE);
    m_nState &= ~ControlState::ConvertedFormat;
    FinishLoad();
    stream.Release();
    BoundPropertyChanged(DISPID_UNKNOWN);
    return loaded;
}

} // namespace Ryk
