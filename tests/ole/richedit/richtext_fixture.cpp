#include "richtext_fixture.h"

#include <corvexwin/framework/win_app.h>

#include <utility>

namespace Test {
namespace {

wchar_t noArguments[] = L"";

class CRichTextApplication : public Ryk::CWinApp {
public:
    CRichTextApplication() : CWinApp(L"Rich Text Tests")
    {
        Ryk::YexInitModule(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWNORMAL);
        InitApplication();
    }
};

CRichTextApplication application;

std::string Guid(REFCLSID id)
{
    wchar_t text[40] = {};
    StringFromGUID2(id, text, 40);
    return ToUtf8(text);
}

} // namespace

std::vector<Ryk::CRichEditCntrItem*> CTextDoc::Items() const
{
    std::vector<Ryk::CRichEditCntrItem*> items;
    Ryk::YEX_POSITION position = GetStartPosition();
    while (Ryk::CDocItem* item = GetNextItem(position))
        items.push_back(Ryk::YexDynamicDownCast<Ryk::CRichEditCntrItem>(item));
    return items;
}

CTextHost::CTextHost()
    : m_pDocument(new CTextDoc), m_pFrame(new Ryk::CFrameWnd), m_pView(new Ryk::CRichEditView)
{
    const Cvx::CRect rect(10, 10, 510, 310);
    REQUIRE(m_pFrame->Create(nullptr, L"Rich text", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect));
    Ryk::YEX_CREATE_CONTEXT context;
    context.m_pCurrentDoc = m_pDocument;
    Cvx::CRect client;
    m_pFrame->GetClientRect(&client);
    REQUIRE(m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, client, m_pFrame,
                            YEX_WND_FIRST_PANE, &context));
    REQUIRE(m_pView->m_lpRichEditOle != nullptr);
}

CTextHost::~CTextHost()
{
    CloseFrame();
    delete m_pDocument;
}

void CTextHost::CloseFrame()
{
    if (!m_pFrame)
        return;
    // The frame deletes itself and its view with its window.
    m_pFrame->DestroyWindow();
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
    Ryk::CRichEditCntrItem* item = m_pDocument->CreateClientItem(nullptr);
    REQUIRE(item->CreateNewItem(Notes::NoteId));
    return item;
}

Ryk::CRichEditCntrItem* CTextHost::InsertNote() const
{
    Ryk::CRichEditCntrItem* item = NewNote();
    // The object goes after the selection, which an inserted object is.
    const long end = Selection().second;
    Select(end, end);
    REQUIRE(m_pView->InsertItem(item) == S_OK);
    return item;
}

CControlRecorder::CControlRecorder(Ryk::CRichEditView& view)
    : m_view(view), m_pReal(view.m_lpRichEditOle)
{
    view.m_lpRichEditOle = this;
}

CControlRecorder::~CControlRecorder()
{
    m_view.m_lpRichEditOle = m_pReal;
}

STDMETHODIMP CControlRecorder::QueryInterface(REFIID iid, void** object)
{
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
    calls.push_back("InsertObject");
    return insertAnswer == S_OK ? m_pReal->InsertObject(object) : insertAnswer;
}

STDMETHODIMP CControlRecorder::ConvertObject(LONG index, REFCLSID classId, LPCSTR userType)
{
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
