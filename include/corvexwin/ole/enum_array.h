// The standard COM enumerators, over a flat array of elements of one size.
#pragma once

#include <corvexwin/ole/interface_map.h>

#include <cstddef>
#include <ocidl.h>

namespace Ryk {

/// The shape that every enumerator interface shares, whatever its elements.
struct IEnumVOID : IUnknown {
    /// `elements` has room for `count` elements.
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, void* elements, ULONG* fetched) = 0;
    virtual HRESULT STDMETHODCALLTYPE Skip(ULONG count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IEnumVOID** enumerator) = 0;
};

/// A derived class lists its enumerator interface at the part in its map, and clones into its
/// own class. A clone shares the elements of the first enumerator, which it keeps alive.
class YEX_API CEnumArray : public CCmdTarget {
    YEX_EXPORTED_CLASS(CEnumArray, CCmdTarget)

public:
    /// With `ownsElements`, the array is the base library's memory and is freed at the end.
    CEnumArray(std::size_t elementSize, const void* elements, UINT count, BOOL ownsElements);
    ~CEnumArray() override;

    struct YEX_API XEnumVOID : CInterfacePart<CEnumArray, IEnumVOID> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP Next(ULONG count, void* elements, ULONG* fetched) override;
        STDMETHODIMP Skip(ULONG count) override;
        STDMETHODIMP Reset() override;
        STDMETHODIMP Clone(IEnumVOID** enumerator) override;
    } m_xEnumVOID{this};

protected:
    /// Copies the current element out and moves on. FALSE at the end.
    virtual BOOL NextElement(void* element);
    virtual BOOL SkipElement();
    virtual void ResetPosition();
    /// A new enumerator of the same class over the same elements, at the same place, that does
    /// not own them.
    virtual CEnumArray* CloneEnumerator();

    /// Makes a new enumerator a clone of this one's elements, at this one's position.
    CEnumArray* ShareElementsWith(CEnumArray* clone) const noexcept;
    BOOL IsClone() const noexcept { return m_pClonedFrom != nullptr; }

    std::size_t m_nSizeElem;
    /// The first enumerator, whose elements this one shares; null when this is the first.
    CCmdTarget* m_pClonedFrom = nullptr;
    BYTE* m_pElements;
    UINT m_nCurrent = 0;
    UINT m_nCount;
    BOOL m_bOwnsElements;
};

/// Elements that start with an interface pointer. The enumerator holds a reference to each, and
/// every client gets one of its own to each element that it is handed.
class YEX_API CEnumInterfaceArray : public CEnumArray {
    YEX_EXPORTED_CLASS(CEnumInterfaceArray, CEnumArray)

public:
    ~CEnumInterfaceArray() override;

protected:
    /// Starts empty. The array grows as elements are added.
    explicit CEnumInterfaceArray(std::size_t elementSize);

    BOOL NextElement(void* element) override;
    /// Copies the element in, with a reference. Raises Cvx::CMemoryException.
    void AddElement(const void* element);

    static constexpr UINT GrowBy = 2;

    UINT m_nCapacity = 0;
};

class YEX_API CEnumUnknown : public CEnumInterfaceArray {
    YEX_EXPORTED_CLASS(CEnumUnknown, CEnumInterfaceArray)
    YEX_HAS_INTERFACES

public:
    CEnumUnknown();

    void AddUnknown(IUnknown* element) { AddElement(&element); }

protected:
    CEnumArray* CloneEnumerator() override;
};

/// Lists the sinks of a connection point.
class YEX_API CEnumConnections : public CEnumInterfaceArray {
    YEX_EXPORTED_CLASS(CEnumConnections, CEnumInterfaceArray)
    YEX_HAS_INTERFACES

public:
    CEnumConnections();

    void AddConnection(const CONNECTDATA& connection) { AddElement(&connection); }

protected:
    CEnumArray* CloneEnumerator() override;
};

/// Lists the connection points of a container.
class YEX_API CEnumConnPoints : public CEnumInterfaceArray {
    YEX_EXPORTED_CLASS(CEnumConnPoints, CEnumInterfaceArray)
    YEX_HAS_INTERFACES

public:
    CEnumConnPoints();

    void AddConnectionPoint(IConnectionPoint* point) { AddElement(&point); }

protected:
    CEnumArray* CloneEnumerator() override;
};

} // namespace Ryk
