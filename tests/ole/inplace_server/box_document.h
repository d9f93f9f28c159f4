// The box server's document classes: a document with one embedded item, its view, and the
// in-place frame that gives the object resize handles in its container. The box server program
// serves them to other processes; the tests embed them in their own.
#pragma once

#include <corvexwin/docview/view.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/ole/ip_frame.h>
#include <corvexwin/ole/resize_bar.h>
#include <corvexwin/ole/server_doc.h>
#include <corvexwin/ole/server_item.h>

#include <iterator>

namespace Boxes {

/// The one command of the server's in-place menu.
inline constexpr UINT BoxCommand = 200;

/// An item without an extent of its own, which draws nothing.
class CBoxItem : public Ryk::COleServerItem {
public:
    using COleServerItem::COleServerItem;
    BOOL OnDraw(Ryk::CDC* /*dc*/, SIZE& /*size*/) override { return TRUE; }
};

class CBoxDoc : public Ryk::COleServerDoc {
    YEX_CREATABLE_CLASS(CBoxDoc, COleServerDoc)

public:
    Ryk::COleServerItem* OnGetEmbeddedItem() override { return new CBoxItem(this); }
};

/// Grey, with a line of text, so that a picture of the screen shows where it is.
class CBoxView : public Ryk::CView {
    YEX_CREATABLE_CLASS(CBoxView, CView)

public:
    void OnDraw(Ryk::CDC* dc) override
    {
        Cvx::CRect area;
        GetClientRect(&area);
        FillRect(dc->m_hOutputDC, &area, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
        const wchar_t text[] = L"A box, active in place";
        TextOutW(dc->m_hOutputDC, TextMargin, TextMargin, text,
                 static_cast<int>(std::size(text) - 1));
    }

private:
    static constexpr int TextMargin = 10;
};

/// Gives the object resize handles in the container.
class CBoxInPlaceFrame : public Ryk::COleIPFrameWnd {
    YEX_CREATABLE_CLASS(CBoxInPlaceFrame, COleIPFrameWnd)

public:
    BOOL OnCreateControlBars(Ryk::CFrameWnd* /*frame*/, Ryk::CFrameWnd* /*documentFrame*/) override
    {
        return m_resizeBar.Create(this);
    }
    Ryk::COleResizeBar m_resizeBar;
};

} // namespace Boxes
