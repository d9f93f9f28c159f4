#include <ole/items/items_fixture.h>

#include <support/faults.h>
#include <support/import_patch.h>
#include <support/scratch.h>

#include <corvexwin/docview/view.h>
#include <corvexwin/ole/client_item.h>
#include <corvexwin/resource_ids.h>

#include <set>
#include <utility>

using namespace Ryk;
using namespace Test;

namespace {

constexpr const wchar_t* SampleName = L"compound_sample.doc";
/// Beside the document, which keeps its file open.
constexpr DWORD ReadShared = STGM_TRANSACTED | STGM_READ | STGM_SHARE_DENY_NONE;

/// A compound document of the case's own, which it deletes.
struct CCompoundCase : CContainerCase {
    CCompoundCase()
    {
        document->m_bCompoundFile = TRUE;
        REQUIRE(document->OnNewDocument());
    }

    /// A new document that has read the file.
    COleDocument* Reopen(const std::wstring& path, BOOL compound = TRUE)
    {
        delete document;
        document = new COleDocument;
        document->m_bAutoDelete = FALSE;
        document->m_bCompoundFile = compound;
        REQUIRE(document->OnOpenDocument(path.c_str()));
        return document;
    }

    std::vector<CNoteItem*> Items() const
    {
        std::vector<CNoteItem*> items;
        YEX_POSITION position = document->GetStartPosition();
        while (COleClientItem* item = document->GetNextClientItem(position))
            items.push_back(dynamic_cast<CNoteItem*>(item));
        return items;
    }
};

/// The names and kinds of what the root storage of a file holds.
std::set<std::pair<std::wstring, DWORD>> ElementsOf(const std::wstring& path)
{
    CInterfacePtr<IStorage> root;
    REQUIRE(StgOpenStorage(path.c_str(), nullptr, ReadShared, nullptr, 0, root.Receive()) == S_OK);
    CInterfacePtr<IEnumSTATSTG> elements;
    REQUIRE(root->EnumElements(0, nullptr, 0, elements.Receive()) == S_OK);
    std::set<std::pair<std::wstring, DWORD>> found;
    STATSTG element{};
    while (elements->Next(1, &element, nullptr) == S_OK) {
        found.emplace(element.pwcsName, element.type);
        CoTaskMemFree(element.pwcsName);
    }
    return found;
}

Bytes StreamBytes(IStorage* root, const wchar_t* name)
{
    CInterfacePtr<IStream> stream;
    REQUIRE(root->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                             stream.Receive()) == S_OK);
    STATSTG status{};
    stream->Stat(&status, STATFLAG_NONAME);
    Bytes bytes(status.cbSize.LowPart);
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    bytes.resize(read);
    return bytes;
}

Bytes ContentsOf(const std::wstring& path)
{
    CInterfacePtr<IStorage> root;
    REQUIRE(StgOpenStorage(path.c_str(), nullptr, ReadShared, nullptr, 0, root.Receive()) == S_OK);
    return StreamBytes(root.Get(), L"Contents");
}

/// The bytes that follow the item class's name in the archive: the item's own record.
Bytes RecordAfterClassName(const Bytes& contents, size_t length)
{
    const std::string name = "CNoteItem";
    const auto found = std::search(contents.begin(), contents.end(), name.begin(), name.end());
    REQUIRE(found != contents.end());
    const auto start = found + static_cast<std::ptrdiff_t>(name.size());
    return Bytes(start, start + static_cast<std::ptrdiff_t>(length));
}

std::vector<DWORD> conversionModes;

/// The system's conversion of a flat file, which Wine lacks: the file's bytes become the stream
/// "CONTENTS" of a new storage.
HRESULT WINAPI ConvertingCreateDocfile(const OLECHAR* name, DWORD mode, DWORD reserved,
                                       IStorage** storage)
{
    if ((mode & STGM_CONVERT) == 0)
        return StgCreateDocfile(name, mode, reserved, storage);
    conversionModes.push_back(mode);
    const std::string bytes = ReadWholeFile(name);
    HRESULT result =
        StgCreateDocfile(name, (mode & ~STGM_CONVERT) | STGM_CREATE, reserved, storage);
    if (FAILED(result))
        return result;
    CInterfacePtr<IStream> stream;
    result = (*storage)->CreateStream(L"CONTENTS", STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE,
                                      0, 0, stream.Receive());
    if (SUCCEEDED(result))
        result = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    return SUCCEEDED(result) ? STG_S_CONVERTED : result;
}

/// An item that has nothing to store.
class CBlankItem : public CDocItem {
public:
    BOOL IsBlank() const override { return TRUE; }
};

/// A view that shows the items of its set selected.
class CSelectingView : public CView {
public:
    void OnDraw(CDC* /*dc*/) override {}
    BOOL IsSelected(const CObject* item) const override { return selected.count(item) != 0; }
    std::set<const CObject*> selected;
};

/// An item that notes the verbs that it is asked to run.
class CVerbItem : public CNoteItem {
public:
    using CNoteItem::CNoteItem;
    BOOL DoVerb(LONG verb, CView* view, MSG* message) override
    {
        verbs.push_back(verb);
        return CNoteItem::DoVerb(verb, view, message);
    }
    std::vector<LONG> verbs;
};

} // namespace

TEST_CASE("a compound document stores each note in a storage of its own and reads them back")
{
    CCompoundCase test;
    const std::wstring path = ProgramFolder() + SampleName;
    DeleteFileW(path.c_str());
    CHECK(test.NewNote(L"first")->GetItemNumber() == 1);
    CHECK(test.NewNote(L"second")->GetItemNumber() == 2);
    REQUIRE(test.document->OnSaveDocument(path.c_str()));
    CHECK_FALSE(test.document->IsModified());

    CHECK(ElementsOf(path) ==
          std::set<std::pair<std::wstring, DWORD>>{{L"Contents", STGTY_STREAM},
                                                   {L"Embedding 1", STGTY_STORAGE},
                                                   {L"Embedding 2", STGTY_STORAGE}});
    const Bytes contents = ContentsOf(path);
    CHECK(Bytes(contents.begin(), contents.begin() + 4) == Hex("02 00 00 00"));
    CHECK(RecordAfterClassName(contents, 8) == Hex("00 01 00 00 01 00 00 00"));

    test.Reopen(path);
    const std::vector<CNoteItem*> items = test.Items();
    REQUIRE(items.size() == 2);
    CHECK(NoteText(items[0]->m_lpObject) == L"first");
    CHECK(NoteText(items[1]->m_lpObject) == L"second");
    CHECK(items[1]->GetItemNumber() == 2);
    CHECK(items[0]->GetType() == ClientItemType::Embedded);
    CHECK(test.NewNote()->GetItemNumber() == 3);
    // The file stays behind for the outside reader.
}

TEST_CASE("a flat document keeps its notes inside its archive")
{
    CContainerCase test;
    const ScratchFolder folder;
    const std::wstring path = folder.PathOf(L"flat.doc");
    test.NewNote(L"one");
    test.NewNote(L"two");
    REQUIRE(test.document->OnSaveDocument(path.c_str()));
    CHECK(StgIsStorageFile(path.c_str()) == S_FALSE);

    delete test.document;
    test.document = new COleDocument;
    test.document->m_bAutoDelete = FALSE;
    REQUIRE(test.document->OnOpenDocument(path.c_str()));
    CHECK(test.document->m_lpRootStg == nullptr);
    YEX_POSITION position = test.document->GetStartPosition();
    auto* first = test.document->GetNextClientItem(position);
    auto* second = test.document->GetNextClientItem(position);
    REQUIRE(second != nullptr);
    CHECK(NoteText(first->m_lpObject) == L"one");
    CHECK(NoteText(second->m_lpObject) == L"two");
    CHECK(first->m_lpLockBytes != nullptr);
    CHECK(test.NewNote()->GetItemNumber() == 3);
}

/// A lock that fails, as it may when memory runs out.
LPVOID WINAPI RefusedLock(HGLOBAL /*memory*/)
{
    return nullptr;
}

TEST_CASE("a flat document whose memory cannot be locked is neither saved nor loaded, and says so")
{
    CContainerCase test;
    const ScratchFolder folder;
    const std::wstring path = folder.PathOf(L"flat.doc");
    test.document->m_bCompoundFile = FALSE;
    test.NewNote(L"kept");
    REQUIRE(test.document->OnSaveDocument(path.c_str()));
    {
        const ExpectedBoxes boxes;
        const ImportPatch refused("kernel32.dll", "GlobalLock", &RefusedLock);
        CHECK_FALSE(test.document->OnSaveDocument(folder.PathOf(L"other.doc").c_str()));
        CHECK(boxes.Shown().size() == 1);
    }
    const auto reopen = [&] {
        delete test.document;
        test.document = new COleDocument;
        test.document->m_bAutoDelete = FALSE;
        return test.document->OnOpenDocument(path.c_str());
    };
    {
        const ExpectedBoxes boxes;
        const ImportPatch refused("kernel32.dll", "GlobalLock", &RefusedLock);
        CHECK_FALSE(reopen());
        CHECK(boxes.Shown().size() == 1);
    }
    REQUIRE(reopen());
    YEX_POSITION position = test.document->GetStartPosition();
    const COleClientItem* item = test.document->GetNextClientItem(position);
    REQUIRE(item != nullptr);
    CHECK(NoteText(item->m_lpObject) == L"kept");
}

TEST_CASE("saving under another name switches to the new file, or keeps the old for a copy")
{
    CCompoundCase test;
    const ScratchFolder folder;
    const std::wstring first = folder.PathOf(L"first.doc");
    const std::wstring second = folder.PathOf(L"second.doc");
    const std::wstring copy = folder.PathOf(L"copy.doc");
    CNoteItem* item = test.NewNote(L"draft");
    REQUIRE(test.document->OnSaveDocument(first.c_str()));
    test.document->SetPathName(first.c_str(), FALSE);
    IStorage* firstStorage = test.document->m_lpRootStg;

    SetNoteText(item->m_lpObject, L"edited");
    REQUIRE(test.document->OnSaveDocument(first.c_str()));
    CHECK(test.document->m_lpRootStg == firstStorage);

    test.document->m_bRemember = FALSE;
    REQUIRE(test.document->OnSaveDocument(copy.c_str()));
    CHECK(test.document->m_lpRootStg == firstStorage);
    CHECK(test.document->m_bRemember);

    REQUIRE(test.document->OnSaveDocument(second.c_str()));
    CHECK(test.document->m_lpRootStg != firstStorage);
    test.document->SetPathName(second.c_str(), FALSE);
    SetNoteText(item->m_lpObject, L"final");
    REQUIRE(test.document->OnSaveDocument(second.c_str()));

    for (const auto& [path, text] : {std::pair{copy, L"edited"}, std::pair{second, L"final"}}) {
        test.Reopen(path);
        REQUIRE(test.Items().size() == 1);
        CHECK(NoteText(test.Items()[0]->m_lpObject) == text);
    }
}

/// Makes the file as asked, and then fails as a full disk would.
HRESULT WINAPI CreateDocfileThenFail(const OLECHAR* name, DWORD mode, DWORD reserved,
                                     IStorage** storage)
{
    if (SUCCEEDED(StgCreateDocfile(name, mode, reserved, storage)) && *storage)
        std::exchange(*storage, nullptr)->Release();
    return STG_E_MEDIUMFULL;
}

TEST_CASE("saving under the name of another file replaces it only with a whole new file")
{
    CCompoundCase test;
    const ScratchFolder folder;
    const std::wstring other = folder.PathOf(L"other.doc");
    const std::wstring sub = folder.PathOf(L"sub");
    WriteWholeFile(other, "old contents");
    REQUIRE(CreateDirectoryW(sub.c_str(), nullptr));
    WriteWholeFile(sub + L"\\inside.txt", "inside");
    const std::vector<std::wstring> listing = folder.Names();
    test.NewNote(L"new");
    {
        const ExpectedBoxes boxes;
        const ImportPatch failing("ole32.dll", "StgCreateDocfile", &CreateDocfileThenFail);
        CHECK_FALSE(test.document->OnSaveDocument(other.c_str()));
        CHECK(boxes.Shown().size() == 1);
    }
    CHECK(ReadWholeFile(other) == "old contents");
    CHECK(folder.Names() == listing);

    REQUIRE(SetFileAttributesW(other.c_str(), FILE_ATTRIBUTE_READONLY));
    for (const std::wstring& refused : {sub, other}) {
        CAPTURE(ToUtf8(refused));
        const ExpectedBoxes boxes;
        CHECK_FALSE(test.document->OnSaveDocument(refused.c_str()));
        REQUIRE(boxes.Shown().size() == 1);
        CHECK(boxes.Shown()[0].text == L"Access to " + refused + L" was denied.");
        CHECK(folder.Names() == listing);
        CHECK(ReadWholeFile(other) == "old contents");
        CHECK(ReadWholeFile(sub + L"\\inside.txt") == "inside");
    }
    REQUIRE(SetFileAttributesW(other.c_str(), FILE_ATTRIBUTE_NORMAL));

    REQUIRE(test.document->OnSaveDocument(other.c_str()));
    CHECK(folder.Names() == listing);
    test.Reopen(other);
    REQUIRE(test.Items().size() == 1);
    CHECK(NoteText(test.Items()[0]->m_lpObject) == L"new");
}

TEST_CASE("a flat file opened as a compound document is converted in place")
{
    CCompoundCase test;
    const ScratchFolder folder;
    const std::wstring flat = folder.PathOf(L"old.doc");
    WriteWholeFile(flat, std::string("\0\0\0\0", 4));
    conversionModes.clear();
    {
        const ImportPatch convert("ole32.dll", "StgCreateDocfile", &ConvertingCreateDocfile);
        test.Reopen(flat);
    }
    CHECK(conversionModes == std::vector<DWORD>{0x30022});
    CHECK(test.Items().empty());
    CHECK(test.document->m_lpRootStg != nullptr);
}

TEST_CASE("a read-only compound file is opened for reading")
{
    CCompoundCase test;
    const ScratchFolder folder;
    const std::wstring path = folder.PathOf(L"read-only.doc");
    test.NewNote(L"locked");
    REQUIRE(test.document->OnSaveDocument(path.c_str()));
    delete test.document;
    test.document = nullptr;
    REQUIRE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    const auto writable =
        CScopeExit([&] { SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL); });
    test.Reopen(path);
    REQUIRE(test.Items().size() == 1);
    CHECK(NoteText(test.Items()[0]->m_lpObject) == L"locked");
    delete test.document;
    test.document = new COleDocument;
}

TEST_CASE("an empty or missing Contents stream is an empty document")
{
    CCompoundCase test;
    const ScratchFolder folder;
    for (const bool withStream : {true, false}) {
        const std::wstring path = folder.PathOf(withStream ? L"empty.doc" : L"bare.doc");
        {
            CInterfacePtr<IStorage> root;
            REQUIRE(StgCreateDocfile(path.c_str(),
                                     STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0,
                                     root.Receive()) == S_OK);
            CInterfacePtr<IStream> stream;
            if (withStream)
                REQUIRE(root->CreateStream(L"Contents",
                                           STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0,
                                           0, stream.Receive()) == S_OK);
        }
        test.Reopen(path);
        CHECK(test.Items().empty());
        CHECK_FALSE(test.document->IsModified());
    }
}

TEST_CASE("only items with something to store are counted and stored")
{
    CCompoundCase test;
    const ScratchFolder folder;
    const std::wstring path = folder.PathOf(L"blank.doc");
    test.document->AddItem(new CBlankItem);
    auto* failed = new CNoteItem(test.document);
    CHECK_FALSE(failed->CreateNewItem(CLSID_NULL));
    REQUIRE(test.document->OnSaveDocument(path.c_str()));
    test.document->SetPathName(path.c_str(), FALSE);
    CHECK(ContentsOf(path) == Hex("00 00 00 00"));
    CHECK(test.document->HasBlankItems());

    test.NewNote(L"real");
    REQUIRE(test.document->OnSaveDocument(path.c_str()));
    test.Reopen(path);
    CHECK(test.Items().size() == 1);
}

TEST_CASE("a save that cannot create its file reports it and keeps the document's storage")
{
    CCompoundCase test;
    test.NewNote(L"safe");
    IStorage* storage = test.document->m_lpRootStg;
    const ExpectedBoxes boxes;
    CHECK_FALSE(test.document->OnSaveDocument(L"Z:\\no such folder\\x\\file.doc"));
    CHECK(boxes.Shown().size() == 1);
    CHECK(test.document->m_lpRootStg == storage);
    CHECK(test.document->m_bSameAsLoad);
}

TEST_CASE("a container's storage that fails to load is thrown back to the container")
{
    CCompoundCase test;
    CInterfacePtr<IStorage> storage;
    REQUIRE(StgCreateDocfile(
                nullptr, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE | STGM_DELETEONRELEASE,
                0, storage.Receive()) == S_OK);
    CInterfacePtr<IStream> stream;
    REQUIRE(storage->CreateStream(L"Contents", STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE, 0,
                                  0, stream.Receive()) == S_OK);
    const Bytes garbage = Hex("05 00 00 00 FF FF 01 00");
    stream->Write(garbage.data(), static_cast<ULONG>(garbage.size()), nullptr);
    stream.Reset();
    delete test.document;
    test.document = new COleDocument;
    test.document->m_bAutoDelete = FALSE;
    test.document->m_lpRootStg = storage.NewReference();
    const auto raised = Raised<Cvx::CException>([&] { test.document->OnOpenDocument(nullptr); });
    CHECK(raised != nullptr);
    CHECK(test.document->m_lpRootStg == nullptr);
}

TEST_CASE("damaged Contents streams load or raise, and leave nothing behind")
{
    CCompoundCase test;
    const ScratchFolder folder;
    const std::wstring path = folder.PathOf(L"valid.doc");
    test.NewNote(L"a");
    test.NewNote(L"b");
    REQUIRE(test.document->OnSaveDocument(path.c_str()));
    const Bytes valid = ContentsOf(path);
    test.Reopen(path);

    LoadMutations(valid, 200, [&](const Bytes& mutated) {
        CInterfacePtr<IStream> stream;
        REQUIRE(test.document->m_lpRootStg->CreateStream(
                    L"Contents", STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, 0,
                    stream.Receive()) == S_OK);
        stream->Write(mutated.data(), static_cast<ULONG>(mutated.size()), nullptr);
        stream.Reset();
        test.document->DeleteContents();
        test.document->LoadFromStorage();
    });
}

TEST_CASE("an object-verb command runs on the one selected item, or goes on when there are two")
{
    CContainerCase test;
    auto* view = new CSelectingView;
    test.document->AddView(view);
    auto* first = new CVerbItem(test.document);
    REQUIRE(first->CreateNewItem(Notes::NoteId));
    auto* second = new CVerbItem(test.document);
    REQUIRE(second->CreateNewItem(Notes::NoteId));
    constexpr UINT VerbFive = YEX_CMD_OLE_VERB_FIRST + 5;

    view->selected = {first};
    CHECK(test.document->GetPrimarySelectedItem(view) == first);
    CHECK(view->RouteCommand(VerbFive, RouteCode::Command, nullptr, nullptr));
    CHECK(first->verbs == std::vector<LONG>{5});

    YEX_CMDHANDLERINFO info;
    CHECK(view->RouteCommand(VerbFive, RouteCode::Command, nullptr, &info));
    CHECK(info.m_pTarget == test.document);
    CHECK(first->verbs.size() == 1);

    view->selected = {first, second};
    CHECK(test.document->GetPrimarySelectedItem(view) == nullptr);
    CHECK_FALSE(view->RouteCommand(VerbFive, RouteCode::Command, nullptr, nullptr));
    CHECK(first->verbs.size() == 1);
    CHECK(second->verbs.empty());
    delete view;
}

namespace {

COleDocument* askedDocument = nullptr;

/// Answers the question whether Windows may end with the document's answer.
LRESULT CALLBACK AskDocument(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QUERYENDSESSION)
        return askedDocument->SaveModified();
    return DefWindowProcW(window, message, wParam, lParam);
}

struct Question {
    HWND window;
    LRESULT answer = -1;
};

DWORD WINAPI AskFromOtherThread(void* argument)
{
    auto* question = static_cast<Question*>(argument);
    question->answer = SendMessageW(question->window, WM_QUERYENDSESSION, 0, 0);
    return 0;
}

} // namespace

TEST_CASE("while Windows ends, an object that cannot be saved is reported before the question")
{
    CContainerCase test;
    test.document->m_strPathName = L"C:\\letters\\letter.doc";
    CNoteItem* item = test.NewNote();
    REQUIRE(item->DoVerb(Notes::StaleVerb, nullptr));
    test.document->SetModified(FALSE);

    // The question arrives from another thread, as Windows asks it.
    const HWND receiver =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    REQUIRE(receiver);
    askedDocument = test.document;
    SetWindowLongPtrW(receiver, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AskDocument));
    for (const int answer : {IDCANCEL, IDOK}) {
        const ExpectedBoxes boxes({answer});
        Question question{receiver};
        HANDLE thread = CreateThread(nullptr, 0, &AskFromOtherThread, &question, 0, nullptr);
        REQUIRE(PumpUntil([&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }));
        CloseHandle(thread);
        CHECK(question.answer == (answer == IDOK));
        CHECK(boxes.Texts() ==
              std::vector<std::wstring>{L"ActiveX objects cannot be saved while exiting Windows!\n"
                                        L"Discard all changes to C:\\letters\\letter.doc?"});
    }
    DestroyWindow(receiver);
}

namespace {

constexpr char MailStandIn[] = "mapi32_standin.dll";

HMODULE WINAPI LoadMailStandIn(const char* name)
{
    return LoadLibraryA(lstrcmpiA(name, "MAPI32.DLL") == 0 ? MailStandIn : name);
}

std::string TakeMailCall()
{
    const HMODULE standIn = GetModuleHandleA(MailStandIn);
    REQUIRE(standIn);
    const auto take = reinterpret_cast<const char* (*)()>(
        reinterpret_cast<void*>(GetProcAddress(standIn, "StandInTakeCall")));
    REQUIRE(static_cast<bool>(take));
    return take();
}

} // namespace

TEST_CASE("a modified compound document is mailed from a copy and keeps its own storage")
{
    CCompoundCase test;
    const ScratchFolder folder;
    const std::wstring path = folder.PathOf(L"mailed.doc");
    test.NewNote(L"kept");
    REQUIRE(test.document->OnSaveDocument(path.c_str()));
    test.document->SetPathName(path.c_str(), FALSE);
    const Bytes saved = ContentsOf(path);
    IStorage* storage = test.document->m_lpRootStg;
    test.NewNote(L"unsaved");
    test.document->SetModified(TRUE);

    {
        const ImportPatch patch("kernel32.dll", "LoadLibraryA", LoadMailStandIn);
        test.document->OnFileSendMail();
    }
    const std::string call = TakeMailCall();
    CHECK(call.starts_with("session 0; flags 9; files 1; name mailed.doc;"));
    CHECK(call.find("(missing)") == std::string::npos);
    CHECK(test.document->m_lpRootStg == storage);
    CHECK(test.document->m_bRemember);
    CHECK(test.document->IsModified());
    CHECK(ContentsOf(path) == saved);
}
