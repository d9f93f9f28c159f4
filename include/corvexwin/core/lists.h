// Doubly linked lists of pointers, objects and strings.
#pragma once

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/node_blocks.h>

namespace Ryk {

/// The one implementation behind the lists; the library instantiates it for each of them. Nodes
/// come from blocks of a fixed number, and all of them go back when the list is emptied. A
/// position stays valid until its node is removed. Whatever allocates raises
/// Cvx::CMemoryException and leaves the list as it was.
template <class Element>
class CListOf : public CObject {
public:
    using Arg = CElementArg<Element>;
    static constexpr bool HoldsStrings = std::is_same_v<Element, CString>;
    static constexpr int DefaultBlockSize = 10;

    ~CListOf() override;

    int GetCount() const noexcept;
    bool IsEmpty() const noexcept;

    YEX_POSITION GetHeadPosition() const noexcept;
    YEX_POSITION GetTailPosition() const noexcept;
    /// Give the element at the position and move the position on; null after the last one.
    Element& GetNext(YEX_POSITION& position) noexcept;
    const Element& GetNext(YEX_POSITION& position) const noexcept;
    Element& GetPrev(YEX_POSITION& position) noexcept;
    const Element& GetPrev(YEX_POSITION& position) const noexcept;

    // The list must not be empty.
    Element& GetHead() noexcept;
    const Element& GetHead() const noexcept;
    Element& GetTail() noexcept;
    const Element& GetTail() const noexcept;
    Element& GetAt(YEX_POSITION position) noexcept;
    const Element& GetAt(YEX_POSITION position) const noexcept;
    void SetAt(YEX_POSITION position, Arg element);

    YEX_POSITION AddHead(Arg element);
    YEX_POSITION AddTail(Arg element);
    /// Add the other list's elements, in their order.
    void AddHead(const CListOf& other);
    void AddTail(const CListOf& other);
    /// Removing from an empty list is an internal error, and gives a cleared element.
    Element RemoveHead();
    Element RemoveTail();
    /// A null position inserts at the head (before) or the tail (after).
    YEX_POSITION InsertBefore(YEX_POSITION position, Arg element);
    YEX_POSITION InsertAfter(YEX_POSITION position, Arg element);
    void RemoveAt(YEX_POSITION position);
    void RemoveAll();

    /// The first equal element after the given position, or from the head; null when none.
    YEX_POSITION Find(Arg element, YEX_POSITION startAfter = nullptr) const;
    /// Null for an index outside the list.
    YEX_POSITION FindIndex(int index) const noexcept;

    // A null text is the empty string; a small number is not taken as a resource id.
    void SetAt(YEX_POSITION position, const wchar_t* text) requires HoldsStrings;
    YEX_POSITION AddHead(const wchar_t* text) requires HoldsStrings;
    YEX_POSITION AddTail(const wchar_t* text) requires HoldsStrings;
    YEX_POSITION InsertBefore(YEX_POSITION position, const wchar_t* text) requires HoldsStrings;
    YEX_POSITION InsertAfter(YEX_POSITION position, const wchar_t* text) requires HoldsStrings;
    YEX_POSITION Find(const wchar_t* text,
                      YEX_POSITION startAfter = nullptr) const requires HoldsStrings;

protected:
    struct CNode {
        CNode* m_pNext;
        CNode* m_pPrev;
        Element m_element;
    };

    /// A block size below 1 is an internal error, and taken as 1.
    explicit CListOf(int blockSize) noexcept;

    /// A linked node with a cleared element.
    CNode* NewNode(CNode* previous, CNode* next);
    void FreeNode(CNode* node) noexcept;

    CNode* m_pHead = nullptr;
    CNode* m_pTail = nullptr;
    int m_nCount = 0;
    CNode* m_pFreeNodes = nullptr;
    YEX_NODE_BLOCK* m_pBlocks = nullptr;
    int m_nBlockSize;

private:
    static CNode* NodeAt(YEX_POSITION position) noexcept;
    /// Links a new node holding the element between the two, either of which may be null.
    YEX_POSITION Link(CNode* previous, CNode* next, Arg element);
    Element Unlink(CNode* node);
    static CString TextElement(const wchar_t* text);
};

extern template class YEX_API CListOf<void*>;
extern template class YEX_API CListOf<CObject*>;
extern template class YEX_API CListOf<CString>;

/// Not serializable.
class YEX_API CPtrList : public CListOf<void*> {
    YEX_EXPORTED_CLASS(CPtrList, CObject)

public:
    explicit CPtrList(int blockSize = DefaultBlockSize) noexcept : CListOf(blockSize) {}
};

/// Does not own its objects. Stored as the count and a reference to each object, head first.
class YEX_API CObList : public CListOf<CObject*> {
    YEX_EXPORTED_CLASS(CObList, CObject)

public:
    explicit CObList(int blockSize = DefaultBlockSize) noexcept : CListOf(blockSize) {}

    void Serialize(CArchive& archive) override;
};

/// Elements share their texts with the strings that they were given. Stored as the count and
/// the strings, head first.
class YEX_API CStringList : public CListOf<CString> {
    YEX_EXPORTED_CLASS(CStringList, CObject)

public:
    explicit CStringList(int blockSize = DefaultBlockSize) noexcept : CListOf(blockSize) {}

    void Serialize(CArchive& archive) override;
};

} // namespace Ryk
