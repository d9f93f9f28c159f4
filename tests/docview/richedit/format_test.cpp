#include "richedit_fixture.h"

#include <corvexwin/framework/cmd_ui.h>

using namespace Ryk;
using Test::CRichEditHost;

namespace {

struct UpdateAnswer {
    BOOL enabled = -1;
    int check = -1;
};

/// Notes what an update handler answers.
struct CNotingCmdUI : CCmdUI {
    void Enable(BOOL on) override { answer.enabled = on; }
    void SetCheck(int state) override { answer.check = state; }

    UpdateAnswer answer;
};

template <class Handler>
UpdateAnswer Ask(Handler handler)
{
    CNotingCmdUI item;
    handler(&item);
    return item.answer;
}

/// Notes the context-menu requests that reach the view.
class CMenuView : public Test::CNotingRichEditView {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU) {
            requests.emplace_back(wParam, lParam);
            return 0;
        }
        return CRichEditView::WindowProc(message, wParam, lParam);
    }

    std::vector<std::pair<WPARAM, LPARAM>> requests;
};

void SetShift(bool down)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

} // namespace

TEST_CASE("bold toggles from mixed to all and back, and shows mixed as indeterminate")
{
    CRichEditHost host;
    CRichEditView& view = *host.View();
    host.SetText(L"bold and plain");
    host.MakePlain();
    host.Select(0, 4);
    view.OnCharBold();
    host.Select(0, 8);
    auto bold = [&](CCmdUI* item) { view.OnUpdateCharBold(item); };
    CHECK(Ask(bold).check == 2);
    view.OnCharBold();
    CHECK(Ask(bold).check == 1);
    view.OnCharBold();
    CHECK(Ask(bold).check == 0);

    // The cached record follows the control's selection.
    host.Select(0, 4);
    CHECK(Ask([&](CCmdUI* item) { view.OnUpdateCharItalic(item); }).check == 0);
}

TEST_CASE("bullets take the view's indent and give it back, and alignment needs wrapping")
{
    CRichEditHost host;
    CRichEditView& view = *host.View();
    host.SetText(L"a paragraph");
    host.Select(0, 0);
    view.OnBullet();
    const PARAFORMAT& bulleted = view.GetParaFormatSelection();
    CHECK(bulleted.wNumbering == PFN_BULLET);
    CHECK(bulleted.dxOffset == 720);
    CHECK(Ask([&](CCmdUI* item) { view.OnUpdateBullet(item); }).check == 1);
    view.OnBullet();
    const PARAFORMAT& plain = view.GetParaFormatSelection();
    CHECK(plain.wNumbering == 0);
    CHECK(plain.dxOffset == 0);
    CHECK(plain.dxStartIndent == 0);

    view.OnParaCenter();
    const UpdateAnswer centre = Ask([&](CCmdUI* item) { view.OnUpdateParaCenter(item); });
    CHECK(centre.enabled == TRUE);
    CHECK(centre.check == 1);
    CHECK(Ask([&](CCmdUI* item) { view.OnUpdateParaLeft(item); }).check == 0);
    view.m_nWordWrap = CRichEditView::WrapNone;
    CHECK(Ask([&](CCmdUI* item) { view.OnUpdateParaLeft(item); }).enabled == FALSE);
}

TEST_CASE("Shift+F10 asks the view for its context menu at the client centre")
{
    auto* menuView = new CMenuView;
    CRichEditHost host(menuView);
    Cvx::CRect client;
    menuView->GetClientRect(&client);
    SetShift(true);
    menuView->OnContextKey(VK_F10, 1, 0);
    SetShift(false);
    REQUIRE(menuView->requests.size() == 1);
    CHECK(menuView->requests[0].first == reinterpret_cast<WPARAM>(menuView->m_hWnd));
    CHECK(menuView->requests[0].second == MAKELPARAM(client.Width() / 2, client.Height() / 2));
}
