/*
 * Gives test cases a live rich edit view to work on, and replaces or records the OLE calls made
 * beneath it. CTextHost joins a document, a frame and a view, and takes them down frame first.
 * CObjectLibraryStandIns redirects two ole32.dll imports to local functions. CControlRecorder puts
 * itself in the view's m_lpRichEditOle and later puts the old pointer back, so it has to end while
 * the view still exists.
 */
#include "richtext_fixture.h"

#include <ole/items/note_item.h>
#include <support/import_patch.h>
#include <support/registry_entries.h>
#include <support/scratch.h>

#include <corvexwin/framework/win_app.h>

#include <utility>

namespace Test {
namespace {

// An array rather than a literal, because a literal does not convert to a non-const wchar_t
// pointer.
wchar_t noArguments[] = L"";

class CRichTextApplication : public Ryk::CWinApp {
public:
    CRichTextApplication() : CWinApp(L"Rich Text Tests")
    {
        // A null name gives the module handle of the running executable.
        Ryk::YexInitModule(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWNORMAL);
        InitApplication();
    }
};

// At namespace scope, so its constructor runs during the program's own initialization and not
// inside a case.
CRichTextApplication application;

std::string Guid(REFCLSID id)
{
    return ToUtf8(GuidText(id));
}

/// The picture formats that a static object is made of, in the order asked for.
constexpr std::pair<CLIPFORMAT, DWORD> pictureFormats[] = {{CF_METAFILEPICT, TYMED_MFPICT},
                                                           {CF_ENHMETAFILE, TYMED_ENHMF},
                                                           {CF_DIB, TYMED_HGLOBAL},
                                                           {CF_BITMAP, TYMED_GDI}};

// Has the signature of OleCreateStaticFromData, which it replaces. A call that names a format, or
// renders other than by OLERENDER_DRAW, is passed on unchanged; the rest get a format chosen from
// pictureFormats.
HRESULT WINAPI StaticFromPicture(IDataObject* data, REFIID iid, DWORD render, FORMATETC* format,
                                 IOleClientSite* site, IStorage* storage, void** object)
{
    if (format || render != OLERENDER_DRAW)
        return OleCreateStaticFromData(data, iid, render, format, site, storage, object);
    for (const auto& [clipFormat, media] : pictureFormats) {
        FORMATETC picture = {clipFormat, nullptr, DVASPECT_CONTENT, -1, media};
        // The first format on offer decides: data with both CF_DIB and CF_BITMAP is asked for the
        // DIB. If the creation then fails, that failure is returned and no later format is tried.
        if (data->QueryGetData(&picture) == S_OK)
            return OleCreateStaticFromData(data, iid, OLERENDER_FORMAT, &picture, site, storage,
                                           object);
    }
    return DV_E_FORMATETC;
}

// Creates a note whatever class id is passed, then fills it with the file's contents.
HRESULT WINAPI NoteFromFile(REFCLSID /*classId*/, LPCOLESTR path, REFIID iid, DWORD render,
                            FORMATETC* format, IOleClientSite* site, IStorage* storage,
                            void** object)
{
    // Checked before OleCreate, so a missing path leaves no object behind to release.
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
        return STG_E_FILENOTFOUND;
    const HRESULT created = OleCreate(Notes::NoteId, iid, render, format, site, storage, object);
    if (FAILED(created))
        return created;
    const std::string contents = ReadWholeFile(path);
    // The caller's iid decides the type behind the void pointer. Every COM interface derives from
    // IUnknown, so this cast suits any of them.
    SetNoteText(static_cast<IUnknown*>(*object), std::wstring(contents.begin(), contents.end()));
    return S_OK;
}

} // namespace

// Defined here so that the header needs no more than the name. Both patches last exactly as long
// as one instance, which the constructor creates and the destructor deletes.
struct CObjectLibraryStandIns::Patches {
    ImportPatch picture{"ole32.dll", "OleCreateStaticFromData", &StaticFromPicture};
    ImportPatch file{"ole32.dll", "OleCreateFromFile", &NoteFromFile};
};

CObjectLibraryStandIns::CObjectLibraryStandIns() : m_pPatches(new Patches) {}

CObjectLibraryStandIns::~CObjectLibraryStandIns()
{
    delete m_pPatches;
}

std::vector<Ryk::CRichEditCntrItem*> CTextDoc::Items() const
{
    std::vector<Ryk::CRichEditCntrItem*> items;
    Ryk::YEX_POSITION position = GetStartPosition();
    // The loop ends on a null item and not on the position, so an empty document gives an empty
    // vector.
    while (Ryk::CDocItem* item = GetNextItem(position))
        items.push_back(Ryk::YexDynamicDownCast<Ryk::CRichEditCntrItem>(item));
    return items;
}

CTextHost::CTextHost(Ryk::CRichEditView* view)
    : m_pDocument(new CTextDoc), m_pFrame(new Ryk::CFrameWnd), m_pView(view)
{
    const Cvx::CRect rect(10, 10, 510, 310);
    REQUIRE(m_pFrame->Create(nullptr, L"Rich text", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect));
    Ryk::YEX_CREATE_CONTEXT context;
    // The context hands the document to the view's creation, so it must be filled before
    // m_pView->Create.
    context.m_pCurrentDoc = m_pDocument;
    Cvx::CRect client;
    m_pFrame->GetClientRect(&client);
    REQUIRE(m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, client, m_pFrame,
                            YEX_WND_FIRST_PANE, &context));
    // ObjectCount and CControlRecorder use this pointer without a check of their own.
    REQUIRE(m_pView->m_lpRichEditOle != nullptr);
}

CTextHost::~CTextHost()
{
    // The view goes while its document still exists. After CloseDocument both steps find null
    // pointers and do nothing.
    CloseFrame();
    delete m_pDocument;
}

void CTextHost::CloseFrame()
{
    // Lets the destructor and CloseDocument call this after a case has already closed the frame.
    if (!m_pFrame)
        return;
    // The frame deletes itself and its view with its window.
    m_pFrame->DestroyWindow();
    // Both objects are gone by now. Frame() and View() dereference these pointers, so a case may
    // not call them after this.
    m_pFrame = nullptr;
    m_pView = nullptr;
}

void CTextHost::CloseDocument()
{
    CloseFrame();
    delete std::exchange(m_pDocument, nullptr);
}

void CTextHost::Select(long start, long end) const
{
    CHARRANGE range = {start, end};
    // SendMessage returns after the control has handled the message, so a local range is enough.
    // Equal start and end give a caret.
    m_pView->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

std::pair<long, long> CTextHost::Selection() const
{
    CHARRANGE range = {};
    m_pView->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return {range.cpMin, range.cpMax};
}

Ryk::CRichEditCntrItem* CTextHost::NewNote() const
{
    // No REOBJECT exists yet, hence the null. The result is a CTextItem, so a case can cast it to
    // read its verbs.
    Ryk::CRichEditCntrItem* item = m_pDocument->CreateClientItem(nullptr);
    REQUIRE(item->CreateNewItem(Notes::NoteId));
    return item;
}

Ryk::CRichEditCntrItem* CTextHost::InsertNote() const
{
    Ryk::CRichEditCntrItem* item = NewNote();
    // The object goes after the selection, which an inserted object is.
    const long end = Selection().second;
    // An object takes one character: a selected note at 0 gives the range 0 to 1, so the caret
    // goes to 1 and the next note follows it instead of replacing it.
    Select(end, end);
    REQUIRE(m_pView->InsertItem(item) == S_OK);
    return item;
}

CControlRecorder::CControlRecorder(Ryk::CRichEditView& view)
    : m_view(view), m_pReal(view.m_lpRichEditOle)
{
    // The real pointer was saved by the initializer without AddRef; the view's own reference has
    // to keep it alive.
    view.m_lpRichEditOle = this;
}

CControlRecorder::~CControlRecorder()
{
    // Two recorders on one view must end in reverse order, as each restores the pointer that it
    // found.
    m_view.m_lpRichEditOle = m_pReal;
}

STDMETHODIMP CControlRecorder::QueryInterface(REFIID iid, void** object)
{
    // Hands out the pointer without counting: AddRef and Release are constant, and the recorder
    // lives as long as its scope.
    if (iid == IID_IUnknown || iid == IID_IRichEditOle) {
        *object = static_cast<IRichEditOle*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP CControlRecorder::GetClientSite(IOleClientSite** site)
{
    return m_pReal->GetClientSite(site);
}

STDMETHODIMP_(LONG) CControlRecorder::GetObjectCount()
{
    return m_pReal->GetObjectCount();
}

STDMETHODIMP_(LONG) CControlRecorder::GetLinkCount()
{
    return m_pReal->GetLinkCount();
}

STDMETHODIMP CControlRecorder::GetObject(LONG index, REOBJECT* object, DWORD flags)
{
    return m_pReal->GetObject(index, object, flags);
}

STDMETHODIMP CControlRecorder::InsertObject(REOBJECT* object)
{
    // Noted before the answer is chosen, so a refused insertion appears in calls too.
    calls.push_back("InsertObject");
    return insertAnswer == S_OK ? m_pReal->InsertObject(object) : insertAnswer;
}

STDMETHODIMP CControlRecorder::ConvertObject(LONG index, REFCLSID classId, LPCSTR userType)
{
    // The user type is appended as a C string and must not be null. The call stops here, and the
    // control does not see it.
    calls.push_back("ConvertObject(" + std::to_string(index) + "," + Guid(classId) + "," +
                    userType + ")");
    return answer;
}

STDMETHODIMP CControlRecorder::ActivateAs(REFCLSID classId, REFCLSID asClassId)
{
    calls.push_back("ActivateAs(" + Guid(classId) + "," + Guid(asClassId) + ")");
    return answer;
}

STDMETHODIMP CControlRecorder::SetHostNames(LPCSTR application, LPCSTR object)
{
    calls.push_back(std::string("SetHostNames(") + application + "," + object + ")");
    return answer;
}

STDMETHODIMP CControlRecorder::SetLinkAvailable(LONG index, BOOL available)
{
    return m_pReal->SetLinkAvailable(index, available);
}

STDMETHODIMP CControlRecorder::SetDvaspect(LONG index, DWORD aspect)
{
    // The aspect is written in decimal: DVASPECT_ICON for object 0 reads "SetDvaspect(0,4)".
    calls.push_back("SetDvaspect(" + std::to_string(index) + "," + std::to_string(aspect) + ")");
    return answer;
}

STDMETHODIMP CControlRecorder::HandsOffStorage(LONG index)
{
    return m_pReal->HandsOffStorage(index);
}

STDMETHODIMP CControlRecorder::SaveCompleted(LONG index, LPSTORAGE storage)
{
    return m_pReal->SaveCompleted(index, storage);
}

STDMETHODIMP CControlRecorder::InPlaceDeactivate()
{
    calls.push_back("InPlaceDeactivate");
    return answer;
}

STDMETHODIMP CControlRecorder::ContextSensitiveHelp(BOOL enter)
{
    return m_pReal->ContextSensitiveHelp(enter);
}

STDMETHODIMP CControlRecorder::GetClipboardData(CHARRANGE* range, DWORD operation,
                                                IDataObject** data)
{
    return m_pReal->GetClipboardData(range, operation, data);
}

STDMETHODIMP CControlRecorder::ImportDataObject(IDataObject* data, CLIPFORMAT format,
                                                HGLOBAL picture)
{
    return m_pReal->ImportDataObject(data, format, picture);
}

} // namespace Test
