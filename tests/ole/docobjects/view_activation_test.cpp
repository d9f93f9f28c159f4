// The view of an active document activated by a container through its view interface: the
// in-place frame is built in the container's window, and a failed build leaves nothing behind.
#include "sketch_server.h"

#include <support/inplace_container.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/docview/doc_template.h>

#include <algorithm>

using namespace Ryk;
using namespace Test;

namespace {

using Calls = std::vector<std::string>;

/// Makes no tool bars, and can be told to fail at it.
class CSketchInPlaceFrame : public COleDocIPFrameWnd {
    YEX_CREATABLE_CLASS(CSketchInPlaceFrame, COleDocIPFrameWnd)

public:
    BOOL OnCreateControlBars(CFrameWnd* /*frame*/, CFrameWnd* /*documentFrame*/) override
    {
        return !refuseBars;
    }
    static inline BOOL refuseBars = FALSE;
};

/// A document site that the container would give; the view interfaces only need one to exist.
struct CQuietDocumentSite : IOleDocumentSite {
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        const bool known = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleDocumentSite);
        *object = known ? this : nullptr;
        return known ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP ActivateMe(IOleDocumentView* /*view*/) override { return E_NOTIMPL; }
};

/// The served sketch embedded in the stand-in container, with a view that the container holds.
struct CEmbeddedSketch {
    CEmbeddedSketch()
    {
        docTemplate.m_strDocStrings = L"\nSketch\nSketch\n\n\nCorvex.Sketch\nSketch Object";
        docTemplate.SetServerResources(0, 0, CSketchInPlaceFrame::GetThisClass(),
                                       CSketchView::GetThisClass());
        docTemplate.m_hMenuInPlaceServer = InPlaceServerMenu(L"&Sketch", IdSketchClear);
        docTemplate.AddDocument(sketch.document);
        REQUIRE(sketch.document->m_xOleObject.SetClientSite(&container.m_xSite) == S_OK);
        sketch.server->SetDocSite(&documentSite);
        REQUIRE(sketch.server->m_xOleDocument.CreateView(&container.m_xSite, nullptr, 0,
                                                         view.Receive()) == S_OK);
        container.m_calls.clear();
    }
    ~CEmbeddedSketch()
    {
        CSketchInPlaceFrame::refuseBars = FALSE;
        view->CloseView(0);
        view.Reset();
        sketch.document->m_xOleObject.SetClientSite(nullptr);
        docTemplate.RemoveDocument(sketch.document);
        DestroyMenu(docTemplate.m_hMenuInPlaceServer);
        docTemplate.m_hMenuInPlaceServer = nullptr;
    }

    HMENU ServerPopup() const { return GetSubMenu(docTemplate.m_hMenuInPlaceServer, 0); }
    bool Saw(const char* call) const
    {
        const Calls& calls = container.m_calls;
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    CStandInContainer container;
    CQuietDocumentSite documentSite;
    CServedSketch sketch;
    CSingleDocTemplate docTemplate{0, CSketchDoc::GetThisClass(), CFrameWnd::GetThisClass(),
                                   CSketchView::GetThisClass()};
    CInterfacePtr<IOleDocumentView> view;
};

} // namespace

TEST_CASE("activating the view builds its frame in the container's window, and closing undoes it")
{
    CEmbeddedSketch embedded;
    CHECK(embedded.view->UIActivate(TRUE) == S_OK);
    CHECK(embedded.container.m_calls == Calls{"OnInPlaceActivate", "GetWindowContext",
                                              "OnUIActivate", "InsertMenus", "SetActiveObject",
                                              "SetBorderSpace", "SetMenu"});
    auto* frame = static_cast<CSketchInPlaceFrame*>(embedded.sketch.document->m_pInPlaceFrame);
    REQUIRE(frame);
    CHECK(frame->m_bUIActive);
    CHECK(::GetParent(frame->m_hWnd) == embedded.container.m_hDocument);
    CHECK(embedded.sketch.view->GetParent() == frame);
    CHECK(embedded.sketch.server->GetDocIPFrame() == frame);
    CHECK(GetMenu(embedded.container.m_hFrame) == frame->m_hSharedMenu);
    CHECK(GetMenuItemCount(frame->m_hSharedMenu) == 2);

    Cvx::CRect area(0, 0, 480, 330);
    CHECK(embedded.view->SetRect(&area) == S_OK);
    Cvx::CRect given;
    CHECK(embedded.view->GetRect(&given) == S_OK);
    CHECK(given == area);
    CHECK(embedded.view->Show(TRUE) == S_OK);
    // Through the in-place frame, the view's commands answer the container.
    OLECMD clear{OLECMDID_CLEARSELECTION, 0};
    CHECK(embedded.sketch.server->m_xOleCommandTarget.QueryStatus(nullptr, 1, &clear, nullptr) ==
          S_OK);
    CHECK(clear.cmdf == (OLECMDF_SUPPORTED | OLECMDF_ENABLED));

    embedded.container.m_calls.clear();
    CHECK(embedded.view->UIActivate(FALSE) == S_OK);
    CHECK(embedded.view->Show(FALSE) == S_OK);
    CHECK(embedded.Saw("OnUIDeactivate"));
    CHECK(embedded.Saw("OnInPlaceDeactivate"));
    CHECK(embedded.sketch.document->m_pInPlaceFrame == nullptr);
    CHECK(embedded.sketch.view->GetParent() == embedded.sketch.frame);
    CHECK(GetMenu(embedded.container.m_hFrame) == embedded.container.m_hMenu);
    CHECK(GetSubMenu(embedded.container.m_hMenu, 0) == embedded.container.m_hFilePopup);
    CHECK(IsMenu(embedded.ServerPopup()));
    CHECK(embedded.view->GetRect(&given) == E_UNEXPECTED);
}

TEST_CASE("a frame that cannot be built fails the activation and leaves both menus whole")
{
    struct CCase {
        const char* name;
        bool refuseBars;
        bool frameClass;
    };
    const CCase cases[] = {
        {"the frame's tool bars fail", true, true},
        {"the template has no in-place frame", false, false},
    };
    for (const CCase& test : cases) {
        CAPTURE(test.name);
        CEmbeddedSketch embedded;
        HMENU serverPopup = embedded.ServerPopup();
        CSketchInPlaceFrame::refuseBars = test.refuseBars;
        if (!test.frameClass)
            embedded.docTemplate.m_pOleFrameClass = nullptr;

        CHECK(embedded.view->UIActivate(TRUE) == E_FAIL);
        CHECK(embedded.sketch.document->m_pInPlaceFrame == nullptr);
        CHECK(embedded.sketch.view->GetParent() == embedded.sketch.frame);
        CHECK(embedded.Saw("OnInPlaceDeactivate"));
        CHECK(embedded.Saw("SetMenu") == false);
        CHECK(GetMenu(embedded.container.m_hFrame) == embedded.container.m_hMenu);
        CHECK(IsMenu(embedded.container.m_hFilePopup));
        CHECK(GetSubMenu(embedded.container.m_hMenu, 0) == embedded.container.m_hFilePopup);
        CHECK(GetSubMenu(embedded.docTemplate.m_hMenuInPlaceServer, 0) == serverPopup);
        CHECK(IsMenu(serverPopup));
    }
}
