// The base class of ActiveX controls: a window object that is also an embeddable COM object,
// with events, stock and ambient properties, persistence and property pages.
//
//     class CGauge : public Ryk::COleControl {
//         YEX_EXPORTED_CLASS(CGauge, COleControl)
//         YEX_HAS_EVENTS
//
//     public:
//         CGauge() { InitializeIIDs(&DIID_DGauge, &DIID_DGaugeEvents); }
//         void OnDraw(Ryk::CDC* dc, const RECT& bounds, const RECT& invalid) override;
//         ...
//     };
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/ole/connection_points.h>
#include <corvexwin/ole/data_source.h>
#include <corvexwin/ole/dispatch_client.h>
#include <corvexwin/ole/interface_map.h>
#include <corvexwin/ole/interface_methods.h>
#include <corvexwin/olectl/control_events.h>
#include <corvexwin/olectl/control_windows.h>

#include <cstdarg>
#include <ocidl.h>
#include <olectl.h>

namespace Ryk {

class CArchive;
class CDC;
class CDWordArray;
class CDataPathProperty;
class CFont;
class CFontHolder;
class CPropExchange;
class CRgn;
class CStringArray;

/// The bits of a control's state word.
namespace ControlState {

inline constexpr DWORD AutoMenuEnable = 0x1;
inline constexpr DWORD FinalReleased = 0x2;
inline constexpr DWORD Modified = 0x4;
inline constexpr DWORD LoadedSinceSiteSet = 0x8;
inline constexpr DWORD LeftButtonDown = 0x10;
inline constexpr DWORD RightButtonDown = 0x20;
inline constexpr DWORD MiddleButtonDown = 0x40;
inline constexpr DWORD ButtonsDown = 0x70;
/// A button's double-click bit is its down bit shifted by this.
inline constexpr int DoubleClickShift = 3;
inline constexpr DWORD DoubleClicks = ButtonsDown << DoubleClickShift;
inline constexpr DWORD InPlaceActive = 0x400;
inline constexpr DWORD UIActive = 0x800;
/// Set by a mouse activation; the next button up UI-activates the control.
inline constexpr DWORD PendingUIActivation = 0x1000;
inline constexpr DWORD Open = 0x2000;
inline constexpr DWORD InExtentChange = 0x4000;
/// During a load in the converted property-set format.
inline constexpr DWORD ConvertedFormat = 0x8000;
inline constexpr DWORD SimpleFrame = 0x10000;
inline constexpr DWORD UIDead = 0x20000;
/// Automation calls are allowed.
inline constexpr DWORD Initialized = 0x40000;
inline constexpr DWORD AutoClip = 0x80000;
inline constexpr DWORD MessageReflect = 0x100000;
inline constexpr DWORD InPlaceSiteEx = 0x200000;
inline constexpr DWORD Windowless = 0x400000;
inline constexpr DWORD SkipNextPaint = 0x800000;
inline constexpr DWORD OptimizedDraw = 0x1000000;

} // namespace ControlState

/// The bits of COleControl::GetControlFlags.
namespace ControlFlag {

inline constexpr DWORD Default = 0x2;
/// The control answers IPointerInactive.
inline constexpr DWORD PointerInactive = 0x4;
/// Activation through IOleInPlaceSiteEx, without flicker.
inline constexpr DWORD NoFlickerActivate = 0x8;
/// Windowless activation is tried first.
inline constexpr DWORD WindowlessActivate = 0x10;
/// Drawing need not save the DC's state when the container allows it.
inline constexpr DWORD CanOptimizeDraw = 0x20;

} // namespace ControlFlag

/// The mouse buttons of the stock events, and the shift keys.
namespace ControlButton {

inline constexpr short Left = 1;
inline constexpr short Right = 2;
inline constexpr short Middle = 4;

} // namespace ControlButton

namespace ControlShift {

inline constexpr short Shift = 1;
inline constexpr short Ctrl = 2;
inline constexpr short Alt = 4;

} // namespace ControlShift

/// The codes of COleControl::SendAdvise.
enum class ControlAdvise : UINT {
    Saved = 0,
    Closed = 1,
    Renamed = 2,
    SaveRequest = 3,
    DataChanged = 4,
    ShowWindow = 5,
    HideWindow = 6,
    ShowObject = 7,
    ViewChanged = 8,
};

/// The menu that a control merges into its container's frame while it is UI-active.
struct YEX_CONTROL_SHARED_MENU {
    OLEMENUGROUPWIDTHS m_widths;
    HMENU m_hSharedMenu;
    HOLEMENU m_hOleMenu;
};

/// What IViewObject::SetAdvise asked for. The sink holds a reference.
struct YEX_VIEW_ADVISE {
    DWORD m_dwAspects;
    DWORD m_dwFlags;
    IAdviseSink* m_pSink;
};

/// A control is an apartment-threaded COM object that lives while COM holds references to it.
/// It refuses automation until it has been loaded or initialised.
class YEX_API COleControl : public CWnd {
    YEX_EXPORTED_CLASS(COleControl, CWnd)
    YEX_HANDLES_MESSAGES
    YEX_HAS_INTERFACES
    YEX_HAS_CONNECTIONS

public:
    COleControl();
    ~COleControl() override;

    // Identity and COM.

    /// Call from the constructor: the primary dispatch interface and the event interface.
    void InitializeIIDs(const IID* primary, const IID* events);
    void Serialize(CArchive& archive) override;
    void OnLastRelease() override;
    BOOL CanInvoke(DISPID member) override;
    BOOL GetDispatchIid(IID* iid) override;
    /// TRUE; a control aggregates its data cache only when it is first needed.
    BOOL CreateAggregates() override;
    IUnknown* GetInterfaceOverride(REFIID iid) override;
    BOOL AddExtraConnectionPoints(CPtrArray* points) override;
    IConnectionPoint* GetExtraConnectionPoint(REFIID iid) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    /// 0 without a window.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    /// The most derived class's event map. Never null.
    virtual const YEX_EVENT_MAP* GetEventMap() const;

protected:
    /// The root of the event maps, which declares no events.
    static const YEX_EVENT_MAP* GetThisEventMap();

public:
    // Size and position.

    /// Pixels of the screen.
    void SetInitialSize(int cx, int cy);
    void GetControlSize(int* cx, int* cy);
    /// TRUE when the control's own IOleObject took the size.
    BOOL SetControlSize(int cx, int cy);
    /// FALSE while not in place active; the rectangle is in the container's client pixels.
    BOOL GetRectInContainer(RECT* rect);
    BOOL SetRectInContainer(const RECT* rect);

    // Drawing and notifications to the container.

    /// A null rectangle stands for the whole control.
    void InvalidateControl(const RECT* rect = nullptr, BOOL erase = TRUE);
    void Refresh();
    void SendAdvise(ControlAdvise code);
    void SetModifiedFlag(BOOL modified = TRUE);
    BOOL IsModified();
    BOOL IsLoadedSinceSiteSet();
    /// The control takes part in its container's simple-frame protocol.
    void EnableSimpleFrame();

    // The site.

    /// Not added to; null before the container sets it.
    IOleClientSite* GetClientSite();
    /// With a reference that the caller releases; null without control site.
    IDispatch* GetExtendedControl();
    void ControlInfoChanged();
    BOOL LockInPlaceActive(BOOL lock);
    void TransformCoords(POINTL* himetric, POINTF* container, DWORD flags);
    /// Black when the colour cannot be translated.
    COLORREF TranslateColor(OLE_COLOR color, HPALETTE palette = nullptr);
    /// A click of the left button, as the user makes it.
    void DoClick();
    /// Around a modal dialog that the control shows.
    void PreModalDialog(HWND owner = nullptr);
    void PostModalDialog(HWND owner = nullptr);

    // Events.

    /// Fires the event to every connected sink; a sink's failure does not stop the others.
    void FireEvent(DISPID id, const BYTE* paramTypes, ...);
    void FireEventV(DISPID id, const BYTE* paramTypes, va_list arguments);
    /// The entry with that name in the event maps, or null; `id` gets the id it fires with.
    const YEX_EVENT_MAP_ENTRY* GetEventMapEntry(const wchar_t* name, DISPID* id) const;
    /// Fires Error and, unless a sink cancels it, shows the error.
    void FireError(SCODE code, const wchar_t* description, UINT helpId = 0);
    void FireClick();
    void FireDblClick();
    void FireKeyDown(short* key, short shift);
    void FireKeyUp(short* key, short shift);
    void FireKeyPress(short* character);
    void FireMouseDown(short button, short shift, long x, long y);
    void FireMouseUp(short button, short shift, long x, long y);
    void FireMouseMove(short button, short shift, long x, long y);
    /// The stock events that the class's event maps declare.
    DWORD GetStockEventMask() const;

    // Stock properties.

    OLE_COLOR GetBackColor();
    void SetBackColor(OLE_COLOR color);
    OLE_COLOR GetForeColor();
    void SetForeColor(OLE_COLOR color);
    /// A new BSTR that the caller frees.
    BSTR GetText();
    const CString& InternalGetText();
    void SetText(const wchar_t* text);
    /// With a reference, or null.
    IFontDisp* GetFont();
    CFontHolder& InternalGetFont();
    void SetFont(IFontDisp* font);
    short GetBorderStyle();
    void SetBorderStyle(short style);
    BOOL GetEnabled();
    void SetEnabled(BOOL enabled);
    short GetAppearance();
    void SetAppearance(short appearance);
    /// The window while in place active or open, else null.
    HWND GetHwnd();
    long GetReadyState();
    /// Returns the font that was selected before.
    CFont* SelectStockFont(CDC* dc);
    CFont* SelectFontObject(CDC* dc, CFontHolder& font);
    void GetStockTextMetrics(TEXTMETRICW* metrics);
    void GetFontTextMetrics(TEXTMETRICW* metrics, CFontHolder& font);
    /// Tells the property sinks.
    void BoundPropertyChanged(DISPID id);
    /// FALSE when a property sink refuses the change.
    BOOL BoundPropertyRequestEdit(DISPID id);
    [[noreturn]] void SetNotPermitted();
    [[noreturn]] void SetNotSupported();
    [[noreturn]] void GetNotSupported();
    void ExchangeStockProps(CPropExchange* exchange);
    void SerializeStockProps(CArchive& archive);
    void ResetStockProps();
    /// The stock properties that the class's dispatch maps declare: StockPropBit bits.
    DWORD GetStockPropMask() const;

    // Ambient properties of the container.

    /// FALSE when the container does not give it.
    BOOL GetAmbientProperty(DISPID id, VARTYPE type, void* value);
    OLE_COLOR AmbientBackColor();
    CString AmbientDisplayName();
    /// With a reference, or null.
    IFontDisp* AmbientFont();
    OLE_COLOR AmbientForeColor();
    LCID AmbientLocaleID();
    CString AmbientScaleUnits();
    short AmbientTextAlign();
    BOOL AmbientUserMode();
    BOOL AmbientUIDead();
    BOOL AmbientShowGrabHandles();
    BOOL AmbientShowHatching();
    short AmbientAppearance();

    // Properties and persistence.

    /// The version loaded, or the one to save.
    DWORD SerializeVersion(CArchive& archive, DWORD defaultVersion, BOOL convert = TRUE);
    void SerializeExtent(CArchive& archive);
    BOOL ExchangeExtent(CPropExchange* exchange);
    /// S_OK, or E_FAIL when the archive failed.
    HRESULT SaveStateToStream(IStream* stream);
    /// S_OK, or E_FAIL when the archive failed; the properties are then reset.
    HRESULT LoadStateFromStream(IStream* stream);
    BOOL SavePropsetToMedium(const FORMATETC* format, STGMEDIUM* medium, REFCLSID formatId);
    BOOL LoadPropsetFromMedium(const STGMEDIUM* medium, REFCLSID formatId);
    /// Opens the property's path with the client site as the binding host.
    void LoadDataPathProperty(const wchar_t* path, CDataPathProperty& property);

    // Errors raised to the caller of an automation member. They do not come back.

    /// The description's id is also the help id unless one is given.
    [[noreturn]] void ThrowError(SCODE code, UINT descriptionId, UINT helpId = HelpIdOfDescription);
    [[noreturn]] void ThrowError(SCODE code, const wchar_t* description = nullptr, UINT helpId = 0);

    static constexpr UINT HelpIdOfDescription = static_cast<UINT>(-1);

    // Window services, through the site while the control is windowless.

    virtual void GetClientRect(RECT* rect) const;
    /// The window that had the capture.
    CWnd* SetCapture();
    BOOL ReleaseCapture();
    CWnd* GetCapture();
    /// The window that had the focus.
    CWnd* SetFocus();
    CWnd* GetFocus();
    /// Released with ReleaseDC. Null when the site has none to give.
    CDC* GetDC(const RECT* rect = nullptr, DWORD flags = OLEDC_PAINTBKGND);
    int ReleaseDC(CDC* dc);
    void InvalidateRgn(CRgn* region, BOOL erase = TRUE);
    void ScrollWindow(int dx, int dy, const RECT* scroll = nullptr, const RECT* clip = nullptr);
    BOOL ClipCaretRect(RECT* rect);

    // The control's window.

    void RecreateControlWindow();
    void CreateWindowForSubclassedControl();
    /// The reflector when there is one, else the control.
    CWnd* GetOuterWindow() const;
    void DoSuperclassPaint(CDC* dc, const RECT& bounds);

    // Overridables.

    virtual void DoPropExchange(CPropExchange* exchange);
    virtual void OnResetState();
    virtual void OnDraw(CDC* dc, const RECT& bounds, const RECT& invalid);
    virtual void OnDrawMetafile(CDC* dc, const RECT& bounds);
    virtual HRESULT GetClassID(CLSID* classId) = 0;
    virtual void GetMessageString(UINT id, CString& message) const;
    virtual void DisplayError(SCODE code, const wchar_t* description, const wchar_t* source,
                              const wchar_t* helpFile, UINT helpId);
    virtual void OnSetClientSite();
    virtual BOOL OnSetExtent(const SIZEL* himetric);
    virtual BOOL OnClose(DWORD saveOption);
    virtual BOOL OnSetObjectRects(const RECT* position, const RECT* clip);
    virtual void OnEventAdvise(BOOL advised);
    virtual void OnClick(USHORT button);
    virtual void OnKeyDownEvent(USHORT key, USHORT shift);
    virtual void OnKeyUpEvent(USHORT key, USHORT shift);
    virtual void OnKeyPressEvent(USHORT character);
    virtual void OnAppearanceChanged();
    virtual void OnBackColorChanged();
    virtual void OnBorderStyleChanged();
    virtual void OnEnabledChanged();
    virtual void OnTextChanged();
    virtual void OnFontChanged();
    virtual void OnForeColorChanged();
    virtual void OnGetControlInfo(CONTROLINFO* info);
    virtual void OnMnemonic(MSG* message);
    virtual void OnAmbientPropertyChange(DISPID id);
    virtual void OnFreezeEvents(BOOL freeze);
    /// Null: the control has no in-place menu.
    virtual HMENU OnGetInPlaceMenu();
    virtual void OnShowToolBars();
    virtual void OnHideToolBars();
    virtual BOOL OnGetColorSet(DVTARGETDEVICE* device, HDC deviceContext, LOGPALETTE** colors);
    virtual BOOL OnGetViewExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device, SIZEL* size);
    virtual BOOL OnGetViewRect(DWORD aspect, RECTL* rect);
    virtual DWORD OnGetViewStatus();
    virtual BOOL OnQueryHitPoint(DWORD aspect, const RECT* bounds, POINT location, LONG closeHint,
                                 DWORD* result);
    virtual BOOL OnQueryHitRect(DWORD aspect, const RECT* bounds, const RECT* location,
                                LONG closeHint, DWORD* result);
    virtual BOOL OnGetNaturalExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device,
                                    HDC deviceContext, DVEXTENTINFO* info, SIZEL* size);
    virtual BOOL OnRenderGlobalData(FORMATETC* format, HGLOBAL* memory);
    virtual BOOL OnRenderFileData(FORMATETC* format, CFile* file);
    virtual BOOL OnRenderData(FORMATETC* format, STGMEDIUM* medium);
    virtual BOOL OnSetData(FORMATETC* format, STGMEDIUM* medium, BOOL release);
    virtual BOOL OnEnumVerbs(IEnumOLEVERB** verbs);
    /// Raises an exception when the verb's handler refuses it.
    virtual BOOL OnDoVerb(LONG verb, MSG* message, HWND parent, const RECT* rect);
    virtual BOOL OnEdit(MSG* message, HWND parent, const RECT* rect);
    virtual BOOL OnProperties(MSG* message, HWND parent, const RECT* rect);
    virtual BOOL OnGetDisplayString(DISPID id, CString& text);
    virtual BOOL OnMapPropertyToPage(DISPID id, CLSID* page, BOOL* optional);
    virtual BOOL OnGetPropertyChoices(DISPID id, CStringArray* strings, CDWordArray* cookies);
    virtual BOOL OnGetChoiceValue(DISPID id, DWORD cookie, VARIANT* value);
    virtual BOOL IsSubclassedControl();
    virtual void ReparentControlWindow(HWND window, HWND parent);
    /// ControlFlag bits.
    virtual DWORD GetControlFlags();
    /// POINTERINACTIVE bits.
    virtual DWORD GetActivationPolicy();
    virtual BOOL OnInactiveSetCursor(const RECT* bounds, long x, long y, DWORD mouseMessage,
                                     BOOL setAlways);
    virtual void OnInactiveMouseMove(const RECT* bounds, long x, long y, DWORD keyState);
    virtual BOOL OnWindowlessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    /// With a reference, or null.
    virtual IDropTarget* GetWindowlessDropTarget();
    virtual void GetClientOffset(long* cx, long* cy) const;
    /// A hit-test code; HTNOWHERE unless `hitTest` asks for one.
    virtual UINT ParentToClient(const RECT* position, POINT* point, BOOL hitTest = FALSE) const;
    virtual void ClientToParent(const RECT* position, POINT* point) const;
    virtual BOOL CreateControlWindow(HWND parent, const RECT* position, const RECT* clip);
    virtual void SetInitialDataFormats();
    virtual void OnReflectorDestroyed();
    virtual HRESULT OnOpen(BOOL tryInPlace, MSG* message);
    virtual CControlFrameWnd* CreateFrameWindow();
    virtual void ResizeOpenControl(int cx, int cy);
    virtual void OnFrameClose();
    virtual HRESULT OnHide();
    /// `ui` is TRUE, FALSE, or UIActivateWithoutFocus.
    virtual HRESULT OnActivateInPlace(BOOL ui, MSG* message);
    virtual void AddFrameLevelUI();
    virtual void RemoveFrameLevelUI();
    virtual BOOL BuildSharedMenu();
    virtual void DestroySharedMenu();
    /// The class ids of the property pages, which the caller does not free; null when none.
    virtual const CLSID* GetPropPageIDs(ULONG* count);
    virtual UINT GetUserTypeNameID() = 0;
    virtual DWORD GetMiscStatus() = 0;

    /// OnActivateInPlace's request to UI-activate without taking the focus.
    static constexpr BOOL UIActivateWithoutFocus = -1;

    // Drawing paths.

    void DrawContent(CDC* dc, const RECT& bounds);
    void DrawMetafile(CDC* dc, const RECT& bounds);

    // The tracker of a UI-active control.

    BOOL AddTracker(BOOL grabHandles, BOOL hatching, const RECT* clip);
    void RemoveTracker();

    // Interface parts.

    struct YEX_API XPersistStorage : CInterfacePart<COleControl, IPersistStorage> {
        using CInterfacePart::CInterfacePart;

        YEX_PERSIST_STORAGE_METHODS
    } m_xPersistStorage{this};

    struct YEX_API XPersistStreamInit : CInterfacePart<COleControl, IPersistStreamInit> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetClassID(CLSID* classId) override;
        STDMETHODIMP IsDirty() override;
        STDMETHODIMP Load(IStream* stream) override;
        STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override;
        STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;
        STDMETHODIMP InitNew() override;
    } m_xPersistStreamInit{this};

    struct YEX_API XPersistMemory : CInterfacePart<COleControl, IPersistMemory> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetClassID(CLSID* classId) override;
        STDMETHODIMP IsDirty() override;
        STDMETHODIMP Load(void* memory, ULONG size) override;
        STDMETHODIMP Save(void* memory, BOOL clearDirty, ULONG size) override;
        STDMETHODIMP GetSizeMax(ULONG* size) override;
        STDMETHODIMP InitNew() override;
    } m_xPersistMemory{this};

    struct YEX_API XPersistPropertyBag : CInterfacePart<COleControl, IPersistPropertyBag> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetClassID(CLSID* classId) override;
        STDMETHODIMP InitNew() override;
        STDMETHODIMP Load(IPropertyBag* bag, IErrorLog* log) override;
        STDMETHODIMP Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) override;
    } m_xPersistPropertyBag{this};

    struct YEX_API XOleObject : CInterfacePart<COleControl, IOleObject> {
        using CInterfacePart::CInterfacePart;

        YEX_OLE_OBJECT_METHODS
    } m_xOleObject{this};

    struct YEX_API XViewObject : CInterfacePart<COleControl, IViewObjectEx> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device,
                          HDC targetDC, HDC drawDC, LPCRECTL bounds, LPCRECTL windowBounds,
                          BOOL(STDMETHODCALLTYPE* proceed)(ULONG_PTR), ULONG_PTR value) override;
        STDMETHODIMP GetColorSet(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device,
                                 HDC targetDC, LOGPALETTE** colors) override;
        STDMETHODIMP Freeze(DWORD aspect, LONG index, void* aspectInfo, DWORD* freeze) override;
        STDMETHODIMP Unfreeze(DWORD freeze) override;
        STDMETHODIMP SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
        STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
        STDMETHODIMP GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device,
                               LPSIZEL size) override;
        STDMETHODIMP GetRect(DWORD aspect, LPRECTL rect) override;
        STDMETHODIMP GetViewStatus(DWORD* status) override;
        STDMETHODIMP QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT location, LONG closeHint,
                                   DWORD* result) override;
        STDMETHODIMP QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT location, LONG closeHint,
                                  DWORD* result) override;
        STDMETHODIMP GetNaturalExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device,
                                      HDC targetDC, DVEXTENTINFO* info, LPSIZEL size) override;
    } m_xViewObject{this};

    struct YEX_API XDataObject : CInterfacePart<COleControl, IDataObject> {
        using CInterfacePart::CInterfacePart;

        YEX_DATA_OBJECT_METHODS
    } m_xDataObject{this};

    struct YEX_API XOleInPlaceObject : CInterfacePart<COleControl, IOleInPlaceObjectWindowless> {
        using CInterfacePart::CInterfacePart;

        YEX_IN_PLACE_OBJECT_METHODS

        STDMETHODIMP OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                     LRESULT* result) override;
        STDMETHODIMP GetDropTarget(IDropTarget** target) override;
    } m_xOleInPlaceObject{this};

    struct YEX_API XOleInPlaceActiveObject : CInterfacePart<COleControl, IOleInPlaceActiveObject> {
        using CInterfacePart::CInterfacePart;

        YEX_IN_PLACE_ACTIVE_OBJECT_METHODS
    } m_xOleInPlaceActiveObject{this};

    struct YEX_API XOleCache : CInterfacePart<COleControl, IOleCache> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP Cache(FORMATETC* format, DWORD flags, DWORD* connection) override;
        STDMETHODIMP Uncache(DWORD connection) override;
        STDMETHODIMP EnumCache(IEnumSTATDATA** entries) override;
        STDMETHODIMP InitCache(IDataObject* data) override;
        STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    } m_xOleCache{this};

    struct YEX_API XOleControl : CInterfacePart<COleControl, IOleControl> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetControlInfo(CONTROLINFO* info) override;
        STDMETHODIMP OnMnemonic(MSG* message) override;
        STDMETHODIMP OnAmbientPropertyChange(DISPID id) override;
        STDMETHODIMP FreezeEvents(BOOL freeze) override;
    } m_xOleControl{this};

    struct YEX_API XProvideClassInfo : CInterfacePart<COleControl, IProvideClassInfo2> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
        STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override;
    } m_xProvideClassInfo{this};

    struct YEX_API XSpecifyPropertyPages : CInterfacePart<COleControl, ISpecifyPropertyPages> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetPages(CAUUID* pages) override;
    } m_xSpecifyPropertyPages{this};

    struct YEX_API XPerPropertyBrowsing : CInterfacePart<COleControl, IPerPropertyBrowsing> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetDisplayString(DISPID id, BSTR* text) override;
        STDMETHODIMP MapPropertyToPage(DISPID id, CLSID* page) override;
        STDMETHODIMP GetPredefinedStrings(DISPID id, CALPOLESTR* strings,
                                          CADWORD* cookies) override;
        STDMETHODIMP GetPredefinedValue(DISPID id, DWORD cookie, VARIANT* value) override;
    } m_xPerPropertyBrowsing{this};

    /// The stock font's sink. Not reference counted: it lives as long as the control.
    struct YEX_API XFontNotification : CInterfacePart<COleControl, IPropertyNotifySink> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP OnChanged(DISPID id) override;
        STDMETHODIMP OnRequestEdit(DISPID id) override;
    } m_xFontNotification{this};

    struct YEX_API XQuickActivate : CInterfacePart<COleControl, IQuickActivate> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP QuickActivate(QACONTAINER* container, QACONTROL* control) override;
        STDMETHODIMP SetContentExtent(LPSIZEL size) override;
        STDMETHODIMP GetContentExtent(LPSIZEL size) override;
    } m_xQuickActivate{this};

    struct YEX_API XPointerInactive : CInterfacePart<COleControl, IPointerInactive> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetActivationPolicy(DWORD* policy) override;
        STDMETHODIMP OnInactiveMouseMove(LPCRECT bounds, LONG x, LONG y, DWORD keyState) override;
        STDMETHODIMP OnInactiveSetCursor(LPCRECT bounds, LONG x, LONG y, DWORD mouseMessage,
                                         BOOL setAlways) override;
    } m_xPointerInactive{this};

    /// The outgoing event interface, whose id is known only at run time.
    struct YEX_API XEventConnPt : CConnectionPoint {
        using CConnectionPoint::CConnectionPoint;

        REFIID GetInterfaceId() override;
        void OnConnectionChanged(BOOL connected) override;
        IUnknown* QuerySink(IUnknown* sink) override;
    } m_xEventConnPt{this};

    struct YEX_API XPropConnPt : CConnectionPoint {
        using CConnectionPoint::CConnectionPoint;

        REFIID GetInterfaceId() override;
        void OnConnectionChanged(BOOL connected) override;
    } m_xPropConnPt{this};

    /// The control's IDataObject behind its own part: renders through the control.
    class YEX_API CControlDataSource : public COleDataSource {
    public:
        explicit CControlDataSource(COleControl* control) noexcept : m_pControl(control) {}

        /// The source renders nothing more: its control is going.
        void DetachControl() noexcept { m_pControl = nullptr; }

    protected:
        BOOL OnRenderToGlobal(FORMATETC* request, HGLOBAL* memory) override;
        BOOL OnRenderToFile(FORMATETC* request, CFile* file) override;
        BOOL OnRenderToMedium(FORMATETC* request, STGMEDIUM* medium) override;
        BOOL OnAcceptData(FORMATETC* request, STGMEDIUM* medium, BOOL release) override;

    private:
        COleControl* m_pControl;
    };

protected:
    // Message handlers.

    void OnLButtonDown(UINT keys, Cvx::CPoint point);
    void OnLButtonUp(UINT keys, Cvx::CPoint point);
    void OnLButtonDblClk(UINT keys, Cvx::CPoint point);
    void OnMButtonDown(UINT keys, Cvx::CPoint point);
    void OnMButtonUp(UINT keys, Cvx::CPoint point);
    void OnMButtonDblClk(UINT keys, Cvx::CPoint point);
    void OnRButtonDown(UINT keys, Cvx::CPoint point);
    void OnRButtonUp(UINT keys, Cvx::CPoint point);
    void OnRButtonDblClk(UINT keys, Cvx::CPoint point);
    void OnMouseMove(UINT keys, Cvx::CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT key, UINT repeat, UINT flags);
    void OnCancelMode();
    void OnNcCalcSize(BOOL validRects, NCCALCSIZE_PARAMS* sizes);
    void OnNcPaint();
    LRESULT OnNcHitTest(Cvx::CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnNcLButtonDown(UINT hitTest, Cvx::CPoint point);
    int OnMouseActivate(CWnd* top, UINT hitTest, UINT message);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    BOOL OnNcCreate(CREATESTRUCTW* create);
    void OnSize(UINT type, int width, int height);
    LRESULT OnMoveOrShow(WPARAM wParam, LPARAM lParam);
    int OnCreate(CREATESTRUCTW* create);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    void OnEnterIdle(UINT reason, CWnd* window);
    void OnKillFocus(CWnd* next);
    void OnSetFocus(CWnd* previous);
    LRESULT OnReflectedCtlColor(WPARAM wParam, LPARAM lParam);
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu);
    void OnMenuSelect(UINT item, UINT flags, HMENU menu);
    UINT OnGetDlgCode();
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);

    // The stock events' button state.

    void ButtonDown(USHORT button, UINT keys, Cvx::CPoint point);
    void ButtonUp(USHORT button, UINT keys, Cvx::CPoint point);
    void ButtonDblClk(USHORT button, UINT keys, Cvx::CPoint point);

    /// Computes the class's stock masks once.
    void ComputeStockEventMask() const;
    void ComputeStockPropMask() const;
    /// Releases everything the control holds of its container.
    void ReleaseSiteInterfaces();
    /// While the container's user interface is dead, input is swallowed. TRUE with the result
    /// when it was.
    BOOL FilterUIDeadMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    /// Reads an ambient boolean into a state bit; FALSE when the container does not give it.
    void ReadAmbientFlag(DISPID id, DWORD bit);

    /// The data source of the IDataObject part, made on first use. Null when it cannot be made.
    CControlDataSource* GetDataSource();
    /// An interface of the aggregated data cache, made on first use; not added to. Null when
    /// the cache cannot be made.
    IOleCache* GetCacheOleCache();
    IViewObject* GetCacheViewObject();
    IPersistStorage* GetCachePersistStorage();

    /// Set by InitializeIIDs; null before.
    const IID* m_piidPrimary = nullptr;
    const IID* m_piidEvents = nullptr;
    /// The property version that SerializeVersion last read or wrote.
    DWORD m_dwVersionLoaded = 0;
    /// The container's ambient properties, asked of the client site when first needed.
    COleDispatchClient m_ambientDispatch;
    /// FreezeEvents nesting.
    int m_nFreezeEvents = 0;
    /// While open: the frame that shows the control. It deletes itself with its window.
    CControlFrameWnd* m_pControlFrame = nullptr;
    /// While UI-active in place with grab handles or hatching. Owned.
    CControlRectTracker* m_pRectTracker = nullptr;
    /// In the container's client pixels.
    RECT m_rcPos = {};
    /// Of the last draw.
    RECT m_rcBounds = {};
    /// Of the control's window inside its reflector.
    POINT m_ptOffset = {};
    /// HIMETRIC.
    SIZEL m_sizeExtent = {};
    /// Deletes itself with its window.
    CReflectorWnd* m_pReflect = nullptr;
    UINT m_nIDTracking = 0;
    UINT m_nIDLastMessage = 0;
    /// ControlState bits.
    DWORD m_nState = 0;
    OLE_COLOR m_clrBackColor = 0;
    OLE_COLOR m_clrForeColor = 0;
    /// Caption and Text, one value.
    CString m_strText;
    /// The stock font, whose sink is m_xFontNotification. Owned.
    CFontHolder* m_pFont = nullptr;
    /// Last given to the window with WM_SETFONT.
    HFONT m_hFontPrev = nullptr;
    short m_sAppearance = 0;
    short m_sBorderStyle = 0;
    BOOL m_bEnabled = TRUE;
    long m_lReadyState = READYSTATE_COMPLETE;
    /// Made for each UI activation. Owned.
    YEX_CONTROL_SHARED_MENU* m_pSharedMenu = nullptr;
    /// The inner unknown of the aggregated data cache.
    CInterfacePtr<IUnknown> m_pDataCache;
    /// Owned.
    YEX_VIEW_ADVISE* m_pViewAdvise = nullptr;
    // The data cache's interfaces, each counted against the controlling unknown.
    IPersistStorage* m_pCachePersistStorage = nullptr;
    IViewObject* m_pCacheViewObject = nullptr;
    IOleCache* m_pCacheOleCache = nullptr;
    CInterfacePtr<IOleClientSite> m_pClientSite;
    /// Also an IOleInPlaceSiteEx or IOleInPlaceSiteWindowless as the state bits say.
    CInterfacePtr<IOleInPlaceSite> m_pInPlaceSite;
    CInterfacePtr<IOleControlSite> m_pOleControlSite;
    CInterfacePtr<IOleAdviseHolder> m_pOleAdviseHolder;
    CInterfacePtr<IDataAdviseHolder> m_pDataAdviseHolder;
    CInterfacePtr<ISimpleFrameSite> m_pSimpleFrameSite;
    CInterfacePtr<IOleInPlaceFrame> m_pInPlaceFrame;
    OLEINPLACEFRAMEINFO m_frameInfo = {};
    /// Null with most containers.
    CInterfacePtr<IOleInPlaceUIWindow> m_pInPlaceDoc;
    /// Made on first use. Owned.
    CControlDataSource* m_pDataSource = nullptr;
    /// FALSE while the asynchronous exchange of data-path properties waits for the client site.
    BOOL m_bDataPathPropertiesLoaded = TRUE;
    DWORD m_dwDataPathVersion = 0;

    /// The size of a new control, in pixels.
    static constexpr int DefaultWidth = 100;
    static constexpr int DefaultHeight = 50;

private:
    friend class CControlFrameWnd;
    friend class CDataPathProperty;
    friend class CReflectorWnd;

    void DestroyOwnWindows();
    /// The state of a new control, as each persistence interface's InitNew makes it.
    void InitializeNewState();
    /// The end of every load of the archive image or the property set.
    void FinishLoad();
    /// IPersistStorage's IsDirty: the control or its data cache.
    HRESULT StorageIsDirty();
    /// The frame of open editing and the control's window in it.
    HRESULT CreateOpenFrame();
    /// The reflector under the parent, made when there is none; FALSE when it cannot be made.
    BOOL PrepareReflector(HWND parent, const RECT& area);
    /// The control's window in the reflector; without one the reflector goes too.
    void CreateInReflector(DWORD exStyle, DWORD style, const RECT& position);
    void ReleaseDataSource();
    /// Gives a data-cache interface back; it was counted against the controlling unknown.
    void ReleaseCacheInterface(IUnknown** cached);
    /// The window procedure's work once the simple frame site has seen the message.
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam);

    /// The windowless site, while the control is windowless.
    IOleInPlaceSiteWindowless* WindowlessSite() const;
    BOOL IsWindowless() const;
    /// The control's client origin in the container.
    POINT ClientOriginInParent() const;
    /// The visible part of the working rectangle, and the reflector offset.
    void ComputeVisibleRect(const RECT& working, const RECT* clip, RECT* visible);
    /// The tracker's rectangle from the position, around the window's border.
    void SetTrackerRect();
    void FillSizeBox(HDC dc, const RECT& inside, bool atLeft);
    /// The position and extent after the user tracked the border.
    void MoveToTrackedRect(HWND outer);
    void FireStockMouseEvent(DISPID id, USHORT button, UINT keys, Cvx::CPoint point);
    // The steps of the button messages, for each button.
    void OnButtonDownMessage(USHORT button, UINT keys, Cvx::CPoint point);
    void OnButtonUpMessage(USHORT button, UINT keys, Cvx::CPoint point);
    void OnButtonDblClkMessage(USHORT button, UINT keys, Cvx::CPoint point);
    /// KeyDown or KeyUp, then default processing with the key that the sinks left.
    void OnKeyMessage(UINT message, UINT key, UINT repeat, UINT flags);
    /// The character to pass on when the sinks changed the one received; a double-byte one is
    /// split, its trail byte queued.
    UINT ChangedCharacter(UINT value, bool* trailWaiting);
    /// Makes the character the next WM_CHAR of the window's queue.
    void QueueCharFirst(UINT character);
    /// Takes the waiting trail byte of a double-byte character out of the queue.
    void RemoveTrailByte();
    void ForwardActivationMessage(const MSG* message);
    // The steps of OnActivateInPlace.
    HRESULT ActivateSite();
    /// Shows the window where it is, when it is in the site's window; FALSE otherwise.
    BOOL ShowActiveWindow();
    void TellSiteOfActivation();
    HRESULT GetSiteWindowContext(HWND* parent, RECT* clip);
    BOOL CreateInPlaceWindow(HWND parent, const RECT& clip);
    void UIActivate(BOOL ui, const RECT& clip);
    void MoveWindowInReflector(const RECT& working);
    HRESULT DoVerbCommon(LONG verb, MSG* message, HWND parent, const RECT* rect);
    /// The user type name from the class's resource; empty when it cannot be loaded.
    CString UserTypeName();
    BOOL RenderMetafilePicture(FORMATETC* format, STGMEDIUM* medium);
    /// The drawing into a container's metafile, with an attribute DC for the target device.
    HRESULT DrawIntoMetafile(HDC drawDC, HDC targetDC, DVTARGETDEVICE* device, const RECT& bounds);
    HRESULT CreateCacheInterface(REFIID iid, void** cached);
};

/// The clipboard formats of a control's persistent property set, registered on first use.
YEX_API CLIPFORMAT YexGetPropsetClipFormat(BOOL converted);
/// The format id of one of those formats; FALSE for any other format.
YEX_API BOOL YexPropsetFormatId(CLIPFORMAT format, CLSID* formatId);

} // namespace Ryk
