#include <support/import_patch.h>
#include <support/testing.h>

#include <corvexwin/framework/wnd.h>
#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/ole_dialogs.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/resource_ids.h>

#include <string>
#include <vector>

using namespace Ryk;
using namespace Test;

namespace {

/// A top-level window that records the commands it is sent.
class CommandRecorder : CNonCopyable {
public:
    CommandRecorder()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"OleDialogsCommandRecorder";
        RegisterClassW(&windowClass);
        m_hWnd = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                 100, nullptr, nullptr, windowClass.hInstance, nullptr);
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~CommandRecorder() { DestroyWindow(m_hWnd); }

    HWND m_hWnd;
    std::vector<WPARAM> commands;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<CommandRecorder*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && message == WM_COMMAND)
            self->commands.push_back(wParam);
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

/// What the stand-in for the system's busy dialog saw and answers.
struct BusyScript {
    UINT answer = OLEUI_CANCEL;
    OLEUIBUSYW seen{};
    COleBusyDialog* dialog = nullptr;
    HWND window = nullptr;
    bool boundWhileShown = false;
};

BusyScript* busy = nullptr;

// Makes a window as the system's dialog would, which the dialog object takes while it runs.
UINT WINAPI StandInBusy(OLEUIBUSYW* request)
{
    busy->seen = *request;
    busy->window = CreateWindowExW(0, L"#32770", L"", WS_POPUP, 0, 0, 10, 10, request->hWndOwner,
                                   nullptr, nullptr, nullptr);
    busy->boundWhileShown = busy->window && busy->dialog->m_hWnd == busy->window;
    return busy->answer;
}

UINT changeIconAnswer = OLEUI_OK;
OLEUICHANGEICONW changeIconSeen{};

UINT WINAPI StandInChangeIcon(OLEUICHANGEICONW* request)
{
    changeIconSeen = *request;
    return changeIconAnswer;
}

struct EntryText {
    CLIPFORMAT format;
    DWORD media;
    std::wstring name;
    std::wstring result;
    DWORD flags;

    bool operator==(const EntryText&) const = default;
};

std::vector<EntryText> EntriesOf(const COlePasteSpecialDialog& dialog)
{
    std::vector<EntryText> entries;
    for (int index = 0; index < dialog.m_record.cPasteEntries; ++index) {
        const OLEUIPASTEENTRYW& entry = dialog.m_record.arrPasteEntries[index];
        entries.push_back({entry.fmtetc.cfFormat, entry.fmtetc.tymed, entry.lpstrFormatName,
                           entry.lpstrResultText, entry.dwFlags});
    }
    return entries;
}

bool IsOurHook(LPFNOLEUIHOOK hook)
{
    return hook == &YexOleDialogHook;
}

CLIPFORMAT Registered(OleClipboardFormat format)
{
    return YexGetOleClipboardFormat(format);
}

} // namespace

namespace doctest {

template <>
struct StringMaker<EntryText> {
    static String convert(const EntryText& entry)
    {
        return (std::to_string(entry.format) + " " + Test::ToUtf8(entry.name) + "|" +
                Test::ToUtf8(entry.result) + " " + std::to_string(entry.flags))
            .c_str();
    }
};

} // namespace doctest

TEST_CASE("the busy dialog's answer becomes its selection, and its window is let go")
{
    BusyScript script;
    busy = &script;
    const ImportPatch patch("oledlg.dll", "OleUIBusyW", &StandInBusy);
    const CommandRecorder owner;
    const auto task = reinterpret_cast<HTASK>(0x4321);

    struct Case {
        UINT answer;
        int result;
        int selection;
    };
    const Case cases[] = {
        {OLEUI_CANCEL, IDCANCEL, 0},
        {OLEUI_BZ_SWITCHTOSELECTED, IDOK, COleBusyDialog::SwitchTo},
        {OLEUI_BZ_RETRYSELECTED, IDOK, COleBusyDialog::Retry},
        {OLEUI_BZ_CALLUNBLOCKED, IDOK, COleBusyDialog::CallUnblocked},
        {OLEUI_OK, IDOK, IDOK},
        {OLEUI_BZERR_HTASKINVALID, IDOK, -1},
    };
    for (const Case& each : cases) {
        INFO("answer " << each.answer);
        COleBusyDialog dialog(task, FALSE, BZ_DISABLECANCELBUTTON, CWnd::FromHandle(owner.m_hWnd));
        script.dialog = &dialog;
        script.answer = each.answer;
        CHECK(dialog.GetLastResult() == UINT{COleDialog::NoResult});
        CHECK(dialog.DoModal() == each.result);
        CHECK(dialog.GetSelectionType() == each.selection);
        CHECK(dialog.GetLastResult() == each.answer);

        CHECK(script.seen.cbStruct == 44);
        CHECK(script.seen.dwFlags == BZ_DISABLECANCELBUTTON);
        CHECK(script.seen.hTask == task);
        CHECK(script.seen.hWndOwner == owner.m_hWnd);
        CHECK(IsOurHook(script.seen.lpfnHook));
        CHECK(script.boundWhileShown);
        CHECK(dialog.m_hWnd == nullptr);
        CHECK(CWnd::FromHandlePermanent(script.window) == nullptr);
        DestroyWindow(script.window);
    }

    COleBusyDialog notResponding(task, TRUE);
    script.dialog = &notResponding;
    notResponding.DoModal();
    DestroyWindow(script.window);
    CHECK(script.seen.dwFlags == BZ_NOTRESPONDINGDIALOG);
}

TEST_CASE("the dialogs' hook turns their Help button into the help command")
{
    CommandRecorder window;
    CHECK(YexOleDialogHook(window.m_hWnd, WM_COMMAND, 99, 0) == TRUE);
    CHECK(window.commands == std::vector<WPARAM>{YEX_CMD_HELP});

    CHECK(YexOleDialogHook(window.m_hWnd, WM_COMMAND, IDOK, 0) == FALSE);
    CHECK(YexOleDialogHook(window.m_hWnd, WM_SIZE, 0, 0) == FALSE);
    CHECK(window.commands.size() == 1);
    // A window that no dialog object has taken keeps the system's focus choice.
    CHECK(YexOleDialogHook(window.m_hWnd, WM_INITDIALOG, 0, 0) == TRUE);
}

TEST_CASE("a run keeps the system's answer and maps it to IDOK, IDCANCEL or -1")
{
    const ImportPatch patch("oledlg.dll", "OleUIChangeIconW", &StandInChangeIcon);
    const CommandRecorder owner;
    const std::pair<UINT, int> cases[] = {
        {OLEUI_OK, IDOK},
        {OLEUI_CANCEL, IDCANCEL},
        {OLEUI_CIERR_MUSTHAVECLSID, -1},
        {OLEUI_ERR_STRUCTURENULL, -1},
    };
    for (const auto& [answer, result] : cases) {
        INFO("answer " << answer);
        COleChangeIconDialog dialog(nullptr, CIF_SELECTCURRENT, CWnd::FromHandle(owner.m_hWnd));
        changeIconAnswer = answer;
        CHECK(dialog.DoModal() == result);
        CHECK(dialog.GetLastResult() == answer);
        CHECK(changeIconSeen.cbStruct == 580);
        CHECK(changeIconSeen.dwFlags == CIF_SELECTCURRENT);
        CHECK(changeIconSeen.hWndOwner == owner.m_hWnd);
        CHECK(IsOurHook(changeIconSeen.lpfnHook));
    }
}

TEST_CASE("paste-special entries take their texts from the strings and their flags from the use")
{
    COleDataReader noData;
    COlePasteSpecialDialog dialog(PSF_SELECTPASTE, &noData);
    CHECK(dialog.m_record.cbStruct == 84);
    CHECK(dialog.m_record.dwFlags == (PSF_SELECTPASTE | PSF_STAYONCLIPBOARDCHANGE));
    CHECK(dialog.m_record.lpSrcDataObj == nullptr);

    dialog.AddStandardFormats(TRUE);
    dialog.AddFormat(CF_TEXT, TYMED_HGLOBAL, YEX_STR_PASTE_BITMAP, FALSE, TRUE);
    const CLIPFORMAT embedded = Registered(OleClipboardFormat::EmbeddedObject);
    const CLIPFORMAT linkSource = Registered(OleClipboardFormat::LinkSource);
    const std::vector<EntryText> expected = {
        {embedded, TYMED_ISTORAGE, L"%s", L"%s", OLEUIPASTE_PASTE | OLEUIPASTE_ENABLEICON},
        {linkSource, TYMED_ISTREAM, L"%s", L"%s",
         OLEUIPASTE_PASTE | OLEUIPASTE_ENABLEICON | OLEUIPASTE_LINKTYPE1},
        {CF_METAFILEPICT, TYMED_MFPICT, L"Picture (Metafile)", L"a picture", OLEUIPASTE_PASTEONLY},
        {CF_DIB, TYMED_HGLOBAL, L"Device Independent Bitmap", L"a device independent bitmap",
         OLEUIPASTE_PASTEONLY},
        {CF_BITMAP, TYMED_GDI, L"Bitmap", L"a bitmap", OLEUIPASTE_PASTEONLY},
        {CF_TEXT, TYMED_HGLOBAL, L"Bitmap", L"a bitmap", OLEUIPASTE_PASTE | OLEUIPASTE_LINKTYPE2},
    };
    CHECK(EntriesOf(dialog) == expected);
    CHECK(dialog.m_record.cLinkTypes == 2);
    CHECK(dialog.m_record.arrLinkTypes[0] == linkSource);
    CHECK(dialog.m_record.arrLinkTypes[1] == CF_TEXT);

    // A format already linked keeps its bit; a ninth one finds no slot.
    dialog.AddFormat(linkSource, TYMED_ISTREAM, YEX_STR_PASTE_LINK_SOURCE, FALSE, TRUE);
    CHECK(dialog.m_record.arrPasteEntries[6].dwFlags == (OLEUIPASTE_PASTE | OLEUIPASTE_LINKTYPE1));
    for (CLIPFORMAT format = CF_OEMTEXT; format < CF_OEMTEXT + 6; ++format)
        dialog.AddFormat(format, TYMED_HGLOBAL, YEX_STR_PASTE_DIB, FALSE, TRUE);
    CHECK(dialog.m_record.cLinkTypes == 8);
    CHECK(dialog.m_record.arrPasteEntries[12].dwFlags == (OLEUIPASTE_PASTE | OLEUIPASTE_LINKTYPE8));
    dialog.AddFormat(CF_ENHMETAFILE, TYMED_HGLOBAL, YEX_STR_PASTE_DIB, FALSE, TRUE);
    CHECK(dialog.m_record.arrPasteEntries[13].dwFlags == OLEUIPASTE_PASTEONLY);
    CHECK(dialog.m_record.cLinkTypes == 8);

    const int count = dialog.m_record.cPasteEntries;
    CHECK(Raised<Cvx::CException>(
              [&] { dialog.AddFormat(CF_TEXT, TYMED_HGLOBAL, 1, FALSE, FALSE); }) != nullptr);
    CHECK(dialog.m_record.cPasteEntries == count);

    // Without a data object there is nothing to choose from.
    CHECK(dialog.DoModal() == -1);
}

TEST_CASE("the chosen paste-special entry says what kind of item the paste makes")
{
    COleDataReader noData;
    COlePasteSpecialDialog dialog(0, &noData);
    const FORMATETC any = YexDefaultFormatEtc(0);
    const CLIPFORMAT formats[] = {
        Registered(OleClipboardFormat::EmbedSource),
        Registered(OleClipboardFormat::EmbeddedObject),
        Registered(OleClipboardFormat::LinkSource),
        CF_BITMAP,
        CF_METAFILEPICT,
        CF_DIB,
        CF_TEXT,
    };
    for (const CLIPFORMAT format : formats) {
        FORMATETC entry = any;
        entry.cfFormat = format;
        dialog.AddFormatEntry(entry, L"name", L"result", OLEUIPASTE_PASTE);
    }
    using Dialog = COlePasteSpecialDialog;
    const Dialog::Selection expected[] = {
        Dialog::PasteEmbedded, Dialog::PasteEmbedded, Dialog::PasteEmbedded, Dialog::PasteStatic,
        Dialog::PasteStatic,   Dialog::PasteStatic,   Dialog::PasteOther,
    };
    for (int index = 0; index < 7; ++index) {
        INFO("entry " << index);
        dialog.m_record.nSelectedIndex = index;
        CHECK(dialog.GetSelectionType() == expected[index]);
    }
    dialog.m_record.dwFlags |= PSF_SELECTPASTELINK;
    CHECK(dialog.GetSelectionType() == Dialog::PasteLink);
}
