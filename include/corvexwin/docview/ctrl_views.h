// Views whose window is a control: the control view and the list and tree views.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/docview/view.h>

namespace Ryk {

/// A view whose window is a control of a given window class, which paints itself.
class YEX_API CCtrlView : public CView {
    YEX_EXPORTED_CLASS(CCtrlView, CView)
    YEX_HANDLES_MESSAGES

public:
    /// A null class name is empty. `defaultStyle` replaces the plain child style that frames
    /// ask for.
    CCtrlView(const wchar_t* className, DWORD defaultStyle);
    ~CCtrlView() override;

    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    /// Draws nothing: the control paints itself.
    void OnDraw(CDC* dc) override;

    /// Lets the control paint.
    void OnPaint();

    CString m_strClass;
    DWORD m_dwDefaultStyle;
};

/// A view over the list-view common control.
class YEX_API CListView : public CCtrlView {
    YEX_EXPORTED_CLASS(CListView, CCtrlView)
    YEX_HANDLES_MESSAGES

public:
    CListView();

    /// An owner-drawn item; the base draws nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* item);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    /// Keeps the image lists that objects of the application own.
    void OnNcDestroy();
};

/// A view over the tree-view common control.
class YEX_API CTreeView : public CCtrlView {
    YEX_EXPORTED_CLASS(CTreeView, CCtrlView)
    YEX_HANDLES_MESSAGES

public:
    CTreeView();

    /// Keeps the image lists that objects of the application own.
    void OnDestroy();
};

} // namespace Ryk
