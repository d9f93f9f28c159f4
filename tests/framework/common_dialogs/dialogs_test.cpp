/*
 * Checks the wrappers of the colour, font, find, print and page-setup dialogs. Much of it
 * constructs a wrapper and reads the Windows record that the constructor filled, without opening
 * anything. Where a dialog has to run, CAccepting opens it, runs a test's callback on the open
 * window and confirms it at once, so DoModal returns without a user. The print cases build their
 * own global memory blocks and free them again.
 */
#include "watchdog.h"

#include <corvexwin/core/owned_handle.h>
#include <corvexwin/framework/common_dialogs.h>
#include <corvexwin/framework/print_dialogs.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Ryk;

namespace {

/// Accepts the dialog as soon as it is shown, after `prepare` has run on it.
template <class Dialog>
class CAccepting : public Dialog {
public:
    using Dialog::Dialog;

    // The base class goes first, so the callback finds a dialog that is set up. IDOK is posted,
    // not sent: it is handled only after this function has returned, when the dialog can close
    // normally.
    BOOL OnInitDialog() override
    {
        const BOOL result = Dialog::OnInitDialog();
        wasOpen = this->m_hWnd != nullptr;
        if (prepare)
            prepare(*this);
        ::PostMessageW(this->m_hWnd, WM_COMMAND, IDOK, 0);
        return result;
    }

    // May stay empty; the dialog is then simply confirmed.
    std::function<void(CAccepting&)> prepare;
    bool wasOpen = false;
};

/// A DEVNAMES block of the three strings.
HGLOBAL MakeDevNames(const std::wstring& driver, const std::wstring& device,
                     const std::wstring& output)
{
    // The offsets in DEVNAMES count characters from the start of the block, not bytes. The header
    // is 8 bytes, so 4 characters, and the first string starts at offset 4.
    const std::size_t header = sizeof(DEVNAMES) / sizeof(wchar_t);
    const std::size_t characters = header + driver.size() + device.size() + output.size() + 3;
    // GHND clears the memory, so the terminators are already in place and the copy loop only skips
    // over them. The caller frees the block.
    const HGLOBAL block = GlobalAlloc(GHND, characters * sizeof(wchar_t));
    auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
    auto* text = reinterpret_cast<wchar_t*>(names);
    WORD at = static_cast<WORD>(header);
    for (const std::wstring* part : {&driver, &device, &output}) {
        WORD& offset = part == &driver   ? names->wDriverOffset
                       : part == &device ? names->wDeviceOffset
                                         : names->wOutputOffset;
        offset = at;
        std::copy(part->begin(), part->end(), text + at);
        // The extra 1 steps over the terminator. For "DISPLAY", "DISPLAY" and "" the offsets are
        // 4, 12 and 20, and the block has 4 + 7 + 7 + 0 + 3 = 21 characters.
        at = static_cast<WORD>(at + part->size() + 1);
    }
    GlobalUnlock(block);
    return block;
}

HGLOBAL MakeDevMode(short copies)
{
    const HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODEW));
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(block));
    mode->dmSize = sizeof(DEVMODEW);
    // dmFields tells which members are valid; without DM_COPIES the number in dmCopies would not
    // count.
    mode->dmFields = DM_COPIES;
    mode->dmCopies = copies;
    GlobalUnlock(block);
    return block;
}

} // namespace

TEST_CASE("a colour dialog starts from its colour and shares the custom colours")
{
    const CColorDialog unset;
    // The size of the record in a 32-bit build, where its nine members take 4 bytes each. The
    // sizes expected of the other records below are 32-bit ones as well.
    CHECK(unset.m_cc.lStructSize == 36);
    CHECK(unset.m_cc.Flags == CC_ENABLEHOOK);
    CHECK(unset.m_nIDHelp == 0x7007);

    // A starting colour adds CC_RGBINIT, without which Windows ignores rgbResult when it opens the
    // dialog.
    const CColorDialog blue(RGB(0, 0, 255), CC_FULLOPEN);
    CHECK(blue.m_cc.Flags == (CC_FULLOPEN | CC_ENABLEHOOK | CC_RGBINIT));
    CHECK(blue.m_cc.rgbResult == RGB(0, 0, 255));

    // One array of 16 colours serves all these dialogs; index 15 is the last entry and starts out
    // white.
    COLORREF* shared = CColorDialog::GetSavedCustomColors();
    CHECK(unset.m_cc.lpCustColors == shared);
    CHECK(blue.m_cc.lpCustColors == shared);
    CHECK(shared[15] == RGB(255, 255, 255));

    // What one dialog leaves in the custom colours, the next one starts with.
    const Test::CDialogWatchdog watchdog;
    CAccepting<CColorDialog> first(RGB(10, 20, 30), CC_FULLOPEN);
    first.prepare = [](CColorDialog& dialog) { dialog.m_cc.lpCustColors[0] = RGB(1, 2, 3); };
    CHECK(first.DoModal() == IDOK);
    CHECK(first.wasOpen);
    CHECK(first.m_cc.rgbResult == RGB(10, 20, 30));
    const CColorDialog next;
    CHECK(next.m_cc.lpCustColors[0] == RGB(1, 2, 3));
    // The array outlives this test case, so the changed entry is made white again.
    shared[0] = RGB(255, 255, 255);
}

TEST_CASE("an open colour dialog is told of a new current colour")
{
    // Overrides WindowProc to note the message on its way and then passes it on, so the dialog
    // still behaves as usual.
    class CNotingColor : public CAccepting<CColorDialog> {
    public:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == YexSetRGBColorMessage)
                told.push_back({wParam, static_cast<WPARAM>(lParam)});
            return CAccepting<CColorDialog>::WindowProc(message, wParam, lParam);
        }
        std::vector<std::vector<WPARAM>> told;
    };
    const Test::CDialogWatchdog watchdog;
    CNotingColor dialog;
    // SetCurrentColor works by sending a message to the dialog's window, so it is called from the
    // callback, while that window exists.
    dialog.prepare = [](CAccepting<CColorDialog>& open) {
        open.SetCurrentColor(RGB(200, 100, 50));
    };
    CHECK(dialog.DoModal() == IDOK);
    CHECK(dialog.told == std::vector<std::vector<WPARAM>>{{0, RGB(200, 100, 50)}});
}

TEST_CASE("a character format becomes the font dialog's starting font")
{
    CHARFORMATA format = {};
    format.cbSize = sizeof(format);
    // Only members named in the mask count. Strikeout is in the mask but not in dwEffects, so it
    // is switched off explicitly; bold and italic are not in the mask, so they stay undecided.
    format.dwMask = CFM_SIZE | CFM_FACE | CFM_CHARSET | CFM_COLOR | CFM_UNDERLINE | CFM_STRIKEOUT;
    format.dwEffects = CFE_UNDERLINE;
    format.yHeight = 200;
    format.crTextColor = RGB(0, 128, 0);
    format.bCharSet = ANSI_CHARSET;
    format.bPitchAndFamily = FF_SWISS;
    std::strcpy(format.szFaceName, "Tahoma");

    const CFontDialog dialog(format);
    // yHeight is in twips, a twentieth of a point: 200 is 10 points, and 10 * 96 / 72 gives 13
    // pixels at 96 dpi. The minus sign makes it the character height rather than the cell height.
    CHECK(dialog.m_lf.lfHeight == -13);
    CHECK(dialog.m_lf.lfUnderline == TRUE);
    CHECK(dialog.m_lf.lfStrikeOut == FALSE);
    // Weight 0 leaves the choice open, and CF_NOSTYLESEL below goes with it because the mask held
    // neither bold nor italic.
    CHECK(dialog.m_lf.lfWeight == 0);
    CHECK(std::wstring(dialog.m_lf.lfFaceName) == L"Tahoma");
    CHECK(dialog.m_cf.rgbColors == RGB(0, 128, 0));
    // The record points into the dialog object itself, so the two share one lifetime.
    CHECK(dialog.m_cf.lpLogFont == &dialog.m_lf);
    const DWORD expected =
        CF_SCREENFONTS | CF_ENABLEHOOK | CF_INITTOLOGFONTSTRUCT | CF_NOSTYLESEL | CF_EFFECTS;
    CHECK(dialog.m_cf.Flags == expected);

    // Without style selection, the format that comes back has no bold or italic.
    CHARFORMATA back = {};
    // An unmistakable number, to show that GetCharFormat leaves the size member to its caller.
    back.cbSize = 1234;
    dialog.GetCharFormat(back);
    CHECK(back.cbSize == 1234);
    CHECK((back.dwMask & (CFM_BOLD | CFM_ITALIC)) == 0);
    CHECK((back.dwMask & CFM_FACE) != 0);
    CHECK(std::string(back.szFaceName) == "Tahoma");
    CHECK((back.dwEffects & CFE_UNDERLINE) != 0);
    CHECK(back.crTextColor == RGB(0, 128, 0));

    // The opposite case: only the styles are given. The height stays 0, the face name stays empty,
    // and the missing character set turns on CF_NOSCRIPTSEL.
    CHARFORMATA bare = {};
    bare.cbSize = sizeof(bare);
    bare.dwMask = CFM_BOLD | CFM_ITALIC;
    bare.dwEffects = CFE_BOLD;
    const CFontDialog styled(bare);
    CHECK(styled.m_lf.lfWeight == FW_BOLD);
    CHECK(styled.m_lf.lfHeight == 0);
    CHECK((styled.m_cf.Flags & CF_NOSCRIPTSEL) != 0);
    CHECK((styled.m_cf.Flags & CF_NOSTYLESEL) == 0);
    CHECK(styled.m_lf.lfFaceName[0] == L'\0');
}

TEST_CASE("a font dialog writes the chosen font into the caller's font and its own")
{
    LOGFONTW caller = {};
    caller.lfHeight = -20;
    lstrcpyW(caller.lfFaceName, L"Tahoma");
    const Test::CDialogWatchdog watchdog;
    CAccepting<CFontDialog> dialog(&caller, CF_SCREENFONTS);
    // Windows writes the choice straight through this pointer, so the caller's font must live
    // until DoModal returns. The dialog's own m_lf is brought into line afterwards.
    CHECK(dialog.m_cf.lpLogFont == &caller);
    CHECK((dialog.m_cf.Flags & CF_INITTOLOGFONTSTRUCT) != 0);
    LOGFONTW whileOpen = {};
    dialog.prepare = [&](CAccepting<CFontDialog>& open) { open.GetCurrentFont(&whileOpen); };
    REQUIRE(dialog.DoModal() == IDOK);
    CHECK(whileOpen.lfFaceName[0] != L'\0');
    CHECK(std::wstring(whileOpen.lfFaceName) == std::wstring(caller.lfFaceName));
    CHECK(std::wstring(dialog.GetFaceName()) == std::wstring(caller.lfFaceName));
    // Compares whole structures, including the characters behind the end of the face name, so a
    // member-wise copy that stops at the terminator might not pass.
    CHECK(std::memcmp(&dialog.m_lf, &caller, sizeof(caller)) == 0);
    LOGFONTW closed = {};
    dialog.GetCurrentFont(&closed);
    CHECK(std::memcmp(&closed, &caller, sizeof(caller)) == 0);
}

TEST_CASE("a find dialog keeps its texts and ends with its window")
{
    class COwner : public CWnd {
    public:
        COwner()
        {
            REQUIRE(CreateEx(0, nullptr, L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                             nullptr));
        }
        // The window is destroyed here, while the object is still a complete COwner.
        ~COwner() override { DestroyWindow(); }
    } owner;

    // Must come from new, because the object deletes itself when its window is destroyed. After
    // that call the pointer may not be used.
    auto* dialog = new CFindReplaceDialog;
    const std::wstring longText(200, L'f');
    REQUIRE(dialog->Create(FALSE, longText.c_str(), L"with", FR_DOWN, &owner));
    CHECK(dialog->m_hWnd != nullptr);
    CHECK(dialog->m_nIDHelp == 0x700B);
    CHECK(dialog->m_fr.hwndOwner == owner.m_hWnd);
    CHECK((dialog->m_fr.Flags & (FR_ENABLEHOOK | FR_DOWN)) == (FR_ENABLEHOOK | FR_DOWN));
    // The buffer holds 128 characters with the terminator, so 127 of the 200 remain.
    CHECK(std::wstring(dialog->GetFindWhat()) == std::wstring(127, L'f'));
    CHECK(std::wstring(dialog->GetReplaceWith()) == L"with");
    // The owner is notified with a pointer to the record, and this call leads from that pointer
    // back to the dialog object.
    CHECK(CFindReplaceDialog::FromFindReplaceParam(reinterpret_cast<LPARAM>(&dialog->m_fr)) ==
          dialog);
    // The object deletes itself; the fixture would see it leak otherwise.
    ::DestroyWindow(dialog->m_hWnd);

    // Without an owner the system makes no window, and the object is gone at once.
    auto* orphan = new CFindReplaceDialog;
    // The failed Create has already deleted the object, so a delete here would be a second one.
    CHECK_FALSE(orphan->Create(TRUE, L"x"));
}

TEST_CASE("the print dialog asks for a DC and works on any record")
{
    const CPrintDialog print(FALSE, PD_RETURNIC | PD_ALLPAGES);
    CHECK(print.m_pd.lStructSize == 66);
    CHECK(print.m_nIDHelp == 0x7008);
    // PD_RETURNIC was asked for but is replaced by PD_RETURNDC.
    CHECK(print.m_pd.Flags ==
          (PD_ALLPAGES | PD_RETURNDC | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK));
    CHECK((print.m_pd.lpfnPrintHook == &YexCommonDialogHook));

    const CPrintDialog setup(TRUE, 0);
    CHECK(setup.m_nIDHelp == 0x7009);
    // For the setup dialog PD_RETURNDC is left out.
    CHECK((setup.m_pd.Flags & (PD_PRINTSETUP | PD_RETURNDC)) == PD_PRINTSETUP);

    CPrintDialog original(FALSE);
    const std::unique_ptr<CPrintDialog> created(original.CreateSetupDialog());
    // The new dialog works on the same record, not on a copy, so the original must outlive it.
    // Here it does, because it is declared first.
    CHECK(&created->m_pd == &original.m_pd);
    CHECK(created->m_nIDHelp == 0x7009);
    CHECK(created->m_hWnd == nullptr);

    // No dialog has run and no device block is set: the names are empty and there is neither a
    // device mode nor a DC.
    CHECK(std::wstring(original.GetDriverName()).empty());
    CHECK(original.GetDevMode() == nullptr);
    CHECK(original.CreatePrinterDC() == nullptr);
}

TEST_CASE("device blocks name the printer, its copies and its DC")
{
    PRINTDLGW record = {};
    record.lStructSize = sizeof(record);
    record.hDevNames = MakeDevNames(L"DISPLAY", L"DISPLAY", L"");
    record.hDevMode = MakeDevMode(3);
    // The two copy counts differ, 2 here and 3 in the device mode, so that the checks below can
    // tell which one was read.
    record.nCopies = 2;
    CPrintDialog dialog(record);
    CHECK(dialog.m_nIDHelp == 0);
    CHECK(std::wstring(dialog.GetDriverName()) == L"DISPLAY");
    CHECK(std::wstring(dialog.GetDeviceName()) == L"DISPLAY");
    CHECK(std::wstring(dialog.GetPortName()).empty());

    CHECK(dialog.GetCopies() == 2);
    // The dialog holds a reference to the record, so the flag set here takes effect at once and
    // the count comes from the device mode.
    record.Flags = PD_USEDEVMODECOPIES;
    CHECK(dialog.GetCopies() == 3);
    GlobalUnlock(record.hDevMode);
    GlobalUnlock(record.hDevMode);

    // The DISPLAY driver gives a screen DC, so no printer is needed. The DC is also stored in the
    // record, and the test deletes it.
    const HDC made = dialog.CreatePrinterDC();
    CHECK(made != nullptr);
    CHECK(record.hDC == made);
    DeleteDC(made);
    CHECK(YexCreateDCFromDevNames(nullptr, record.hDevMode) == nullptr);

    // The default printer: the flag stays whatever the answer.
    dialog.GetDefaults();
    CHECK((record.Flags & PD_RETURNDEFAULT) != 0);
    GlobalFree(record.hDevMode);
    GlobalFree(record.hDevNames);
}

TEST_CASE("the page-setup dialog installs both hooks and hands out its margins")
{
    CPageSetupDialog dialog(PSD_MARGINS);
    CHECK(dialog.m_psd.lStructSize == 84);
    CHECK(dialog.m_psd.Flags == (PSD_MARGINS | PSD_ENABLEPAGESETUPHOOK | PSD_ENABLEPAGEPAINTHOOK));
    CHECK((dialog.m_psd.lpfnPageSetupHook == &YexCommonDialogHook));
    CHECK((dialog.m_psd.lpfnPagePaintHook == &CPageSetupDialog::PaintHookProc));
    CHECK(dialog.m_nIDHelp == 0);

    // Eight different numbers, so a mixed-up side or rectangle shows: the margin's bottom is 4,
    // the minimum's left is 5. Either pointer may be null when that rectangle is not wanted.
    dialog.m_psd.rtMargin = {1, 2, 3, 4};
    dialog.m_psd.rtMinMargin = {5, 6, 7, 8};
    RECT margins = {};
    RECT minimum = {};
    dialog.GetMargins(&margins, nullptr);
    CHECK(margins.bottom == 4);
    dialog.GetMargins(nullptr, &minimum);
    CHECK(minimum.left == 5);

    dialog.m_psd.hDevNames = MakeDevNames(L"DISPLAY", L"screen", L"LPT1:");
    CHECK(std::wstring(dialog.GetPortName()) == L"LPT1:");
    CHECK(std::wstring(dialog.GetDeviceName()) == L"screen");
    GlobalFree(dialog.m_psd.hDevNames);
}
