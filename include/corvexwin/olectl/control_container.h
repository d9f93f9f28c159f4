// The container that a window gets for the ActiveX controls it hosts: one site for each control,
// the ambient properties, the in-place frame that the controls call back into, and the dialog-item
// calls for items that are either child windows or controls.
#pragma once

#include <corvexwin/core/maps.h>
#include <corvexwin/ole/dispatch_map.h>
#include <corvexwin/ole/interface_map.h>

#include <ocidl.h>
#include <oleidl.h>

namespace Ryk {

class CFile;
class CFont;
class COccManager;
class COleControlSite;
class CWnd;

/// Made by the module's control manager when a window first hosts a control; the window owns it
/// and deletes it with its window. The container owns its sites.
class YEX_API COleControlContainer : public CCmdTarget {
    YEX_DERIVED_CLASS(COleControlContainer, CCmdTarget)
    YEX_HAS_INTERFACES
    YEX_HAS_DISPATCH

public:
    /// The ambient colours before they are first asked for.
    static constexpr COLORREF UnknownColor = 0xFFFFFFFF;

    explicit COleControlContainer(CWnd* window);
    /// Deletes the sites of bound controls before those of the data sources they refer to.
    ~COleControlContainer() override;

    /// Creates a control in the window, for `windowObject` when given. A null size takes the
    /// control's own extent. FALSE, with no site left, when the control cannot be made or the
    /// module has no control manager; `site`, when given, receives the new site.
    BOOL CreateControl(CWnd* windowObject, REFCLSID classId, const wchar_t* windowName, DWORD style,
                       const POINT& position, const SIZE* size, UINT id, CFile* persist = nullptr,
                       BOOL storage = FALSE, COleControlSite** site = nullptr);
    BOOL CreateControl(CWnd* windowObject, REFCLSID classId, const wchar_t* windowName, DWORD style,
                       const RECT& rect, UINT id, CFile* persist = nullptr, BOOL storage = FALSE,
                       COleControlSite** site = nullptr);

    /// The ambient font from the font's face and size; a null font, or one without a handle,
    /// takes the default GUI font. The ambient font is null when no font can be made.
    void CreateAmbientFont(CFont* font);
    /// Freezes or thaws the events of every control that can.
    void FreezeAllEvents(BOOL freeze);
    /// Links the object to the site of its window's handle; null when this container hosts no
    /// control there.
    COleControlSite* AttachControlSite(CWnd* window);

    /// The site's control has a new window; a site in the map is kept under its handle.
    void OnSiteWindowChanged(COleControlSite* site, HWND window);
    /// Takes the site out of the map, whatever handle it is kept under. FALSE when it was not in.
    BOOL RemoveSite(COleControlSite* site);

    /// Calls `visit` with each site, in no particular order. It must not add or remove sites.
    template <class Visit>
    void ForEachSite(Visit&& visit) const
    {
        YEX_POSITION position = m_sites.GetStartPosition();
        while (position) {
            void* window = nullptr;
            void* site = nullptr;
            m_sites.GetNextEntry(position, window, site);
            visit(static_cast<COleControlSite*>(site));
        }
    }

    /// Null when no control has that id.
    virtual COleControlSite* FindItem(UINT id) const;
    /// FALSE for an ambient property that the container does not answer.
    virtual BOOL GetAmbientProp(COleControlSite* site, DISPID member, VARIANT* value);
    /// Moves every control with the window's contents.
    virtual void ScrollChildren(int dx, int dy);
    /// The site, or null, becomes the UI-active one; the one before is deactivated.
    virtual void OnUIActivate(COleControlSite* site);
    virtual void OnUIDeactivate(COleControlSite* site);

    // Dialog items: a child window, else the control with that id. Each does nothing, or gives
    // 0, when there is neither.

    virtual void CheckDlgButton(int id, UINT check);
    virtual void CheckRadioButton(int firstId, int lastId, int checkedId);
    virtual void GetDlgItem(int id, HWND* window) const;
    virtual CWnd* GetDlgItem(int id) const;
    /// Never raises: text that is no number gives 0 and FALSE in `translated`, which may be null.
    virtual UINT GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const;
    virtual int GetDlgItemText(int id, wchar_t* buffer, int capacity) const;
    virtual LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void SetDlgItemInt(int id, UINT value, BOOL isSigned);
    virtual void SetDlgItemText(int id, const wchar_t* text);
    /// A control whose value reads 65535 counts as checked (1).
    virtual UINT IsDlgButtonChecked(int id) const;

    /// Not owned.
    CWnd* m_pWindow;
    /// Control window handle -> COleControlSite*. Each site is kept under its current handle, a
    /// site whose control has no window under the site's own address.
    CMapPtrToPtr m_sites;

protected:
    /// UnknownColor until first asked for; never refreshed.
    COLORREF m_ambientBack = UnknownColor;
    COLORREF m_ambientFore = UnknownColor;
    /// Owned; null until first asked for.
    IFontDisp* m_pAmbientFont = nullptr;

public:
    /// Null when no control is UI-active.
    COleControlSite* m_pUIActiveSite = nullptr;

    struct YEX_API XOleIPFrame : CInterfacePart<COleControlContainer, IOleInPlaceFrame> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetWindow(HWND* window) override;
        STDMETHODIMP ContextSensitiveHelp(BOOL enterMode) override;
        STDMETHODIMP GetBorder(RECT* border) override;
        STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS widths) override;
        STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS widths) override;
        STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) override;
        STDMETHODIMP InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS* widths) override;
        STDMETHODIMP SetMenu(HMENU shared, HOLEMENU descriptor, HWND activeObject) override;
        STDMETHODIMP RemoveMenus(HMENU shared) override;
        STDMETHODIMP SetStatusText(LPCOLESTR text) override;
        STDMETHODIMP EnableModeless(BOOL enable) override;
        STDMETHODIMP TranslateAccelerator(MSG* message, WORD id) override;
    } m_xOleIPFrame{this};

    struct YEX_API XOleContainer : CInterfacePart<COleControlContainer, IOleContainer> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP ParseDisplayName(IBindCtx* context, LPOLESTR name, ULONG* eaten,
                                      IMoniker** moniker) override;
        STDMETHODIMP EnumObjects(DWORD flags, IEnumUnknown** enumerator) override;
        STDMETHODIMP LockContainer(BOOL lock) override;
    } m_xOleContainer{this};

protected:
    /// The back and fore colours that the window's WM_CTLCOLORSTATIC gives; read once.
    void FetchAmbientColors();

    /// Those sites that are, or are not, data sources are taken out and deleted.
    void DeleteSites(BOOL dataSources);
};

/// Installs a control manager in the current module state; null installs the process's default
/// one. Until then the module's windows cannot host controls. The manager stays the caller's.
YEX_API void YexEnableControlContainer(COccManager* manager = nullptr);

} // namespace Ryk
