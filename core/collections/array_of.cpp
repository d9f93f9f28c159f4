// The arrays' storage: one buffer that grows in steps, with elements moved as plain bytes.
#include <corvexwin/core/arrays.h>

#include <corvexwin/core/errors.h>

#include "core/collections/elements.h"

#include <corvex/exceptions.h>
#include <corvex/memory.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace Ryk {
namespace {

/// The automatic step: an eighth of the size, within these bounds.
constexpr int SmallestStep = 4;
constexpr int LargestStep = 1024;
constexpr int StepDivisor = 8;

int AutomaticStep(int size)
{
    return std::clamp(size / StepDivisor, SmallestStep, LargestStep);
}

template <class Element>
Element* AllocateElements(int count)
{
    if (count < 0 || static_cast<unsigned>(count) > INT_MAX / sizeof(Element))
        Cvx::ThrowMemoryException();
    void* block = Cvx::doAlloc(count * sizeof(Element));
    if (!block)
        Cvx::ThrowMemoryException();
    return static_cast<Element*>(block);
}

int SumOf(int first, int second)
{
    if (second > INT_MAX - first)
        Cvx::ThrowMemoryException();
    return first + second;
}

} // namespace

template <class Element>
CArrayOf<Element>::~CArrayOf()
{
    Elements::Destroy(m_pData, m_nSize);
    Cvx::doFree(m_pData);
}

template <class Element>
int CArrayOf<Element>::GetSize() const noexcept
{
    return m_nSize;
}

template <class Element>
int CArrayOf<Element>::GetUpperBound() const noexcept
{
    return m_nSize - 1;
}

template <class Element>
Element CArrayOf<Element>::GetAt(int index) const
{
    return m_pData[index];
}

template <class Element>
void CArrayOf<Element>::SetAt(int index, Arg element)
{
    m_pData[index] = element;
}

template <class Element>
Element& CArrayOf<Element>::ElementAt(int index) noexcept
{
    return m_pData[index];
}

template <class Element>
const Element* CArrayOf<Element>::GetData() const noexcept
{
    return m_pData;
}

template <class Element>
Element* CArrayOf<Element>::GetData() noexcept
{
    return m_pData;
}

template <class Element>
void CArrayOf<Element>::RemoveAll()
{
    SetSize(0);
}

template <class Element>
void CArrayOf<Element>::SetSize(int newSize, int growBy)
{
    if (growBy != -1)
        m_nGrowBy = growBy;
    if (newSize < 0)
        Cvx::ThrowMemoryException();

    if (newSize == 0) {
        Elements::Destroy(m_pData, m_nSize);
        Cvx::doFree(std::exchange(m_pData, nullptr));
        m_nSize = 0;
        m_nMaxSize = 0;
        return;
    }
    if (!m_pData) {
        m_pData = AllocateElements<Element>(newSize);
        Elements::Clear(m_pData, newSize);
        m_nSize = newSize;
        m_nMaxSize = newSize;
        return;
    }
    if (newSize <= m_nMaxSize) {
        if (newSize > m_nSize)
            Elements::Clear(m_pData + m_nSize, newSize - m_nSize);
        else
            Elements::Destroy(m_pData + newSize, m_nSize - newSize);
        m_nSize = newSize;
        return;
    }

    const int step = m_nGrowBy == 0 ? AutomaticStep(m_nSize) : m_nGrowBy;
    const long long stepped = static_cast<long long>(m_nMaxSize) + step;
    const int capacity =
        stepped > newSize && stepped <= INT_MAX ? static_cast<int>(stepped) : newSize;
    Reallocate(capacity);
    Elements::Clear(m_pData + m_nSize, newSize - m_nSize);
    m_nSize = newSize;
}

template <class Element>
void CArrayOf<Element>::Reallocate(int capacity)
{
    Element* fresh = capacity > 0 ? AllocateElements<Element>(capacity) : nullptr;
    Elements::Move(fresh, m_pData, m_nSize);
    Cvx::doFree(std::exchange(m_pData, fresh));
    m_nMaxSize = capacity;
}

template <class Element>
void CArrayOf<Element>::FreeExtra()
{
    if (m_nSize != m_nMaxSize)
        Reallocate(m_nSize);
}

template <class Element>
void CArrayOf<Element>::SetAtGrow(int index, Arg element)
{
    // The element may lie in this array's buffer, which is about to move.
    const Element kept = element;
    if (index >= m_nSize)
        SetSize(SumOf(index, 1));
    m_pData[index] = kept;
}

template <class Element>
int CArrayOf<Element>::Add(Arg element)
{
    const int index = m_nSize;
    SetAtGrow(index, element);
    return index;
}

template <class Element>
int CArrayOf<Element>::Append(const CArrayOf& source)
{
    const int oldSize = m_nSize;
    const int count = source.m_nSize;
    SetSize(SumOf(oldSize, count));
    Elements::Copy(m_pData + oldSize, source.m_pData, count);
    return oldSize;
}

template <class Element>
void CArrayOf<Element>::Copy(const CArrayOf& source)
{
    if (&source == this)
        return;
    SetSize(source.m_nSize);
    Elements::Copy(m_pData, source.m_pData, m_nSize);
}

template <class Element>
void CArrayOf<Element>::OpenGap(int index, int count)
{
    if (index >= m_nSize) {
        SetSize(SumOf(index, count));
        return;
    }
    const int oldSize = m_nSize;
    SetSize(SumOf(oldSize, count));
    Elements::Move(m_pData + index + count, m_pData + index, oldSize - index);
    // The texts of strings moved on, so these are cleared without being released.
    Elements::Clear(m_pData + index, count);
}

template <class Element>
void CArrayOf<Element>::InsertAt(int index, Arg element, int count)
{
    if (!YEX_EXPECT(index >= 0 && count >= 0))
        return;
    const Element kept = element;
    OpenGap(index, count);
    std::fill_n(m_pData + index, count, kept);
}

template <class Element>
void CArrayOf<Element>::InsertAt(int startIndex, const CArrayOf& source)
{
    if (!YEX_EXPECT(startIndex >= 0) || source.m_nSize == 0)
        return;
    if (&source == this) {
        CArrayOf copy;
        copy.Copy(source);
        InsertAt(startIndex, copy);
        return;
    }
    OpenGap(startIndex, source.m_nSize);
    Elements::Copy(m_pData + startIndex, source.m_pData, source.m_nSize);
}

template <class Element>
void CArrayOf<Element>::RemoveAt(int index, int count)
{
    if (!YEX_EXPECT(index >= 0 && count >= 0 && index <= m_nSize))
        return;
    if (!YEX_EXPECT(count <= m_nSize - index))
        count = m_nSize - index;

    Elements::Destroy(m_pData + index, count);
    const int following = m_nSize - index - count;
    Elements::Move(m_pData + index, m_pData + index + count, following);
    m_nSize -= count;
}

template <class Element>
void CArrayOf<Element>::SetAt(int index, const wchar_t* text) requires HoldsStrings
{
    m_pData[index] = text;
}

template <class Element>
void CArrayOf<Element>::SetAtGrow(int index, const wchar_t* text) requires HoldsStrings
{
    if (index >= m_nSize)
        SetSize(SumOf(index, 1));
    m_pData[index] = text;
}

template <class Element>
int CArrayOf<Element>::Add(const wchar_t* text) requires HoldsStrings
{
    const int index = m_nSize;
    SetAtGrow(index, text);
    return index;
}

template <class Element>
void CArrayOf<Element>::InsertAt(int index, const wchar_t* text, int count) requires HoldsStrings
{
    if (!YEX_EXPECT(index >= 0 && count >= 0))
        return;
    OpenGap(index, count);
    for (int offset = 0; offset < count; ++offset)
        m_pData[index + offset] = text;
}

template class CArrayOf<BYTE>;
template class CArrayOf<WORD>;
template class CArrayOf<DWORD>;
template class CArrayOf<UINT>;
template class CArrayOf<void*>;
template class CArrayOf<CObject*>;
template class CArrayOf<CString>;

YEX_DEFINE_SERIAL_CLASS(CByteArray, 0)
YEX_DEFINE_SERIAL_CLASS(CWordArray, 0)
YEX_DEFINE_SERIAL_CLASS(CDWordArray, 0)
YEX_DEFINE_CLASS(CUIntArray)
YEX_DEFINE_CLASS(CPtrArray)
YEX_DEFINE_SERIAL_CLASS(CObArray, 0)
YEX_DEFINE_SERIAL_CLASS(CStringArray, 0)

} // namespace Ryk
