#include <corvexwin/ole/enum_array.h>

#include <corvex/memory.h>

#include <cstring>

namespace Ryk {

YEX_DEFINE_CLASS(CEnumArray)

CEnumArray::CEnumArray(std::size_t elementSize, const void* elements, UINT count, BOOL ownsElements)
    : m_nSizeElem(elementSize),
      m_pElements(static_cast<BYTE*>(const_cast<void*>(elements))),
      m_nCount(count),
      m_bOwnsElements(ownsElements)
{}

CEnumArray::~CEnumArray()
{
    if (m_pClonedFrom)
        m_pClonedFrom->ReleaseSelf();
    if (m_bOwnsElements)
        Cvx::doFree(m_pElements);
}

BOOL CEnumArray::NextElement(void* element)
{
    if (m_nCurrent >= m_nCount)
        return FALSE;
    std::memcpy(element, m_pElements + m_nCurrent * m_nSizeElem, m_nSizeElem);
    ++m_nCurrent;
    return TRUE;
}

BOOL CEnumArray::SkipElement()
{
    if (m_nCurrent >= m_nCount)
        return FALSE;
    ++m_nCurrent;
    return TRUE;
}

void CEnumArray::ResetPosition()
{
    m_nCurrent = 0;
}

CEnumArray* CEnumArray::CloneEnumerator()
{
    return ShareElementsWith(new CEnumArray(m_nSizeElem, nullptr, 0, FALSE));
}

CEnumArray* CEnumArray::ShareElementsWith(CEnumArray* clone) const noexcept
{
    clone->m_pElements = m_pElements;
    clone->m_nCount = m_nCount;
    clone->m_nCurrent = m_nCurrent;
    clone->m_bOwnsElements = FALSE;
    return clone;
}

STDMETHODIMP CEnumArray::XEnumVOID::Next(ULONG count, void* elements, ULONG* fetched)
{
    if (fetched)
        *fetched = 0;
    return ComMethod([&](CEnumArray& enumerator) {
        auto* place = static_cast<BYTE*>(elements);
        ULONG delivered = 0;
        while (delivered < count && enumerator.NextElement(place)) {
            place += enumerator.m_nSizeElem;
            ++delivered;
        }
        if (fetched)
            *fetched = delivered;
        return delivered == count ? S_OK : S_FALSE;
    });
}

STDMETHODIMP CEnumArray::XEnumVOID::Skip(ULONG count)
{
    return ComMethodOr(S_FALSE, [&](CEnumArray& enumerator) {
        ULONG skipped = 0;
        while (skipped < count && enumerator.SkipElement())
            ++skipped;
        return skipped == count ? S_OK : S_FALSE;
    });
}

STDMETHODIMP CEnumArray::XEnumVOID::Reset()
{
    return ComMethod([](CEnumArray& enumerator) {
        enumerator.ResetPosition();
        return S_OK;
    });
}

STDMETHODIMP CEnumArray::XEnumVOID::Clone(IEnumVOID** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    return ComMethod([&](CEnumArray& source) {
        CEnumArray* clone = source.CloneEnumerator();
        CCmdTarget* first = source.m_pClonedFrom ? source.m_pClonedFrom : &source;
        first->AddRefSelf();
        clone->m_pClonedFrom = first;
        *enumerator = &clone->m_xEnumVOID;
        return S_OK;
    });
}

} // namespace Ryk
