// A growing array of plain values.
#pragma once

#include <corvex/exceptions.h>
#include <corvex/memory.h>

#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <utility>

namespace Cvx {

/// Elements in memory of the manager that was current when the array last grew. Whatever
/// allocates raises CMemoryException on failure and leaves the array as it was.
template <class T>
class CArray {
    static_assert(std::is_trivially_copyable_v<T>, "The array moves its elements as bytes.");

public:
    CArray() noexcept = default;
    CArray(std::initializer_list<T> elements)
    {
        for (const T& element : elements)
            Add(element);
    }
    CArray(const CArray& other)
    {
        for (int index = 0; index < other.GetSize(); ++index)
            Add(other[index]);
    }
    CArray& operator=(CArray other) noexcept
    {
        std::swap(m_pData, other.m_pData);
        std::swap(m_nSize, other.m_nSize);
        std::swap(m_nCapacity, other.m_nCapacity);
        return *this;
    }
    ~CArray() { doFree(m_pData); }

    int GetSize() const noexcept { return m_nSize; }
    bool IsEmpty() const noexcept { return m_nSize == 0; }
    /// The index must be below GetSize.
    T& operator[](int index) noexcept { return m_pData[index]; }
    const T& operator[](int index) const noexcept { return m_pData[index]; }
    const T* begin() const noexcept { return m_pData; }
    const T* end() const noexcept { return m_pData + m_nSize; }

    /// Returns the new element's index.
    int Add(const T& element)
    {
        if (m_nSize == m_nCapacity)
            Grow();
        m_pData[m_nSize] = element;
        return m_nSize++;
    }

    void RemoveAll() noexcept { m_nSize = 0; }

private:
    static constexpr int FirstCapacity = 8;

    void Grow()
    {
        const int capacity = m_nCapacity ? m_nCapacity * 2 : FirstCapacity;
        auto* data = static_cast<T*>(doAlloc(sizeof(T) * static_cast<std::size_t>(capacity)));
        if (!data)
            ThrowMemoryException();
        if (m_nSize)
            std::memcpy(data, m_pData, sizeof(T) * static_cast<std::size_t>(m_nSize));
        doFree(std::exchange(m_pData, data));
        m_nCapacity = capacity;
    }

    T* m_pData = nullptr;
    int m_nSize = 0;
    int m_nCapacity = 0;
};

} // namespace Cvx
