// A control's state in a storage: its archive image in the "Contents" stream, or a property set
// where the storage says it holds one; the aggregated data cache keeps its own streams beside.
#include <corvexwin/core/interface_ptr.h>

#include "olectl/persistence/persistence_internal.h"

namespace Ryk {

namespace {

/// The format id when the storage is marked with one of the property-set formats.
BOOL StoredPropsetFormat(IStorage* storage, CLSID* formatId)
{
    CLIPFORMAT format = 0;
    LPOLESTR userType = nullptr;
    if (FAILED(ReadFmtUserTypeStg(storage, &format, &userType)))
        return FALSE;
    CoTaskMemFree(userType);
    return YexPropsetFormatId(format, formatId);
}

HRESULT LoadArchiveImage(COleControl& control, IStorage* storage)
{
    CInterfacePtr<IStream> stream;
    const HRESULT opened =
        storage->OpenStream(ContentsStreamName, nullptr, ContentsReadMode, 0, stream.Receive());
    if (FAILED(opened))
        return opened;
    return control.LoadStateFromStream(stream.Get());
}

/// An archive image replaces a property set, so the storage no longer says it holds one: else
/// the next load would read the image as a set.
void ForgetPropsetFormat(IStorage* storage)
{
    CLSID formatId{};
    if (StoredPropsetFormat(storage, &formatId))
        WriteFmtUserTypeStg(storage, 0, nullptr);
}

} // namespace

STDMETHODIMP COleControl::XPersistStorage::GetClassID(CLSID* classId)
{
    return ComMethod([&](COleControl& control) { return control.GetClassID(classId); });
}

STDMETHODIMP COleControl::XPersistStorage::IsDirty()
{
    return ComMethod([](COleControl& control) { return control.StorageIsDirty(); });
}

HRESULT COleControl::StorageIsDirty()
{
    IPersistStorage* cache = GetCachePersistStorage();
    return (cache && cache->IsDirty() == S_OK) || IsModified() ? S_OK : S_FALSE;
}

STDMETHODIMP COleControl::XPersistStorage::InitNew(IStorage* storage)
{
    return ComMethod([&](COleControl& control) {
        if (IPersistStorage* cache = control.GetCachePersistStorage())
            cache->InitNew(storage);
        control.InitializeNewState();
        return S_OK;
    });
}

STDMETHODIMP COleControl::XPersistStorage::Load(IStorage* storage)
{
    return ComMethod([&](COleControl& control) {
        HRESULT result = S_OK;
        CLSID formatId{};
        if (StoredPropsetFormat(storage, &formatId)) {
            STGMEDIUM medium{};
            medium.tymed = TYMED_ISTORAGE;
            medium.pstg = storage;
            result = control.LoadPropsetFromMedium(&medium, formatId) ? S_OK : E_FAIL;
        } else {
            result = LoadArchiveImage(control, storage);
        }
        // A storage without the control's stream ends the load all the same.
        control.m_nState |= ControlState::Initialized;
        YexEmptyAmbientCache();
        if (IPersistStorage* cache = control.GetCachePersistStorage())
            cache->Load(storage);
        return result;
    });
}

STDMETHODIMP COleControl::XPersistStorage::Save(IStorage* storage, BOOL sameAsLoad)
{
    return ComMethod([&](COleControl& control) -> HRESULT {
        if (sameAsLoad && control.StorageIsDirty() == S_FALSE)
            return S_OK;
        CInterfacePtr<IStream> stream;
        HRESULT result =
            storage->CreateStream(ContentsStreamName, ContentsWriteMode, 0, 0, stream.Receive());
        if (SUCCEEDED(result)) {
            result = control.SaveStateToStream(stream.Get());
            if (SUCCEEDED(result))
                ForgetPropsetFormat(storage);
        }
        // Only a save that got through makes the control clean.
        if (sameAsLoad && SUCCEEDED(result))
            control.SetModifiedFlag(FALSE);
        if (IPersistStorage* cache = control.GetCachePersistStorage())
            cache->Save(storage, sameAsLoad);
        return result;
    });
}

STDMETHODIMP COleControl::XPersistStorage::SaveCompleted(IStorage* storage)
{
    return ComMethod([&](COleControl& control) -> HRESULT {
        if (storage)
            control.SetModifiedFlag(FALSE);
        IPersistStorage* cache = control.GetCachePersistStorage();
        return cache ? cache->SaveCompleted(storage) : S_OK;
    });
}

STDMETHODIMP COleControl::XPersistStorage::HandsOffStorage()
{
    return ComMethod([](COleControl& control) -> HRESULT {
        IPersistStorage* cache = control.GetCachePersistStorage();
        return cache ? cache->HandsOffStorage() : S_OK;
    });
}

} // namespace Ryk
