// Pastes the object on the clipboard into a document of its own, and writes the note's text to
// its output. The exit code is 0 when the paste made an embedded item.
#include <ole/items/note_ids.h>
#include <support/global_data.h>

#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/ole_module.h>

#include <cstdio>

using namespace Ryk;

namespace {

enum ExitCode { Pasted = 0, NotInitialized = 1, NotPasted = 2, NoText = 3 };

std::wstring NoteText(IOleObject* object)
{
    return Test::TextDataOf(
        object, static_cast<CLIPFORMAT>(RegisterClipboardFormatW(Notes::TextFormatName)));
}

int Paste()
{
    COleDocument document;
    auto* item = new COleClientItem(&document);
    if (!item->CreateFromClipboard()) {
        std::printf("paste failed: 0x%08lx\n", static_cast<unsigned long>(item->GetLastStatus()));
        return NotPasted;
    }
    const std::wstring text = NoteText(item->m_lpObject);
    std::printf("type %u, number %lu, text \"%ls\"\n", item->GetType(),
                static_cast<unsigned long>(item->GetItemNumber()), text.c_str());
    return text.empty() ? NoText : Pasted;
}

} // namespace

int main()
{
    if (FAILED(OleInitialize(nullptr)))
        return NotInitialized;
    const int result = Paste();
    OleUninitialize();
    return result;
}
