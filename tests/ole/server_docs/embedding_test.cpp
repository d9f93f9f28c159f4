/*
 * Drives an embedded picture document through its OLE interfaces as a container would, and checks
 * the answers, the document's state and the calls that reach the container's site. CEmbeddedCase
 * makes the usual start: client site, new storage, then host names. The cases cover verbs,
 * storage, rendered pictures, advises, monikers, menus, closing and lifetime. Many compare the
 * site's whole list of calls, so they clear it after any setup that already caused some.
 */
#include "picture_server.h"

#include <support/com_rules.h>
#include <support/memory_streams.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/resource_ids.h>

using namespace Ryk;
using namespace Test;

namespace {

// The severity bit is clear, so SUCCEEDED accepts this value; cases compare against it exactly to
// tell it from S_OK.
constexpr HRESULT InvalidVerb = 0x00040180;

// Tells whether the stream exists, not what it holds. The exclusive share mode is what OpenStream
// demands, and the stream is released on return so that others can open it.
bool HasContents(IStorage* storage)
{
    CInterfacePtr<IStream> contents;
    return storage->OpenStream(L"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                               contents.Receive()) == S_OK;
}

std::wstring Caption(CWnd* window)
{
    return WindowText(window->GetSafeHwnd());
}

/// Records the text that an update handler gives a menu item.
struct CMenuText : CCmdUI {
    explicit CMenuText(UINT id) { m_nId = id; }
    void SetText(const wchar_t* given) override { text = given; }
    std::wstring text;
};

/// A document of the template, embedded in a container that records what it is told.
struct CEmbeddedCase : CServerCase {
    CRecordingSite site;
    CPictureDoc* document = NewDocument();
    IOleObject* object = &document->m_xOleObject;
    CInterfacePtr<IStorage> storage = NewStorage();

    CEmbeddedCase()
    {
        // The order follows a container creating a new object: the site first, then the storage,
        // then the names. The names give the title "Picture in Host" that later cases expect.
        REQUIRE(object->SetClientSite(&site) == S_OK);
        REQUIRE(document->m_xPersistStorage.InitNew(storage.Get()) == S_OK);
        REQUIRE(object->SetHostNames(L"Container", L"Host") == S_OK);
    }
    /// The document goes while its container's site still exists. One that the container
    /// closed already is still there, without views, until this.
    ~CEmbeddedCase() { document->OnCloseDocument(); }

    // The cast is unchecked and relies on the document's embedded item being a CPictureItem.
    CPictureItem& Item() { return static_cast<CPictureItem&>(*document->GetEmbeddedItem()); }
};

} // namespace

TEST_CASE("verbs show the object in its own window, and unknown verbs are told apart")
{
    CEmbeddedCase test;
    CHECK(test.document->m_strTitle == CString(L"Picture in Host"));
    CFrameWnd* frame = test.document->GetFirstFrame();
    REQUIRE(frame);
    // The frame exists from the start but is hidden, so the verb below has to show it rather than
    // create it.
    CHECK_FALSE(frame->IsWindowVisible());

    CHECK(test.object->DoVerb(OLEIVERB_OPEN, nullptr, &test.site, 0, nullptr, nullptr) == S_OK);
    CHECK(frame->IsWindowVisible());
    CHECK(Caption(frame).find(L"Picture in Host") != std::wstring::npos);
    // The order counts: the container is asked to make the object visible before it hears that the
    // window is open.
    CHECK(test.site.calls == std::vector<std::wstring>{L"ShowObject", L"OnShowWindow(TRUE)"});
    CHECK(test.document->m_bCntrVisible);
    CHECK(test.document->m_bVisibleLock);

    test.site.calls.clear();
    CHECK(test.object->DoVerb(OLEIVERB_HIDE, nullptr, &test.site, 0, nullptr, nullptr) == S_OK);
    CHECK_FALSE(frame->IsWindowVisible());
    CHECK(test.site.calls == std::vector<std::wstring>{L"OnShowWindow(FALSE)"});

    // An unknown positive verb runs the primary one, which the site cannot take in place.
    test.site.calls.clear();
    // Verb 7 has an effect and still reports that it was not known, so the window is visible
    // although the result is not S_OK.
    CHECK(test.object->DoVerb(7, nullptr, &test.site, 0, nullptr, nullptr) == InvalidVerb);
    CHECK(frame->IsWindowVisible());
    CHECK(test.site.calls == std::vector<std::wstring>{L"ShowObject", L"OnShowWindow(TRUE)"});
    // Negative verbs are reserved by OLE, so an unknown one has no primary verb to fall back on
    // and is refused.
    CHECK(test.object->DoVerb(-9, nullptr, &test.site, 0, nullptr, nullptr) == E_NOTIMPL);
}

TEST_CASE("the embedding saves into the container's storage and loads from it")
{
    CEmbeddedCase test;
    test.document->caption = L"drawn";
    test.document->SetModified(TRUE);
    const CInterfacePtr<IStorage> target = NewStorage();
    IPersistStorage* persist = &test.document->m_xPersistStorage;
    CHECK(persist->IsDirty() == S_OK);
    // FALSE says that the target is not the storage the document came from, so this is a full save
    // of a copy.
    REQUIRE(persist->Save(target.Get(), FALSE) == S_OK);
    CHECK(persist->SaveCompleted(nullptr) == S_OK);
    CHECK(HasContents(target.Get()));
    CHECK(test.document->m_bRemember);
    // Saving a copy leaves the document's own storage out of date, so the document must still
    // count as modified.
    CHECK(test.document->IsModified());

    // Saving over the storage it came from, unmodified, writes nothing.
    test.document->SetModified(FALSE);
    // An empty storage is passed although the flag claims it is the original one; any write would
    // then show up as a Contents stream.
    const CInterfacePtr<IStorage> untouched = NewStorage();
    CHECK(persist->Save(untouched.Get(), TRUE) == S_OK);
    CHECK_FALSE(HasContents(untouched.Get()));

    CPictureDoc* reader = test.LooseDocument();
    CRecordingSite readerSite;
    REQUIRE(reader->m_xOleObject.SetClientSite(&readerSite) == S_OK);
    REQUIRE(reader->m_xPersistStorage.Load(target.Get()) == S_OK);
    CHECK(reader->caption == CString(L"drawn"));
    CHECK(reader->m_bEmbedded);
    CHECK_FALSE(reader->IsModified());
    // Compares pointers: the document has to keep the very storage it was given.
    CHECK(reader->m_lpRootStg == target.Get());
    CHECK(reader->m_xPersistStorage.HandsOffStorage() == S_OK);
    // After HandsOffStorage the container may move or replace the storage, so the document must
    // have let go of it.
    CHECK_FALSE(reader->m_lpRootStg);
}

TEST_CASE("the object's picture is an anisotropic metafile of the item's size")
{
    CEmbeddedCase test;
    IDataObject* data = &test.document->m_xDataObject;
    // An index of -1 asks for the whole content, and TYMED_MFPICT is the one medium that goes with
    // CF_METAFILEPICT.
    FORMATETC picture{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    STGMEDIUM medium{};
    REQUIRE(data->GetData(&picture, &medium) == S_OK);
    REQUIRE(medium.tymed == TYMED_MFPICT);
    // The medium carries a global memory handle to a METAFILEPICT, which has to be locked for
    // reading and unlocked before the medium is released.
    const auto* record = static_cast<const METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
    CHECK(record->mm == MM_ANISOTROPIC);
    CHECK(record->xExt == PictureExtent.cx);
    CHECK(record->yExt == PictureExtent.cy);
    CHECK(record->hMF);
    GlobalUnlock(medium.hMetaFilePict);
    ReleaseStgMedium(&medium);
    // One GetData must draw once; a second drawing would show up in this count.
    CHECK(test.Item().draws == 1);

    // A size that the drawing reports wins over the extent; a medium that has a handle already
    // is not drawn into.
    test.Item().reportedSize = {100, -50};
    STGMEDIUM reported{};
    // Calls the item directly, so that the medium can be passed again below with its handle still
    // in it.
    REQUIRE(test.Item().GetMetafileData(&picture, &reported));
    record = static_cast<const METAFILEPICT*>(GlobalLock(reported.hMetaFilePict));
    CHECK(record->xExt == 100);
    // The drawing reported a height of -50, and the record carries its absolute value, 50.
    CHECK(record->yExt == 50);
    GlobalUnlock(reported.hMetaFilePict);
    CHECK_FALSE(test.Item().GetMetafileData(&picture, &reported));
    ReleaseStgMedium(&reported);

    SIZEL extent{};
    CHECK(test.object->GetExtent(DVASPECT_CONTENT, &extent) == S_OK);
    CHECK(extent.cx == PictureExtent.cx);
    CHECK(extent.cy == PictureExtent.cy);
    // The item has a size for the content aspect and none for the icon.
    CHECK(test.object->GetExtent(DVASPECT_ICON, &extent) == E_INVALIDARG);
}

TEST_CASE("data advises are taken for what the item can give, and for anything at all")
{
    CEmbeddedCase test;
    IDataObject* data = &test.document->m_xDataObject;
    CRecordingSite sink;
    DWORD connection = 0;
    FORMATETC text{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    CHECK(data->DAdvise(&text, 0, &sink, &connection) == DV_E_FORMATETC);
    FORMATETC icon{CF_METAFILEPICT, nullptr, DVASPECT_ICON, -1, TYMED_MFPICT};
    // Accepted although the aspect is the icon one, while the text format above is refused: the
    // clipboard format makes the difference here.
    CHECK(data->DAdvise(&icon, ADVF_NODATA, &sink, &connection) == S_OK);
    CHECK(data->DUnadvise(connection) == S_OK);
    // The wildcard advise: no clipboard format, and all bits set for the aspect and the medium.
    FORMATETC any{0, nullptr, static_cast<DWORD>(-1), -1, static_cast<DWORD>(-1)};
    CHECK(data->DAdvise(&any, ADVF_NODATA, &sink, &connection) == S_OK);
    test.document->UpdateAllItems(nullptr);
    // The icon advise has been removed by now, so a single notification is expected, from the
    // wildcard one.
    CHECK(sink.calls == std::vector<std::wstring>{L"OnDataChange"});
    CHECK(data->DUnadvise(connection) == S_OK);
    // The connection is already gone, so ending it a second time must be reported as a failure.
    CHECK(data->DUnadvise(connection) != S_OK);

    // Object advises hear of saves and the close.
    DWORD objectConnection = 0;
    REQUIRE(test.object->Advise(&sink, &objectConnection) == S_OK);
    sink.calls.clear();
    test.document->NotifyAllItems(ServerNotify::Saved, 0);
    // The sink's data advise has ended, so the notification arrives through the object advise
    // alone.
    CHECK(sink.calls == std::vector<std::wstring>{L"OnSave"});
    CHECK(test.object->Unadvise(objectConnection) == S_OK);
}

TEST_CASE("an embedded item has no name of its own, and a named one is named in its document")
{
    CEmbeddedCase test;
    IOleObject* item = test.Item().GetOleObject();
    CInterfacePtr<IMoniker> moniker;
    CHECK(item->GetMoniker(OLEGETMONIKER_UNASSIGN, OLEWHICHMK_OBJREL, moniker.Receive()) == E_FAIL);
    // Even a forced assignment fails, as the item that stands for the whole document has no name
    // within it.
    CHECK(item->GetMoniker(OLEGETMONIKER_FORCEASSIGN, OLEWHICHMK_OBJREL, moniker.Receive()) ==
          E_FAIL);
    // The container's site names nothing, so the embedding has no moniker at all.
    CHECK(test.object->GetMoniker(OLEGETMONIKER_FORCEASSIGN, OLEWHICHMK_OBJFULL,
                                  moniker.Receive()) == E_FAIL);
    // The site belongs to the document's object, which took it in CEmbeddedCase; the item's own
    // interface accepts none.
    CHECK(item->SetClientSite(nullptr) == E_NOTIMPL);
    CHECK(item->SetExtent(DVASPECT_CONTENT, nullptr) == E_FAIL);
}

TEST_CASE("an embedded document's menu names its host, and a file document's keeps its own")
{
    CEmbeddedCase test;
    CMenuText update(YEX_CMD_FILE_UPDATE);
    CMenuText exit(YEX_CMD_APP_EXIT);
    CHECK(update.RouteUpdate(test.document, FALSE));
    CHECK(exit.RouteUpdate(test.document, FALSE));
    CHECK(update.text == L"&Update Host");
    // In menu text a double ampersand shows as one, while a single one marks the access key: this
    // reads "Exit & Return to Host" with x underlined.
    CHECK(exit.text == L"E&xit && Return to Host");

    // A document without a container has no host to name, so its handler must leave the text
    // alone.
    CPictureDoc* file = test.LooseDocument();
    CMenuText own(YEX_CMD_FILE_UPDATE);
    own.RouteUpdate(file, FALSE);
    CHECK(own.text.empty());
}

TEST_CASE("the object's clipboard data embeds it, and links to it only when it has a moniker")
{
    CEmbeddedCase test;
    CInterfacePtr<IDataObject> data;
    REQUIRE(test.object->GetClipboardData(0, data.Receive()) == S_OK);
    // Registering a name that exists already returns the existing id, so these formats match the
    // server's without sharing a constant. The ids lie between 0xC000 and 0xFFFF and fit a
    // CLIPFORMAT.
    const auto named = [](const wchar_t* name, DWORD medium) {
        return FORMATETC{static_cast<CLIPFORMAT>(RegisterClipboardFormatW(name)), nullptr,
                         DVASPECT_CONTENT, -1, medium};
    };
    FORMATETC embedding = named(L"Embed Source", TYMED_ISTORAGE);
    FORMATETC descriptor = named(L"Object Descriptor", TYMED_HGLOBAL);
    FORMATETC link = named(L"Link Source", TYMED_ISTREAM);
    CHECK(data->QueryGetData(&embedding) == S_OK);
    CHECK(data->QueryGetData(&descriptor) == S_OK);
    // The container's site names nothing, so there is nothing to link to.
    CHECK(data->QueryGetData(&link) != S_OK);
}

TEST_CASE("closing with a prompt keeps the document when the user cancels")
{
    CEmbeddedCase test;
    test.document->SetModified(TRUE);
    {
        // The braces end this set of expected boxes before the next one, with another answer,
        // begins.
        const ExpectedBoxes boxes({IDCANCEL});
        CHECK(test.object->Close(OLECLOSE_PROMPTSAVE) == OLE_E_PROMPTSAVECANCELLED);
        CHECK(boxes.Texts() ==
              std::vector<std::wstring>{L"Update Picture in Host before proceeding?"});
    }
    CHECK(test.document->IsModified());
    CHECK(test.document->IsEmbedded());
    // A cancelled close must not have reached the container in any way: no save and no change of
    // window.
    CHECK(test.site.calls.empty());

    {
        const ExpectedBoxes boxes({IDYES});
        CHECK(test.object->Close(OLECLOSE_PROMPTSAVE) == S_OK);
    }
    // The frame was not shown in this case, so no OnShowWindow call follows the save.
    CHECK(test.site.calls == std::vector<std::wstring>{L"SaveObject"});
    CHECK_FALSE(test.document->IsEmbedded());
}

TEST_CASE("an object open in its own window saves on close without asking")
{
    CEmbeddedCase test;
    REQUIRE(test.object->DoVerb(OLEIVERB_OPEN, nullptr, &test.site, 0, nullptr, nullptr) == S_OK);
    test.document->SetModified(TRUE);
    // Opening the window has already produced ShowObject and OnShowWindow(TRUE); without this they
    // would be part of the list compared below.
    test.site.calls.clear();
    const ExpectedBoxes none;
    CHECK(test.object->Close(OLECLOSE_PROMPTSAVE) == S_OK);
    CHECK(none.Texts().empty());
    // The save comes before the window is reported closed. No box appears even though the close
    // asked for a prompt, unlike the hidden object of the case before.
    CHECK(test.site.calls == std::vector<std::wstring>{L"SaveObject", L"OnShowWindow(FALSE)"});
}

TEST_CASE("a container that cannot save now still lets the object close")
{
    CEmbeddedCase test;
    test.document->SetModified(TRUE);
    test.site.saveResult = E_FAIL;
    // The failed save does not become the result of Close, and the document still leaves its
    // container.
    CHECK(test.object->Close(OLECLOSE_SAVEIFDIRTY) == S_OK);
    CHECK(test.site.calls == std::vector<std::wstring>{L"SaveObject"});
    CHECK_FALSE(test.document->IsEmbedded());
    // Closing must release each reference that the document took on the site, even after the
    // failed save.
    CHECK(test.site.references == 0);
}

TEST_CASE("an update that the container refuses is told to the user")
{
    CEmbeddedCase test;
    test.document->SetModified(TRUE);
    test.site.saveResult = E_FAIL;
    const ExpectedBoxes boxes;
    // Called as the update command would be, not through Close: here the failure is returned and
    // shown in a box.
    CHECK_FALSE(test.document->OnUpdateDocument());
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"Could not update client."});
}

TEST_CASE("a document made for a container goes with the container's last release")
{
    // Not a CEmbeddedCase, whose destructor would call OnCloseDocument on a document that has
    // deleted itself by then.
    CServerCase test;
    CPictureDoc* document = test.NewDocument();
    bool deleted = false;
    // The flag lives outside the document, so it can still be read once the document is gone.
    document->deleted = &deleted;
    CRecordingSite site;
    // As the class object hands a new document over: the container's reference replaces the
    // creator's.
    IOleObject* object = nullptr;
    REQUIRE(document->QuerySelf(IID_IOleObject, reinterpret_cast<void**>(&object)) == S_OK);
    // Follows QuerySelf, so the count does not reach zero between the two; from here on the
    // container's reference alone keeps the document alive.
    document->ReleaseSelf();
    REQUIRE(object->SetClientSite(&site) == S_OK);
    const CInterfacePtr<IStorage> storage = NewStorage();
    // The queried pointer is a temporary and is released at the end of the statement, so it does
    // not hold up the last release below.
    REQUIRE(YexQuery<IPersistStorage>(object)->InitNew(storage.Get()) == S_OK);
    DWORD connection = 0;
    REQUIRE(object->Advise(&site, &connection) == S_OK);
    CHECK(object->Release() == 0);
    CHECK(deleted);
    // The document is unmodified and its window was not shown, so the sink hears of the close and
    // nothing else.
    CHECK(site.calls == std::vector<std::wstring>{L"OnClose"});
    CHECK(site.references == 0);
}

TEST_CASE("server items live while they are held, and go with their document's contents")
{
    CServerCase test;
    CPictureDoc* document = test.LooseDocument();
    bool released = false;
    bool kept = false;
    // TRUE makes the item delete itself with its last release, FALSE leaves that to its owner. The
    // flags tell of the deletion without touching the item.
    auto* temporary = new CPictureItem(document, TRUE, &released);
    auto* lasting = new CPictureItem(document, FALSE, &kept);
    CHECK(temporary->m_nReferences == 0);
    CHECK_FALSE(temporary->IsConnected());

    IOleObject* held = nullptr;
    REQUIRE(temporary->GetOleObject()->QueryInterface(IID_IOleObject,
                                                      reinterpret_cast<void**>(&held)) == S_OK);
    CHECK(temporary->IsConnected());
    // Takes the count from 1 to 0, which deletes the item; temporary dangles from here on.
    held->Release();
    CHECK(released);

    // Discarding the contents deletes the auto-deleting items that nobody holds; one that a
    // client holds goes with the client's last release.
    bool unheld = false;
    bool heldGone = false;
    // No pointer is kept: the document finds the item by itself in DeleteContents.
    new CPictureItem(document, TRUE, &unheld);
    auto* clientItem = new CPictureItem(document, TRUE, &heldGone);
    IDataObject* client = nullptr;
    REQUIRE(clientItem->GetOleObject()->QueryInterface(IID_IDataObject,
                                                       reinterpret_cast<void**>(&client)) == S_OK);
    document->DeleteContents();
    CHECK(unheld);
    CHECK_FALSE(heldGone);
    CHECK_FALSE(kept);
    CHECK(lasting->GetDocument() == document);
    CHECK(lasting->m_nReferences == 0);
    // The item can still be read here because the client's reference keeps it alive; after the
    // release below it is gone.
    CHECK(clientItem->m_nReferences == 1);
    client->Release();
    CHECK(heldGone);
    // Neither a last release nor DeleteContents removes an item made with FALSE, so the case has
    // to delete it.
    delete lasting;
    CHECK(kept);
}

TEST_CASE("server documents and items keep the rules of COM")
{
    CEmbeddedCase test;
    CheckComRules(test.document->GetOuterUnknown(),
                  {{IID_IPersist, IID_IPersistFile, IID_IParseDisplayName, IID_IOleContainer,
                    IID_IOleItemContainer, IID_IPersistStorage, IID_IOleObject, IID_IDataObject,
                    IID_IOleWindow, IID_IOleInPlaceObject, IID_IOleInPlaceActiveObject},
                   {IID_IOleDocument, IID_IViewObject}});
    CPictureItem& item = test.Item();
    // The item is an object apart from its document: IID_IPersistStorage is in the document's
    // first list but in the item's second.
    CheckComRules(item.GetOleObject(), {{IID_IOleObject, IID_IDataObject}, {IID_IPersistStorage}});
    CheckComRules(&item.m_dataSource.m_xDataObject, {{IID_IDataObject}, {IID_IOleObject}});
}
