// The small COM object in which a property bag carries a blob.
#pragma once

#include <corvexwin/core/api.h>

#include <objidl.h>

namespace Ryk {

/// Saves and loads a blob (a movable block of a 32-bit count and the bytes) through a stream.
/// It never frees the blob it holds: whoever takes the blob out owns it. It frees itself when
/// the last reference goes.
class YEX_API CBlobProperty final : public IPersistStream {
public:
    /// Starts with one reference. The blob may be null.
    explicit CBlobProperty(HGLOBAL blob = nullptr) noexcept;
    CBlobProperty(const CBlobProperty&) = delete;
    CBlobProperty& operator=(const CBlobProperty&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetClassID(CLSID* classId) override;
    STDMETHODIMP IsDirty() override;
    /// Replaces the blob only when the whole blob could be read.
    STDMETHODIMP Load(IStream* stream) override;
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;

    /// Not handed over: the caller owns what it takes out.
    HGLOBAL GetBlob() const noexcept { return m_hBlob; }

private:
    ~CBlobProperty() = default;

    LONG m_nRefCount = 1;
    HGLOBAL m_hBlob;
};

} // namespace Ryk
