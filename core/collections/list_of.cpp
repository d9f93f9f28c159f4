// The lists: nodes linked both ways, taken from blocks and kept on a free list when removed.
#include <corvexwin/core/lists.h>

#include <corvexwin/core/errors.h>

#include "core/collections/elements.h"

#include <utility>

namespace Ryk {

template <class Element>
CListOf<Element>::CListOf(int blockSize) noexcept
    : m_nBlockSize(YEX_EXPECT(blockSize > 0) ? blockSize : 1)
{}

template <class Element>
CListOf<Element>::~CListOf()
{
    RemoveAll();
}

template <class Element>
int CListOf<Element>::GetCount() const noexcept
{
    return m_nCount;
}

template <class Element>
bool CListOf<Element>::IsEmpty() const noexcept
{
    return m_nCount == 0;
}

template <class Element>
auto CListOf<Element>::NodeAt(YEX_POSITION position) noexcept -> CNode*
{
    return reinterpret_cast<CNode*>(position);
}

template <class Element>
YEX_POSITION CListOf<Element>::GetHeadPosition() const noexcept
{
    return reinterpret_cast<YEX_POSITION>(m_pHead);
}

template <class Element>
YEX_POSITION CListOf<Element>::GetTailPosition() const noexcept
{
    return reinterpret_cast<YEX_POSITION>(m_pTail);
}

template <class Element>
Element& CListOf<Element>::GetNext(YEX_POSITION& position) noexcept
{
    CNode* node = NodeAt(position);
    position = reinterpret_cast<YEX_POSITION>(node->m_pNext);
    return node->m_element;
}

template <class Element>
const Element& CListOf<Element>::GetNext(YEX_POSITION& position) const noexcept
{
    return const_cast<CListOf*>(this)->GetNext(position);
}

template <class Element>
Element& CListOf<Element>::GetPrev(YEX_POSITION& position) noexcept
{
    CNode* node = NodeAt(position);
    position = reinterpret_cast<YEX_POSITION>(node->m_pPrev);
    return node->m_element;
}

template <class Element>
const Element& CListOf<Element>::GetPrev(YEX_POSITION& position) const noexcept
{
    return const_cast<CListOf*>(this)->GetPrev(position);
}

template <class Element>
Element& CListOf<Element>::GetHead() noexcept
{
    return m_pHead->m_element;
}

template <class Element>
const Element& CListOf<Element>::GetHead() const noexcept
{
    return m_pHead->m_element;
}

template <class Element>
Element& CListOf<Element>::GetTail() noexcept
{
    return m_pTail->m_element;
}

template <class Element>
const Element& CListOf<Element>::GetTail() const noexcept
{
    return m_pTail->m_element;
}

template <class Element>
Element& CListOf<Element>::GetAt(YEX_POSITION position) noexcept
{
    return NodeAt(position)->m_element;
}

template <class Element>
const Element& CListOf<Element>::GetAt(YEX_POSITION position) const noexcept
{
    return NodeAt(position)->m_element;
}

template <class Element>
void CListOf<Element>::SetAt(YEX_POSITION position, Arg element)
{
    NodeAt(position)->m_element = element;
}

template <class Element>
auto CListOf<Element>::NewNode(CNode* previous, CNode* next) -> CNode*
{
    if (!m_pFreeNodes) {
        YEX_NODE_BLOCK* block = YexAllocNodeBlock(m_pBlocks, m_nBlockSize, sizeof(CNode));
        // From the last to the first, so that nodes are handed out in the order of their
        // addresses.
        CNode* nodes = static_cast<CNode*>(block->Nodes());
        for (int index = m_nBlockSize; index-- > 0;) {
            nodes[index].m_pNext = m_pFreeNodes;
            m_pFreeNodes = &nodes[index];
        }
    }
    CNode* node = std::exchange(m_pFreeNodes, m_pFreeNodes->m_pNext);
    node->m_pPrev = previous;
    node->m_pNext = next;
    ++m_nCount;
    Elements::Clear(&node->m_element, 1);
    return node;
}

template <class Element>
void CListOf<Element>::FreeNode(CNode* node) noexcept
{
    Elements::Destroy(&node->m_element, 1);
    node->m_pNext = m_pFreeNodes;
    m_pFreeNodes = node;
    if (--m_nCount == 0)
        RemoveAll();
}

template <class Element>
void CListOf<Element>::RemoveAll()
{
    for (CNode* node = m_pHead; node; node = node->m_pNext)
        Elements::Destroy(&node->m_element, 1);
    m_pHead = nullptr;
    m_pTail = nullptr;
    m_nCount = 0;
    m_pFreeNodes = nullptr;
    YexFreeNodeBlocks(std::exchange(m_pBlocks, nullptr));
}

template <class Element>
YEX_POSITION CListOf<Element>::Link(CNode* previous, CNode* next, Arg element)
{
    // Copied first: a string taken from a locked one needs memory, and nothing is linked yet.
    const Element kept = element;
    CNode* node = NewNode(previous, next);
    node->m_element = kept;
    (previous ? previous->m_pNext : m_pHead) = node;
    (next ? next->m_pPrev : m_pTail) = node;
    return reinterpret_cast<YEX_POSITION>(node);
}

template <class Element>
YEX_POSITION CListOf<Element>::AddHead(Arg element)
{
    return Link(nullptr, m_pHead, element);
}

template <class Element>
YEX_POSITION CListOf<Element>::AddTail(Arg element)
{
    return Link(m_pTail, nullptr, element);
}

template <class Element>
void CListOf<Element>::AddHead(const CListOf& other)
{
    // Counted, so that a list may be added to itself.
    CNode* node = other.m_pTail;
    for (int count = other.m_nCount; count > 0; --count, node = node->m_pPrev)
        AddHead(node->m_element);
}

template <class Element>
void CListOf<Element>::AddTail(const CListOf& other)
{
    CNode* node = other.m_pHead;
    for (int count = other.m_nCount; count > 0; --count, node = node->m_pNext)
        AddTail(node->m_element);
}

template <class Element>
Element CListOf<Element>::Unlink(CNode* node)
{
    Element element = node->m_element;
    (node->m_pPrev ? node->m_pPrev->m_pNext : m_pHead) = node->m_pNext;
    (node->m_pNext ? node->m_pNext->m_pPrev : m_pTail) = node->m_pPrev;
    FreeNode(node);
    return element;
}

template <class Element>
Element CListOf<Element>::RemoveHead()
{
    if (!YEX_EXPECT(m_pHead))
        return Element();
    return Unlink(m_pHead);
}

template <class Element>
Element CListOf<Element>::RemoveTail()
{
    if (!YEX_EXPECT(m_pTail))
        return Element();
    return Unlink(m_pTail);
}

template <class Element>
YEX_POSITION CListOf<Element>::InsertBefore(YEX_POSITION position, Arg element)
{
    if (!position)
        return AddHead(element);
    CNode* node = NodeAt(position);
    return Link(node->m_pPrev, node, element);
}

template <class Element>
YEX_POSITION CListOf<Element>::InsertAfter(YEX_POSITION position, Arg element)
{
    if (!position)
        return AddTail(element);
    CNode* node = NodeAt(position);
    return Link(node, node->m_pNext, element);
}

template <class Element>
void CListOf<Element>::RemoveAt(YEX_POSITION position)
{
    Unlink(NodeAt(position));
}

template <class Element>
YEX_POSITION CListOf<Element>::Find(Arg element, YEX_POSITION startAfter) const
{
    CNode* node = startAfter ? NodeAt(startAfter)->m_pNext : m_pHead;
    for (; node; node = node->m_pNext) {
        if (node->m_element == element)
            return reinterpret_cast<YEX_POSITION>(node);
    }
    return nullptr;
}

template <class Element>
YEX_POSITION CListOf<Element>::FindIndex(int index) const noexcept
{
    if (index < 0 || index >= m_nCount)
        return nullptr;
    CNode* node = m_pHead;
    for (; index > 0; --index)
        node = node->m_pNext;
    return reinterpret_cast<YEX_POSITION>(node);
}

template <class Element>
CString CListOf<Element>::TextElement(const wchar_t* text)
{
    CString element;
    element = text;
    return element;
}

template <class Element>
void CListOf<Element>::SetAt(YEX_POSITION position, const wchar_t* text) requires HoldsStrings
{
    NodeAt(position)->m_element = text;
}

template <class Element>
YEX_POSITION CListOf<Element>::AddHead(const wchar_t* text) requires HoldsStrings
{
    return AddHead(TextElement(text));
}

template <class Element>
YEX_POSITION CListOf<Element>::AddTail(const wchar_t* text) requires HoldsStrings
{
    return AddTail(TextElement(text));
}

template <class Element>
YEX_POSITION CListOf<Element>::InsertBefore(YEX_POSITION position,
                                            const wchar_t* text) requires HoldsStrings
{
    return InsertBefore(position, TextElement(text));
}

template <class Element>
YEX_POSITION CListOf<Element>::InsertAfter(YEX_POSITION position,
                                           const wchar_t* text) requires HoldsStrings
{
    return InsertAfter(position, TextElement(text));
}

template <class Element>
YEX_POSITION CListOf<Element>::Find(const wchar_t* text,
                                    YEX_POSITION startAfter) const requires HoldsStrings
{
    return Find(TextElement(text), startAfter);
}

template class CListOf<void*>;
template class CListOf<CObject*>;
template class CListOf<CString>;

YEX_DEFINE_CLASS(CPtrList)
YEX_DEFINE_SERIAL_CLASS(CObList, 0)
YEX_DEFINE_SERIAL_CLASS(CStringList, 0)

} // namespace Ryk
