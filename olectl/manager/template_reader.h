// Reading the header and the items of a dialog template in memory, plain or extended.
#pragma once

#include <windows.h>

namespace Ryk {

/// What the control manager needs of one item.
struct CDialogItemFields {
    DWORD style = 0;
    DWORD extendedStyle = 0;
    DWORD helpId = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    WORD id = 0;
    /// The class field: a text, or null for an ordinal.
    const wchar_t* className = nullptr;
};

class CDialogTemplateReader {
public:
    explicit CDialogTemplateReader(const DLGTEMPLATE* dialogTemplate) noexcept;

    bool IsExtended() const noexcept { return m_bExtended; }
    UINT GetItemCount() const noexcept { return m_nItems; }
    /// The bytes before the first item, with its alignment.
    UINT GetHeaderSize() const noexcept { return m_nHeaderSize; }
    /// The place of the item count in the header.
    UINT GetCountOffset() const noexcept;

    const BYTE* FirstItem() const noexcept { return m_pStart + m_nHeaderSize; }
    /// The item's bytes with the alignment after them.
    UINT ItemSize(const BYTE* item) const noexcept;
    const BYTE* NextItem(const BYTE* item) const noexcept { return item + ItemSize(item); }

    /// Whether the item's class is a CLSID in braces.
    bool IsControlItem(const BYTE* item) const noexcept;
    CDialogItemFields ReadItem(const BYTE* item) const noexcept;

private:
    const BYTE* ClassField(const BYTE* item) const noexcept;

    const BYTE* m_pStart;
    bool m_bExtended;
    UINT m_nItems;
    UINT m_nHeaderSize;
};

} // namespace Ryk
