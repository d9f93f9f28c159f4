// A frame, a document and views for the view tests.
#pragma once

#include <support/testing.h>

#include <corvexwin/docview.h>

#include <string>
#include <vector>

namespace Test {

using Events = std::vector<std::string>;

/// A document that notes the commands that reach it and the routing view it sees.
class CNotingDocument : public Ryk::CDocument {
    YEX_RUNTIME_CLASS(CNotingDocument, Ryk::CDocument)
    YEX_HANDLES_MESSAGES

public:
    CNotingDocument() { m_bAutoDelete = FALSE; }

    Events events;
    Ryk::CView* routingViewSeen = nullptr;
    bool raise = false;

private:
    void OnDocumentCommand();
};

/// A top-level frame that lives as long as the object; its views go with its window.
class CFrameHost : Ryk::CNonCopyable {
public:
    CFrameHost(int width = 400, int height = 300);
    ~CFrameHost();

    Ryk::CFrameWnd* operator->() const { return m_pFrame; }
    Ryk::CFrameWnd* Get() const { return m_pFrame; }

    /// Makes the view the frame's first pane, of the document when one is given. FALSE when the
    /// view could not be made, which has then deleted itself.
    bool Adopt(Ryk::CView* view, Ryk::CDocument* document = nullptr,
               DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER);

private:
    Ryk::CFrameWnd* m_pFrame;
};

/// The view's client size.
Cvx::CSize ClientSizeOf(const Ryk::CWnd& window);

/// Commands of the tests.
inline constexpr UINT IdViewCommand = 100;
inline constexpr UINT IdDocumentCommand = 101;
inline constexpr UINT IdNobodysCommand = 102;

} // namespace Test
