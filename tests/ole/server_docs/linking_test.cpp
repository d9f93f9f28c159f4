#include "monikers.h"
#include "picture_server.h"

#include <support/com_rules.h>
#include <support/scratch.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/ole/data_source.h>

using namespace Ryk;
using namespace Test;

namespace {

/// A picture document saved under the path, and so registered as running there. It holds the
/// lock of a document that is shown, as a document that the user opened does.
CPictureDoc* SavedDocument(CServerCase& test, const std::wstring& path)
{
    CPictureDoc* document = test.LooseDocument();
    REQUIRE(document->OnNewDocument());
    document->caption = L"saved";
    REQUIRE(document->OnSaveDocument(path.c_str()));
    document->SetPathName(path.c_str(), FALSE);
    document->SetVisibleLock(TRUE);
    return document;
}

/// Binds a link to the item of the file as a composite "file!item" does: the item moniker with the
/// file's to its left. (This system's composite monikers refuse to bind themselves.)
HRESULT BindItem(const std::wstring& path, const wchar_t* item, REFIID iid, void** object)
{
    CInterfacePtr<IMoniker> file;
    CInterfacePtr<IMoniker> name;
    CInterfacePtr<IBindCtx> context;
    REQUIRE(CreateFileMoniker(path.c_str(), file.Receive()) == S_OK);
    REQUIRE(CreateItemMoniker(L"!", item, name.Receive()) == S_OK);
    REQUIRE(CreateBindCtx(0, context.Receive()) == S_OK);
    return name->BindToObject(context.Get(), file.Get(), iid, object);
}

/// A document saved under a file of the scratch folder, with an item named "chart" in it.
struct CChartCase : CServerCase {
    explicit CChartCase(const wchar_t* file) : path(folder.PathOf(file))
    {
        chart->SetItemName(L"chart");
    }

    const ScratchFolder folder;
    const std::wstring path;
    CPictureDoc* document = SavedDocument(*this, path);
    CPictureItem* chart = new CPictureItem(document);
};

} // namespace

TEST_CASE("a link to an item of an open file binds to the running document and hears of changes")
{
    CChartCase test(L"linked.pic");
    const std::wstring& path = test.path;
    CPictureDoc* document = test.document;
    CHECK(document->m_dwRegister != 0);
    CPictureItem* chart = test.chart;

    {
        CInterfacePtr<IDataObject> data;
        REQUIRE(BindItem(path, L"chart", IID_IDataObject, data.ReceiveVoid()) == S_OK);
        CHECK(data.Get() == chart->GetDataObject());
        CHECK(chart->m_bNeedUnlock);

        CRecordingSite sink;
        FORMATETC picture{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
        DWORD connection = 0;
        REQUIRE(data->DAdvise(&picture, ADVF_NODATA, &sink, &connection) == S_OK);
        document->UpdateAllItems(nullptr);
        CHECK(chart->updates == 1);
        CHECK(sink.calls == std::vector<std::wstring>{L"OnDataChange"});
        CHECK(data->DUnadvise(connection) == S_OK);
    }

    CInterfacePtr<IUnknown> unknown;
    CHECK(BindItem(path, L"table", IID_IUnknown, unknown.ReceiveVoid()) == MK_E_NOOBJECT);

    // A second document on the file opens, silently, without taking the first one's place.
    CPictureDoc* second = test.LooseDocument();
    CHECK(second->OnOpenDocument(path.c_str()));
    CHECK(second->m_dwRegister == 0);
    CHECK(second->caption == CString(L"saved"));
    // Its save through the file's interface writes, but cannot register, and says so to the caller
    // alone.
    CHECK(second->m_xPersistFile.Save(path.c_str(), TRUE) == E_FAIL);
    CHECK(second->m_dwRegister == 0);
}

TEST_CASE("file persistence reports failures to its caller and never to the user")
{
    CServerCase test;
    const ScratchFolder folder;
    CPictureDoc* document = test.LooseDocument();
    REQUIRE(document->OnNewDocument());
    IPersistFile* file = &document->m_xPersistFile;

    const std::wstring missing = folder.PathOf(L"missing.pic");
    CHECK(file->Load(missing.c_str(), STGM_READ) == E_FAIL);
    CHECK(document->m_nDeferErrors == 0);

    // A refused save is a failure, and later saves are not taken for copies.
    document->saveAnswer = FALSE;
    CHECK(file->Save(folder.PathOf(L"refused.pic").c_str(), FALSE) == E_FAIL);
    CHECK(document->m_bRemember);
    document->saveAnswer.reset();
    // A save that the file refuses gives the status of that failure, a file error's.
    CHECK(file->Save(folder.PathOf(L"nowhere\\kept.pic").c_str(), TRUE) == E_UNEXPECTED);

    const std::wstring kept = folder.PathOf(L"kept.pic");
    document->caption = L"kept";
    CHECK(file->Save(kept.c_str(), TRUE) == S_OK);
    CHECK(file->SaveCompleted(kept.c_str()) == S_OK);
    CHECK(document->m_strPathName == CString(kept.c_str()));
    CHECK(document->m_strMoniker == CString(kept.c_str()));

    CPictureDoc* reader = test.LooseDocument();
    // The file is registered by the first document, so the reader stays unregistered.
    CHECK(reader->m_xPersistFile.Load(kept.c_str(), STGM_READ) == S_OK);
    CHECK(reader->caption == CString(L"kept"));
    CHECK(reader->m_dwRegister == 0);
}

TEST_CASE("a copy is not saved over the document's own compound file")
{
    CServerCase test;
    const ScratchFolder folder;
    const std::wstring path = folder.PathOf(L"own.pic");
    CPictureDoc* document = test.LooseDocument();
    document->m_bCompoundFile = TRUE;
    REQUIRE(document->OnNewDocument());
    document->caption = L"first";
    REQUIRE(document->OnSaveDocument(path.c_str()));
    document->SetPathName(path.c_str(), FALSE);

    // As a copy is saved: without the root storage, and without remembering the path.
    IStorage* const root = std::exchange(document->m_lpRootStg, nullptr);
    document->m_bRemember = FALSE;
    document->caption = L"second";
    {
        const ExpectedBoxes boxes({IDOK});
        CHECK_FALSE(document->OnSaveDocument(path.c_str()));
        CHECK(boxes.Texts() == std::vector<std::wstring>{L"Invalid filename."});
    }
    document->m_lpRootStg = root;
    document->m_bRemember = TRUE;
}

TEST_CASE("the current file of an untitled document is its title")
{
    CServerCase test;
    CPictureDoc* document = test.LooseDocument();
    document->SetTitle(L"Picture1");
    LPOLESTR name = nullptr;
    REQUIRE(document->m_xPersistFile.GetCurFile(&name) == S_OK);
    CHECK(std::wstring(name) == L"Picture1");
    CoTaskMemFree(name);

    CLSID classId{};
    CHECK(document->m_xPersistFile.GetClassID(&classId) == E_FAIL);
    CHECK(classId == CLSID_NULL);
}

TEST_CASE("item names are read from display names up to the next delimiter")
{
    struct Case {
        std::wstring displayName;
        std::wstring item;
        ULONG eaten;
    };
    const std::wstring longName(300, L'x');
    const Case cases[] = {
        {L"!chart", L"chart", 6},
        {L"!chart!legend", L"chart", 6},
        {L"[:/\\", L"", 4},
        {L"plain", L"plain", 5},
        {L"", L"", 0},
        {L"!!" + longName, std::wstring(253, L'x'), 255},
    };
    for (const Case& test : cases) {
        CAPTURE(ToUtf8(test.displayName));
        wchar_t item[COleLinkingDoc::MaxItemName + 1];
        CHECK(COleLinkingDoc::ParseItemName(test.displayName.c_str(), item) == test.eaten);
        CHECK(std::wstring(item) == test.item);
    }
}

TEST_CASE("the item container finds server items and embedded objects by name")
{
    CChartCase test(L"items.pic");
    CPictureDoc* document = test.document;
    CPictureItem* chart = test.chart;
    IOleItemContainer* container = &document->m_xOleItemContainer;

    // A named item of a document with a path has a full moniker: the file's, then its name.
    CInterfacePtr<IMoniker> full;
    full.Attach(chart->GetMoniker(OLEGETMONIKER_TEMPFORUSER));
    REQUIRE(full);
    CHECK(DisplayName(full.Get()) == test.path + L"\\chart");
    CInterfacePtr<IMoniker> none;
    CHECK(chart->GetOleObject()->GetMoniker(OLEGETMONIKER_UNASSIGN, OLEWHICHMK_OBJREL,
                                            none.Receive()) == E_FAIL);

    CHECK(container->IsRunning(const_cast<LPOLESTR>(L"chart")) == S_OK);
    CHECK(container->IsRunning(const_cast<LPOLESTR>(L"table")) == MK_E_NOOBJECT);
    CInterfacePtr<IStorage> storage;
    CHECK(container->GetObjectStorage(const_cast<LPOLESTR>(L"chart"), nullptr, IID_IStorage,
                                      storage.ReceiveVoid()) == MK_E_NOSTORAGE);
    CHECK(container->GetObjectStorage(const_cast<LPOLESTR>(L"chart"), nullptr, IID_IStream,
                                      storage.ReceiveVoid()) == E_UNEXPECTED);

    ULONG eaten = 0;
    CInterfacePtr<IMoniker> moniker;
    CHECK(container->ParseDisplayName(nullptr, const_cast<LPOLESTR>(L"!chart"), &eaten,
                                      moniker.Receive()) == S_OK);
    CHECK(eaten == 6);
    CHECK(moniker);
    CHECK(container->ParseDisplayName(nullptr, const_cast<LPOLESTR>(L"!table"), &eaten,
                                      moniker.Receive()) == MK_E_NOOBJECT);
    CHECK_FALSE(moniker);

    CInterfacePtr<IEnumUnknown> objects;
    CHECK(container->EnumObjects(OLECONTF_EMBEDDINGS, objects.Receive()) == E_NOTIMPL);
}

TEST_CASE("a renamed document registers under its new path and tells its items' containers")
{
    CChartCase test(L"before.pic");
    CPictureDoc* document = test.document;
    CPictureItem* chart = test.chart;
    CRecordingSite sink;
    DWORD connection = 0;
    REQUIRE(chart->GetOleObject()->Advise(&sink, &connection) == S_OK);

    const std::wstring after = test.folder.PathOf(L"after.pic");
    document->SetPathName(after.c_str(), FALSE);
    document->NotifyRename(after.c_str());
    CHECK(document->m_strMoniker == CString(after.c_str()));
    CHECK(document->m_dwRegister != 0);
    CHECK(sink.calls == std::vector<std::wstring>{L"OnRename"});
    CHECK(chart->GetOleObject()->Unadvise(connection) == S_OK);

    // A second document now takes the old path, which nobody holds any more.
    CPictureDoc* second = test.LooseDocument();
    CHECK(second->RegisterRunning(&test.factory, test.path.c_str()));
    CHECK_FALSE(second->RegisterRunning(&test.factory, after.c_str()));
}

TEST_CASE("an item's data source carries its embedding, its descriptors, its formats and its link")
{
    CChartCase test(L"source.pic");
    COleDataSource* source = test.chart->CreateDataSource(TRUE);
    CInterfacePtr<IDataObject> data;
    data.Attach(&source->m_xDataObject);
    const auto format = [](const wchar_t* name, DWORD medium) {
        return FORMATETC{static_cast<CLIPFORMAT>(RegisterClipboardFormatW(name)), nullptr,
                         DVASPECT_CONTENT, -1, medium};
    };
    FORMATETC picture{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    FORMATETC offered[] = {format(L"Object Descriptor", TYMED_HGLOBAL),
                           format(L"Link Source Descriptor", TYMED_HGLOBAL),
                           format(L"Corvex Picture Caption", TYMED_HGLOBAL), picture};
    for (FORMATETC& record : offered)
        CHECK(data->QueryGetData(&record) == S_OK);

    // The embedding is the document saved under its class, the link the item's full moniker
    // followed by that class.
    FORMATETC embedding = format(L"Embed Source", TYMED_ISTORAGE);
    STGMEDIUM stored{};
    REQUIRE(data->GetData(&embedding, &stored) == S_OK);
    STATSTG storage{};
    REQUIRE(stored.pstg->Stat(&storage, STATFLAG_NONAME) == S_OK);
    CHECK(storage.clsid == PictureId);
    ReleaseStgMedium(&stored);

    FORMATETC link = format(L"Link Source", TYMED_ISTREAM);
    STGMEDIUM linked{};
    REQUIRE(data->GetData(&link, &linked) == S_OK);
    constexpr LARGE_INTEGER start{};
    linked.pstm->Seek(start, STREAM_SEEK_SET, nullptr);
    CInterfacePtr<IMoniker> moniker;
    REQUIRE(OleLoadFromStream(linked.pstm, IID_IMoniker, moniker.ReceiveVoid()) == S_OK);
    CHECK(DisplayName(moniker.Get()) == test.path + L"\\chart");
    CLSID classId{};
    CHECK(ReadClassStm(linked.pstm, &classId) == S_OK);
    CHECK(classId == PictureId);
    ReleaseStgMedium(&linked);
}

TEST_CASE("a linking document keeps the rules of COM")
{
    COleLinkingDoc* document = new COleLinkingDoc;
    document->m_bAutoDelete = FALSE;
    CheckComRules(document->GetOuterUnknown(),
                  {{IID_IPersist, IID_IPersistFile, IID_IParseDisplayName, IID_IOleContainer,
                    IID_IOleItemContainer},
                   {IID_IPersistStorage, IID_IOleObject}});
    delete document;
}
