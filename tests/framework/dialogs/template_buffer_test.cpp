/*
 * Builds dialog templates in memory piece by piece and checks how CDialogTemplateBuffer measures
 * them, reads their font and replaces it. PlainWithoutFont and PlainWithFont supply the input, and
 * ItemBytes cuts out what lies behind the font, so that a test can compare the items before and
 * after a change: a new font may shift them but must not alter them. The remaining cases cover
 * failed allocation, loading from a resource, conversion of dialog units and damaged input. A
 * buffer that detaches its memory leaves the caller to free it.
 */
#include "dialogs_fixture.h"

#include <support/faults.h>
#include <support/import_patch.h>

#include <corvexwin/core/string.h>
#include <corvexwin/framework/dialog_template.h>

#include <cstring>

using Ryk::CDialogTemplateBuffer;
using Ryk::CString;

namespace {

/// A plain template without a font: an empty menu, a class by ordinal, a caption, and two
/// buttons.
Test::TemplateBytes PlainWithoutFont()
{
    // The count in the header, 2, has to equal the number of buttons added below, because it tells
    // a reader of the template how many items to walk.
    auto bytes = Test::TemplateBytes::Plain(WS_POPUP | WS_CAPTION, 2);
    bytes.Word(0).Ordinal(0x7777).Text(L"Caption");
    bytes.PlainButton(IDOK, L"OK").PlainButton(IDCANCEL, L"Cancel");
    return bytes;
}

// The point size is written directly before the face, as a plain template stores them; an extended
// one has weight, italic and character set in between. `items` sets both the header's count and
// the number of buttons, so the two agree.
Test::TemplateBytes PlainWithFont(const wchar_t* face, WORD points, WORD items = 1)
{
    auto bytes = Test::TemplateBytes::Plain(WS_POPUP | DS_SETFONT, items);
    bytes.Word(0).Word(0).Text(L"T").Word(points).Text(face);
    for (WORD item = 0; item < items; ++item)
        bytes.PlainButton(IDOK, L"OK");
    return bytes;
}

/// The bytes from the first item to the end.
Test::Bytes ItemBytes(const DLGTEMPLATE* dialogTemplate, UINT size)
{
    const BYTE* start = reinterpret_cast<const BYTE*>(dialogTemplate);
    // Without a font, this is the place right behind the caption, where a font block would go.
    const BYTE* field = CDialogTemplateBuffer::GetFontSizeField(dialogTemplate);
    const UINT_PTR fontEnd = reinterpret_cast<UINT_PTR>(field);
    UINT items = static_cast<UINT>(field - start);
    if (CDialogTemplateBuffer::HasFont(dialogTemplate)) {
        const int attributes = CDialogTemplateBuffer::GetFontHeaderSize(
            CDialogTemplateBuffer::IsExtendedTemplate(dialogTemplate));
        const auto* face = reinterpret_cast<const wchar_t*>(field + attributes);
        // `fontEnd` holds the address where the font field starts, so the subtraction gives the
        // field's offset. The face is counted in bytes with its terminator: "MS Sans Serif" has 13
        // characters and takes 28 bytes.
        items = static_cast<UINT>(fontEnd - reinterpret_cast<UINT_PTR>(start)) + attributes +
                static_cast<UINT>((wcslen(face) + 1) * 2);
    }
    // Items start on a 4-byte boundary counted from the start of the template: an offset of 41
    // becomes 44, and 44 stays. Without this step the padding would be compared as part of the
    // items.
    items = (items + 3) & ~3U;
    return Test::Bytes(start + items, start + size);
}

// Has the signature of GlobalAlloc, so that it can take its place in the import table and act as
// if memory had run out.
HGLOBAL WINAPI RefuseGlobalAlloc(UINT /*flags*/, SIZE_T /*bytes*/)
{
    return nullptr;
}

} // namespace

TEST_CASE("a template's size counts ordinals, strings, alignment and creation data")
{
    const auto bytes = PlainWithoutFont();
    CHECK(CDialogTemplateBuffer::GetTemplateSize(bytes.Get()) == bytes.Size());
    CHECK_FALSE(CDialogTemplateBuffer::HasFont(bytes.Get()));

    const auto withFont = PlainWithFont(L"MS Sans Serif", 8, 3);
    CHECK(CDialogTemplateBuffer::GetTemplateSize(withFont.Get()) == withFont.Size());

    auto extended = Test::TemplateBytes::Extended(DS_SETFONT, 0);
    // Menu name, default class, empty caption, then the font: 9 points, weight 700, and one word
    // for two bytes, italic 1 in the low byte and character set 1 in the high byte.
    extended.Text(L"Menu").Word(0).Text(L"").Word(9).Word(700).Word(0x0101).Text(L"Tahoma");
    CHECK(CDialogTemplateBuffer::IsExtendedTemplate(extended.Get()));
    CHECK(CDialogTemplateBuffer::GetTemplateSize(extended.Get()) == extended.Size());
    CString face;
    WORD points = 0;
    REQUIRE(CDialogTemplateBuffer::GetFont(extended.Get(), face, points));
    CHECK(std::wstring(face) == L"Tahoma");
    CHECK(points == 9);
}

TEST_CASE("a font put into a template without one moves the items behind it")
{
    const auto original = PlainWithoutFont();
    CDialogTemplateBuffer buffer(original.Get());
    REQUIRE(buffer.GetSize() == original.Size());
    CHECK(buffer.UsesSystemFont());
    // Taken from the original, which the buffer's change does not touch, and compared with the
    // moved items at the end.
    const Test::Bytes items = ItemBytes(original.Get(), original.Size());

    REQUIRE(buffer.SetFont(L"MS Shell Dlg", 8));

    CHECK_FALSE(buffer.UsesSystemFont());
    CHECK(CDialogTemplateBuffer::HasFont(buffer.GetTemplate()));
    CString face;
    WORD points = 0;
    REQUIRE(buffer.GetFont(face, points));
    CHECK(std::wstring(face) == L"MS Shell Dlg");
    CHECK(points == 8);
    // The font block of 2 + 26 bytes, rounded up to the items' 4-byte boundary.
    const UINT field = static_cast<UINT>(CDialogTemplateBuffer::GetFontSizeField(original.Get()) -
                                         reinterpret_cast<const BYTE*>(original.Get()));
    // The field lies at 18 + 2 + 4 + 16 = 40: header, menu, class ordinal and caption. The items
    // therefore move from 40 to 68, and the size grows by 28.
    const UINT oldItems = (field + 3) & ~3U;
    const UINT newItems = (field + 28 + 3) & ~3U;
    CHECK(buffer.GetSize() == original.Size() + newItems - oldItems);
    CHECK(CDialogTemplateBuffer::GetTemplateSize(buffer.GetTemplate()) == buffer.GetSize());
    CHECK(ItemBytes(buffer.GetTemplate(), buffer.GetSize()) == items);
}

TEST_CASE("a face of the same length, or a template without items, moves nothing")
{
    SUBCASE("same length")
    {
        const auto original = PlainWithFont(L"MS Sans Serif", 8);
        CDialogTemplateBuffer buffer(original.Get());
        // Both faces have 13 characters, so the font block keeps its 2 + 28 bytes and the items
        // stay in place.
        REQUIRE(buffer.SetFont(L"Courier Newer", 10));
        CHECK(buffer.GetSize() == original.Size());
        CHECK(ItemBytes(buffer.GetTemplate(), buffer.GetSize()) ==
              ItemBytes(original.Get(), original.Size()));
    }
    SUBCASE("no items")
    {
        auto original = Test::TemplateBytes::Plain(WS_POPUP, 0);
        original.Word(0).Word(0).Text(L"Empty");
        CDialogTemplateBuffer buffer(original.Get());
        REQUIRE(buffer.SetFont(L"Arial", 12));
        CString face;
        WORD points = 0;
        REQUIRE(buffer.GetFont(face, points));
        CHECK(std::wstring(face) == L"Arial");
        // With no items behind the font, the buffer may be larger than the template in it, so only
        // an upper bound is checked.
        CHECK(CDialogTemplateBuffer::GetTemplateSize(buffer.GetTemplate()) <= buffer.GetSize());
    }
}

TEST_CASE("a font block longer than the spare room gets a larger copy")
{
    const auto original = PlainWithFont(L"A", 8, 2);
    CDialogTemplateBuffer buffer(original.Get());
    // The old face takes 4 bytes and this one 122. The font field is at 26, so the items move from
    // 32 to 152, which is 150 rounded up.
    const std::wstring longFace(60, L'F');
    REQUIRE(buffer.SetFont(longFace.c_str(), 9));
    CString face;
    WORD points = 0;
    REQUIRE(buffer.GetFont(face, points));
    CHECK(std::wstring(face) == longFace);
    CHECK(CDialogTemplateBuffer::GetTemplateSize(buffer.GetTemplate()) == buffer.GetSize());
    CHECK(ItemBytes(buffer.GetTemplate(), buffer.GetSize()) ==
          ItemBytes(original.Get(), original.Size()));
}

TEST_CASE("an extended template that gets its first font has regular attributes")
{
    auto original = Test::TemplateBytes::Extended(WS_POPUP, 0);
    original.Word(0).Word(0).Text(L"X");
    // Whatever follows the caption in the block must not become the font's weight.
    CDialogTemplateBuffer buffer(original.Get());
    REQUIRE(buffer.SetFont(L"Tahoma", 8));
    // Behind the 2-byte point size, bytes 2 and 3 are the weight, 4 is the italic flag and 5 the
    // character set. Zero stands for "don't care", upright and ANSI.
    const BYTE* field = CDialogTemplateBuffer::GetFontSizeField(buffer.GetTemplate());
    CHECK(field[2] == 0);
    CHECK(field[3] == 0);
    CHECK(field[4] == 0);
    CHECK(field[5] == 0);
    CString face;
    WORD points = 0;
    REQUIRE(buffer.GetFont(face, points));
    CHECK(std::wstring(face) == L"Tahoma");
}

TEST_CASE("an empty buffer, or one whose memory failed, refuses every change")
{
    // A bare nullptr has no pointer type of its own; the cast makes it a template pointer.
    CDialogTemplateBuffer empty(static_cast<const DLGTEMPLATE*>(nullptr));
    CHECK_FALSE(empty.SetFont(L"Arial", 8));
    CHECK_FALSE(empty.HasFont());
    CHECK(empty.Detach() == nullptr);

    const auto original = PlainWithoutFont();
    CDialogTemplateBuffer failed;
    {
        // The patch lives in this block alone, so the checks after it meet the state that the
        // failed allocations left behind.
        const Test::ImportPatch patch("kernel32.dll", "GlobalAlloc", &RefuseGlobalAlloc);
        CHECK_FALSE(failed.SetTemplate(original.Get(), original.Size()));
        CHECK_FALSE(failed.Load(MAKEINTRESOURCEW(IDD_LIMITS)));
    }
    // The size is kept although there is no copy, so a size other than 0 does not prove that the
    // buffer holds a template.
    CHECK(failed.GetSize() != 0);
    CHECK_FALSE(failed.SetFont(L"Arial", 8));
    CHECK_FALSE(failed.SetSystemFont());
}

TEST_CASE("a template resource is loaded, and a missing one is refused")
{
    CDialogTemplateBuffer buffer;
    CHECK_FALSE(buffer.Load(MAKEINTRESOURCEW(4321)));
    // The same buffer is used again, which shows that a refused load does not prevent a later one.
    REQUIRE(buffer.Load(MAKEINTRESOURCEW(IDD_LIMITS)));
    CHECK(CDialogTemplateBuffer::IsExtendedTemplate(buffer.GetTemplate()));
    CString face;
    WORD points = 0;
    REQUIRE(buffer.GetFont(face, points));
    CHECK(std::wstring(face) == L"MS Shell Dlg");
    SIZE units{};
    buffer.GetSizeInDialogUnits(&units);
    CHECK(units.cx == 160);
    CHECK(units.cy == 50);

    // Detach hands the memory over: the buffer forgets its handle, and the caller has to free it.
    HGLOBAL detached = buffer.Detach();
    REQUIRE(detached != nullptr);
    CHECK(buffer.GetHandle() == nullptr);
    GlobalFree(detached);
}

TEST_CASE("the system font has the GUI font's face, at its own size when none is given")
{
    LOGFONTW gui{};
    REQUIRE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui));
    HDC screen = GetDC(nullptr);
    // Turns a height in pixels into points; a negative lfHeight is a character height, so its sign
    // is dropped. With -11 at 96 pixels an inch, 11 * 72 / 96 = 8.25 gives 8.
    const int ownSize = MulDiv(gui.lfHeight < 0 ? -gui.lfHeight : gui.lfHeight, 72,
                               GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);

    const auto original = PlainWithoutFont();
    CDialogTemplateBuffer buffer(original.Get());
    REQUIRE(buffer.SetSystemFont());
    CString face;
    WORD points = 0;
    REQUIRE(buffer.GetFont(face, points));
    CHECK(std::wstring(face) == gui.lfFaceName);
    CHECK(points == ownSize);

    // The argument does not fit a WORD; its low word, 14, is what ends up as the point size.
    REQUIRE(buffer.SetSystemFont(0x10000 + 14));
    REQUIRE(buffer.GetFont(face, points));
    CHECK(points == 14);
}

TEST_CASE("dialog units become pixels by the font, or by the system's units without one")
{
    const LONG base = GetDialogBaseUnits();
    const auto original = PlainWithoutFont();
    CDialogTemplateBuffer buffer(original.Get());
    SIZE pixels{};
    buffer.GetSizeInPixels(&pixels);
    // Four horizontal units make one average character width and eight vertical ones its height.
    // With base units of 8 by 16, 100 by 50 units become 200 by 100 pixels.
    CHECK(pixels.cx == 100 * LOWORD(base) / 4);
    CHECK(pixels.cy == 50 * HIWORD(base) / 8);

    SIZE fallback{};
    CDialogTemplateBuffer::ConvertDialogUnits(L"", 0, 100, 50, &fallback);
    SIZE measured{};
    CDialogTemplateBuffer::ConvertDialogUnits(L"Arial", 20, 100, 50, &measured);
    // The exact result depends on the font that the system picks, so these are only loose bounds.
    CHECK(measured.cx > 0);
    CHECK(measured.cy > fallback.cy / 2);
}

TEST_CASE("damaged templates of a given size are refused or changed, never read past")
{
    const auto valid = PlainWithFont(L"MS Sans Serif", 8, 2);
    Test::LoadMutations(valid.Raw(), 400, [](const Test::Bytes& bytes) {
        // DWORD elements align the copy for a template. Rounding up and adding one also gives
        // empty input an element: 10 bytes get 4 elements, 0 bytes get 1. SetTemplate is still
        // told the true size.
        std::vector<DWORD> aligned((bytes.size() + 3) / 4 + 1);
        std::memcpy(aligned.data(), bytes.data(), bytes.size());
        const auto* dialogTemplate = reinterpret_cast<const DLGTEMPLATE*>(aligned.data());
        CDialogTemplateBuffer buffer;
        // A refusal is a valid outcome for damaged bytes, so it ends the round without a failure.
        if (!buffer.SetTemplate(dialogTemplate, static_cast<UINT>(bytes.size())))
            return;
        CString face;
        WORD points = 0;
        // The result is not checked, since the damage may have removed the font; the call only has
        // to cope with the bytes.
        buffer.GetFont(face, points);
        SIZE units{};
        buffer.GetSizeInDialogUnits(&units);
        // SetFont may refuse too, but once it reports success the new face must be readable in
        // full.
        if (buffer.SetFont(L"A much longer face name than before", 9)) {
            CHECK(buffer.GetFont(face, points));
            CHECK(std::wstring(face) == L"A much longer face name than before");
        }
    });
}
