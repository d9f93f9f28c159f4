// Growable arrays of bytes, words, doublewords, unsigned numbers, pointers, objects and strings.
#pragma once

#include <corvexwin/core/object.h>
#include <corvexwin/core/string.h>

#include <type_traits>

namespace Ryk {

/// What an array or list takes for an element: strings by reference, the rest by value.
template <class Element>
using CElementArg = std::conditional_t<std::is_same_v<Element, CString>, const CString&, Element>;

/// The one implementation behind the arrays; the library instantiates it for each of them. Indexes
/// are not checked, except where noted: the caller keeps 0 <= index < size. Whatever allocates
/// raises Cvx::CMemoryException and leaves the array as it was.
template <class Element>
class CArrayOf : public CObject {
public:
    using Arg = CElementArg<Element>;
    static constexpr bool HoldsStrings = std::is_same_v<Element, CString>;

    ~CArrayOf() override;

    int GetSize() const noexcept;
    int GetUpperBound() const noexcept;
    Element GetAt(int index) const;
    void SetAt(int index, Arg element);
    Element& ElementAt(int index) noexcept;
    const Element* GetData() const noexcept;
    Element* GetData() noexcept;

    /// A grow-by of -1 keeps the stored one; 0 lets the array choose its steps. A negative size
    /// raises Cvx::CMemoryException.
    void SetSize(int newSize, int growBy = -1);
    void RemoveAll();
    void FreeExtra();

    void SetAtGrow(int index, Arg element);
    /// Returns the new element's index.
    int Add(Arg element);
    /// Returns the index of the first element appended.
    int Append(const CArrayOf& source);
    void Copy(const CArrayOf& source);
    void InsertAt(int index, Arg element, int count = 1);
    void InsertAt(int startIndex, const CArrayOf& source);
    /// A run that reaches past the end is an internal error, and only its part inside is removed.
    void RemoveAt(int index, int count = 1);

    // A null text stores the empty string; a small number is not taken as a resource id.
    void SetAt(int index, const wchar_t* text) requires HoldsStrings;
    void SetAtGrow(int index, const wchar_t* text) requires HoldsStrings;
    int Add(const wchar_t* text) requires HoldsStrings;
    void InsertAt(int index, const wchar_t* text, int count = 1) requires HoldsStrings;

protected:
    CArrayOf() noexcept = default;

    Element* m_pData = nullptr;
    int m_nSize = 0;
    int m_nMaxSize = 0;
    int m_nGrowBy = 0;

private:
    /// Opens a gap of cleared elements at the index, growing the array as needed.
    void OpenGap(int index, int count);
    void Reallocate(int capacity);
};

extern template class YEX_API CArrayOf<BYTE>;
extern template class YEX_API CArrayOf<WORD>;
extern template class YEX_API CArrayOf<DWORD>;
extern template class YEX_API CArrayOf<UINT>;
extern template class YEX_API CArrayOf<void*>;
extern template class YEX_API CArrayOf<CObject*>;
extern template class YEX_API CArrayOf<CString>;

/// Stored as the count and the bytes.
class YEX_API CByteArray : public CArrayOf<BYTE> {
    YEX_EXPORTED_CLASS(CByteArray, CObject)

public:
    CByteArray() noexcept = default;

    void Serialize(CArchive& archive) override;
};

/// Stored as the count and two bytes for each element, low byte first.
class YEX_API CWordArray : public CArrayOf<WORD> {
    YEX_EXPORTED_CLASS(CWordArray, CObject)

public:
    CWordArray() noexcept = default;

    void Serialize(CArchive& archive) override;
};

/// Stored as the count and four bytes for each element, low byte first.
class YEX_API CDWordArray : public CArrayOf<DWORD> {
    YEX_EXPORTED_CLASS(CDWordArray, CObject)

public:
    CDWordArray() noexcept = default;

    void Serialize(CArchive& archive) override;
};

/// Not serializable.
class YEX_API CUIntArray : public CArrayOf<UINT> {
    YEX_EXPORTED_CLASS(CUIntArray, CObject)

public:
    CUIntArray() noexcept = default;
};

/// Not serializable.
class YEX_API CPtrArray : public CArrayOf<void*> {
    YEX_EXPORTED_CLASS(CPtrArray, CObject)

public:
    CPtrArray() noexcept = default;
};

/// Does not own its objects. Stored as the count and a reference to each object.
class YEX_API CObArray : public CArrayOf<CObject*> {
    YEX_EXPORTED_CLASS(CObArray, CObject)

public:
    CObArray() noexcept = default;

    void Serialize(CArchive& archive) override;
};

/// Elements share their texts with the strings that they were given.
class YEX_API CStringArray : public CArrayOf<CString> {
    YEX_EXPORTED_CLASS(CStringArray, CObject)

public:
    CStringArray() noexcept = default;

    void Serialize(CArchive& archive) override;
};

} // namespace Ryk
