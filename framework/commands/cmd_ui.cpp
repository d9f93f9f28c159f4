// Routing one update question, and the radio dot that menu items show.
#include <corvexwin/framework/cmd_ui.h>

#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/sys_data.h>

#include <algorithm>
#include <array>
#include <climits>

namespace Ryk {
namespace {

/// The low 16 bits of a separator's id.
constexpr UINT SeparatorId = 0xFFFF;

/// The system's bitmap that stands in when ours cannot be made.
constexpr UINT MenuArrowBitmap = 32739;

// The dot is four pixels wide and five high.
constexpr std::array<WORD, 5> DotRows = {0x6, 0xF, 0xF, 0xF, 0x6};
constexpr int DotWidth = 4;
/// The dot's rows and one more, so that it sits a little below the middle.
constexpr int DotPlaceHeight = static_cast<int>(DotRows.size()) + 1;
constexpr int MaxDotSide = 32;
constexpr int MaxDotShift = 12;
constexpr int BitsPerWord = 16;

using CDotBits = std::array<BYTE, MaxDotSide * MaxDotSide / CHAR_BIT>;
/// A byte of eight white pixels.
constexpr BYTE WhiteByte = 0xFF;

/// Monochrome rows of whole 16-bit words, white except for the dot, which sits in the middle of
/// the check mark's place.
CDotBits DrawDot(int width, int height)
{
    const int words = (width + BitsPerWord - 1) / BitsPerWord;
    const int unusedBits = words * BitsPerWord - width;
    const int shift = std::min((width - DotWidth) / 2 + unusedBits, MaxDotShift);
    const int firstRow = (height - DotPlaceHeight) / 2;

    CDotBits bits;
    bits.fill(WhiteByte);
    for (int row = 0; row < static_cast<int>(DotRows.size()); ++row) {
        const int line = firstRow + row;
        if (line < 0 || line >= height)
            continue;
        const auto word = static_cast<WORD>(~(DotRows[row] << shift));
        BYTE* place = &bits[line * words * sizeof(WORD)];
        place[0] = HIBYTE(word);
        place[1] = LOBYTE(word);
    }
    return bits;
}

HBITMAP MakeRadioDot()
{
    const LONG checkMark = GetMenuCheckMarkDimensions();
    const int width = std::min<int>(LOWORD(checkMark), MaxDotSide);
    const int height = std::min<int>(HIWORD(checkMark), MaxDotSide);
    const CDotBits bits = DrawDot(width, height);
    if (const HBITMAP made = CreateBitmap(width, height, 1, 1, bits.data()))
        return made;
    return LoadBitmapW(nullptr, MAKEINTRESOURCEW(MenuArrowBitmap));
}

/// The system data hold it, and delete it when the library unloads.
HBITMAP KeepRadioDot()
{
    YexSystemData.m_hRadioCheckBitmap = MakeRadioDot();
    return YexSystemData.m_hRadioCheckBitmap;
}

} // namespace

HBITMAP YexGetRadioDotBitmap()
{
    // A static is made once, under a lock.
    static const HBITMAP dot = KeepRadioDot();
    return dot;
}

BOOL CCmdUI::RouteUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (m_nId == 0 || LOWORD(m_nId) == SeparatorId)
        return TRUE;

    m_bEnableChanged = FALSE;
    const BOOL handled = target->RouteCommand(m_nId, RouteCode::Update, this, nullptr);
    if (disableIfNoHandler && !m_bEnableChanged) {
        YEX_CMDHANDLERINFO info;
        Enable(target->RouteCommand(m_nId, RouteCode::Command, this, &info));
    }
    return handled;
}

} // namespace Ryk
