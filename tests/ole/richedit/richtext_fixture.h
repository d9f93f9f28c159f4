// A rich-text document shown in a rich edit view of a frame, on a thread with OLE, and a stand-in
// for the control's OLE interface that notes the calls that the control itself does not answer.
#pragma once

#include <ole/items/note_ids.h>
#include <support/apartments.h>
#include <support/com_servers.h>
#include <support/testing.h>

#include <corvexwin/docview.h>
#include <corvexwin/ole/rich_edit_doc.h>

#include <string>
#include <vector>

namespace Test {

/// The application's item class: a plain rich-edit item that counts its instances and notes
/// its verbs instead of running them.
class CTextItem : public Ryk::CRichEditCntrItem {
public:
    CTextItem(REOBJECT* object, Ryk::CRichEditDoc* document) : CRichEditCntrItem(object, document)
    {
        ++live;
    }
    ~CTextItem() override { --live; }

    BOOL DoVerb(LONG verb, Ryk::CView* /*view*/, MSG* /*message*/) override
    {
        verbs.push_back(verb);
        return TRUE;
    }

    std::vector<LONG> verbs;
    static inline int live = 0;
};

class CTextDoc : public Ryk::CRichEditDoc {
public:
    CTextDoc() { m_bAutoDelete = FALSE; }

    Ryk::CRichEditCntrItem* CreateClientItem(REOBJECT* object) override
    {
        return new CTextItem(object, this);
    }

    /// The items that a walk of the document finds.
    std::vector<Ryk::CRichEditCntrItem*> Items() const;
};

/// A frame whose view shows a document that the host owns; the note server is registered.
class CTextHost : OleApartment {
public:
    /// Takes the view, which must not have a window yet.
    explicit CTextHost(Ryk::CRichEditView* view = new Ryk::CRichEditView);
    ~CTextHost();

    CTextDoc& Document() const { return *m_pDocument; }
    Ryk::CRichEditView& View() const { return *m_pView; }
    Ryk::CFrameWnd& Frame() const { return *m_pFrame; }

    /// Destroys the frame with its view, as closing the document's window does; the document
    /// stays.
    void CloseFrame();
    /// Closes the frame and deletes the document with its items.
    void CloseDocument();

    void Select(long start, long end) const;
    std::pair<long, long> Selection() const;
    LONG ObjectCount() const { return m_pView->m_lpRichEditOle->GetObjectCount(); }

    /// A new note item of the document, made with the control's site; not yet in the control.
    Ryk::CRichEditCntrItem* NewNote() const;
    /// A new note, inserted after the selection; the case fails when the control refuses it.
    Ryk::CRichEditCntrItem* InsertNote() const;

private:
    RegisteredServerDll m_server{L"note_dll.dll"};
    CTextDoc* m_pDocument;
    Ryk::CFrameWnd* m_pFrame;
    Ryk::CRichEditView* m_pView;
};

/// Stand-ins for what this system's object library does not do, for the library's calls in a
/// scope: a static object from a picture without a format named, and an object from a file for
/// a file that names no server. The file's text becomes the text of a note.
class CObjectLibraryStandIns : Ryk::CNonCopyable {
public:
    CObjectLibraryStandIns();
    ~CObjectLibraryStandIns();

private:
    struct Patches;
    Patches* m_pPatches;
};

/// The view's control interface for a scope: every call goes to the real one, and the calls
/// named here are noted; InsertObject can be refused.
class CControlRecorder : public IRichEditOle {
public:
    explicit CControlRecorder(Ryk::CRichEditView& view);
    ~CControlRecorder();
    CControlRecorder(const CControlRecorder&) = delete;
    CControlRecorder& operator=(const CControlRecorder&) = delete;

    /// The calls in order, as "Name(arguments)".
    std::vector<std::string> calls;
    /// What InsertObject answers instead of inserting; S_OK lets the control insert.
    HRESULT insertAnswer = S_OK;
    /// What the calls that the control may not answer give back.
    HRESULT answer = S_OK;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;
    STDMETHODIMP_(LONG) GetObjectCount() override;
    STDMETHODIMP_(LONG) GetLinkCount() override;
    STDMETHODIMP GetObject(LONG index, REOBJECT* object, DWORD flags) override;
    STDMETHODIMP InsertObject(REOBJECT* object) override;
    STDMETHODIMP ConvertObject(LONG index, REFCLSID classId, LPCSTR userType) override;
    STDMETHODIMP ActivateAs(REFCLSID classId, REFCLSID asClassId) override;
    STDMETHODIMP SetHostNames(LPCSTR application, LPCSTR object) override;
    STDMETHODIMP SetLinkAvailable(LONG index, BOOL available) override;
    STDMETHODIMP SetDvaspect(LONG index, DWORD aspect) override;
    STDMETHODIMP HandsOffStorage(LONG index) override;
    STDMETHODIMP SaveCompleted(LONG index, LPSTORAGE storage) override;
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP ContextSensitiveHelp(BOOL enter) override;
    STDMETHODIMP GetClipboardData(CHARRANGE* range, DWORD operation, IDataObject** data) override;
    STDMETHODIMP ImportDataObject(IDataObject* data, CLIPFORMAT format, HGLOBAL picture) override;

private:
    Ryk::CRichEditView& m_view;
    IRichEditOle* m_pReal;
};

} // namespace Test
