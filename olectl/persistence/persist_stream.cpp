// A control's state through IPersistStreamInit and IPersistMemory: the archive image of its
// properties, in a stream or in the caller's block.
#include <corvexwin/core/archive.h>
#include <corvexwin/core/mem_file.h>

#include "olectl/persistence/persistence_internal.h"

namespace Ryk {

namespace {

constexpr UINT MemoryArchiveBuffer = 4096;

} // namespace

void COleControl::InitializeNewState()
{
    OnResetState();
    // A new control has nothing saved yet, so it stays as modified as it was.
    const DWORD modified = m_nState & ControlState::Modified;
    FinishLoad();
    m_nState |= modified;
}

void COleControl::FinishLoad()
{
    m_nState &= ~ControlState::Modified;
    m_nState |= ControlState::LoadedSinceSiteSet | ControlState::Initialized;
    YexEmptyAmbientCache();
}

// IPersistStreamInit.

STDMETHODIMP COleControl::XPersistStreamInit::GetClassID(CLSID* classId)
{
    return ComMethod([&](COleControl& control) { return control.GetClassID(classId); });
}

STDMETHODIMP COleControl::XPersistStreamInit::IsDirty()
{
    return ComMethod([](COleControl& control) { return control.IsModified() ? S_OK : S_FALSE; });
}

STDMETHODIMP COleControl::XPersistStreamInit::Load(IStream* stream)
{
    return ComMethod([&](COleControl& control) { return control.LoadStateFromStream(stream); });
}

STDMETHODIMP COleControl::XPersistStreamInit::Save(IStream* stream, BOOL clearDirty)
{
    return ComMethod([&](COleControl& control) {
        const HRESULT saved = control.SaveStateToStream(stream);
        // A failed save leaves the control dirty, so that the next save writes it again.
        if (clearDirty && SUCCEEDED(saved))
            control.SetModifiedFlag(FALSE);
        return saved;
    });
}

STDMETHODIMP COleControl::XPersistStreamInit::GetSizeMax(ULARGE_INTEGER* /*size*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistStreamInit::InitNew()
{
    return ComMethod([](COleControl& control) {
        control.InitializeNewState();
        return S_OK;
    });
}

// IPersistMemory.

STDMETHODIMP COleControl::XPersistMemory::GetClassID(CLSID* classId)
{
    return ComMethod([&](COleControl& control) { return control.GetClassID(classId); });
}

STDMETHODIMP COleControl::XPersistMemory::IsDirty()
{
    return ComMethod([](COleControl& control) { return control.IsModified() ? S_OK : S_FALSE; });
}

STDMETHODIMP COleControl::XPersistMemory::Load(void* memory, ULONG size)
{
    return ComMethod([&](COleControl& control) {
        HRESULT result = S_OK;
        try {
            CMemFile file(static_cast<BYTE*>(memory), size);
            CArchive archive(&file, CArchive::Load, MemoryArchiveBuffer);
            control.Serialize(archive);
            archive.Close();
        } catch (Cvx::CException* failure) {
            failure->Delete();
            control.OnResetState();
            result = E_FAIL;
        }
        control.FinishLoad();
        return result;
    });
}

STDMETHODIMP COleControl::XPersistMemory::Save(void* /*memory*/, BOOL /*clearDirty*/,
                                               ULONG /*size*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistMemory::GetSizeMax(ULONG* /*size*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistMemory::InitNew()
{
    return ComMethod([](COleControl& control) {
        control.InitializeNewState();
        return S_OK;
    });
}

} // namespace Ryk
