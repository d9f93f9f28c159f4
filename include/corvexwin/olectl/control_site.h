// The site of one hosted ActiveX control: it creates and loads the control, activates it in a
// rectangle of the container's window, gives it the interfaces it calls back into, and carries
// the window calls that a window object forwards for the control it stands for.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/ole/dispatch_client.h>
#include <corvexwin/ole/interface_map.h>
#include <corvexwin/ole/interface_methods.h>
#include <corvexwin/olectl/binding_interfaces.h>
#include <corvexwin/olectl/control_event.h>

#include <cstdarg>
#include <ocidl.h>
#include <oledb.h>
#include <oleidl.h>

namespace Ryk {

class CDataSourceControl;
class CFile;
class COleControlContainer;
class CWnd;
struct YEX_BOUND_PROPERTY;

/// Made by the module's control manager; its container owns it.
class YEX_API COleControlSite : public CCmdTarget {
    YEX_DERIVED_CLASS(COleControlSite, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    /// The style bits that the site keeps itself, and the default-button bit that joins them for
    /// a control that acts like a button.
    static constexpr DWORD KeptStyleBits = WS_GROUP | WS_TABSTOP;
    static constexpr DWORD DefaultButtonBit = BS_DEFPUSHBUTTON;
    /// Marks the default binding among a dialog control's bindings.
    static constexpr DISPID DefaultBindingMarker = static_cast<DISPID>(0x80010001);

    explicit COleControlSite(COleControlContainer* container);
    /// Leaves the data sources first, so that no pending edit is written from a cleared value.
    ~COleControlSite() override;

    /// Creates, loads and activates the control. A null size takes the control's own extent. On
    /// failure the site holds no control and the failing result is returned.
    HRESULT CreateControl(CWnd* windowObject, REFCLSID classId, const wchar_t* windowName,
                          DWORD style, const POINT& position, const SIZE* size, UINT id,
                          CFile* persist = nullptr, BOOL storage = FALSE);
    HRESULT CreateControl(CWnd* windowObject, REFCLSID classId, const wchar_t* windowName,
                          DWORD style, const RECT& rect, UINT id, CFile* persist = nullptr,
                          BOOL storage = FALSE);
    /// S_FALSE: the control was created by quick activation.
    HRESULT CreateObjectAndLoad(REFCLSID classId, CFile* persist, BOOL storage);
    /// Offers the site's rectangle to the control, and takes the size the control keeps.
    BOOL SetExtent();
    /// FALSE when the control names no default event interface.
    BOOL GetEventIID(IID* iid);
    /// 0 when the control has no such connection point or refuses the sink.
    DWORD ConnectSink(REFIID iid, IUnknown* sink);
    HRESULT DisconnectSink(REFIID iid, DWORD cookie);
    HRESULT GetControlInfo();
    BOOL IsMatchingMnemonic(const MSG* message);
    HRESULT SendMnemonic(MSG* message);
    BOOL IsDefaultButton() const noexcept;
    /// 0, DLGC_DEFPUSHBUTTON or DLGC_UNDEFPUSHBUTTON.
    DWORD GetDefButtonCode() const noexcept;
    HRESULT SetDefaultButton(BOOL isDefault);
    HRESULT FreezeEvents(BOOL freeze);
    /// Takes the control's current window and binds the window object to it.
    void AttachWindow();
    void DetachWindow();
    /// Offers the event first to the window object, then to the container's window. TRUE when
    /// one of them handled it.
    BOOL RouteEvent(YEX_CONTROL_EVENT* event);
    /// Links the site and the window object both ways; the object it was linked to before lets go.
    void LinkWindowObject(CWnd* windowObject);

    // Overridables.

    /// Hides and deletes the site. TRUE.
    virtual BOOL DestroyControl();
    virtual HRESULT DoVerb(LONG verb, MSG* message = nullptr);
    /// The automation client's call on the control's IDispatch; nothing without one. Raises the
    /// automation client's exceptions.
    virtual void InvokeHelperV(DISPID member, WORD flags, VARTYPE resultType, void* result,
                               const BYTE* paramTypes, va_list arguments);
    /// The value follows in `arguments`. VT_BYREF passes it by reference; bit 0x8000 asks for a
    /// put by reference.
    virtual void SetPropertyV(DISPID member, VARTYPE type, va_list arguments);
    virtual void InvokeHelper(DISPID member, WORD flags, VARTYPE resultType, void* result,
                              const BYTE* paramTypes, ...);
    virtual void GetProperty(DISPID member, VARTYPE type, void* result);
    virtual void SetProperty(DISPID member, VARTYPE type, ...);
    /// FALSE instead of an exception.
    virtual BOOL SafeSetProperty(DISPID member, VARTYPE type, ...);
    virtual DWORD GetStyle();
    virtual DWORD GetExStyle();
    virtual BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags);
    virtual BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags);
    virtual void SetWindowText(const wchar_t* text);
    virtual int GetWindowText(wchar_t* buffer, int capacity);
    /// Leaves the text as it was when the control has neither caption nor text.
    virtual void GetWindowText(CString& text);
    virtual int GetWindowTextLength();
    virtual int GetDlgCtrlID() const noexcept;
    /// Returns the previous id.
    virtual int SetDlgCtrlID(int id) noexcept;
    virtual void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    virtual BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height,
                              UINT flags);
    /// The visibility before the call.
    virtual BOOL ShowWindow(int command);
    virtual BOOL IsWindowEnabled();
    /// TRUE when the control was disabled.
    virtual BOOL EnableWindow(BOOL enable);
    /// The window that had the focus.
    virtual CWnd* SetFocus();
    virtual void EnableDataSourceControl();
    virtual void BindDefaultProperty(DISPID member, VARTYPE type, const wchar_t* column,
                                     CWnd* dataSource);
    virtual void BindProperty(DISPID member, CWnd* dataSource);
    /// FALSE when the control cannot be activated quickly.
    virtual BOOL QuickActivate();

    // State that the container, the control manager, dialog navigation and data binding share.

    /// Not owned.
    COleControlContainer* m_pContainer;
    /// The control's window while it is in-place active, else null.
    HWND m_hWnd = nullptr;
    /// The application's object for the control, or null. Not owned.
    CWnd* m_pWindow = nullptr;
    int m_nId = -1;
    /// In the container window's client coordinates.
    RECT m_rect = {};
    IID m_eventIid = {};
    // The three interfaces are owned references.
    IOleObject* m_pObject = nullptr;
    IOleInPlaceObject* m_pInPlaceObject = nullptr;
    IOleInPlaceActiveObject* m_pActiveObject = nullptr;
    /// The control's IDispatch, fetched on the first property call.
    COleDispatchClient m_dispatch;
    DWORD m_dwEventCookie = 0;
    DWORD m_dwPropertyCookie = 0;
    DWORD m_dwStyleMask = 0;
    /// Inside m_dwStyleMask.
    DWORD m_dwStyle = 0;
    DWORD m_dwMiscStatus = 0;
    CONTROLINFO m_controlInfo = {sizeof(CONTROLINFO), nullptr, 0, 0};
    DWORD m_dwDbEventsCookie = 0;
    /// Owned; set while the control is a data source for others.
    CDataSourceControl* m_pDataSourceControl = nullptr;
    /// Owned list of this control's bound properties.
    YEX_BOUND_PROPERTY* m_pBindings = nullptr;
    /// The data source of the default binding, or null. Not owned.
    COleControlSite* m_pDefaultSource = nullptr;
    /// The data source's control id, while a dialog's controls are being made.
    WORD m_nDefaultSourceId = 0;
    /// 0: no default binding.
    DISPID m_defaultDispid = 0;
    VARTYPE m_defaultType = VT_EMPTY;
    CString m_strDataField;
    /// Set while the site itself writes a bound property.
    BOOL m_bIgnoreNotifications = FALSE;
    BOOL m_bBoundValueChanged = FALSE;
    VARIANT m_boundValue;

    struct YEX_API XOleClientSite : CInterfacePart<COleControlSite, IOleClientSite> {
        using CInterfacePart::CInterfacePart;

        YEX_CLIENT_SITE_METHODS
    } m_xOleClientSite{this};

    struct YEX_API XOleIPSite : CInterfacePart<COleControlSite, IOleInPlaceSite> {
        using CInterfacePart::CInterfacePart;

        YEX_IN_PLACE_SITE_METHODS
    } m_xOleIPSite{this};

    struct YEX_API XOleControlSite : CInterfacePart<COleControlSite, IOleControlSite> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP OnControlInfoChanged() override;
        STDMETHODIMP LockInPlaceActive(BOOL lock) override;
        STDMETHODIMP GetExtendedControl(IDispatch** extended) override;
        STDMETHODIMP TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) override;
        STDMETHODIMP TranslateAccelerator(MSG* message, DWORD modifiers) override;
        STDMETHODIMP OnFocus(BOOL gotFocus) override;
        STDMETHODIMP ShowPropertyFrame() override;
    } m_xOleControlSite{this};

    /// The ambient properties, answered by the container window.
    struct YEX_API XAmbientProps : CInterfacePart<COleControlSite, IDispatch> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetTypeInfoCount(UINT* count) override;
        STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
        STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                   DISPID* ids) override;
        STDMETHODIMP Invoke(DISPID member, REFIID iid, LCID locale, WORD flags,
                            DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                            UINT* argumentError) override;
    } m_xAmbientProps{this};

    /// Handed to the control's connection point; it lives as long as the site and counts nothing.
    struct YEX_API XPropertyNotifySink : CInterfacePart<COleControlSite, IPropertyNotifySink> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP OnChanged(DISPID member) override;
        STDMETHODIMP OnRequestEdit(DISPID member) override;
    } m_xPropertyNotifySink{this};

    /// Receives the control's events; like the property sink, it counts nothing.
    struct YEX_API XEventSink : CInterfacePart<COleControlSite, IDispatch> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP GetTypeInfoCount(UINT* count) override;
        STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
        STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                   DISPID* ids) override;
        STDMETHODIMP Invoke(DISPID member, REFIID iid, LCID locale, WORD flags,
                            DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                            UINT* argumentError) override;
    } m_xEventSink{this};

    /// What a bound control asks for its data source's cursor.
    struct YEX_API XBoundObjectSite : CInterfacePart<COleControlSite, IBoundObjectSite> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetCursor(DISPID member, IUnknown** cursor, void** columnId) override;
    } m_xBoundObjectSite{this};

    /// A cursor's notifications, while this control is a data source. Like every interface that
    /// the site's map lists, it answers and counts as the site.
    struct YEX_API XNotifyDBEvents : CInterfacePart<COleControlSite, INotifyDBEvents> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP OKToDo(DWORD flags, ULONG count, YEX_DB_NOTIFY_REASON reasons[]) override;
        STDMETHODIMP Cancelled(DWORD flags, ULONG count, YEX_DB_NOTIFY_REASON reasons[]) override;
        STDMETHODIMP SyncBefore(DWORD flags, ULONG count, YEX_DB_NOTIFY_REASON reasons[]) override;
        STDMETHODIMP AboutToDo(DWORD flags, ULONG count, YEX_DB_NOTIFY_REASON reasons[]) override;
        STDMETHODIMP FailedToDo(DWORD flags, ULONG count, YEX_DB_NOTIFY_REASON reasons[]) override;
        STDMETHODIMP SyncAfter(DWORD flags, ULONG count, YEX_DB_NOTIFY_REASON reasons[]) override;
        STDMETHODIMP DidEvent(DWORD flags, ULONG count, YEX_DB_NOTIFY_REASON reasons[]) override;
    } m_xNotifyDBEvents{this};

    /// A rowset's notifications, while this control is a data source; as the cursor's.
    struct YEX_API XRowsetNotify : CInterfacePart<COleControlSite, IRowsetNotify> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP OnFieldChange(IRowset* rowset, HROW row, DBORDINAL columnCount,
                                   DBORDINAL columns[], DBREASON reason, DBEVENTPHASE phase,
                                   BOOL cannotDeny) override;
        STDMETHODIMP OnRowChange(IRowset* rowset, DBCOUNTITEM rowCount, const HROW rows[],
                                 DBREASON reason, DBEVENTPHASE phase, BOOL cannotDeny) override;
        STDMETHODIMP OnRowsetChange(IRowset* rowset, DBREASON reason, DBEVENTPHASE phase,
                                    BOOL cannotDeny) override;
    } m_xRowsetNotify{this};

private:
    /// Lets go of every data source that this control is bound to, and of its own data-source
    /// control.
    void LeaveDataSources();
    /// Disconnects the sinks, lets go of the in-place and active objects and closes the control.
    void ReleaseControl();
    /// The site's rectangle at the position, of the size or else of the control's extent.
    void PlaceRectangle(const POINT& position, const SIZE* size);
    /// Activates the control, shown or hidden by the style, and gives it the name and style.
    HRESULT ActivateInPlace(DWORD style, const wchar_t* windowName);
    /// What follows a successful activation; returns `result`.
    HRESULT FinishActivation(DWORD style, const wchar_t* windowName, HRESULT result);
    /// S_OK without loading for a control that keeps no state.
    HRESULT LoadState(CFile* persist, BOOL storage);
    /// The default source interface among the class's implemented types.
    void FindDefaultSource(IID* iid);
    /// The property's value, or `fallback` when it cannot be read.
    template <class Value>
    Value ReadProperty(DISPID member, VARTYPE type, Value fallback);
};

} // namespace Ryk
