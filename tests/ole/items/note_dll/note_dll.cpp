// An in-process server of notes: embeddable objects that keep a text in their storage, draw it,
// offer it as data and can be activated in place in a container's window.
#include "../note_ids.h"

#include <support/global_data.h>
#include <support/servers/served_classes.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/ole/frame_hook.h>
#include <corvexwin/ole/interface_map.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/ole_module.h>

#include <array>
#include <string>

using namespace Ryk;

namespace Notes {
namespace {

constexpr SIZEL DefaultExtent{2540, 1270};
const wchar_t* const InitialText = L"a new note";

CLIPFORMAT TextFormat()
{
    static const CLIPFORMAT format =
        static_cast<CLIPFORMAT>(RegisterClipboardFormatW(TextFormatName));
    return format;
}

/// The note keeps its pictures in a data cache of the system, to which IOleCache goes.
class CNote : public CCmdTarget {
    YEX_CREATABLE_CLASS(CNote, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    CNote() { YexAddOleLock(); }
    ~CNote() override
    {
        DestroyInPlaceWindow();
        YexRemoveOleLock();
    }

    BOOL CreateAggregates() override
    {
        return SUCCEEDED(
            CreateDataCache(GetOuterUnknown(), NoteId, IID_IUnknown, m_cache.ReceiveVoid()));
    }

    std::wstring m_text = InitialText;
    bool m_dirty = false;
    bool m_stale = false;
    DWORD m_miscStatus = OLEMISC_RECOMPOSEONRESIZE;
    SIZEL m_extent = DefaultExtent;
    CInterfacePtr<IOleClientSite> m_site;
    CInterfacePtr<IOleAdviseHolder> m_adviseHolder;
    CInterfacePtr<IAdviseSink> m_viewSink;
    DWORD m_viewAspects = 0;
    CInterfacePtr<IUnknown> m_cache;

    // In place.
    CInterfacePtr<IOleInPlaceSite> m_inPlaceSite;
    CInterfacePtr<IOleInPlaceFrame> m_frame;
    CInterfacePtr<IOleInPlaceUIWindow> m_documentWindow;
    HWND m_window = nullptr;
    HMENU m_sharedMenu = nullptr;
    HMENU m_ownMenu = nullptr;
    HOLEMENU m_menuDescriptor = nullptr;
    bool m_uiActive = false;

    HRESULT Save(IStorage* storage)
    {
        CInterfacePtr<IStream> stream;
        HRESULT result =
            storage->CreateStream(TextStreamName, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE,
                                  0, 0, stream.Receive());
        if (FAILED(result))
            return result;
        const ULONG bytes = static_cast<ULONG>(m_text.size() * sizeof(wchar_t));
        result = stream->Write(m_text.data(), bytes, nullptr);
        if (FAILED(result))
            return result;
        return WriteClassStg(storage, NoteId);
    }

    HRESULT Load(IStorage* storage)
    {
        CInterfacePtr<IStream> stream;
        HRESULT result = storage->OpenStream(TextStreamName, nullptr,
                                             STGM_SHARE_EXCLUSIVE | STGM_READ, 0, stream.Receive());
        if (FAILED(result))
            return result;
        STATSTG status{};
        stream->Stat(&status, STATFLAG_NONAME);
        std::wstring text(status.cbSize.LowPart / sizeof(wchar_t), L'\0');
        result = stream->Read(text.data(), status.cbSize.LowPart, nullptr);
        if (SUCCEEDED(result))
            m_text = text;
        return result;
    }

    HRESULT ActivateInPlace(bool uiActivate)
    {
        if (!m_site)
            return E_UNEXPECTED;
        if (!m_inPlaceSite) {
            if (FAILED(m_site->QueryInterface(IID_IOleInPlaceSite, m_inPlaceSite.ReceiveVoid())))
                return E_NOINTERFACE;
            if (m_inPlaceSite->CanInPlaceActivate() != S_OK) {
                m_inPlaceSite.Reset();
                return E_FAIL;
            }
            m_inPlaceSite->OnInPlaceActivate();
            HWND parent = nullptr;
            m_inPlaceSite->GetWindow(&parent);
            RECT position{};
            RECT clip{};
            OLEINPLACEFRAMEINFO info{};
            info.cb = sizeof info;
            m_inPlaceSite->GetWindowContext(m_frame.Receive(), m_documentWindow.Receive(),
                                            &position, &clip, &info);
            m_window =
                CreateWindowExW(0, L"STATIC", m_text.c_str(), WS_CHILD | WS_VISIBLE, position.left,
                                position.top, position.right - position.left,
                                position.bottom - position.top, parent, nullptr, nullptr, nullptr);
        }
        if (uiActivate && !m_uiActive)
            ActivateUI();
        return S_OK;
    }

    void ActivateUI()
    {
        m_uiActive = true;
        m_inPlaceSite->OnUIActivate();
        IOleInPlaceActiveObject* active = &m_xActiveObject;
        m_frame->SetActiveObject(active, L"Note");
        if (m_documentWindow)
            m_documentWindow->SetActiveObject(active, L"Note");
        MergeMenus();
        const BORDERWIDTHS tools{0, ToolSpace, 0, 0};
        if (m_frame->RequestBorderSpace(&tools) == S_OK)
            m_frame->SetBorderSpace(&tools);
    }

    void MergeMenus()
    {
        m_sharedMenu = CreateMenu();
        OLEMENUGROUPWIDTHS widths{};
        m_frame->InsertMenus(m_sharedMenu, &widths);
        m_ownMenu = CreateMenu();
        for (int popup = 0; popup < ObjectMenuPopups; ++popup) {
            if (popup > 0)
                AppendMenuW(m_ownMenu, MF_SEPARATOR, 0, nullptr);
            HMENU items = CreatePopupMenu();
            AppendMenuW(items, MF_STRING, 100 + popup, L"Note command");
            AppendMenuW(m_ownMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(items), L"Note");
        }
        YexMergeMenus(m_sharedMenu, m_ownMenu, widths.width, 1, FALSE);
        m_menuDescriptor = OleCreateMenuDescriptor(m_sharedMenu, &widths);
        m_frame->SetMenu(m_sharedMenu, m_menuDescriptor, m_window);
    }

    void DeactivateUI()
    {
        if (!m_uiActive)
            return;
        m_uiActive = false;
        m_frame->SetMenu(nullptr, nullptr, nullptr);
        YexUnmergeMenus(m_sharedMenu, m_ownMenu, nullptr);
        m_frame->RemoveMenus(m_sharedMenu);
        OleDestroyMenuDescriptor(m_menuDescriptor);
        DestroyMenu(m_sharedMenu);
        DestroyMenu(m_ownMenu);
        m_sharedMenu = m_ownMenu = nullptr;
        m_menuDescriptor = nullptr;
        m_frame->SetActiveObject(nullptr, nullptr);
        if (m_documentWindow)
            m_documentWindow->SetActiveObject(nullptr, nullptr);
        m_inPlaceSite->OnUIDeactivate(FALSE);
    }

    void DeactivateInPlace()
    {
        if (!m_inPlaceSite)
            return;
        DeactivateUI();
        DestroyInPlaceWindow();
        m_frame.Reset();
        m_documentWindow.Reset();
        const CInterfacePtr<IOleInPlaceSite> site = m_inPlaceSite;
        m_inPlaceSite.Reset();
        site->OnInPlaceDeactivate();
    }

    void DestroyInPlaceWindow()
    {
        if (m_window)
            DestroyWindow(std::exchange(m_window, nullptr));
    }

    void SendViewChange()
    {
        if (m_viewSink)
            m_viewSink->OnViewChange(DVASPECT_CONTENT, -1);
    }

    struct XOleObject : CInterfacePart<CNote, IOleObject> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP SetClientSite(IOleClientSite* site) override
        {
            Owner().m_site = site;
            return S_OK;
        }
        STDMETHODIMP GetClientSite(IOleClientSite** site) override
        {
            *site = Owner().m_site.NewReference();
            return S_OK;
        }
        STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
        STDMETHODIMP Close(DWORD option) override
        {
            Owner().DeactivateInPlace();
            if (option == OLECLOSE_SAVEIFDIRTY && Owner().m_dirty && Owner().m_site)
                Owner().m_site->SaveObject();
            if (Owner().m_adviseHolder)
                Owner().m_adviseHolder->SendOnClose();
            return S_OK;
        }
        STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return S_OK; }
        STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
        STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
        STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
        STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite* site, LONG, HWND, LPCRECT) override
        {
            if (site)
                Owner().m_site = site;
            switch (verb) {
            case OLEIVERB_PRIMARY:
            case OLEIVERB_SHOW:
            case OLEIVERB_UIACTIVATE:
                return Owner().ActivateInPlace(true);
            case OLEIVERB_INPLACEACTIVATE:
                return Owner().ActivateInPlace(false);
            case OLEIVERB_OPEN:
                return Owner().m_site ? Owner().m_site->OnShowWindow(TRUE) : E_UNEXPECTED;
            case OLEIVERB_HIDE:
                Owner().DeactivateInPlace();
                return S_OK;
            case FailingVerb:
                return E_FAIL;
            case DeniedVerb:
                return E_ACCESSDENIED;
            case StaleVerb:
                Owner().m_stale = true;
                return S_OK;
            default:
                return verb > 0 ? S_OK : OLEOBJ_S_INVALIDVERB;
            }
        }
        STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return OLE_S_USEREG; }
        STDMETHODIMP Update() override { return S_OK; }
        STDMETHODIMP IsUpToDate() override { return Owner().m_stale ? E_FAIL : S_OK; }
        STDMETHODIMP GetUserClassID(CLSID* id) override
        {
            *id = NoteId;
            return S_OK;
        }
        STDMETHODIMP GetUserType(DWORD, LPOLESTR* type) override
        {
            *type = YexCopyStringToTaskMem(L"Test Note");
            return S_OK;
        }
        STDMETHODIMP SetExtent(DWORD, SIZEL* extent) override
        {
            Owner().m_extent = *extent;
            return S_OK;
        }
        STDMETHODIMP GetExtent(DWORD, SIZEL* extent) override
        {
            *extent = Owner().m_extent;
            return S_OK;
        }
        STDMETHODIMP Advise(IAdviseSink* sink, DWORD* connection) override
        {
            if (!Owner().m_adviseHolder)
                CreateOleAdviseHolder(Owner().m_adviseHolder.Receive());
            return Owner().m_adviseHolder->Advise(sink, connection);
        }
        STDMETHODIMP Unadvise(DWORD connection) override
        {
            return Owner().m_adviseHolder ? Owner().m_adviseHolder->Unadvise(connection)
                                          : OLE_E_NOCONNECTION;
        }
        STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
        STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override
        {
            *status = Owner().m_miscStatus;
            return S_OK;
        }
        STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }
    } m_xOleObject{this};

    struct XPersistStorage : CInterfacePart<CNote, IPersistStorage> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetClassID(CLSID* id) override
        {
            *id = NoteId;
            return S_OK;
        }
        STDMETHODIMP IsDirty() override { return Owner().m_dirty ? S_OK : S_FALSE; }
        STDMETHODIMP InitNew(IStorage*) override
        {
            Owner().m_dirty = true;
            return S_OK;
        }
        STDMETHODIMP Load(IStorage* storage) override { return Owner().Load(storage); }
        STDMETHODIMP Save(IStorage* storage, BOOL) override { return Owner().Save(storage); }
        STDMETHODIMP SaveCompleted(IStorage*) override
        {
            Owner().m_dirty = false;
            return S_OK;
        }
        STDMETHODIMP HandsOffStorage() override { return S_OK; }
    } m_xPersistStorage{this};

    struct XDataObject : CInterfacePart<CNote, IDataObject> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override
        {
            if (QueryGetData(format) != S_OK)
                return DV_E_FORMATETC;
            const HGLOBAL memory = Test::NewGlobalText(Owner().m_text);
            if (!memory)
                return E_OUTOFMEMORY;
            *medium = {};
            medium->tymed = TYMED_HGLOBAL;
            medium->hGlobal = memory;
            return S_OK;
        }
        STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
        STDMETHODIMP QueryGetData(FORMATETC* format) override
        {
            return format->cfFormat == TextFormat() && (format->tymed & TYMED_HGLOBAL)
                       ? S_OK
                       : DV_E_FORMATETC;
        }
        STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
        {
            out->ptd = nullptr;
            return E_NOTIMPL;
        }
        /// Takes a new text, which makes the note dirty.
        STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override
        {
            if (QueryGetData(format) != S_OK || medium->tymed != TYMED_HGLOBAL)
                return DV_E_FORMATETC;
            Owner().m_text = Test::GlobalTextOf(medium->hGlobal);
            if (release)
                ReleaseStgMedium(medium);
            Owner().m_dirty = true;
            Owner().SendViewChange();
            return S_OK;
        }
        STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
        STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
        {
            return OLE_E_ADVISENOTSUPPORTED;
        }
        STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
        STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
    } m_xDataObject{this};

    struct XViewObject : CInterfacePart<CNote, IViewObject2> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE* device, HDC, HDC dc,
                          LPCRECTL bounds, LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR),
                          ULONG_PTR) override
        {
            // Only the screen's picture exists.
            if (device || aspect != DVASPECT_CONTENT)
                return OLE_E_BLANK;
            RECT area{bounds->left, bounds->top, bounds->right, bounds->bottom};
            DrawTextW(dc, Owner().m_text.c_str(), -1, &area, DT_LEFT);
            return S_OK;
        }
        STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override
        {
            return E_NOTIMPL;
        }
        STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
        STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
        STDMETHODIMP SetAdvise(DWORD aspects, DWORD, IAdviseSink* sink) override
        {
            Owner().m_viewAspects = aspects;
            Owner().m_viewSink = sink;
            return S_OK;
        }
        STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override
        {
            if (aspects)
                *aspects = Owner().m_viewAspects;
            if (flags)
                *flags = 0;
            if (sink)
                *sink = Owner().m_viewSink.NewReference();
            return S_OK;
        }
        STDMETHODIMP GetExtent(DWORD, LONG, DVTARGETDEVICE*, LPSIZEL extent) override
        {
            *extent = Owner().m_extent;
            return S_OK;
        }
    } m_xViewObject{this};

    struct XInPlaceObject : CInterfacePart<CNote, IOleInPlaceObject> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetWindow(HWND* window) override
        {
            *window = Owner().m_window;
            return *window ? S_OK : E_FAIL;
        }
        STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }
        STDMETHODIMP InPlaceDeactivate() override
        {
            Owner().DeactivateInPlace();
            return S_OK;
        }
        STDMETHODIMP UIDeactivate() override
        {
            Owner().DeactivateUI();
            return S_OK;
        }
        STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT) override
        {
            if (Owner().m_window)
                MoveWindow(Owner().m_window, position->left, position->top,
                           position->right - position->left, position->bottom - position->top,
                           TRUE);
            return S_OK;
        }
        STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
    } m_xInPlaceObject{this};

    struct XActiveObject : CInterfacePart<CNote, IOleInPlaceActiveObject> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetWindow(HWND* window) override
        {
            *window = Owner().m_window;
            return *window ? S_OK : E_FAIL;
        }
        STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }
        STDMETHODIMP TranslateAccelerator(MSG*) override { return S_FALSE; }
        STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
        STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
        STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
        STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    } m_xActiveObject{this};
};

class CStaticNote : public CNote {
    YEX_CREATABLE_CLASS(CStaticNote, CNote)

public:
    CStaticNote() { m_miscStatus = OLEMISC_STATIC; }
};

} // namespace

YEX_INTERFACE_MAP(CNote, Answer::With<&CNote::m_xOleObject>(IID_IOleObject),
                  Answer::With<&CNote::m_xPersistStorage>(IID_IPersistStorage),
                  Answer::With<&CNote::m_xPersistStorage>(IID_IPersist),
                  Answer::With<&CNote::m_xDataObject>(IID_IDataObject),
                  Answer::With<&CNote::m_xViewObject>(IID_IViewObject),
                  Answer::With<&CNote::m_xViewObject>(IID_IViewObject2),
                  Answer::With<&CNote::m_xInPlaceObject>(IID_IOleWindow),
                  Answer::With<&CNote::m_xInPlaceObject>(IID_IOleInPlaceObject),
                  Answer::With<&CNote::m_xActiveObject>(IID_IOleInPlaceActiveObject),
                  Answer::ThroughAggregate<&CNote::m_cache>())

namespace {

COleObjectFactory notes(NoteId, CNote::GetThisClass(), FALSE, NoteProgId);
COleObjectFactory staticNotes(StaticNoteId, CStaticNote::GetThisClass(), FALSE, StaticNoteProgId);
const Test::CFactoryRegistrar registrar;

constexpr std::array served{Test::ServedClass{&NoteId, NoteProgId},
                            Test::ServedClass{&StaticNoteId, StaticNoteProgId}};

} // namespace
} // namespace Notes

std::span<const Test::ServedClass> Test::ServedClasses()
{
    return Notes::served;
}
