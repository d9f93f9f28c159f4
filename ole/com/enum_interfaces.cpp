// Enumerators of interfaces, and of records that start with one.
#include <corvexwin/ole/enum_array.h>

#include <corvexwin/core/bridge.h>

#include <corvex/memory.h>

#include <cstring>

namespace Ryk {
namespace {

IUnknown* InterfaceAt(const BYTE* element)
{
    IUnknown* pointer = nullptr;
    std::memcpy(&pointer, element, sizeof pointer);
    return pointer;
}

void AddRefAt(const BYTE* element)
{
    if (IUnknown* pointer = InterfaceAt(element))
        pointer->AddRef();
}

} // namespace

YEX_DEFINE_CLASS(CEnumInterfaceArray)
YEX_DEFINE_CLASS(CEnumUnknown)
YEX_DEFINE_CLASS(CEnumConnections)
YEX_DEFINE_CLASS(CEnumConnPoints)

YEX_INTERFACE_MAP(CEnumUnknown, Answer::With<&CEnumUnknown::m_xEnumVOID>(IID_IEnumUnknown))
YEX_INTERFACE_MAP(CEnumConnections,
                  Answer::With<&CEnumConnections::m_xEnumVOID>(IID_IEnumConnections))
YEX_INTERFACE_MAP(CEnumConnPoints,
                  Answer::With<&CEnumConnPoints::m_xEnumVOID>(IID_IEnumConnectionPoints))

CEnumInterfaceArray::CEnumInterfaceArray(std::size_t elementSize)
    : CEnumArray(elementSize, nullptr, 0, TRUE)
{}

CEnumInterfaceArray::~CEnumInterfaceArray()
{
    if (IsClone())
        return;
    for (UINT index = 0; index < m_nCount; ++index) {
        if (IUnknown* pointer = InterfaceAt(m_pElements + index * m_nSizeElem))
            pointer->Release();
    }
}

BOOL CEnumInterfaceArray::NextElement(void* element)
{
    const UINT current = m_nCurrent;
    if (!CEnumArray::NextElement(element))
        return FALSE;
    AddRefAt(m_pElements + current * m_nSizeElem);
    return TRUE;
}

void CEnumInterfaceArray::AddElement(const void* element)
{
    if (m_nCount == m_nCapacity) {
        const UINT capacity = m_nCapacity + GrowBy;
        auto* grown = static_cast<BYTE*>(YexAllocate(capacity * m_nSizeElem));
        if (m_nCount != 0)
            std::memcpy(grown, m_pElements, m_nCount * m_nSizeElem);
        Cvx::doFree(m_pElements);
        m_pElements = grown;
        m_nCapacity = capacity;
    }
    BYTE* place = m_pElements + m_nCount * m_nSizeElem;
    std::memcpy(place, element, m_nSizeElem);
    AddRefAt(place);
    ++m_nCount;
}

CEnumUnknown::CEnumUnknown() : CEnumInterfaceArray(sizeof(IUnknown*)) {}

CEnumArray* CEnumUnknown::CloneEnumerator()
{
    return ShareElementsWith(new CEnumUnknown);
}

CEnumConnections::CEnumConnections() : CEnumInterfaceArray(sizeof(CONNECTDATA)) {}

CEnumArray* CEnumConnections::CloneEnumerator()
{
    return ShareElementsWith(new CEnumConnections);
}

CEnumConnPoints::CEnumConnPoints() : CEnumInterfaceArray(sizeof(IConnectionPoint*)) {}

CEnumArray* CEnumConnPoints::CloneEnumerator()
{
    return ShareElementsWith(new CEnumConnPoints);
}

} // namespace Ryk
