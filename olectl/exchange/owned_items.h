// The lists of a property set own what they hold: a set its sections, a section its properties.
#pragma once

#include <corvexwin/core/lists.h>

namespace Ryk::OwnedItems {

/// The position of the first item that matches, or null.
template <class Item, class Matches>
YEX_POSITION FindPosition(const CPtrList& list, Matches matches) noexcept
{
    YEX_POSITION position = list.GetHeadPosition();
    while (position) {
        const YEX_POSITION found = position;
        if (matches(*static_cast<const Item*>(list.GetNext(position))))
            return found;
    }
    return nullptr;
}

template <class Item>
Item* ItemAt(const CPtrList& list, YEX_POSITION position)
{
    return position ? static_cast<Item*>(list.GetAt(position)) : nullptr;
}

/// Deletes the item at that position and takes it out of the list.
template <class Item>
void DeleteAt(CPtrList& list, YEX_POSITION position)
{
    delete static_cast<Item*>(list.GetAt(position));
    list.RemoveAt(position);
}

template <class Item>
void DeleteAll(CPtrList& list) noexcept
{
    YEX_POSITION position = list.GetHeadPosition();
    while (position)
        delete static_cast<Item*>(list.GetNext(position));
    list.RemoveAll();
}

} // namespace Ryk::OwnedItems
