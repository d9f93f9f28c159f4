// The container's frame windows as an in-place object sees them, and the shared menu that the
// container and the object build together.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/ole/interface_map.h>

#include <docobj.h>
#include <oleidl.h>

namespace Ryk {

class CFrameWnd;
class CMenu;
class COleClientItem;
class CWnd;

/// Attaches to a frame of the container while an item is active in place in it: the main frame,
/// and in a multiple-document application also the document's frame. The item holds one
/// reference for each time the object asked for its window context.
class YEX_API COleFrameHook : public CCmdTarget {
    YEX_DERIVED_CLASS(COleFrameHook, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    /// Becomes the frame's notify hook.
    COleFrameHook(CFrameWnd* frame, COleClientItem* item);
    /// Stops being the frame's notify hook.
    ~COleFrameHook() override;

    // What the frame tells the hook.

    virtual void OnRecalcLayout();
    /// TRUE when the object consumed the message.
    virtual BOOL OnPreTranslateMessage(MSG* message);
    virtual void OnActivate(BOOL active);
    /// Answers `active`, or TRUE when no object is active.
    virtual BOOL OnDocActivate(BOOL active);
    /// FALSE when the object refuses the mode.
    virtual BOOL OnContextHelp(BOOL enter);
    virtual void OnEnableModeless(BOOL enable);
    /// TRUE when the active item set the frame's title itself.
    virtual BOOL OnUpdateFrameTitle();
    virtual void OnPaletteChanged(CWnd* focusWindow);
    virtual BOOL OnQueryNewPalette();
    /// TRUE when the popup went to a document object's window.
    virtual BOOL OnInitMenuPopup(CMenu* menu, UINT index, BOOL systemMenu);
    virtual void OnInitMenu(CMenu* menu);
    /// TRUE when the selection went to a document object's window.
    virtual BOOL OnMenuSelect(UINT itemId, UINT flags, HMENU menu);

    /// Calls `callback` with the hook of every item that is active in place under this hook's
    /// frame. FALSE when a callback failed, which ends the walk.
    BOOL ForEachActiveItem(BOOL (*callback)(COleFrameHook* hook, void* argument), void* argument);

    /// Offers the command-target part to modules that know it.
    IUnknown* GetInterfaceOverride(REFIID iid) override;

    /// Not owned.
    CFrameWnd* m_pFrameWnd;
    /// One reference; null when the object has set none.
    IOleInPlaceActiveObject* m_lpActiveObject = nullptr;
    /// The item that the hook was made for. Not owned.
    COleClientItem* m_pActiveItem;
    HWND m_hWnd;
    /// The object's accelerators, which the frame translates for it. Not owned.
    HACCEL m_hAccelTable = nullptr;
    /// The modeless-disable requests passed on to the object.
    UINT m_nModelessCount = 0;
    /// The name that the object gave with its active object.
    CString m_strObjName;

    struct YEX_API XOleInPlaceFrame : CInterfacePart<COleFrameHook, IOleInPlaceFrame> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetWindow(HWND* window) override;
        STDMETHODIMP ContextSensitiveHelp(BOOL enter) override;
        STDMETHODIMP GetBorder(RECT* border) override;
        STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS widths) override;
        STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS widths) override;
        STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) override;
        STDMETHODIMP InsertMenus(HMENU sharedMenu, OLEMENUGROUPWIDTHS* widths) override;
        STDMETHODIMP SetMenu(HMENU sharedMenu, HOLEMENU descriptor, HWND objectWindow) override;
        STDMETHODIMP RemoveMenus(HMENU sharedMenu) override;
        STDMETHODIMP SetStatusText(LPCOLESTR text) override;
        STDMETHODIMP EnableModeless(BOOL enable) override;
        STDMETHODIMP TranslateAccelerator(MSG* message, WORD commandId) override;
    } m_xOleInPlaceFrame{this};

    struct YEX_API XOleCommandTarget : CInterfacePart<COleFrameHook, IOleCommandTarget> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP QueryStatus(const GUID* group, ULONG count, OLECMD* commands,
                                 OLECMDTEXT* text) override;
        STDMETHODIMP Exec(const GUID* group, DWORD commandId, DWORD option, VARIANT* in,
                          VARIANT* out) override;
    } m_xOleCommandTarget{this};

    /// The module version from which hooks offer IOleCommandTarget.
    static constexpr DWORD CommandTargetVersion = 0x0423;

private:
    /// TRUE when the hook has an active object and serves the item's main frame.
    BOOL IsActiveMainHook() const noexcept;
    /// The active item's object window while it is UI-active and its window lives; a dead
    /// window closes the item.
    HWND LiveServerWindow() const;
};

/// Inserts the source menu's groups into the shared menu between the other side's groups,
/// starting at group `firstGroup` (0 for the container, 1 for an object), and records each
/// group's width. With `mergeHelp` the object's help popup joins the container's help menu,
/// and that popup is returned; otherwise null.
YEX_API HMENU YexMergeMenus(HMENU shared, HMENU source, LONG* widths, int firstGroup,
                            BOOL mergeHelp = FALSE);
/// Removes the source menu's popups from the shared menu, and the help popup, when given, from
/// the help menu that holds it.
YEX_API void YexUnmergeMenus(HMENU shared, HMENU source, HMENU helpPopup = nullptr);

} // namespace Ryk
