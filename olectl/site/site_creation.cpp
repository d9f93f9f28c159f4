// Creating a control: the object, its persistent state, its sinks and its in-place activation.
#include <corvexwin/olectl/control_site.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/file.h>
#include <corvexwin/core/thread_state.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/ole/holders.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/stream_file.h>
#include <corvexwin/olectl/control_container.h>

#include <ocidl.h>
#include <olectl.h>

namespace Ryk {

namespace {

// Controls load only into this process; a class registered solely as a separate executable fails
// in CoGetClassObject.
constexpr DWORD InProcess = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
/// Where a control that is created hidden is activated, so that it never shows on the screen.
constexpr int OffScreen = 32000;
constexpr int ArchiveBufferSize = 4096;
constexpr UINT WholeBuffer = 0xFFFFFFFF;
constexpr DWORD NewMemoryStorage = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD OpenMemoryStorage = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
/// The implementation flags that mark the default event interface; restricted ones differ.
constexpr int DefaultSourceFlags = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
// With default 1, source 2 and restricted 4, a default source gives 3 and matches; a restricted
// one gives 7 and a plain source 2, and both are passed over. IMPLTYPEFLAG_FDEFAULTVTABLE lies
// outside the mask, so a default source that carries it too still matches.
constexpr int ImplTypeFlagMask =
    IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE | IMPLTYPEFLAG_FRESTRICTED;

// Both structures go to the control with their size in cbSize. 64 bytes are sixteen members of
// four bytes, so this ties the code to a build with four-byte pointers.
static_assert(sizeof(QACONTAINER) == 64 && sizeof(QACONTROL) == 24);

/// The ambient booleans that quick activation passes as flags, in the order they are asked.
constexpr struct {
    DISPID member;
    DWORD flag;
} AmbientFlags[] = {
    {DISPID_AMBIENT_USERMODE, QACONTAINER_USERMODE},
    {DISPID_AMBIENT_UIDEAD, QACONTAINER_UIDEAD},
    {DISPID_AMBIENT_SHOWGRABHANDLES, QACONTAINER_SHOWGRABHANDLES},
    {DISPID_AMBIENT_SHOWHATCHING, QACONTAINER_SHOWHATCHING},
    {DISPID_AMBIENT_DISPLAYASDEFAULT, QACONTAINER_DISPLAYASDEFAULT},
    {DISPID_AMBIENT_AUTOCLIP, QACONTAINER_AUTOCLIP},
    {DISPID_AMBIENT_MESSAGEREFLECT, QACONTAINER_MESSAGEREFLECT},
    {DISPID_AMBIENT_SUPPORTSMNEMONICS, QACONTAINER_SUPPORTSMNEMONICS},
};

// OLE is initialised per thread, so the answer holds for the calling thread only.
BOOL OleIsStarted()
{
    return YexGetThreadState()->m_oleStart != _YEX_THREAD_STATE::OleStart::NotStarted;
}

/// A storage on memory that goes when it is released: new, or over the bytes of the file.
HRESULT OpenStorageOnMemory(CFile* persist, IStorage** storage)
{
    *storage = nullptr;
    // Stays null for a new storage; CreateILockBytesOnHGlobal then allocates a block of its own.
    HGLOBAL memory = nullptr;
    if (persist) {
        const DWORD length = persist->GetLength();
        // The handle of fixed memory is also its address, so Read can fill it without GlobalLock.
        memory = GlobalAlloc(GMEM_FIXED, length);
        if (!memory)
            return E_OUTOFMEMORY;
        persist->Seek(0, FileSeek::FromStart);
        // Nothing owns the block yet, so an exception from Read has to free it on the way out.
        try {
            persist->Read(memory, length);
        } catch (...) {
            GlobalFree(memory);
            throw;
        }
    }
    CInterfacePtr<ILockBytes> bytes;
    // TRUE hands the block to the byte array, which frees it on its last release. If the call
    // fails, the block is still ours and is freed below.
    const HRESULT made = CreateILockBytesOnHGlobal(memory, TRUE, bytes.Receive());
    if (FAILED(made)) {
        if (memory)
            GlobalFree(memory);
        return made;
    }
    // The storage takes its own reference on the byte array, so it stays usable after `bytes` is
    // released here.
    if (!persist)
        return StgCreateDocfileOnILockBytes(bytes.Get(), NewMemoryStorage, 0, storage);
    return StgOpenStorageOnILockBytes(bytes.Get(), nullptr, OpenMemoryStorage, nullptr, 0, storage);
}

/// The file lends its bytes to the control, which reads them in place.
HRESULT LoadFromMemory(IPersistMemory* memory, CFile* persist)
{
    void* start = nullptr;
    void* end = nullptr;
    const UINT bytes =
        persist->GetDirectBuffer(DirectBuffer::ReadWindow, WholeBuffer, &start, &end);
    return memory->Load(start, bytes);
}

HRESULT LoadFromArchive(IPersistStreamInit* stream, CFile* persist)
{
    // The control reads through an IStream laid over the archive, which in turn reads the file.
    // The archive is closed whether or not Load succeeded, and the control's own result is
    // returned.
    CArchive archive(persist, CArchive::Load, ArchiveBufferSize);
    CArchiveStream wrapper(&archive);
    const HRESULT result = stream->Load(wrapper.GetStream());
    archive.Close();
    return result;
}

/// The container window's answers to the ambients that quick activation hands over; the font,
/// when there is one, is kept in `font`.
void AskAmbients(CWnd* window, COleControlSite* site, QACONTAINER& container,
                 CInterfacePtr<IFont>& font)
{
    // The value is read only when the window answered. An unanswered ambient leaves its field at
    // the zero that QuickActivate put there.
    CVariantHolder value;
    const auto ask = [&](DISPID member) {
        return window->OnAmbientProperty(site, member, value.Receive());
    };
    for (const auto& ambient : AmbientFlags) {
        // VARIANT_TRUE is -1, so the value is tested for nonzero and not compared with TRUE.
        if (ask(ambient.member) && V_BOOL(&value))
            container.dwAmbientFlags |= ambient.flag;
    }
    if (ask(DISPID_AMBIENT_FORECOLOR))
        container.colorFore = static_cast<OLE_COLOR>(V_I4(&value));
    if (ask(DISPID_AMBIENT_BACKCOLOR))
        container.colorBack = static_cast<OLE_COLOR>(V_I4(&value));
    if (ask(DISPID_AMBIENT_APPEARANCE))
        container.dwAppearance = static_cast<DWORD>(V_I2(&value));
    if (ask(DISPID_AMBIENT_LOCALEID))
        container.lcid = V_I4(&value);
    // Both types keep their pointer in the same slot of the variant, and an IDispatch is an
    // IUnknown, so V_UNKNOWN reads either.
    if (ask(DISPID_AMBIENT_FONT) && (V_VT(&value) == VT_DISPATCH || V_VT(&value) == VT_UNKNOWN))
        font.QueryFrom(V_UNKNOWN(&value), IID_IFont);
    // A borrowed pointer: the reference belongs to the caller's `font`, which has to live until
    // the quick activation has returned.
    container.pFont = font.Get();
}

} // namespace

// Works in a fixed order: the object with its state, the rectangle, the kept styles, the sinks,
// the size, and last the activation, which relies on all of them. When CreateObjectAndLoad fails
// it has already let go of the object, so the result goes straight back; a failed activation is
// undone through ReleaseControl.
HRESULT COleControlSite::CreateControl(CWnd* windowObject, REFCLSID classId,
                                       const wchar_t* windowName, DWORD style,
                                       const POINT& position, const SIZE* size, UINT id,
                                       CFile* persist, BOOL storage)
{
    m_hWnd = nullptr;
    if (windowObject)
        LinkWindowObject(windowObject);
    if (!OleIsStarted() && !YexInitializeOle())
        return E_FAIL;

    HRESULT result = CreateObjectAndLoad(classId, persist, storage);
    if (FAILED(result))
        return result;
    // S_FALSE passes the FAILED test and says that the control was quick-activated.
    const BOOL quickActivated = result == S_FALSE;
    m_nId = static_cast<int>(id);
    // Has to follow the creation, because without a given size the object is asked for its own.
    PlaceRectangle(position, size);

    // The mask decides which bits m_dwStyle may hold, here and later in ModifyStyle. A control
    // that acts like a button can also keep the default-button bit. One that is invisible at run
    // time loses WS_VISIBLE, which sends ActivateInPlace down its hidden path.
    m_dwStyleMask = KeptStyleBits;
    if (m_dwMiscStatus & OLEMISC_ACTSLIKEBUTTON)
        m_dwStyleMask |= DefaultButtonBit;
    if (m_dwMiscStatus & OLEMISC_INVISIBLEATRUNTIME)
        style &= ~WS_VISIBLE;
    // The bits left out are still in `style`: ActivateInPlace reads the visibility from it,
    // FinishActivation the disabled and border bits.
    m_dwStyle = style & m_dwStyleMask;

    // Quick activation has connected the two sinks already.
    if (!quickActivated) {
        // Connected before the activation, so that events fired during it already reach the site.
        m_dwEventCookie = ConnectSink(m_eventIid, &m_xEventSink);
        m_dwPropertyCookie = ConnectSink(IID_IPropertyNotifySink, &m_xPropertyNotifySink);
    }
    // Quick activation has no place for this sink, so it is connected in both cases. A control
    // without that connection point just leaves the cookie at 0.
    m_dwDbEventsCookie = ConnectSink(IID_INotifyDBEvents, &m_xNotifyDBEvents);
    // A refusal is not an error here; m_rect then keeps the size asked for.
    SetExtent();

    result = ActivateInPlace(style, windowName);
    if (FAILED(result))
        ReleaseControl();
    return result;
}

// Splits the rectangle for the other overload: {10, 20, 110, 60} becomes position (10, 20) and
// size 100 by 40. The size is always given, so the control's natural extent is not asked for.
HRESULT COleControlSite::CreateControl(CWnd* windowObject, REFCLSID classId,
                                       const wchar_t* windowName, DWORD style, const RECT& rect,
                                       UINT id, CFile* persist, BOOL storage)
{
    const POINT position{rect.left, rect.top};
    const SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    return CreateControl(windowObject, classId, windowName, style, position, &size, id, persist,
                         storage);
}

// Without a size the control's own extent is used. It comes in HIMETRIC, 2540 units to the inch,
// so 2540 becomes 96 pixels on a screen of 96 dots per inch. If the control gives no extent, the
// zeros remain and the rectangle is empty.
void COleControlSite::PlaceRectangle(const POINT& position, const SIZE* size)
{
    SIZE extent{};
    if (size) {
        extent = *size;
    } else {
        SIZEL himetric{};
        m_pObject->GetExtent(DVASPECT_CONTENT, &himetric);
        extent = {himetric.cx, himetric.cy};
        CClientDC screen(nullptr);
        screen.HIMETRICtoDP(&extent);
    }
    m_rect = {position.x, position.y, position.x + extent.cx, position.y + extent.cy};
}

// Gets the in-place interface, runs the activation verb and then finishes the window side. A
// hidden control is activated too, since it needs its window, but out of sight.
HRESULT COleControlSite::ActivateInPlace(DWORD style, const wchar_t* windowName)
{
    HRESULT result = m_pObject->QueryInterface(IID_IOleInPlaceObject,
                                               reinterpret_cast<void**>(&m_pInPlaceObject));
    if (FAILED(result)) {
        // Other methods test this pointer to learn whether the control can be placed, so it must
        // be null after a failed query.
        m_pInPlaceObject = nullptr;
        // A control that is never seen while the program runs need not be able to show itself.
        if (!(m_dwMiscStatus & OLEMISC_INVISIBLEATRUNTIME))
            return result;
        return FinishActivation(style, windowName, S_OK);
    }
    if (style & WS_VISIBLE) {
        result = DoVerb(OLEIVERB_INPLACEACTIVATE);
    } else {
        // During the verb the control asks GetWindowContext for its place and gets m_rect, so the
        // shift moves the activation itself: a left edge of 10 becomes -31990. The rectangle is
        // shifted back even when a verb failed.
        OffsetRect(&m_rect, -OffScreen, -OffScreen);
        result = DoVerb(OLEIVERB_INPLACEACTIVATE);
        if (SUCCEEDED(result))
            result = DoVerb(OLEIVERB_HIDE);
        OffsetRect(&m_rect, OffScreen, OffScreen);
        // The control still believes in the far-off place; this tells it the real one while it is
        // hidden, so that a later show appears there.
        if (SUCCEEDED(result))
            result = m_pInPlaceObject->SetObjectRects(&m_rect, &m_rect);
    }
    if (FAILED(result))
        return result;
    return FinishActivation(style, windowName, result);
}

// AttachWindow comes before ModifyStyle, which works on m_hWnd. A null name leaves the caption
// that the control loaded or chose.
HRESULT COleControlSite::FinishActivation(DWORD style, const wchar_t* windowName, HRESULT result)
{
    GetControlInfo();
    AttachWindow();
    if (windowName)
        SetWindowText(windowName);
    // Passing m_dwStyle again changes nothing in the site, but makes ModifyStyle set the kept bits
    // on the control's window.
    ModifyStyle(0, (style & (WS_DISABLED | WS_BORDER)) | m_dwStyle, 0);
    return result;
}

// Returns S_FALSE for a quick-activated control and S_OK for one that still needs its sinks. On
// failure m_pObject is null again.
HRESULT COleControlSite::CreateObjectAndLoad(REFCLSID classId, CFile* persist, BOOL storage)
{
    {
        CInterfacePtr<IClassFactory> factory;
        HRESULT result =
            CoGetClassObject(classId, InProcess, nullptr, IID_IClassFactory, factory.ReceiveVoid());
        if (SUCCEEDED(result))
            result = factory->CreateInstance(nullptr, IID_IOleObject,
                                             reinterpret_cast<void**>(&m_pObject));
        if (FAILED(result)) {
            m_pObject = nullptr;
            return result;
        }
    }

    // The event interface is looked up before QuickActivate, which hands the event sink to the
    // control; CreateControl uses it later when it connects the sink itself.
    GetEventIID(&m_eventIid);
    const BOOL quickActivated = QuickActivate();
    HRESULT result = S_OK;
    // Quick activation has delivered the status bits and the client site already. Otherwise a
    // control that asks for its site first gets it before LoadState, because it may read ambients
    // while it loads.
    if (!quickActivated) {
        m_pObject->GetMiscStatus(DVASPECT_CONTENT, &m_dwMiscStatus);
        if (m_dwMiscStatus & OLEMISC_SETCLIENTSITEFIRST)
            result = m_pObject->SetClientSite(&m_xOleClientSite);
    }
    if (SUCCEEDED(result))
        result = LoadState(persist, storage);
    // Also a control that keeps no state gets its site now, so that it can read the ambients
    // before its activation.
    if (SUCCEEDED(result) && !quickActivated && !(m_dwMiscStatus & OLEMISC_SETCLIENTSITEFIRST))
        result = m_pObject->SetClientSite(&m_xOleClientSite);
    // Reached from a failed site or load, also after quick activation. The object is closed
    // without saving before the last reference goes.
    if (FAILED(result)) {
        m_pObject->Close(OLECLOSE_NOSAVE);
        m_pObject->Release();
        m_pObject = nullptr;
        return result;
    }
    return quickActivated ? S_FALSE : S_OK;
}

// Tries memory, then stream, then storage, and uses the first the control supports. With `storage`
// set the first two are skipped, as the file then holds a compound file. Without a file the
// control starts out new through InitNew.
HRESULT COleControlSite::LoadState(CFile* persist, BOOL storage)
{
    if (persist && !storage) {
        CInterfacePtr<IPersistMemory> memory;
        // Both sides must agree: the control has to load from memory and the file has to be able
        // to lend its buffer. Otherwise the stream is tried.
        if (SUCCEEDED(memory.QueryFrom(m_pObject, IID_IPersistMemory)) &&
            persist->GetDirectBuffer(DirectBuffer::IsSupported, 0, nullptr, nullptr))
            return LoadFromMemory(memory.Get(), persist);
    }
    if (!storage) {
        CInterfacePtr<IPersistStreamInit> stream;
        if (SUCCEEDED(stream.QueryFrom(m_pObject, IID_IPersistStreamInit)))
            return persist ? LoadFromArchive(stream.Get(), persist) : stream->InitNew();
    }

    CInterfacePtr<IPersistStorage> persistStorage;
    if (FAILED(persistStorage.QueryFrom(m_pObject, IID_IPersistStorage))) {
        // A control that keeps no state is made all the same.
        return S_OK;
    }
    // The control can only load from a storage, but the file holds plain stream bytes, which
    // cannot be opened as one.
    if (persist && !storage)
        return E_UNEXPECTED;
    CInterfacePtr<IStorage> onMemory;
    HRESULT result = OpenStorageOnMemory(persist, onMemory.Receive());
    if (SUCCEEDED(result))
        result = persist ? persistStorage->Load(onMemory.Get())
                         : persistStorage->InitNew(onMemory.Get());
    return result;
}

// FALSE means either that the control has no IQuickActivate or that the call failed; the caller
// then takes the ordinary path. The members are set only on success.
BOOL COleControlSite::QuickActivate()
{
    CInterfacePtr<IQuickActivate> quick;
    if (FAILED(quick.QueryFrom(m_pObject, IID_IQuickActivate)))
        return FALSE;

    // Zeroed, so that members not filled below reach the control as null or 0.
    QACONTAINER container{};
    container.cbSize = sizeof(QACONTAINER);
    container.pClientSite = &m_xOleClientSite;
    container.pPropertyNotifySink = &m_xPropertyNotifySink;
    container.pUnkEventSink = &m_xEventSink;
    CInterfacePtr<IFont> font;
    AskAmbients(m_pContainer->m_pWindow, this, container, font);

    QACONTROL control{};
    control.cbSize = sizeof(QACONTROL);
    if (FAILED(quick->QuickActivate(&container, &control)))
        return FALSE;
    // These take the place of GetMiscStatus and the two ConnectSink calls, so the rest of the
    // creation finds the same members set on either path.
    m_dwMiscStatus = control.dwMiscStatus;
    m_dwEventCookie = control.dwEventCookie;
    m_dwPropertyCookie = control.dwPropNotifyCookie;
    return TRUE;
}

// Asks the control directly first and searches its type information only if that gave nothing.
// FALSE goes with GUID_NULL in `iid`.
BOOL COleControlSite::GetEventIID(IID* iid)
{
    *iid = GUID_NULL;
    CInterfacePtr<IProvideClassInfo2> described;
    // A failed GetGUID may have written to `iid`, so it is cleared again before the test below.
    if (SUCCEEDED(described.QueryFrom(m_pObject, IID_IProvideClassInfo2)) &&
        FAILED(described->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, iid)))
        *iid = GUID_NULL;
    if (IsEqualGUID(*iid, GUID_NULL))
        FindDefaultSource(iid);
    return !IsEqualGUID(*iid, GUID_NULL);
}

// Walks the interfaces of the control's class for the default event interface. `iid` is written
// only when one is found and its attributes can be read.
void COleControlSite::FindDefaultSource(IID* iid)
{
    CInterfacePtr<IProvideClassInfo> described;
    CInterfacePtr<ITypeInfo> classInfo;
    if (FAILED(described.QueryFrom(m_pObject, IID_IProvideClassInfo)) ||
        FAILED(described->GetClassInfo(classInfo.Receive())))
        return;
    TYPEATTR* classAttributes = nullptr;
    if (FAILED(classInfo->GetTypeAttr(&classAttributes)))
        return;
    for (UINT index = 0; index < classAttributes->cImplTypes; ++index) {
        int flags = 0;
        if (FAILED(classInfo->GetImplTypeFlags(index, &flags)) ||
            (flags & ImplTypeFlagMask) != DefaultSourceFlags)
            continue;
        HREFTYPE reference = 0;
        CInterfacePtr<ITypeInfo> source;
        // Attributes belong to the type information that gave them and go back to it through
        // ReleaseTypeAttr, so the GUID is copied out first.
        TYPEATTR* sourceAttributes = nullptr;
        if (SUCCEEDED(classInfo->GetRefTypeOfImplType(index, &reference)) &&
            SUCCEEDED(classInfo->GetRefTypeInfo(reference, source.Receive())) &&
            SUCCEEDED(source->GetTypeAttr(&sourceAttributes))) {
            *iid = sourceAttributes->guid;
            source->ReleaseTypeAttr(sourceAttributes);
        }
        // A class has one default source, so the search ends here even if its attributes could not
        // be read.
        break;
    }
    classInfo->ReleaseTypeAttr(classAttributes);
}

// Returns 0 for every failure, which the cookie members take as not connected. Many controls lack
// one of the connection points, so that is no error.
DWORD COleControlSite::ConnectSink(REFIID iid, IUnknown* sink)
{
    CInterfacePtr<IConnectionPointContainer> points;
    CInterfacePtr<IConnectionPoint> point;
    DWORD cookie = 0;
    if (!m_pObject || FAILED(points.QueryFrom(m_pObject, IID_IConnectionPointContainer)) ||
        FAILED(points->FindConnectionPoint(iid, point.Receive())) ||
        FAILED(point->Advise(sink, &cookie)))
        return 0;
    return cookie;
}

// A cookie has meaning only at the connection point that gave it, so `iid` must be the one used to
// connect. Cookie 0 has nothing to undo and succeeds. The caller's cookie is not cleared.
HRESULT COleControlSite::DisconnectSink(REFIID iid, DWORD cookie)
{
    if (cookie == 0 || !m_pObject)
        return S_OK;
    CInterfacePtr<IConnectionPointContainer> points;
    CInterfacePtr<IConnectionPoint> point;
    HRESULT result = points.QueryFrom(m_pObject, IID_IConnectionPointContainer);
    if (SUCCEEDED(result))
        result = points->FindConnectionPoint(iid, point.Receive());
    if (SUCCEEDED(result))
        result = point->Unadvise(cookie);
    return result;
}

// Offers the size of m_rect to the control and takes back the one it settles on. At 96 dots per
// inch a width of 96 pixels is offered as 2540; a control that stays at 1270 gives 48, and the
// right edge becomes left + 48. Left and top stay. FALSE means that the control refused.
BOOL COleControlSite::SetExtent()
{
    SIZE size{m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
    CClientDC screen(nullptr);
    screen.DPtoHIMETRIC(&size);
    SIZEL extent{size.cx, size.cy};
    if (FAILED(m_pObject->SetExtent(DVASPECT_CONTENT, &extent)))
        return FALSE;
    // The control may keep a size of its own.
    if (SUCCEEDED(m_pObject->GetExtent(DVASPECT_CONTENT, &extent))) {
        size = {extent.cx, extent.cy};
        screen.HIMETRICtoDP(&size);
        m_rect.right = m_rect.left + size.cx;
        m_rect.bottom = m_rect.top + size.cy;
    }
    return TRUE;
}

} // namespace Ryk
