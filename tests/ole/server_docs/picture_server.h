// A server of the tests, in the test's own process: a picture document with a caption, its
// items, its template and factory, and a container's site that records what it is told.
#pragma once

#include "picture_classes.h"

#include <support/apartments.h>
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

/// The test program's application, which the templates load their resources from.
Ryk::CWinApp& Application();

/// OLE on the thread, and a single-document template whose server factory is the picture's.
struct CServerCase : OleApartment {
    CServerCase()
    {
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
