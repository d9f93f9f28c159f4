// A server of the tests, in the test's own process: a picture document with a caption, its
// items, its template and factory, and a container's site that records what it is told.
#pragma once

#include <support/testing.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/server_doc.h>
#include <corvexwin/ole/server_item.h>

#include <optional>
#include <string>
#include <vector>

namespace Test {

/// {6B1E2F60-3C51-4E0B-9B7A-5D2A1C0E9F41}
inline constexpr CLSID PictureId = {
    0x6b1e2f60, 0x3c51, 0x4e0b, {0x9b, 0x7a, 0x5d, 0x2a, 0x1c, 0x0e, 0x9f, 0x41}};

/// The picture's size in HIMETRIC. The item reports its height negative, as a drawing's
/// logical coordinates have it.
inline constexpr SIZE PictureExtent{2540, 1270};

class CPictureDoc;

class CPictureItem : public Ryk::COleServerItem {
public:
    explicit CPictureItem(CPictureDoc* document, BOOL autoDelete = TRUE, bool* deleted = nullptr);
    ~CPictureItem() override
    {
        if (m_pDeleted)
            *m_pDeleted = true;
    }

    BOOL OnDraw(Ryk::CDC* dc, SIZE& size) override
    {
        ++draws;
        ::Rectangle(dc->m_hOutputDC, 0, 0, PictureExtent.cx, -PictureExtent.cy);
        size = reportedSize;
        return TRUE;
    }
    BOOL OnGetExtent(DVASPECT aspect, SIZE& size) override
    {
        if (aspect != DVASPECT_CONTENT)
            return COleServerItem::OnGetExtent(aspect, size);
        size = {PictureExtent.cx, -PictureExtent.cy};
        return TRUE;
    }
    void OnUpdate(COleServerItem* sender, LPARAM hint, CObject* hintObject,
                  DVASPECT aspect) override
    {
        ++updates;
        COleServerItem::OnUpdate(sender, hint, hintObject, aspect);
    }
    /// An embedding stores the document's data.
    void Serialize(Ryk::CArchive& archive) override;

    /// What OnDraw answers as the drawn size; 0 by 0 leaves it to OnGetExtent.
    SIZE reportedSize{};
    int draws = 0;
    int updates = 0;

private:
    bool* m_pDeleted;
};

class CPictureDoc : public Ryk::COleServerDoc {
    YEX_CREATABLE_CLASS(CPictureDoc, COleServerDoc)

public:
    Ryk::COleServerItem* OnGetEmbeddedItem() override { return new CPictureItem(this); }

    void Serialize(Ryk::CArchive& archive) override
    {
        if (archive.IsStoring())
            archive << caption;
        else
            archive >> caption;
    }

    /// Answers the document's own saves with this, when it is set.
    std::optional<BOOL> saveAnswer;
    BOOL OnSaveDocument(const wchar_t* path) override
    {
        return saveAnswer ? *saveAnswer : COleServerDoc::OnSaveDocument(path);
    }

    Ryk::CString caption;
};

inline CPictureItem::CPictureItem(CPictureDoc* document, BOOL autoDelete, bool* deleted)
    : COleServerItem(document, autoDelete), m_pDeleted(deleted)
{}

inline void CPictureItem::Serialize(Ryk::CArchive& archive)
{
    GetDocument()->Serialize(archive);
}

class CPictureView : public Ryk::CView {
    YEX_CREATABLE_CLASS(CPictureView, CView)

public:
    void OnDraw(Ryk::CDC* /*dc*/) override {}
};

/// What a container's client site and advise sink are told, in order.
class CRecordingSite : public IOleClientSite, public IAdviseSink {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IOleClientSite)
            *object = static_cast<IOleClientSite*>(this);
        else if (iid == IID_IAdviseSink)
            *object = static_cast<IAdviseSink*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }

    STDMETHODIMP SaveObject() override
    {
        calls.emplace_back(L"SaveObject");
        return saveResult;
    }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override
    {
        *moniker = nullptr;
        return E_FAIL;
    }
    STDMETHODIMP GetContainer(IOleContainer** container) override
    {
        *container = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override
    {
        calls.emplace_back(L"ShowObject");
        return S_OK;
    }
    STDMETHODIMP OnShowWindow(BOOL show) override
    {
        calls.emplace_back(show ? L"OnShowWindow(TRUE)" : L"OnShowWindow(FALSE)");
        return S_OK;
    }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override
    {
        calls.emplace_back(L"OnDataChange");
    }
    STDMETHODIMP_(void) OnViewChange(DWORD, LONG) override {}
    STDMETHODIMP_(void) OnRename(IMoniker*) override { calls.emplace_back(L"OnRename"); }
    STDMETHODIMP_(void) OnSave() override { calls.emplace_back(L"OnSave"); }
    STDMETHODIMP_(void) OnClose() override { calls.emplace_back(L"OnClose"); }

    std::vector<std::wstring> calls;
    HRESULT saveResult = S_OK;
    ULONG references = 0;
};

class CPictureFrame : public Ryk::CFrameWnd {
    YEX_CREATABLE_CLASS(CPictureFrame, Ryk::CFrameWnd)
};

/// The resources of the picture template: its strings and its menu.
inline constexpr UINT PictureResource = 500;

/// The test program's application, which the templates load their resources from.
Ryk::CWinApp& Application();

/// OLE on the thread, and a single-document template whose server factory is the picture's.
struct CServerCase : Ryk::CNonCopyable {
    CServerCase()
    {
        REQUIRE(SUCCEEDED(OleInitialize(nullptr)));
        docTemplate.m_pAttachedFactory = &factory;
        looseTemplate.m_pAttachedFactory = &factory;
    }
    ~CServerCase()
    {
        CloseLooseDocuments();
        if (Ryk::CWnd* frame = Application().m_pMainWindow)
            frame->DestroyWindow();
        Application().m_pMainWindow = nullptr;
        PumpPending();
        // The main window's end asks the thread to quit, which a test does not.
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        OleUninitialize();
    }

    /// The template's document, with its hidden frame and view. Closing the document deletes it.
    CPictureDoc* NewDocument()
    {
        auto* document = static_cast<CPictureDoc*>(docTemplate.OpenDocumentFile(nullptr, FALSE));
        REQUIRE(document);
        return document;
    }

    /// A document of a template without frames, which the case closes when it ends.
    CPictureDoc* LooseDocument()
    {
        auto* document = new CPictureDoc;
        looseTemplate.AddDocument(document);
        loose.push_back(document);
        return document;
    }

    void CloseLooseDocuments()
    {
        for (CPictureDoc* document : loose)
            document->OnCloseDocument();
        loose.clear();
    }

    Ryk::CSingleDocTemplate docTemplate{PictureResource, CPictureDoc::GetThisClass(),
                                        CPictureFrame::GetThisClass(),
                                        CPictureView::GetThisClass()};
    Ryk::CMultiDocTemplate looseTemplate{PictureResource, CPictureDoc::GetThisClass(), nullptr,
                                         nullptr};
    Ryk::COleObjectFactory factory{PictureId, nullptr, FALSE, nullptr};
    std::vector<CPictureDoc*> loose;
};

} // namespace Test
