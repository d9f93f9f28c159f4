/*
 * Runs client items of a container document against a registered note server and checks what they
 * hold, draw, report and keep when something fails. Each case builds its own document and server
 * registration, makes items through them, then reads the item's public fields or calls its site
 * and sink directly. The helper classes below force paths that a healthy object does not take: a
 * load that fails, an object without data, a view that only records, and a deactivation that
 * re-enters Close. Several cases plant a raw pointer or a state in an item, and must put the real
 * one back before the fixture deletes the document.
 */
#include "items_fixture.h"

#include <support/import_patch.h>
#include <support/ole_object_stub.h>
#include <support/registry_entries.h>
#include <support/scratch.h>

#include <corvexwin/framework/dc.h>
#include <corvexwin/ole/data_source.h>
#include <corvexwin/resource_ids.h>

using namespace Ryk;
using namespace Test;

namespace {

// The cases count on this class being unregistered. The one case that registers it, through
// ActivateAs, removes its traces again, so that creating an item of it fails in whatever order the
// cases run.
constexpr CLSID UnknownClass = {
    0x6a1c93e2, 0x47b0, 0x4d5e, {0x9f, 0x21, 0xc3, 0xb8, 0xd0, 0xe7, 0xa4, 0x5f}};

using Change = std::pair<UINT, DWORD>;

/// An item whose next object fails to load, as an object of a broken server would.
class CFailingItem : public CNoteItem {
public:
    using CNoteItem::CNoteItem;
    // Lets the base finish first even when failure is wanted, so the new object is loaded and
    // wired up before it is thrown away. The base's result is ignored on that path, because the
    // caller has to see a failure either way.
    BOOL FinishCreate(HRESULT result) override
    {
        if (!failFinish)
            return CNoteItem::FinishCreate(result);
        // What a failing finish leaves: no object, no storage.
        CNoteItem::FinishCreate(result);
        ReleaseObject(OLECLOSE_NOSAVE);
        // ReleaseObject gives no reason for the failure, so the status is set here to go with the
        // FALSE that is returned.
        m_scLast = E_FAIL;
        return FALSE;
    }
    // Off at first, so that a case can create the item normally and turn the failure on just for
    // the conversion under test.
    bool failFinish = false;
};

// The arguments of one call to IconOfClass. The label is copied into a string of its own, so the
// record stays valid after the caller's buffer is gone; a null label is stored as an empty one,
// and the two cannot be told apart afterwards.
struct IconRequest {
    CLSID classId;
    std::wstring label;
    BOOL typeAsLabel;
};
// Shared by the whole program and added to on every call, so a case clears it before it counts
// requests.
std::vector<IconRequest> iconRequests;

/// The class icon of the system, which Wine does not make: a picture of the standard icon.
HGLOBAL WINAPI IconOfClass(REFCLSID classId, LPOLESTR label, BOOL typeAsLabel)
{
    iconRequests.push_back({classId, label ? label : L"", typeAsLabel});
    // An array rather than a literal, because the function takes a pointer to writable text.
    wchar_t caption[] = L"Note";
    // The metafile picture passes to the caller, who has to free it, just as with the system
    // function that this replaces. The icon is a shared system one and needs no DestroyIcon.
    return OleMetafilePictFromIconAndLabel(LoadIconW(nullptr, IDI_APPLICATION), caption, nullptr,
                                           0);
}

/// An object that offers nothing but IOleObject, and so no data to make a picture of.
class CBareObject : public CStubOleObject<IOleObject> {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        // Without IDataObject and IPersistStorage among the answers, a caller that wants the
        // object's data has to cope with E_NOINTERFACE.
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IOleObject))
            return E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    // Counts but never deletes: the object is a local variable of its case, and the count is there
    // to show whether the item's calls balance.
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }

    /// The item's reference only.
    ULONG references = 1;
};

/// A view of an object that notes the window bounds that it is drawn with.
class CBoundsView : public IViewObject2 {
public:
    // Refuses every interface, even IUnknown, so the object is usable just through the pointer
    // that a case plants in the item.
    STDMETHODIMP QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed numbers, since the object lives on the stack of its case. Neither is zero, so no
    // caller is told that the object has gone.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC, LPCRECTL, LPCRECTL window,
                      BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override
    {
        // Copied, because the caller's rectangle need not outlive the call.
        windowBounds = *window;
        return S_OK;
    }
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink*) override { return E_NOTIMPL; }
    STDMETHODIMP GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtent(DWORD, LONG, DVTARGETDEVICE*, SIZEL*) override { return E_NOTIMPL; }

    RECTL windowBounds{};
};

/// An item that closes itself again while it is being deactivated.
class CReclosingItem : public CNoteItem {
public:
    using CNoteItem::CNoteItem;
    // Calls Close before the base has done its part, while the outer Close is still running. If
    // Close did not notice that, the two would call each other without end; the counter shows how
    // often the item got here.
    void OnDeactivate() override
    {
        ++deactivations;
        Close(OLECLOSE_NOSAVE);
        CNoteItem::OnDeactivate();
    }
    int deactivations = 0;
};

} // namespace

TEST_CASE("items take the lowest free numbers, also past one that a loaded item holds")
{
    CContainerCase test;
    CNoteItem* first = test.NewNote();
    CNoteItem* second = test.NewNote();
    CHECK(first->GetItemNumber() == 1);
    CHECK(second->GetItemNumber() == 2);
    wchar_t name[COleClientItem::ItemNameLength];
    second->GetItemName(name);
    CHECK(std::wstring(name) == L"Embedding 2");

    // A counter that points at a number in use moves on past it.
    test.document->m_dwNextItemNumber = 1;
    // The search starts at 1, finds 1 and 2 held by the two notes, and settles on 3.
    CHECK(test.NewNote()->GetItemNumber() == 3);
    first->Delete();
    test.document->m_dwNextItemNumber = 1;
    // Now 2 and 3 are held and 1 was freed by the deletion, so the same starting point gives 1 at
    // once.
    CHECK(test.NewNote()->GetItemNumber() == 1);
}

TEST_CASE("a new embedded item is loaded, advised and of the embedded type")
{
    CContainerCase test;
    CNoteItem* item = test.NewNote(L"hello");
    CHECK(item->GetType() == ClientItemType::Embedded);
    CHECK(item->GetItemState() == ClientItemState::Loaded);
    CHECK(item->m_lpViewObject != nullptr);
    CHECK(item->m_dwConnection != 0);
    CHECK(NoteText(item->m_lpObject) == L"hello");
    // Starts as the null class, so a GetClassID that wrote nothing would fail the comparison.
    CLSID classId = CLSID_NULL;
    item->GetClassID(&classId);
    CHECK(IsEqualCLSID(classId, Notes::NoteId));
    CString type;
    item->GetUserType(USERCLASSTYPE_FULL, type);
    CHECK(std::wstring(type) == L"Test Note");
    SIZE extent{};
    CHECK(item->GetExtent(&extent));
    CHECK(extent.cx == 2540);
    CHECK(item->IsModified());
}

TEST_CASE("a failed creation leaves the item without object and with the failure")
{
    CContainerCase test;
    auto* item = new CNoteItem(test.document);
    CHECK_FALSE(item->CreateNewItem(UnknownClass));
    CHECK(item->m_lpObject == nullptr);
    CHECK(item->m_lpStorage == nullptr);
    CHECK(FAILED(item->GetLastStatus()));
    CHECK(item->GetItemState() == ClientItemState::Empty);
    // The document passes over it.
    test.document->SetPathName(L"C:\\container.doc", FALSE);
    test.document->UpdateModifiedFlag();
    CHECK_FALSE(test.document->IsModified());
}

TEST_CASE("a clone holds a copy of the source's object in a storage of its own")
{
    CContainerCase test;
    CNoteItem* source = test.NewNote(L"original");
    auto* clone = new CNoteItem(test.document);
    REQUIRE(clone->CreateCloneFrom(source));
    // The source holds 1, so the clone has a number of its own. Different object pointers with
    // equal text then show a copy, not a second reference to the same object.
    CHECK(clone->GetItemNumber() == 2);
    CHECK(clone->m_lpObject != source->m_lpObject);
    CHECK(NoteText(clone->m_lpObject) == L"original");
}

TEST_CASE("the view and save notifications of the object reach OnChange and mark the document")
{
    CContainerCase test;
    CNoteItem* item = test.NewNote();
    // Making the note may already have marked the document and recorded changes. Both are cleared,
    // so that what is checked next comes from the one change of text.
    test.document->SetModified(FALSE);
    item->changes.clear();
    SetNoteText(item->m_lpObject, L"changed");
    CHECK(item->changes == std::vector<Change>{{ItemChange::Changed, DVASPECT_CONTENT}});
    CHECK(test.document->IsModified());
    // The sink is called directly, in place of the object. OnClose comes last because the check
    // looks at the last recorded change alone.
    item->m_xAdviseSink.OnSave();
    item->m_xAdviseSink.OnClose();
    CHECK(item->changes.back() == Change{ItemChange::Closed, 0});
}

TEST_CASE("OnShowWindow opens and closes a loaded item, and leaves an in-place one alone")
{
    CContainerCase test;
    CNoteItem* item = test.NewNote();
    IOleClientSite* site = item->GetClientSite();
    CHECK(site->OnShowWindow(TRUE) == S_OK);
    CHECK(item->GetItemState() == ClientItemState::Open);
    CHECK(site->OnShowWindow(FALSE) == S_OK);
    CHECK(item->GetItemState() == ClientItemState::Loaded);
    CHECK(item->changes == std::vector<Change>{{ItemChange::State, ClientItemState::Open},
                                               {ItemChange::State, ClientItemState::Loaded}});

    // The state is set by hand, with no in-place session behind it; the site just has to see that
    // the item is active.
    item->m_nItemState = ClientItemState::ActiveUI;
    item->changes.clear();
    CHECK(site->OnShowWindow(TRUE) == S_OK);
    CHECK(item->GetItemState() == ClientItemState::ActiveUI);
    CHECK(item->changes.empty());
    // Put back before the fixture deletes the document, so that the teardown does not try to end
    // an in-place session that was never begun.
    item->m_nItemState = ClientItemState::Loaded;
}

TEST_CASE("the client site names no object of a plain compound document")
{
    CContainerCase test;
    test.document->m_strPathName = L"C:\\container.doc";
    CNoteItem* item = test.NewNote();
    IOleClientSite* site = item->GetClientSite();
    CInterfacePtr<IMoniker> moniker;
    // Asked both ways, since FORCEASSIGN is the request that would make a container assign a
    // moniker if it could; here even that is refused.
    CHECK(site->GetMoniker(OLEGETMONIKER_ONLYIFTHERE, OLEWHICHMK_OBJREL, moniker.Receive()) ==
          E_FAIL);
    CHECK(site->GetMoniker(OLEGETMONIKER_FORCEASSIGN, OLEWHICHMK_OBJREL, moniker.Receive()) ==
          E_FAIL);
    CHECK_FALSE(moniker);
    CHECK(site->GetMoniker(OLEGETMONIKER_FORCEASSIGN, OLEWHICHMK_OBJFULL, moniker.Receive()) ==
          E_FAIL);
    // A refused request must not leave the item marked as having a moniker.
    CHECK_FALSE(item->m_bMoniker);

    // The container's moniker is the file's.
    REQUIRE(site->GetMoniker(OLEGETMONIKER_ONLYIFTHERE, OLEWHICHMK_CONTAINER, moniker.Receive()) ==
            S_OK);
    // Zero is MKSYS_NONE, so a moniker of no system kind cannot pass for a file moniker.
    DWORD kind = 0;
    moniker->IsSystemMoniker(&kind);
    CHECK(kind == MKSYS_FILEMONIKER);
    CInterfacePtr<IOleContainer> container;
    CHECK(site->GetContainer(container.Receive()) == E_NOINTERFACE);
    CHECK(site->RequestNewObjectLayout() == E_NOTIMPL);
}

TEST_CASE("known failures have their messages, and DoVerb reports them without raising")
{
    CContainerCase test;
    const struct {
        SCODE code;
        const wchar_t* text;
    } known[] = {
        {E_NOTIMPL, L"Failed to connect.\nLink may be broken."},
        {E_NOINTERFACE, L"Failed to connect.\nLink may be broken."},
        {E_FAIL, L"Failed to connect.\nLink may be broken."},
        {OLE_E_STATIC, L"Can not activate a static ActiveX object."},
        {E_OUTOFMEMORY, L"Insufficient memory to perform operation."},
    };
    CNoteItem* item = test.NewNote();
    for (const auto& entry : known) {
        // Made anew for each code, so that the texts compared are those of this one report.
        const ExpectedBoxes boxes;
        CHECK(item->ReportError(entry.code));
        CHECK(boxes.Texts() == std::vector<std::wstring>{entry.text});
    }
    // A code outside the table gives FALSE, which leaves it to the caller to say something more
    // general, as DoVerb does below.
    CHECK_FALSE(item->ReportError(E_ACCESSDENIED));

    {
        const ExpectedBoxes boxes;
        CHECK_FALSE(item->DoVerb(Notes::FailingVerb, nullptr));
        CHECK(boxes.Texts() ==
              std::vector<std::wstring>{L"Failed to connect.\nLink may be broken."});
        CHECK(item->m_bLinkUnavail);
        CHECK(item->GetLastStatus() == E_FAIL);
    }
    {
        // The object refuses with a code that no message describes.
        const ExpectedBoxes boxes;
        // The verb's failure has no text of its own, so DoVerb shows its general launch message
        // instead.
        CHECK_FALSE(item->DoVerb(Notes::DeniedVerb, nullptr));
        CHECK(boxes.Texts() == std::vector<std::wstring>{L"Failed to launch server application."});
    }
    CHECK(item->DoVerb(5, nullptr));
    // The failing verb above set this flag; after a verb that succeeds it is clear again.
    CHECK_FALSE(item->m_bLinkUnavail);
}

TEST_CASE("Close from inside the item's own deactivation does nothing more")
{
    CContainerCase test;
    auto* item = new CReclosingItem(test.document);
    REQUIRE(item->CreateNewItem(Notes::NoteId));
    // Set by hand, so that Close has an active item to deactivate and goes through OnDeactivate.
    item->m_nItemState = ClientItemState::Active;
    item->Close(OLECLOSE_NOSAVE);
    // The outer Close calls OnDeactivate, which counts 1 and calls Close again; that inner call
    // returns without a second deactivation.
    CHECK(item->deactivations == 1);
    CHECK(item->GetItemState() == ClientItemState::Loaded);
    // The object says that it closed, then the item that it is loaded, once.
    CHECK(item->changes == std::vector<Change>{{ItemChange::Closed, 0},
                                               {ItemChange::State, ClientItemState::Loaded}});
}

TEST_CASE("the icon aspect builds its picture from the class, and never activates in place")
{
    CContainerCase test;
    CNoteItem* item = test.NewNote();
    iconRequests.clear();
    {
        // The replacement holds for this block alone, around the one call that should ask for the
        // class icon.
        const ImportPatch icons("ole32.dll", "OleGetIconOfClass", &IconOfClass);
        item->SetDrawAspect(DVASPECT_ICON);
    }
    CHECK(item->GetDrawAspect() == DVASPECT_ICON);
    REQUIRE(iconRequests.size() == 1);
    CHECK(IsEqualCLSID(iconRequests[0].classId, Notes::NoteId));
    CHECK(iconRequests[0].label.empty());
    // With no label given, this flag asks for the class's type name as the caption.
    CHECK(iconRequests[0].typeAsLabel);
    CHECK_FALSE(item->CanActivate());

    // The cache now holds the picture, so the next request needs no class icon.
    bool iconCached = false;
    const auto cache = YexQuery<IOleCache>(item->m_lpObject);
    CInterfacePtr<IEnumSTATDATA> entries;
    REQUIRE(cache->EnumCache(entries.Receive()) == S_OK);
    STATDATA entry{};
    // Each entry hands its target device and its sink to the caller, so both are freed on every
    // turn. The flag is gathered with an or, so that a later entry of another aspect does not undo
    // a match.
    while (entries->Next(1, &entry, nullptr) == S_OK) {
        iconCached |= entry.formatetc.dwAspect == DVASPECT_ICON;
        CoTaskMemFree(entry.formatetc.ptd);
        if (entry.pAdvSink)
            entry.pAdvSink->Release();
    }
    CHECK(iconCached);
}

TEST_CASE("drawing falls back to the screen's picture, and a blank picture is no failure")
{
    CContainerCase test;
    CNoteItem* item = test.NewNote(L"drawn");
    HDC screen = GetDC(nullptr);
    // A memory context is enough to draw into, so the screen's is needed just as a model and is
    // released at once.
    HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    CDC dc;
    dc.Attach(memory);
    const RECT bounds{0, 0, 100, 40};
    CHECK(item->Draw(&dc, &bounds));

    // For a printer the note has no picture, so the screen's is drawn.
    DVTARGETDEVICE device{};
    // The size alone is filled in, with no driver or device named: the document needs to have some
    // target device, not a real printer.
    device.tdSize = sizeof device;
    REQUIRE(test.document->SetTargetDevice(&device));
    // The flag makes Draw treat this same memory context as a printer's and ask for a picture for
    // the target device first.
    dc.m_bPrinting = TRUE;
    CHECK(item->Draw(&dc, &bounds));
    // No aspect but the content has a picture.
    CHECK_FALSE(item->Draw(&dc, &bounds, DVASPECT_THUMBNAIL));
    dc.m_bPrinting = FALSE;
    dc.DeleteDC();
}

TEST_CASE("an object is drawn with the window origin and extent of the drawing context")
{
    CContainerCase test;
    CNoteItem* item = test.NewNote();
    CBoundsView bounds;
    // Swapped as a raw pointer, without touching any reference count: the item's own reference to
    // the real view waits in the local variable.
    IViewObject2* view = std::exchange(item->m_lpViewObject, &bounds);
    // Declared after both the stub and the fixture, so it runs before either is destroyed, also
    // when a check ends the case early. Otherwise the document's teardown would release the stub
    // in place of the real view.
    const auto putBack = CScopeExit([&] { item->m_lpViewObject = view; });
    CDC dc;
    dc.Attach(CreateCompatibleDC(nullptr));
    // Has to come before the extent is set, because GDI ignores SetWindowExtEx in the fixed
    // mapping modes, the default one included.
    SetMapMode(dc.m_hOutputDC, MM_ANISOTROPIC);
    SetWindowOrgEx(dc.m_hOutputDC, 5, 7, nullptr);
    SetWindowExtEx(dc.m_hOutputDC, 200, 100, nullptr);
    const RECT area{0, 0, 50, 20};
    CHECK(item->Draw(&dc, &area));
    const RECTL& drawn = bounds.windowBounds;
    // The last two values are the extent, not the far corner: with origin 5, 7 and extent 200, 100
    // the right edge is passed as 200, not 205.
    CHECK(std::vector<LONG>{drawn.left, drawn.top, drawn.right, drawn.bottom} ==
          std::vector<LONG>{5, 7, 200, 100});
    dc.DeleteDC();
}

TEST_CASE("a conversion whose object fails to load leaves the item as it was, storage and all")
{
    CContainerCase test;
    auto* item = new CFailingItem(test.document);
    REQUIRE(item->CreateNewItem(Notes::NoteId));
    SetNoteText(item->m_lpObject, L"kept");
    // Kept as bare addresses to compare with later: the item must get back the very same object
    // and storage, not equal ones made anew.
    IOleObject* object = item->m_lpObject;
    IStorage* storage = item->m_lpStorage;
    const DWORD number = item->GetItemNumber();

    item->failFinish = true;
    CHECK_FALSE(item->ConvertTo(Notes::NoteId));
    CHECK(item->m_lpObject == object);
    CHECK(item->m_lpStorage == storage);
    CHECK(item->GetType() == ClientItemType::Embedded);

    // Runs on the item that the failed ConvertTo has just restored, so it also shows that one
    // rollback leaves the item fit for another.
    CHECK_FALSE(item->ConvertToStatic());
    CHECK(item->m_lpObject == object);
    CHECK(item->m_lpStorage == storage);
    // The attempt needs a number for its new object, and the item must not end up with that one.
    CHECK(item->GetItemNumber() == number);
    CHECK(NoteText(item->m_lpObject) == L"kept");

    // The kept storage still takes a save.
    item->failFinish = false;
    const ScratchFolder folder;
    test.document->m_bCompoundFile = FALSE;
    REQUIRE(test.document->OnSaveDocument(folder.PathOf(L"kept.doc").c_str()));
}

TEST_CASE("an object without data cannot become static and stays the item's, number and all")
{
    CContainerCase test;
    CNoteItem* item = test.NewNote(L"kept");
    CBareObject bare;
    // The stub starts with a count of 1, which stands for the reference that the item now seems to
    // hold; the note's own reference stays with the local pointer.
    IOleObject* note = std::exchange(item->m_lpObject, &bare);
    // Runs before the stub and the document are destroyed, so that the document releases the real
    // note.
    const auto putBack = CScopeExit([&] { item->m_lpObject = note; });
    IViewObject2* view = item->m_lpViewObject;
    IStorage* storage = item->m_lpStorage;
    const DWORD connection = item->m_dwConnection;
    const DWORD nextNumber = test.document->m_dwNextItemNumber;

    CHECK_FALSE(item->ConvertToStatic());
    CHECK(item->m_lpObject == &bare);
    // Back at 1, so each reference taken during the attempt was given up again.
    CHECK(bare.references == 1);
    CHECK(item->m_lpViewObject == view);
    CHECK(item->m_lpStorage == storage);
    CHECK(item->m_dwConnection == connection);
    CHECK(item->GetItemNumber() == 1);
    CHECK(item->GetType() == ClientItemType::Embedded);
    // No new object was tried: no number was taken and no storage made for one.
    CHECK(test.document->m_dwNextItemNumber == nextNumber);
    // Read through the saved pointer, because the item still holds the stub here.
    CHECK(NoteText(note) == L"kept");
}

TEST_CASE("an object loaded anew has the item as its site, so that it can save itself")
{
    CContainerCase test;
    CNoteItem* item = test.NewNote(L"reloaded");
    // The first turn reloads the object and the second converts it to the class it already has.
    // Both load it anew from storage, so its site is lost unless the item sets it again.
    for (const bool convert : {false, true}) {
        REQUIRE((convert ? item->ConvertTo(Notes::NoteId) : item->Reload()));
        CInterfacePtr<IOleClientSite> site;
        REQUIRE(item->m_lpObject->GetClientSite(site.Receive()) == S_OK);
        CHECK(site.Get() == item->GetClientSite());
        CHECK(NoteText(item->m_lpObject) == L"reloaded");
    }
    // Set up before ActivateAs, so that the registry is cleaned even when that call fails the
    // case. The emulation is ended first, while the class's key is still there to be changed.
    const auto forget = CScopeExit([] {
        CoTreatAsClass(UnknownClass, CLSID_NULL);
        RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey(UnknownClass).c_str());
    });
    REQUIRE(item->ActivateAs(L"Old Note", UnknownClass, Notes::NoteId));
    CInterfacePtr<IOleClientSite> site;
    REQUIRE(item->m_lpObject->GetClientSite(site.Receive()) == S_OK);
    CHECK(site.Get() == item->GetClientSite());
    CHECK(NoteText(item->m_lpObject) == L"reloaded");
}

TEST_CASE("a client item keeps the rules of COM")
{
    CContainerCase test;
    CNoteItem* item = test.NewNote();
    CheckComRules(item->GetClientSite(),
                  {{IID_IOleClientSite, IID_IAdviseSink, IID_IOleWindow, IID_IOleInPlaceSite},
                   {IID_IOleInPlaceFrame, IID_IDataObject}});
}

TEST_CASE("a static item gets no advise connection")
{
    CContainerCase test;
    auto* item = new CNoteItem(test.document);
    REQUIRE(item->CreateNewItem(Notes::StaticNoteId));
    CHECK(item->GetType() == ClientItemType::Static);
    // Zero is the value that OLE uses for no connection. The view is still there, since a static
    // item has to be drawn like any other.
    CHECK(item->m_dwConnection == 0);
    CHECK(item->m_lpViewObject != nullptr);
    CHECK(item->GetItemState() == ClientItemState::Loaded);
}

TEST_CASE("an item's icon comes from its class's DefaultIcon key")
{
    CContainerCase test;
    CNoteItem* item = test.NewNote();
    // Before the key exists there is no icon, so the one found below can come from nothing but the
    // value written here.
    CHECK(item->GetIconFromRegistry() == nullptr);
    const std::wstring key = ClassKey(Notes::NoteId, L"\\DefaultIcon");
    const std::wstring location = L"shell32.dll,3";
    // The length is in bytes and leaves out the terminator: 13 characters make 26 bytes.
    REQUIRE(RegSetValueW(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, location.c_str(),
                         static_cast<DWORD>(location.size() * sizeof(wchar_t))) == ERROR_SUCCESS);
    // Runs before the fixture unregisters the server, so the added key is gone by the time the
    // class's own entries are removed.
    const auto remove = CScopeExit([&] { RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str()); });
    HICON icon = item->GetIconFromRegistry();
    CHECK(icon != nullptr);
    // The icon belongs to the caller.
    DestroyIcon(icon);
}

TEST_CASE("a print record without a printer leaves the document's device as it was")
{
    CContainerCase test;
    DVTARGETDEVICE device{};
    device.tdSize = sizeof device;
    // Gives the document a device to lose; without it the comparison at the end would prove
    // nothing.
    REQUIRE(test.document->SetTargetDevice(&device));
    const DVTARGETDEVICE* kept = test.document->GetTargetDevice();
    REQUIRE(kept != nullptr);

    // Everything but the size is zero, so there are no device names or mode from which to build a
    // target device.
    PRINTDLGW noPrinter{};
    noPrinter.lStructSize = sizeof noPrinter;
    CHECK_FALSE(test.document->SetTargetDevice(&noPrinter));
    // The same address, so the old device was not replaced by an equal copy on the way to the
    // failure.
    CHECK(test.document->GetTargetDevice() == kept);
}
