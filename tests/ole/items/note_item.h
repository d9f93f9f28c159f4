// A container's item of the tests: it records what it is told and sits at a fixed place, and it
// reads and sets the text of the note that it embeds.
#pragma once

#include "note_ids.h"

#include <support/global_data.h>
#include <support/testing.h>

#include <corvexwin/ole/client_item.h>

#include <string>
#include <utility>
#include <vector>

namespace Test {

class CNoteItem : public Ryk::COleClientItem {
    YEX_SERIAL_CLASS(CNoteItem, Ryk::COleClientItem, 1)

public:
    explicit CNoteItem(Ryk::COleDocument* document = nullptr) : COleClientItem(document) {}

    void OnChange(UINT notification, DWORD parameter) override
    {
        changes.emplace_back(notification, parameter);
        COleClientItem::OnChange(notification, parameter);
    }

    void OnGetItemPosition(RECT& rectangle) override { rectangle = position; }

    /// The notifications of OnChange, in order.
    std::vector<std::pair<UINT, DWORD>> changes;
    RECT position{10, 10, 110, 60};
};

inline CLIPFORMAT NoteTextFormat()
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(Notes::TextFormatName));
}

/// The text of the note that the object is; empty when it is none.
inline std::wstring NoteText(IUnknown* object)
{
    return TextDataOf(object, NoteTextFormat());
}

inline void SetNoteText(IUnknown* object, const std::wstring& text)
{
    const auto data = Ryk::YexQuery<IDataObject>(object);
    FORMATETC format{NoteTextFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = NewGlobalText(text);
    REQUIRE(medium.hGlobal);
    REQUIRE(data->SetData(&format, &medium, TRUE) == S_OK);
}

} // namespace Test
