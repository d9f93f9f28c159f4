// A window with trackers in each of their styles, to be looked at.
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/rect_tracker.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/framework/wnd.h>

#include <support/showcase_application.h>

using namespace Ryk;

namespace {

struct YEX_SHOWN_TRACKER {
    RECT rect;
    UINT style;
    const wchar_t* label;
};

constexpr YEX_SHOWN_TRACKER Shown[] = {
    {{20, 30, 120, 110}, TrackerStyle::SolidLine | TrackerStyle::ResizeInside, L"solid, inside"},
    {{160, 30, 260, 110},
     TrackerStyle::DottedLine | TrackerStyle::HatchedBorder | TrackerStyle::ResizeOutside,
     L"dotted, hatched, outside"},
    {{20, 150, 120, 230}, TrackerStyle::SolidLine | TrackerStyle::HatchInside, L"hatched inside"},
    {{160, 150, 260, 230},
     TrackerStyle::HatchedBorder | TrackerStyle::ResizeInside,
     L"hatched border"},
};

class CShowcaseWindow : public CWnd {
    YEX_RUNTIME_CLASS(CShowcaseWindow, CWnd)
    YEX_HANDLES_MESSAGES

public:
    BOOL Make()
    {
        return CreateEx(0, nullptr, L"Trackers", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 60, 60,
                        330, 300, nullptr, nullptr);
    }

    void OnPaint()
    {
        // BeginPaint in this constructor validates the update region; without it WM_PAINT would
        // keep coming back.
        CPaintDC dc(this);
        Cvx::CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(client, RGB(255, 255, 255));
        dc.SetBkMode(TRANSPARENT);
        for (const YEX_SHOWN_TRACKER& each : Shown) {
            const RECT& place = each.rect;
            // The block is 40 by 30 pixels, inset by 10, so the first rectangle (20, 30, 120, 110)
            // gets one from (30, 40) to (70, 70). It shows how handles and hatching look over
            // content.
            dc.FillSolidRect(place.left + 10, place.top + 10, 40, 30, RGB(80, 140, 220));
            // The hatching takes the DC's colours, which the fill has changed.
            dc.SetBkColor(RGB(255, 255, 255));
            const CRectTracker tracker(&place, each.style);
            tracker.Draw(&dc);
            // Labels start 8 pixels below their rectangle. In the upper row that is y = 118, which
            // leaves 32 pixels before the lower row begins at 150; taller text would run into it.
            dc.TextOut(place.left, place.bottom + 8, each.label, lstrlenW(each.label));
        }
    }

private:
    // The object frees itself once its window is gone, so it has to come from new, and nothing may
    // touch it after this call.
    void PostNcDestroy() override { delete this; }
};

YEX_MESSAGE_MAP(CShowcaseWindow, On::Paint<&CShowcaseWindow::OnPaint>())

Test::CShowcaseApplication<CShowcaseWindow> application(L"Trackers");

} // namespace
