// A property bag that keeps its values in memory, as a container keeps them in its page: plain
// values as variants, objects as the bytes that they save of themselves.
#pragma once

#include <corvexwin/core/interface_ptr.h>

#include <map>
#include <ocidl.h>
#include <string>
#include <vector>

namespace Test {

class CMemoryBag final : public IPropertyBag {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nReferences; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nReferences; }
    STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) override;
    STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override;

    ~CMemoryBag();

    /// The written names, in order.
    std::vector<std::wstring> m_names;
    std::map<std::wstring, VARIANT> m_values;
    /// Objects: their class id and data.
    std::map<std::wstring, std::vector<BYTE>> m_objects;
    ULONG m_nReferences = 1;
};

} // namespace Test
