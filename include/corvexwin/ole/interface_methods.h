// The method declarations of the object and site interfaces that several parts implement, each
// written once. In the body of a part, after its base's constructors:
//
//     struct XOleObject : Ryk::CInterfacePart<CSketchItem, IOleObject> {
//         using CInterfacePart::CInterfacePart;
//         YEX_OLE_OBJECT_METHODS
//     } m_xOleObject{this};
//
// Macros, because an override has to be declared in the class whose member defines it: a base
// template would own the methods itself, and each owner's bodies would become specializations of
// it that every source using the part must see declared.
#pragma once

#include <oleidl.h>

// Objects.

#define YEX_OLE_OBJECT_METHODS                                                                     \
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;                                     \
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;                                    \
    STDMETHODIMP SetHostNames(LPCOLESTR application, LPCOLESTR object) override;                   \
    STDMETHODIMP Close(DWORD option) override;                                                     \
    STDMETHODIMP SetMoniker(DWORD which, IMoniker* moniker) override;                              \
    STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;               \
    STDMETHODIMP InitFromData(IDataObject* data, BOOL creation, DWORD reserved) override;          \
    STDMETHODIMP GetClipboardData(DWORD reserved, IDataObject** data) override;                    \
    STDMETHODIMP DoVerb(LONG verb, LPMSG message, IOleClientSite* site, LONG index, HWND parent,   \
                        LPCRECT position) override;                                                \
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override;                                         \
    STDMETHODIMP Update() override;                                                                \
    STDMETHODIMP IsUpToDate() override;                                                            \
    STDMETHODIMP GetUserClassID(CLSID* classId) override;                                          \
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* type) override;                                 \
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override;                                    \
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;                                    \
    STDMETHODIMP Advise(IAdviseSink* sink, DWORD* connection) override;                            \
    STDMETHODIMP Unadvise(DWORD connection) override;                                              \
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** advises) override;                                     \
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;                              \
    STDMETHODIMP SetColorScheme(LOGPALETTE* palette) override;

#define YEX_DATA_OBJECT_METHODS                                                                    \
    STDMETHODIMP GetData(FORMATETC* request, STGMEDIUM* medium) override;                          \
    STDMETHODIMP GetDataHere(FORMATETC* request, STGMEDIUM* medium) override;                      \
    STDMETHODIMP QueryGetData(FORMATETC* request) override;                                        \
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* request, FORMATETC* canonical) override;         \
    STDMETHODIMP SetData(FORMATETC* request, STGMEDIUM* medium, BOOL release) override;            \
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) override;             \
    STDMETHODIMP DAdvise(FORMATETC* request, DWORD flags, IAdviseSink* sink, DWORD* connection)    \
        override;                                                                                  \
    STDMETHODIMP DUnadvise(DWORD connection) override;                                             \
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** enumerator) override;

/// With IPersist's GetClassID first.
#define YEX_PERSIST_STORAGE_METHODS                                                                \
    STDMETHODIMP GetClassID(CLSID* classId) override;                                              \
    STDMETHODIMP IsDirty() override;                                                               \
    STDMETHODIMP InitNew(IStorage* storage) override;                                              \
    STDMETHODIMP Load(IStorage* storage) override;                                                 \
    STDMETHODIMP Save(IStorage* storage, BOOL sameAsLoad) override;                                \
    STDMETHODIMP SaveCompleted(IStorage* storage) override;                                        \
    STDMETHODIMP HandsOffStorage() override;

/// The window methods that every in-place interface begins with.
#define YEX_OLE_WINDOW_METHODS                                                                     \
    STDMETHODIMP GetWindow(HWND* window) override;                                                 \
    STDMETHODIMP ContextSensitiveHelp(BOOL enter) override;

#define YEX_IN_PLACE_OBJECT_METHODS                                                                \
    YEX_OLE_WINDOW_METHODS                                                                         \
    STDMETHODIMP InPlaceDeactivate() override;                                                     \
    STDMETHODIMP UIDeactivate() override;                                                          \
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override;                          \
    STDMETHODIMP ReactivateAndUndo() override;

#define YEX_IN_PLACE_ACTIVE_OBJECT_METHODS                                                         \
    YEX_OLE_WINDOW_METHODS                                                                         \
    STDMETHODIMP TranslateAccelerator(LPMSG message) override;                                     \
    STDMETHODIMP OnFrameWindowActivate(BOOL activate) override;                                    \
    STDMETHODIMP OnDocWindowActivate(BOOL activate) override;                                      \
    STDMETHODIMP ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frame) override;   \
    STDMETHODIMP EnableModeless(BOOL enable) override;

// Sites.

#define YEX_CLIENT_SITE_METHODS                                                                    \
    STDMETHODIMP SaveObject() override;                                                            \
    STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;               \
    STDMETHODIMP GetContainer(IOleContainer** container) override;                                 \
    STDMETHODIMP ShowObject() override;                                                            \
    STDMETHODIMP OnShowWindow(BOOL show) override;                                                 \
    STDMETHODIMP RequestNewObjectLayout() override;

#define YEX_IN_PLACE_SITE_METHODS                                                                  \
    YEX_OLE_WINDOW_METHODS                                                                         \
    STDMETHODIMP CanInPlaceActivate() override;                                                    \
    STDMETHODIMP OnInPlaceActivate() override;                                                     \
    STDMETHODIMP OnUIActivate() override;                                                          \
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,        \
                                  RECT* position, RECT* clip, OLEINPLACEFRAMEINFO* frameInfo)      \
        override;                                                                                  \
    STDMETHODIMP Scroll(SIZE by) override;                                                         \
    STDMETHODIMP OnUIDeactivate(BOOL undoable) override;                                           \
    STDMETHODIMP OnInPlaceDeactivate() override;                                                   \
    STDMETHODIMP DiscardUndoState() override;                                                      \
    STDMETHODIMP DeactivateAndUndo() override;                                                     \
    STDMETHODIMP OnPosRectChange(const RECT* position) override;
