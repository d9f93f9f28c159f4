// IPrint of an active document, printing on Wine's PostScript driver into a file.
#include "sketch_server.h"

#include <docview/printing/postscript_printer.h>
#include <support/scratch.h>

#include <corvexwin/docview/printing.h>
#include <corvexwin/ole/data_helpers.h>

#include <string>
#include <vector>

using namespace Ryk;
using namespace Test;

namespace {

// Used both to set up the printer and in the target device, which have to agree on the name.
constexpr wchar_t DocPrinterName[] = L"CorvexWin Active Document PostScript";

/// A target device of the PostScript printer whose port is a file.
struct CFileTarget {
    explicit CFileTarget(const std::wstring& output)
    {
        const std::wstring driver = L"wineps.drv";
        // Leaves room for the four WORDs of the DEVNAMES header, which is 4 characters. Offsets
        // count characters from the start of the block, so the driver name lands at 4.
        std::vector<wchar_t> names(4 * sizeof(WORD) / sizeof(wchar_t));
        // Adds a text with its terminator and returns where it starts. The driver's 10 characters
        // and terminator put the device name at 4 + 11 = 15, and its 36 and terminator put the
        // port at 52.
        const auto append = [&](const std::wstring& text) {
            const auto offset = static_cast<WORD>(names.size());
            names.insert(names.end(), text.begin(), text.end());
            names.push_back(L'\0');
            return offset;
        };
        const WORD driverOffset = append(driver);
        const WORD deviceOffset = append(DocPrinterName);
        const WORD portOffset = append(output);
        // Taken only after the last append, since a growing vector may move its storage and leave
        // an earlier pointer dangling.
        auto* record = reinterpret_cast<DEVNAMES*>(names.data());
        record->wDriverOffset = driverOffset;
        record->wDeviceOffset = deviceOffset;
        record->wOutputOffset = portOffset;
        record->wDefault = 0;
        device = YexCreateTargetDevice(record, nullptr);
        REQUIRE(device);
    }
    ~CFileTarget() { CoTaskMemFree(device); }

    DVTARGETDEVICE* device = nullptr;
};

/// A page set of one range, allocated as a container would.
PAGESET* NewPageSet(BOOL odd, BOOL even, LONG from, LONG to)
{
    // PAGESET already contains room for one range, so its plain size is enough here. Whoever gets
    // the set has to free it with CoTaskMemFree.
    auto* pages = static_cast<PAGESET*>(CoTaskMemAlloc(sizeof(PAGESET)));
    *pages = {sizeof(PAGESET), odd, even, 1, {{from, to}}};
    return pages;
}

/// Stops the job at the page where it answers S_FALSE.
struct CStoppingCallback : IContinueCallback {
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IContinueCallback)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        return S_OK;
    }
    // Fixed counts, because the callback lives on the test's stack.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP FContinue() override { return S_OK; }
    STDMETHODIMP FContinuePrinting(LONG page, LONG /*shownPage*/, LPOLESTR /*status*/) override
    {
        asked.push_back(page);
        // The current page is already in the list. With continuedPages at 1, page one gives 1 > 1,
        // so S_OK, and the next gives 2 > 1, so S_FALSE.
        return static_cast<int>(asked.size()) > continuedPages ? S_FALSE : S_OK;
    }

    int continuedPages = 1;
    std::vector<LONG> asked;
};

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // Moves on by one character, so overlapping matches count as well. The part must not be empty.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

struct CPrintCase {
    CPrintCase() : target(folder.PathOf(L"sketch.ps")) {}

    HRESULT Print(PAGESET* pages, IContinueCallback* callback = nullptr)
    {
        // Kept in a member so that the destructor frees it, also after a failed job. Meant for one
        // call per case, as a second would overwrite the first set.
        owned = pages;
        return sketch.server->m_xPrint.Print(PRINTFLAG_PRINTTOFILE, &target.device, &owned, nullptr,
                                             callback, 1, &printed, &last);
    }
    std::string Output() const { return ReadWholeFile(folder.PathOf(L"sketch.ps")); }
    ~CPrintCase() { CoTaskMemFree(owned); }

    // Declared first, so the printer exists before the target device is made for it and outlives
    // everything else in the case.
    const CPostScriptPrinter printer{DocPrinterName};
    const ScratchFolder folder;
    CFileTarget target;
    CServedSketch sketch;
    PAGESET* owned = nullptr;
    // Starts at -1, so that a 0 is known to have been written by Print.
    LONG printed = -1;
    LONG last = -1;
};

} // namespace

TEST_CASE("a page set of odd pages prints only those and counts what it printed")
{
    CPrintCase test;
    // Left over from a job that the user stopped: a new job starts afresh.
    YexPrintUserAbort() = TRUE;
    CHECK(test.Print(NewPageSet(TRUE, FALSE, 1, 4)) == S_OK);
    CHECK(test.sketch.document->printed == std::vector<UINT>{1, 3});
    CHECK(test.printed == 2);
    // The number of the last page printed, not a count: pages 1 and 3 give 2 printed and 3 as the
    // last.
    CHECK(test.last == 3);
    // With its colon and blank the text matches the line that starts a page, but not the
    // "%%Pages:" line.
    CHECK(Occurrences(test.Output(), "%%Page: ") == 2);
}

TEST_CASE("a range that runs backwards prints backwards, within the set's range")
{
    CPrintCase test;
    test.sketch.view->fromPage = 4;
    test.sketch.view->toPage = 1;
    CHECK(test.Print(NewPageSet(TRUE, TRUE, 2, 4)) == S_OK);
    // The view offers 4, 3, 2, 1 and the set allows 2 to 4, so page 1 drops out and the view's
    // direction is kept.
    CHECK(test.sketch.document->printed == std::vector<UINT>{4, 3, 2});
    CHECK(test.printed == 3);
}

TEST_CASE("a callback that stops after the first page cancels the job with one page counted")
{
    CPrintCase test;
    CStoppingCallback callback;
    CHECK(test.Print(NewPageSet(TRUE, TRUE, 1, 4), &callback) == static_cast<HRESULT>(0x80040160));
    // Asked before each page: the S_OK for 1 lets it print, and the S_FALSE for 2 ends the job
    // before that page is counted.
    CHECK(callback.asked == std::vector<LONG>{1, 2});
    CHECK(test.printed == 1);
    CHECK(test.last == 1);
}

TEST_CASE("a job without a page set prints nothing")
{
    CPrintCase test;
    CHECK(test.Print(nullptr) == E_UNEXPECTED);
    // Set to 0 even though the job fails, so a container never reads a stale count.
    CHECK(test.printed == 0);
    CHECK(test.sketch.document->printed.empty());
}

TEST_CASE("page information comes from the view until the container names the first page")
{
    CServedSketch sketch;
    IPrint& print = sketch.server->m_xPrint;
    LONG first = 0;
    LONG count = 0;
    CHECK(print.GetPageInfo(&first, &count) == S_OK);
    CHECK(first == 1);
    CHECK(count == 4);
    CHECK(print.SetInitialPageNum(7) == S_OK);
    sketch.view->fromPage = 2;
    CHECK(print.GetPageInfo(&first, &count) == S_OK);
    // Only the first page number is replaced; the count still follows the view, where 2 to 4 makes
    // 3 pages.
    CHECK(first == 7);
    CHECK(count == 3);
}

TEST_CASE("bad arguments and a missing printer are refused before anything prints")
{
    CServedSketch sketch;
    IPrint& print = sketch.server->m_xPrint;
    LONG printed = -1;
    DVTARGETDEVICE* none = nullptr;
    PAGESET* pages = NewPageSet(TRUE, TRUE, 1, 4);
    // Three different mistakes: no place for the printed count, no pointer to a target device, and
    // a pointer to a null target device. Only the last is E_INVALIDARG.
    CHECK(print.Print(0, &none, &pages, nullptr, nullptr, 1, nullptr, nullptr) == E_POINTER);
    CHECK(print.Print(0, nullptr, &pages, nullptr, nullptr, 1, &printed, nullptr) == E_POINTER);
    CHECK(print.Print(0, &none, &pages, nullptr, nullptr, 1, &printed, nullptr) == E_INVALIDARG);

    // A target device of a printer that does not exist gives no DC.
    CFileTarget missing(L"nowhere.ps");
    // Replaces just the first character, so the name matches no printer while its length and all
    // offsets stay valid. The offset counts bytes, hence the step through BYTE before the cast.
    reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(missing.device) +
                               missing.device->tdDeviceNameOffset)[0] = L'?';
    CHECK(print.Print(0, &missing.device, &pages, nullptr, nullptr, 1, &printed, nullptr) ==
          E_UNEXPECTED);
    CHECK(printed == 0);
    CHECK(sketch.document->printed.empty());
    // The refused calls leave the page set with the test, which used the same one for all of them.
    CoTaskMemFree(pages);
}
