#include "key_control.h"

using namespace Ryk;

namespace Test {

YEX_DISPATCH_MAP(CKeyControl, Dispatch::Method<&CKeyControl::OnClick>(L"DoClick", DISPID_DOCLICK))

CKeyControl::CKeyControl() : m_dwControlFlags(s_dwNextControlFlags), m_nMnemonic(s_nNextMnemonic)
{
    s_pLastKey = this;
    if (m_nMnemonic) {
        ACCEL mnemonic{FALT, m_nMnemonic, 0};
        m_hAccel = CreateAcceleratorTableW(&mnemonic, 1);
    }
}

CKeyControl::~CKeyControl()
{
    if (m_hAccel)
        DestroyAcceleratorTable(m_hAccel);
    if (s_pLastKey == this)
        s_pLastKey = nullptr;
}

HRESULT CKeyControl::GetClassID(CLSID* classId)
{
    *classId = CLSID_KeyControl;
    return S_OK;
}

void CKeyControl::OnGetControlInfo(CONTROLINFO* info)
{
    COleControl::OnGetControlInfo(info);
    info->dwFlags = m_dwControlFlags;
    if (m_hAccel) {
        info->hAccel = m_hAccel;
        info->cAccel = 1;
    }
}

BOOL CKeyControl::OnDoVerb(LONG verb, MSG* message, HWND parent, const RECT* rect)
{
    verbs.push_back(verb);
    return CHostedControl::OnDoVerb(verb, message, parent, rect);
}

void CKeyControl::OnClick()
{
    ++clicks;
}

namespace {

LRESULT CALLBACK KeyModuleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

YEX_MODULE_STATE& KeyModule()
{
    static YEX_MODULE_STATE state(true, &KeyModuleProcedure, LibraryVersion);
    state.m_hModuleInstance = GetModuleHandleW(nullptr);
    state.m_hResources = state.m_hModuleInstance;
    return state;
}

LRESULT CALLBACK KeyModuleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const YEX_MODULE_STATE_GUARD guard(&KeyModule());
    return YexWndProc(window, message, wParam, lParam);
}

/// Lives as long as the program, so it counts nothing.
struct CKeyControlFactory : IClassFactory {
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        const YEX_MODULE_STATE_GUARD guard(&KeyModule());
        auto* control = new CKeyControl;
        const HRESULT answered = control->QuerySelf(iid, object);
        control->ReleaseSelf();
        return answered;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
} factory;

} // namespace

RegisteredKeyControl::RegisteredKeyControl()
{
    REQUIRE(CoRegisterClassObject(CLSID_KeyControl, &factory, CLSCTX_INPROC_SERVER,
                                  REGCLS_MULTIPLEUSE, &m_dwCookie) == S_OK);
}

RegisteredKeyControl::~RegisteredKeyControl()
{
    CoRevokeClassObject(m_dwCookie);
}

} // namespace Test
