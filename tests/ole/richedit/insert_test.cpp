#include "richtext_fixture.h"

#include <ole/items/note_item.h>
#include <support/global_data.h>
#include <support/import_patch.h>
#include <support/scratch.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/data_source.h>

#include <cstring>
#include <oledlg.h>
#include <shlobj.h>

using namespace Ryk;
using Test::CControlRecorder;
using Test::CTextHost;
using Test::CTextItem;
using Test::ImportPatch;

namespace {

CInterfacePtr<IRichEditOleCallback> CallbackOf(CRichEditView& view)
{
    CInterfacePtr<IRichEditOleCallback> callback;
    REQUIRE(view.QuerySelf(IID_IRichEditOleCallback, callback.ReceiveVoid()) == S_OK);
    return callback;
}

/// A data source that offers the formats; the picture formats hold a picture.
class CSource : CNonCopyable {
public:
    explicit CSource(std::initializer_list<CLIPFORMAT> formats) : m_pSource(new COleDataSource)
    {
        for (const CLIPFORMAT format : formats)
            m_pSource->CacheGlobalData(format, format == CF_DIB ? Test::NewPixelDib()
                                                                : GlobalAlloc(GMEM_MOVEABLE, 4));
    }
    ~CSource() { m_pSource->ReleaseSelf(); }

    IDataObject* Get() const { return &m_pSource->m_xDataObject; }
    COleDataSource& Source() const { return *m_pSource; }

private:
    COleDataSource* m_pSource;
};

CLIPFORMAT RichText()
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"Rich Text Format"));
}

/// A drop of the files, as the shell hands it over.
HDROP DropOf(const std::vector<std::wstring>& paths)
{
    std::wstring names;
    for (const std::wstring& path : paths)
        names += path + L'\0';
    names += L'\0';
    const SIZE_T bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(drop + 1, names.data(), names.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

// What the patched dialogs are told to choose, and what they saw.
CLSID chosenClass = Notes::NoteId;
DVASPECT aspectSeen = DVASPECT_CONTENT;
COleClientItem* propertiesItem = nullptr;

const wchar_t* chosenFile = nullptr;

UINT WINAPI ChooseClass(OLEUIINSERTOBJECTW* record)
{
    record->clsid = chosenClass;
    record->dwFlags &= ~IOF_SELECTCREATEFROMFILE;
    if (chosenFile) {
        lstrcpynW(record->lpszFile, chosenFile, static_cast<int>(record->cchFile));
        record->dwFlags |= IOF_SELECTCREATEFROMFILE;
    }
    return OLEUI_OK;
}

HRESULT WINAPI NoMemory(HGLOBAL /*memory*/, BOOL /*deleteOnRelease*/, ILockBytes** bytes)
{
    *bytes = nullptr;
    return E_OUTOFMEMORY;
}

UINT WINAPI NoteProperties(OLEUIOBJECTPROPSW* /*record*/)
{
    aspectSeen = propertiesItem->GetDrawAspect();
    return OLEUI_CANCEL;
}

} // namespace

TEST_CASE("the view pastes what the control does not take itself as an item of its own")
{
    CTextHost host;
    const Test::CObjectLibraryStandIns standIns;
    const auto callback = CallbackOf(host.View());
    const CSource rich({RichText(), CF_TEXT});
    CLIPFORMAT format = 0;
    CHECK(callback->QueryAcceptData(rich.Get(), &format, RECO_PASTE, TRUE, nullptr) == S_OK);
    CHECK(format == RichText());
    CHECK(host.Document().Items().empty());

    const CSource picture({CF_DIB});
    format = 0;
    CHECK(callback->QueryAcceptData(picture.Get(), &format, RECO_PASTE, TRUE, nullptr) == S_FALSE);
    const auto items = host.Document().Items();
    REQUIRE(items.size() == 1);
    // The system's static picture of a bitmap, which does not tell its kind under Wine.
    constexpr CLSID staticBitmap = {
        0x00000316, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
    CLSID made = {};
    items[0]->GetClassID(&made);
    CHECK(IsEqualCLSID(made, staticBitmap));
    CHECK_FALSE(items[0]->m_bKept);
    CHECK(host.ObjectCount() == 1);
    // The new object is selected.
    CHECK(host.Selection() == std::pair<long, long>{0, 1});
    CHECK(host.View().GetSelectedItem() == items[0]);
    CHECK(host.View().IsSelected(items[0]));
}

TEST_CASE("a refused insertion keeps the selection, and a refused paste or file leaves no item")
{
    CTextHost host;
    const Test::CObjectLibraryStandIns standIns;
    host.View().SetWindowText(L"hello");
    host.Select(1, 3);
    CControlRecorder control(host.View());
    control.insertAnswer = E_FAIL;

    CRichEditCntrItem* item = host.NewNote();
    CHECK(host.View().InsertItem(item) == E_FAIL);
    CHECK(host.Selection() == std::pair<long, long>{1, 3});
    item->Delete();

    const CSource picture({CF_DIB});
    COleDataReader reader;
    reader.Attach(picture.Get(), FALSE);
    host.View().DoPaste(reader, 0, nullptr);
    CHECK(CTextItem::live == 0);

    const Test::ScratchFolder folder;
    const std::wstring path = folder.PathOf(L"note.txt");
    Test::WriteWholeFile(path, "kept");
    control.calls.clear();
    host.View().InsertFileAsObject(path.c_str());
    CHECK(control.calls == std::vector<std::string>{"InsertObject"});
    CHECK(CTextItem::live == 0);
    CHECK(host.Document().Items().empty());
    CHECK(host.Selection() == std::pair<long, long>{1, 3});
}

TEST_CASE("files become objects, and dropped files stay selected in their order")
{
    CTextHost host;
    const Test::CObjectLibraryStandIns standIns;
    const Test::ScratchFolder folder;
    const std::vector<std::wstring> texts = {L"one", L"two", L"three"};
    std::vector<std::wstring> paths;
    for (const std::wstring& text : texts) {
        paths.push_back(folder.PathOf(text + L".txt"));
        Test::WriteWholeFile(paths.back(), Test::ToUtf8(text));
    }
    // A file that no server opens makes nothing and says nothing.
    host.View().InsertFileAsObject(folder.PathOf(L"missing.txt").c_str());
    CHECK(CTextItem::live == 0);

    host.View().SetWindowText(L"ab");
    host.Select(1, 1);
    host.View().OnDropFiles(DropOf(paths));
    REQUIRE(host.ObjectCount() == 3);
    CHECK(host.Selection() == std::pair<long, long>{1, 4});
    for (LONG index = 0; index < 3; ++index) {
        CReObjectInfo object;
        REQUIRE(host.View().m_lpRichEditOle->GetObject(index, &object, REO_GETOBJ_ALL_INTERFACES) ==
                S_OK);
        CHECK(Test::NoteText(object.poleobj) == texts[index]);
    }
    CHECK(host.Document().Items().size() == 3);
}

TEST_CASE("the insert command makes the chosen object, and reports what it cannot make")
{
    CTextHost host;
    const Test::CObjectLibraryStandIns standIns;
    const ImportPatch patch("oledlg.dll", "OleUIInsertObjectW", &ChooseClass);
    chosenClass = Notes::NoteId;
    chosenFile = nullptr;
    host.View().OnInsertObject();
    CHECK(host.ObjectCount() == 1);
    auto items = host.Document().Items();
    REQUIRE(items.size() == 1);
    CHECK(items[0]->GetType() == ClientItemType::Embedded);
    CHECK_FALSE(items[0]->m_bKept);
    // A new object opens for editing.
    CHECK(dynamic_cast<CTextItem&>(*items[0]).verbs == std::vector<LONG>{OLEIVERB_SHOW});

    // One made from a file is only shown.
    const Test::ScratchFile file("from a file", L"note.txt");
    chosenFile = file.Path();
    host.Select(1, 1);
    host.View().OnInsertObject();
    items = host.Document().Items();
    REQUIRE(items.size() == 2);
    CHECK(Test::NoteText(items[1]->m_lpObject) == L"from a file");
    CHECK(dynamic_cast<CTextItem&>(*items[1]).verbs.empty());

    const std::wstring failure =
        L"Failed to create object.  Make sure the application is entered in the system registry.";
    chosenFile = nullptr;
    chosenClass = CLSID_NULL;
    {
        const Test::ExpectedBoxes boxes;
        host.View().OnInsertObject();
        CHECK(boxes.Texts() == std::vector<std::wstring>{failure});
    }
    CHECK(CTextItem::live == 2);

    chosenClass = Notes::NoteId;
    CControlRecorder control(host.View());
    control.insertAnswer = E_FAIL;
    const Test::ExpectedBoxes boxes;
    host.View().OnInsertObject();
    CHECK(boxes.Texts() == std::vector<std::wstring>{failure});
    CHECK(CTextItem::live == 2);
}

TEST_CASE("the properties command first gives the item the aspect that the control shows")
{
    CTextHost host;
    CRichEditCntrItem* item = host.NewNote();
    item->m_nDrawAspect = DVASPECT_ICON;
    REQUIRE(host.View().InsertItem(item) == S_OK);
    item->COleClientItem::SetDrawAspect(DVASPECT_CONTENT);
    propertiesItem = item;
    aspectSeen = DVASPECT_CONTENT;
    const ImportPatch patch("oledlg.dll", "OleUIObjectPropertiesW", &NoteProperties);
    host.View().OnEditProperties();
    CHECK(aspectSeen == DVASPECT_ICON);

    // Without a selected object nothing opens.
    aspectSeen = DVASPECT_CONTENT;
    host.Select(1, 1);
    host.View().OnEditProperties();
    CHECK(aspectSeen == DVASPECT_CONTENT);
}

TEST_CASE("the control's new objects get storage in memory, and the items are marked stale")
{
    CTextHost host;
    const auto callback = CallbackOf(host.View());
    CInterfacePtr<IStorage> storage;
    CHECK(callback->GetNewStorage(storage.Receive()) == S_OK);
    REQUIRE(storage);
    CInterfacePtr<IStream> stream;
    CHECK(SUCCEEDED(storage->CreateStream(L"x", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0,
                                          0, stream.Receive())));
    CHECK(host.Document().m_bUpdateObjectCache);
    CHECK(CTextItem::live == 0);

    host.Document().m_bUpdateObjectCache = FALSE;
    CLSID none = CLSID_NULL;
    CHECK(callback->QueryInsertObject(&none, storage.Get(), 0) == S_OK);
    CHECK(host.Document().m_bUpdateObjectCache);
    host.Document().m_bUpdateObjectCache = FALSE;
    CHECK(callback->DeleteObject(nullptr) == S_OK);
    CHECK(host.Document().m_bUpdateObjectCache);

    // Without memory the control gets nothing, and is told so.
    host.Document().m_bUpdateObjectCache = FALSE;
    const ImportPatch patch("ole32.dll", "CreateILockBytesOnHGlobal", &NoMemory);
    IStorage* refused = reinterpret_cast<IStorage*>(1);
    CHECK(callback->GetNewStorage(&refused) == E_OUTOFMEMORY);
    CHECK(refused == nullptr);
    CHECK(host.Document().m_bUpdateObjectCache);
    CHECK(CTextItem::live == 0);
}

namespace {

std::vector<std::wstring> entriesOffered;
CLIPFORMAT pasteChoice = CF_DIB;
bool pasteAsIcon = false;

UINT WINAPI ChoosePicture(OLEUIPASTESPECIALW* record)
{
    entriesOffered.clear();
    for (int index = 0; index < record->cPasteEntries; ++index) {
        const OLEUIPASTEENTRYW& entry = record->arrPasteEntries[index];
        entriesOffered.push_back(std::wstring(entry.lpstrFormatName) + L" / " +
                                 entry.lpstrResultText);
        if (entry.fmtetc.cfFormat == pasteChoice)
            record->nSelectedIndex = index;
    }
    record->dwFlags |= PSF_SELECTPASTE;
    if (pasteAsIcon) {
        record->dwFlags |= PSF_CHECKDISPLAYASICON;
        wchar_t label[] = L"Note";
        record->hMetaPict =
            OleMetafilePictFromIconAndLabel(LoadIconW(nullptr, IDI_APPLICATION), label, nullptr, 0);
        REQUIRE(record->hMetaPict);
    }
    return OLEUI_OK;
}

/// The data object on the clipboard for a scope.
class CClipboardData : CNonCopyable {
public:
    explicit CClipboardData(IDataObject* data) { REQUIRE(OleSetClipboard(data) == S_OK); }
    ~CClipboardData() { OleSetClipboard(nullptr); }
};

} // namespace

/// A view whose control, asked to paste a format, asks the view whether it takes the data, as
/// the system's control does; the request is noted.
class CPastingView : public CRichEditView {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != EM_PASTESPECIAL)
            return CRichEditView::WindowProc(message, wParam, lParam);
        const auto& request = *reinterpret_cast<const REPASTESPECIAL*>(lParam);
        format = static_cast<CLIPFORMAT>(wParam);
        aspect = request.dwAspect;
        pasteType = m_nPasteType;
        captured = GetCapture() == m_hWnd;
        CInterfacePtr<IDataObject> data;
        REQUIRE(OleGetClipboard(data.Receive()) == S_OK);
        CLIPFORMAT asked = format;
        answer = CallbackOf(*this)->QueryAcceptData(data.Get(), &asked, RECO_PASTE, TRUE,
                                                    reinterpret_cast<HGLOBAL>(request.dwParam));
        return 0;
    }

    CLIPFORMAT format = 0;
    DWORD aspect = 0;
    int pasteType = -1;
    bool captured = false;
    HRESULT answer = E_FAIL;
};

TEST_CASE("paste special offers rich and plain text and pastes the format chosen")
{
    auto* view = new CPastingView;
    CTextHost host(view);
    const Test::CObjectLibraryStandIns standIns;
    const CSource picture({CF_DIB});
    const CClipboardData clipboard(picture.Get());
    const ImportPatch patch("oledlg.dll", "OleUIPasteSpecialW", &ChoosePicture);
    pasteAsIcon = false;
    host.View().OnPasteSpecial();

    REQUIRE(entriesOffered.size() >= 2);
    const std::vector<std::wstring> texts(entriesOffered.end() - 2, entriesOffered.end());
    CHECK(texts ==
          std::vector<std::wstring>{L"Rich Text (RTF) / text with font and paragraph formatting",
                                    L"Unformatted Text / text without any formatting"});
    CHECK(view->format == CF_DIB);
    CHECK(view->aspect == DVASPECT_CONTENT);
    CHECK(view->pasteType == CRichEditView::PasteStatic);
    CHECK(view->captured);
    CHECK(view->answer == S_FALSE);
    CHECK(host.View().m_nPasteType == CRichEditView::PasteDefault);
    CHECK(GetCapture() == nullptr);
    REQUIRE(host.Document().Items().size() == 1);
    CHECK(host.Document().Items()[0]->GetDrawAspect() == DVASPECT_CONTENT);
    CHECK(host.ObjectCount() == 1);

    // Shown as an icon, with the picture that the dialog chose.
    pasteAsIcon = true;
    host.Select(1, 1);
    host.View().OnPasteSpecial();
    pasteAsIcon = false;
    CHECK(view->aspect == DVASPECT_ICON);
    const auto items = host.Document().Items();
    REQUIRE(items.size() == 2);
    CHECK(items[1]->GetDrawAspect() == DVASPECT_ICON);
}
