// A frame with a rich edit view, for the rich edit view tests.
#pragma once

#include <support/testing.h>

#include <corvexwin/docview.h>

#include <string>
#include <utility>
#include <vector>

namespace Test {

/// A rich edit view that notes its not-found notices.
class CNotingRichEditView : public Ryk::CRichEditView {
    YEX_RUNTIME_CLASS(CNotingRichEditView, Ryk::CRichEditView)

public:
    void OnTextNotFound(const wchar_t* text) override { notFound.push_back(text); }

    std::vector<std::wstring> notFound;
};

/// A top-level frame whose first pane is the view; both go with the frame's window.
class CRichEditHost : Ryk::CNonCopyable {
public:
    /// Takes the view, which must not have a window yet.
    explicit CRichEditHost(Ryk::CRichEditView* view = new CNotingRichEditView);
    ~CRichEditHost();

    Ryk::CRichEditView* View() const { return m_pView; }
    CNotingRichEditView& Noting() const;

    /// The control's text as it reads it back, with its own line ends.
    std::wstring Text() const;
    void SetText(const wchar_t* text) const;
    void Select(long start, long end) const;
    /// Takes the bold effect of the control's default font off the whole text and off the default
    /// format.
    void MakePlain() const;
    std::pair<long, long> Selection() const;

private:
    Ryk::CFrameWnd* m_pFrame;
    Ryk::CRichEditView* m_pView;
};

} // namespace Test
