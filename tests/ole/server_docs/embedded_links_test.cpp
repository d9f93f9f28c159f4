/*
 * Checks that a linking document names its embedded objects and serves them by name through
 * IOleItemContainer. The first case asks the note's client site for a moniker and then uses that
 * name to reach the object and its storage. The second swaps the note's object for a stub that is
 * not running, to see which bind speeds start it. The stub is not counted by the swap, so the real
 * object has to be back before the document closes.
 */
#include "monikers.h"

#include <ole/items/note_item.h>

#include <support/apartments.h>
#include <support/com_servers.h>
#include <support/ole_object_stub.h>
#include <support/scratch.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/ole/linking_doc.h>

using namespace Ryk;
using namespace Test;

namespace {

/// A linking document with a path and one embedded note, and OLE on the thread.
struct CEmbeddedNoteCase : OleApartment {
    CEmbeddedNoteCase()
    {
        // The destructor deletes the document itself after closing it, so closing must not do so
        // as well.
        document->m_bAutoDelete = FALSE;
        document->m_bCompoundFile = TRUE;
        REQUIRE(document->OnNewDocument());
        document->SetPathName(folder.PathOf(L"notes.doc").c_str(), FALSE);
        REQUIRE(note->CreateNewItem(Notes::NoteId));
    }
    ~CEmbeddedNoteCase()
    {
        document->OnCloseDocument();
        delete document;
    }

    // Declared first, so the server is registered before the constructor creates the note, and
    // remains so while the destructor's body closes the document.
    RegisteredServerDll server{L"note_dll.dll"};
    ScratchFolder folder;
    COleLinkingDoc* document = new COleLinkingDoc;
    // Must stay below document, which its initializer uses; members are initialized in the order
    // of declaration.
    CNoteItem* note = new CNoteItem(document);
};

/// An embedded object that its server has not started yet: it runs when asked to.
class CStoppedObject : public CStubOleObject<IOleObject>, public IRunnableObject {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        // Both bases bring an IUnknown of their own. Answering with the IOleObject one each time
        // gives the object a single identity, as COM requires.
        if (iid == IID_IUnknown || iid == IID_IOleObject)
            *object = static_cast<IOleObject*>(this);
        else if (iid == IID_IRunnableObject)
            *object = static_cast<IRunnableObject*>(this);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    // Does not delete at zero, since the stub lives on the stack. The count starts at 1 for the
    // case itself.
    STDMETHODIMP_(ULONG) Release() override { return --references; }

    STDMETHODIMP GetRunningClass(CLSID* id) override
    {
        *id = CLSID_NULL;
        return S_OK;
    }
    STDMETHODIMP Run(IBindCtx*) override
    {
        // Starting is no more than this flag, which IsRunning reads back, so a case can see
        // whether the container asked for it.
        running = TRUE;
        return S_OK;
    }
    STDMETHODIMP_(BOOL) IsRunning() override { return running; }
    STDMETHODIMP LockRunning(BOOL, BOOL) override { return S_OK; }
    STDMETHODIMP SetContainedObject(BOOL) override { return S_OK; }

    ULONG references = 1;
    BOOL running = FALSE;
};

} // namespace

TEST_CASE("objects embedded in a linking document are named, and found by their names")
{
    CEmbeddedNoteCase test;
    CInterfacePtr<IMoniker> relative;
    // FORCEASSIGN makes the site give the note a name if it has none; the lookups below depend on
    // that.
    REQUIRE(test.note->m_xOleClientSite.GetMoniker(OLEGETMONIKER_FORCEASSIGN, OLEWHICHMK_OBJREL,
                                                   relative.Receive()) == S_OK);
    CHECK(DisplayName(relative.Get()) == L"\\Embedding 1");
    CHECK(test.note->m_bMoniker);

    IOleItemContainer* container = &test.document->m_xOleItemContainer;
    // The lookup name leaves out the backslash, which is the item moniker's delimiter and not part
    // of the name.
    auto* name = const_cast<LPOLESTR>(L"Embedding 1");
    CHECK(container->IsRunning(name) == S_OK);
    CInterfacePtr<IOleObject> object;
    REQUIRE(container->GetObject(name, BINDSPEED_INDEFINITE, nullptr, IID_IOleObject,
                                 object.ReceiveVoid()) == S_OK);
    CHECK(object.Get() == test.note->m_lpObject);
    CInterfacePtr<IStorage> storage;
    REQUIRE(container->GetObjectStorage(name, nullptr, IID_IStorage, storage.ReceiveVoid()) ==
            S_OK);
    CHECK(storage.Get() == test.note->m_lpStorage);

    // The document holds one note, so the next number finds nothing.
    CHECK(container->GetObject(const_cast<LPOLESTR>(L"Embedding 2"), BINDSPEED_INDEFINITE, nullptr,
                               IID_IOleObject, object.ReceiveVoid()) == MK_E_NOOBJECT);
}

TEST_CASE("an embedded object that is not running is started only for a caller that can wait")
{
    CEmbeddedNoteCase test;
    CStoppedObject stopped;
    // The note's own object is put back before the case ends, so nothing here may stop early.
    IOleObject* const note = std::exchange(test.note->m_lpObject, &stopped);
    IOleItemContainer* container = &test.document->m_xOleItemContainer;
    auto* name = const_cast<LPOLESTR>(L"Embedding 1");

    CHECK(container->IsRunning(name) == S_FALSE);
    IUnknown* object = nullptr;
    // An immediate bind cannot wait for a server to start, so the call must fail, hand out nothing
    // and leave the stub stopped.
    CHECK(container->GetObject(name, BINDSPEED_IMMEDIATE, nullptr, IID_IOleObject,
                               reinterpret_cast<void**>(&object)) == MK_E_EXCEEDEDDEADLINE);
    CHECK_FALSE(object);
    CHECK_FALSE(stopped.running);

    CHECK(container->GetObject(name, BINDSPEED_INDEFINITE, nullptr, IID_IOleObject,
                               reinterpret_cast<void**>(&object)) == S_OK);
    CHECK(object == static_cast<IOleObject*>(&stopped));
    CHECK(stopped.running);
    CHECK(container->IsRunning(name) == S_OK);
    if (object)
        object->Release();
    // GetObject took the count from 1 to 2 and the release brought it back; a higher count would
    // mean that the container kept a reference.
    CHECK(stopped.references == 1);
    test.note->m_lpObject = note;
}
