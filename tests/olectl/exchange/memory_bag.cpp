#include "memory_bag.h"

#include <cstring>

namespace Test {

using Ryk::CInterfacePtr;

namespace {

std::vector<BYTE> StreamBytes(IStream* stream)
{
    STATSTG status{};
    stream->Stat(&status, STATFLAG_NONAME);
    std::vector<BYTE> bytes(static_cast<size_t>(status.cbSize.QuadPart));
    stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    return bytes;
}

CInterfacePtr<IStream> BytesStream(const std::vector<BYTE>& bytes)
{
    CInterfacePtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive());
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    return stream;
}

} // namespace

CMemoryBag::~CMemoryBag()
{
    for (auto& [name, value] : m_values)
        VariantClear(&value);
}

STDMETHODIMP CMemoryBag::QueryInterface(REFIID iid, void** object)
{
    if (iid != IID_IUnknown && iid != IID_IPropertyBag) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = this;
    AddRef();
    return S_OK;
}

STDMETHODIMP CMemoryBag::Write(LPCOLESTR name, VARIANT* value)
{
    m_names.push_back(name);
    if (value->vt == VT_UNKNOWN || value->vt == VT_DISPATCH) {
        CInterfacePtr<IPersistStream> persist;
        if (FAILED(persist.QueryFrom(value->punkVal, IID_IPersistStream)))
            return E_NOINTERFACE;
        CInterfacePtr<IStream> stream;
        CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive());
        const HRESULT result = OleSaveToStream(persist.Get(), stream.Get());
        if (SUCCEEDED(result))
            m_objects[name] = StreamBytes(stream.Get());
        return result;
    }
    VARIANT copy{};
    const HRESULT result = VariantCopy(&copy, value);
    if (SUCCEEDED(result)) {
        VariantClear(&m_values[name]);
        m_values[name] = copy;
    }
    return result;
}

// An object offered in the variant loads itself; otherwise one is made from the class id.
STDMETHODIMP CMemoryBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog*)
{
    if (const auto object = m_objects.find(name); object != m_objects.end()) {
        if (value->vt != VT_UNKNOWN && value->vt != VT_DISPATCH)
            return E_INVALIDARG;
        CInterfacePtr<IStream> stream = BytesStream(object->second);
        if (value->punkVal) {
            CInterfacePtr<IPersistStream> persist;
            CLSID stored{};
            if (FAILED(persist.QueryFrom(value->punkVal, IID_IPersistStream)) ||
                FAILED(ReadClassStm(stream.Get(), &stored)))
                return E_FAIL;
            return persist->Load(stream.Get());
        }
        return OleLoadFromStream(stream.Get(), IID_IUnknown,
                                 reinterpret_cast<void**>(&value->punkVal));
    }
    const auto found = m_values.find(name);
    if (found == m_values.end())
        return E_INVALIDARG;
    const VARTYPE wanted = value->vt;
    VARIANT source = found->second;
    return VariantChangeType(value, &source, 0, wanted == VT_EMPTY ? source.vt : wanted);
}

} // namespace Test
