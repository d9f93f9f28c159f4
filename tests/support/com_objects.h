// Command targets with interfaces, an object that aggregates others, and module states of
// one's own, for the tests of COM.
#pragma once

#include "testing.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/ole/interface_map.h>

#include <functional>
#include <memory>
#include <ocidl.h>

namespace Test {

/// Answers IPersist always, and IOleWindow once switched on. Its GetClassID runs `work`.
class CShape : public Ryk::CCmdTarget {
    YEX_CREATABLE_CLASS(CShape, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    explicit CShape(bool* deleted = nullptr) : m_pDeleted(deleted) { ++s_nLive; }
    ~CShape() override
    {
        --s_nLive;
        if (m_pDeleted)
            *m_pDeleted = true;
    }

    /// The number of shapes that exist.
    static inline int s_nLive = 0;

    void SwitchOnWindow() { m_xOleWindow = std::make_unique<XOleWindow>(this); }

    void OnLastRelease() override
    {
        m_pLastReleaseModule = Ryk::YexGetModuleState();
        if (m_pLastReleaseSeen)
            *m_pLastReleaseSeen = m_pLastReleaseModule;
        CCmdTarget::OnLastRelease();
    }

    std::function<HRESULT()> work = [] { return S_OK; };
    Ryk::YEX_MODULE_STATE** m_pLastReleaseSeen = nullptr;
    Ryk::YEX_MODULE_STATE* m_pLastReleaseModule = nullptr;

    struct XPersist : Ryk::CInterfacePart<CShape, IPersist> {
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP GetClassID(CLSID* id) override
        {
            return ComMethodMapped([&](CShape& shape) {
                *id = CLSID_NULL;
                return shape.work();
            });
        }
    } m_xPersist{this};

    struct XOleWindow : Ryk::CInterfacePart<CShape, IOleWindow> {
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP GetWindow(HWND* window) override
        {
            *window = nullptr;
            return S_OK;
        }
        STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    };
    std::unique_ptr<XOleWindow> m_xOleWindow;

private:
    bool* m_pDeleted;
};

/// Lists, before its base's, an interface that is switched off, and may be aggregated.
class CSquare : public CShape {
    YEX_CREATABLE_CLASS(CSquare, CShape)
    YEX_HAS_INTERFACES

public:
    explicit CSquare(bool* deleted = nullptr) : CShape(deleted) { AllowAggregation(); }

    struct XRunnable : Ryk::CInterfacePart<CSquare, IRunnableObject> {
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP GetRunningClass(CLSID* id) override
        {
            *id = CLSID_NULL;
            return S_OK;
        }
        STDMETHODIMP Run(IBindCtx*) override { return S_OK; }
        STDMETHODIMP_(BOOL) IsRunning() override { return TRUE; }
        STDMETHODIMP LockRunning(BOOL, BOOL) override { return S_OK; }
        STDMETHODIMP SetContainedObject(BOOL) override { return S_OK; }
    };
    std::unique_ptr<XRunnable> m_xRunnable;
};

/// An object that aggregates another: it answers IUnknown itself and hands every other query to
/// the inner object.
class COuter : public IUnknown {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid == IID_IUnknown) {
            *object = this;
            AddRef();
            return S_OK;
        }
        return m_pInner ? m_pInner->QueryInterface(iid, object) : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_nReferences); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG remaining = InterlockedDecrement(&m_nReferences);
        if (remaining == 0 && m_pInner) {
            // Keeps the release of the inner object from coming back here.
            m_nReferences = 1;
            std::exchange(m_pInner, nullptr)->Release();
            m_nReferences = 0;
        }
        return remaining;
    }

    LONG m_nReferences = 1;
    /// The inner object's IUnknown; its creation reference is this object's.
    IUnknown* m_pInner = nullptr;
};

/// A program's module state of its own, or a DLL's, installed for a scope.
class OtherModule : Ryk::CNonCopyable {
public:
    explicit OtherModule(bool isDll) : m_state(isDll, DefWindowProcW, Ryk::LibraryVersion) {}

    Ryk::YEX_MODULE_STATE* State() { return &m_state; }

private:
    Ryk::YEX_MODULE_STATE m_state;
};

} // namespace Test
