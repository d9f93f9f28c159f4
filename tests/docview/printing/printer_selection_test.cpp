#include <support/import_patch.h>
#include <support/testing.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/printing.h>
#include <corvexwin/framework/print_dialogs.h>
#include <corvexwin/framework/win_app.h>

#include <iterator>
#include <string>
#include <vector>

using namespace Ryk;

namespace {

/// What the stand-in of the print dialog saw and answers, call by call.
struct CDialogScript {
    std::vector<DWORD> errors;
    std::vector<HGLOBAL> namesSeen;
};

CDialogScript* script = nullptr;
DWORD lastError = 0;

BOOL WINAPI PrintDialogStandIn(PRINTDLGW* record)
{
    const size_t call = script->namesSeen.size();
    script->namesSeen.push_back(record->hDevNames);
    lastError = call < script->errors.size() ? script->errors[call] : 0;
    return lastError == 0 && call >= script->errors.size();
}

DWORD WINAPI ExtendedErrorStandIn()
{
    return lastError;
}

/// A printer that the user chose explicitly, so that no default replaces it.
HGLOBAL ChosenPrinterNames()
{
    const HGLOBAL names = ::GlobalAlloc(GHND, sizeof(DEVNAMES) + 16);
    static_cast<DEVNAMES*>(::GlobalLock(names))->wDefault = 0;
    ::GlobalUnlock(names);
    return names;
}

struct CPrintDialogStandIn {
    explicit CPrintDialogStandIn(CDialogScript& given) { script = &given; }
    ~CPrintDialogStandIn() { script = nullptr; }

    CWinApp& application = *YexGetModuleState()->m_pApplication;
    Test::ImportPatch dialog{"comdlg32.dll", "PrintDlgW", PrintDialogStandIn};
    Test::ImportPatch error{"comdlg32.dll", "CommDlgExtendedError", ExtendedErrorStandIn};
};

} // namespace

TEST_CASE("a printer that vanished is forgotten and the dialog shown again")
{
    CDialogScript answers{{PDERR_PRINTERNOTFOUND}, {}};
    CPrintDialogStandIn standIn(answers);
    const HGLOBAL stored = ChosenPrinterNames();
    YexSelectPrinter(standIn.application, stored, nullptr);
    CPrintDialog dialog(FALSE);
    CHECK(YexDoPrintDialog(standIn.application, &dialog) == IDOK);
    CHECK(answers.namesSeen == std::vector<HGLOBAL>{stored, nullptr});
    CHECK(standIn.application.m_hDevNames == nullptr);
}

TEST_CASE("the dialog is not run again without a stored printer, after another error, or after "
          "the user's cancel")
{
    struct Case {
        DWORD error;
        bool storePrinter;
    };
    for (const Case& c :
         {Case{PDERR_DNDMMISMATCH, false}, Case{PDERR_INITFAILURE, true}, Case{0, true}}) {
        CAPTURE(c.error);
        // A script that never lets the dialog succeed.
        CDialogScript answers{{c.error, c.error, c.error}, {}};
        CPrintDialogStandIn standIn(answers);
        const HGLOBAL stored = c.storePrinter ? ChosenPrinterNames() : nullptr;
        YexSelectPrinter(standIn.application, stored, nullptr);
        CPrintDialog dialog(FALSE);
        // Without a stored printer, the selection asks the stand-in for the default first.
        const size_t before = c.storePrinter ? 0 : 1;
        CHECK(YexDoPrintDialog(standIn.application, &dialog) == IDCANCEL);
        CHECK(answers.namesSeen.size() == before + 1);
        CHECK(standIn.application.m_hDevNames == stored);
        YexSelectPrinter(standIn.application, nullptr, nullptr);
    }
}

namespace {

/// The system's default printer, as the stand-in of the print dialog reports it.
const wchar_t* defaultDevice = L"";

HGLOBAL PrinterNames(const wchar_t* device, WORD flags)
{
    constexpr wchar_t Driver[] = L"winspool";
    constexpr wchar_t Port[] = L"FILE:";
    const size_t driverLength = std::size(Driver);
    const size_t deviceLength = ::lstrlenW(device) + 1;
    const size_t bytes = sizeof(DEVNAMES) + (driverLength + deviceLength + std::size(Port)) * 2;
    const HGLOBAL names = ::GlobalAlloc(GHND, bytes);
    auto* record = static_cast<DEVNAMES*>(::GlobalLock(names));
    auto* texts = reinterpret_cast<wchar_t*>(record);
    record->wDriverOffset = sizeof(DEVNAMES) / 2;
    record->wDeviceOffset = static_cast<WORD>(record->wDriverOffset + driverLength);
    record->wOutputOffset = static_cast<WORD>(record->wDeviceOffset + deviceLength);
    record->wDefault = flags;
    ::lstrcpyW(texts + record->wDriverOffset, Driver);
    ::lstrcpyW(texts + record->wDeviceOffset, device);
    ::lstrcpyW(texts + record->wOutputOffset, Port);
    ::GlobalUnlock(names);
    return names;
}

BOOL WINAPI DefaultPrinterStandIn(PRINTDLGW* record)
{
    REQUIRE((record->Flags & PD_RETURNDEFAULT) != 0);
    record->hDevNames = PrinterNames(defaultDevice, DN_DEFAULTPRN);
    record->hDevMode = nullptr;
    return TRUE;
}

std::wstring StoredDevice(CWinApp& application)
{
    const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(application.m_hDevNames));
    std::wstring device = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
    ::GlobalUnlock(application.m_hDevNames);
    return device;
}

} // namespace

TEST_CASE("a printer that followed the default follows its change; a chosen one stays")
{
    CWinApp& application = *YexGetModuleState()->m_pApplication;
    const Test::ImportPatch dialog("comdlg32.dll", "PrintDlgW", DefaultPrinterStandIn);
    defaultDevice = L"First";
    YexUpdatePrinterSelection(application, TRUE);
    CHECK(StoredDevice(application) == L"First");
    defaultDevice = L"Second";
    YexUpdatePrinterSelection(application, FALSE);
    CHECK(StoredDevice(application) == L"Second");

    YexSelectPrinter(application, PrinterNames(L"Chosen", 0), nullptr);
    YexUpdatePrinterSelection(application, FALSE);
    CHECK(StoredDevice(application) == L"Chosen");
    YexSelectPrinter(application, nullptr, nullptr);
}
