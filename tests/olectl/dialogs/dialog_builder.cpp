/*
 * Writes dialog templates, plain or extended, and dialog-initialisation records field by field
 * into a Block, ready to be passed to a dialog's creation. StateData and BoundData make the data
 * of a single control record, which BuildInitData then wraps with its id, message and length.
 * ChildIds goes the other way and reads the order of the items off a created dialog.
 */
#include "dialog_builder.h"

#include "hosted_control.h"

namespace Test {
namespace {

constexpr WORD ExtendedVersion = 1;
constexpr WORD ExtendedSignature = 0xFFFF;
constexpr DWORD HelpIdBase = 700;
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT;

void ItemClass(Block& block, const TemplateItem& item)
{
    if (item.className)
        block.Text(item.className);
    else
        block.Word(0xFFFF).Word(ButtonClass);
}

} // namespace

std::wstring ControlClassText(REFCLSID classId)
{
    wchar_t* text = nullptr;
    REQUIRE(StringFromCLSID(classId, &text) == S_OK);
    std::wstring copy(text);
    CoTaskMemFree(text);
    return copy;
}

Block BuildTemplate(const std::vector<TemplateItem>& items, bool extended, const TemplateFont& font)
{
    Block block;
    const auto count = static_cast<WORD>(items.size());
    // The extended header has version, signature, help id and extended style before the style; the
    // plain one starts with the style.
    if (extended) {
        block.Word(ExtendedVersion).Word(ExtendedSignature).Dword(0).Dword(0).Dword(DialogStyle);
        block.Word(count).Word(10).Word(10).Word(200).Word(100);
    } else {
        block.Dword(DialogStyle).Dword(0).Word(count).Word(10).Word(10).Word(200).Word(100);
    }
    block.Word(0).Word(0).Text(L"Controls");
    block.Word(font.points);
    if (extended)
        block.Word(font.weight).Raw("\0\x01", 2);
    block.Text(font.face);
    for (const TemplateItem& item : items) {
        // Each item has to start on a 4-byte boundary, counted from the start of the block, but
        // the texts and words before it may end at any even offset.
        block.Align();
        if (extended) {
            block.Dword(HelpIdBase + item.id).Dword(0).Dword(item.style);
            block.Word(item.x).Word(item.y).Word(item.cx).Word(item.cy).Dword(item.id);
        } else {
            block.Dword(item.style).Dword(0);
            block.Word(item.x).Word(item.y).Word(item.cx).Word(item.cy).Word(item.id);
        }
        ItemClass(block, item);
        block.Text(L"Item").Word(0);
    }
    return block;
}

Block BuildInitData(const std::vector<InitRecord>& records)
{
    Block block;
    for (const InitRecord& record : records) {
        block.Word(record.id).Word(record.message).Dword(static_cast<DWORD>(record.data.size()));
        block.Raw(record.data.data(), record.data.size());
    }
    // The 0 stands where the next record's id would be, so a record with id 0 would end the list
    // early.
    return block.Word(0);
}

Bytes StateData(const Bytes& state)
{
    Block block;
    block.Dword(0).Raw(state.data(), state.size());
    return Bytes(block.At(0), block.At(0) + block.Size());
}

Bytes BoundData(WORD sourceId, DISPID bound, const char* column,
                const std::vector<std::pair<DISPID, WORD>>& properties, const Bytes& state)
{
    Block bindings;
    bindings.Dword(static_cast<DWORD>(Ryk::COleControlSite::DefaultBindingMarker))
        .Word(sourceId)
        .Dword(static_cast<DWORD>(bound))
        .Dword(VT_BSTR)
        .Dword(0)
        .Dword(0)
        .Narrow(column);
    for (const auto& [member, source] : properties)
        bindings.Dword(static_cast<DWORD>(member)).Word(source);
    Block block;
    block.Dword(0);
    // The length counts its own four bytes and the two zero double words after it, hence the 12.
    // With column "Name" and two properties, the bindings take 27 + 2 * 6 = 39 bytes and the
    // length is 51.
    block.Dword(static_cast<DWORD>(bindings.Size() + 12)).Dword(0).Dword(0);
    block.Raw(bindings.At(0), bindings.Size());
    block.Raw(state.data(), state.size());
    return Bytes(block.At(0), block.At(0) + block.Size());
}

std::vector<int> ChildIds(HWND dialog)
{
    std::vector<int> ids;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ids.push_back(GetDlgCtrlID(child));
    return ids;
}

} // namespace Test
