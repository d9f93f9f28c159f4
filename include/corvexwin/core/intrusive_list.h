// A list that is threaded through its elements and so never allocates.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

/// Where an element keeps its link to the next one: `m_pNextInList`, unless a specialisation
/// beside the element's class names another field.
template <class Element>
struct CIntrusiveLink {
    static Element*& Next(Element& element) noexcept { return element.m_pNextInList; }
};

/// Singly linked through the elements' links. It owns nothing and takes no lock.
template <class Element>
class CIntrusiveList {
    using Link = CIntrusiveLink<Element>;

public:
    class Iterator {
    public:
        explicit Iterator(Element* element) noexcept : m_pElement(element) {}
        Element* operator*() const noexcept { return m_pElement; }
        bool operator==(const Iterator&) const = default;

        Iterator& operator++() noexcept
        {
            m_pElement = Link::Next(*m_pElement);
            return *this;
        }

    private:
        Element* m_pElement;
    };

    Iterator begin() const noexcept { return Iterator(m_pHead); }
    Iterator end() const noexcept { return Iterator(nullptr); }

    bool IsEmpty() const noexcept { return m_pHead == nullptr; }
    Element* GetHead() const noexcept { return m_pHead; }

    /// Makes the list the chain that starts at the element; null empties it.
    void SetHead(Element* head) noexcept { m_pHead = head; }

    void AddHead(Element* element) noexcept
    {
        Link::Next(*element) = m_pHead;
        m_pHead = element;
    }

    /// FALSE when the element is not in the list. The element's own link is left as it was.
    BOOL Remove(Element* element) noexcept
    {
        for (Element** link = &m_pHead; *link; link = &Link::Next(**link)) {
            if (*link == element) {
                *link = Link::Next(*element);
                return TRUE;
            }
        }
        return FALSE;
    }

private:
    Element* m_pHead = nullptr;
};

} // namespace Ryk
