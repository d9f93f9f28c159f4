// Link sources from their display names: a file, then the items inside it.
#pragma once

#include <objidl.h>

namespace Ryk {

/// Makes the moniker of one item name that begins the text, after the delimiters before it. With
/// a bind context the moniker so far parses the piece, so that its object names its own items;
/// without, the name becomes an item moniker. `length` receives the characters taken; an empty
/// name gives S_FALSE and no moniker.
HRESULT YexParseItemMoniker(IBindCtx* bindContext, IMoniker* left, const wchar_t* text,
                            ULONG* length, IMoniker** item) noexcept;

/// The moniker of a whole display name whose first `fileNameLength` characters name the file.
/// `eaten`, which may be null, receives the characters taken, also when a piece fails.
HRESULT YexParseLinkSource(IBindCtx* bindContext, const wchar_t* displayName, ULONG fileNameLength,
                           ULONG* eaten, IMoniker** moniker) noexcept;

} // namespace Ryk
