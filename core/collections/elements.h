// How the collections treat runs of their elements: strings hold references to their texts,
// every other element is plain bytes. Both move as plain bytes.
#pragma once

#include <corvexwin/core/string.h>

#include <cstring>
#include <type_traits>

namespace Ryk::Elements {

template <class Element>
inline constexpr bool AreStrings = std::is_same_v<Element, CString>;

/// Makes raw memory into cleared elements: zeros, or empty strings.
template <class Element>
void Clear(Element* elements, int count) noexcept
{
    if constexpr (AreStrings<Element>)
        YexConstructStringElements(elements, count);
    else if (count > 0)
        std::memset(elements, 0, count * sizeof(Element));
}

/// Ends elements, leaving raw memory.
template <class Element>
void Destroy(Element* elements, int count) noexcept
{
    if constexpr (AreStrings<Element>)
        YexDestroyStringElements(elements, count);
}

/// The runs may overlap. Strings keep their reference counts.
template <class Element>
void Move(Element* destinations, const Element* sources, int count) noexcept
{
    if (count > 0)
        std::memmove(static_cast<void*>(destinations), sources, count * sizeof(Element));
}

/// Assigns each source to its destination; strings then share their texts.
template <class Element>
void Copy(Element* destinations, const Element* sources, int count)
{
    if constexpr (AreStrings<Element>)
        YexCopyStringElements(destinations, sources, count);
    else
        Move(destinations, sources, count);
}

} // namespace Ryk::Elements
