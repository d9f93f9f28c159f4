// A control's state in a stream: the archive image of its properties.
#include <corvexwin/core/archive.h>
#include <corvexwin/ole/stream_file.h>
#include <corvexwin/olectl/prop_exchange.h>

#include "olectl/control/control_internal.h"

namespace Ryk {

namespace {

constexpr int StreamBufferSize = 4096;

/// The stream stays the caller's.
class CBorrowedStreamFile : public COleStreamFile {
public:
    explicit CBorrowedStreamFile(IStream* stream) : COleStreamFile(stream) {}
    ~CBorrowedStreamFile() override { Detach(); }
};

} // namespace

HRESULT COleControl::SaveStateToStream(IStream* stream)
{
    try {
        CBorrowedStreamFile file(stream);
        CArchive archive(&file, CArchive::Store, StreamBufferSize);
        Serialize(archive);
        // Closed here, so that a failed last flush is a failed save.
        archive.Close();
        return S_OK;
    } catch (Cvx::CException* failure) {
        failure->Delete();
        return E_FAIL;
    }
}

HRESULT COleControl::LoadStateFromStream(IStream* stream)
{
    HRESULT result = S_OK;
    try {
        CBorrowedStreamFile file(stream);
        CArchive archive(&file, CArchive::Load, StreamBufferSize);
        Serialize(archive);
        archive.Close();
    } catch (Cvx::CException* failure) {
        failure->Delete();
        OnResetState();
        result = E_FAIL;
    }
    FinishLoad();
    return result;
}

void COleControl::Serialize(CArchive& archive)
{
    CArchivePropExchange exchange(archive);
    DoPropExchange(&exchange);
    if (archive.IsLoading()) {
        BoundPropertyChanged(DISPID_UNKNOWN);
        InvalidateControl(nullptr, TRUE);
    }
}

void COleControl::OnResetState()
{
    CResetPropExchange exchange;
    DoPropExchange(&exchange);
    InvalidateControl(nullptr, TRUE);
}

void COleControl::OnSetClientSite()
{
    if (m_bDataPathPropertiesLoaded)
        return;
    CAsyncPropExchange exchange(m_dwDataPathVersion);
    DoPropExchange(&exchange);
    m_bDataPathPropertiesLoaded = TRUE;
}

} // namespace Ryk
