#include "binding_fixture.h"

using namespace Ryk;

namespace Test {

YEX_DISPATCH_MAP(
    CBoundControl,
    Dispatch::Property<&CBoundControl::GetField, &CBoundControl::SetField>(L"Field", FieldProperty))

CBoundControl::CBoundControl()
{
    s_pLastBound = this;
}

HRESULT CBoundControl::GetClassID(CLSID* classId)
{
    *classId = CLSID_BoundControl;
    return S_OK;
}

VARIANT CBoundControl::GetField()
{
    VARIANT copy;
    VariantInit(&copy);
    VariantCopy(&copy, &m_field);
    return copy;
}

void CBoundControl::SetField(const VARIANT& value)
{
    m_field = value;
}

void CBoundControl::Edit(const wchar_t* text)
{
    m_field = text;
    BoundPropertyChanged(FieldProperty);
}

namespace {

LRESULT CALLBACK BindingModuleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

YEX_MODULE_STATE& BindingModule()
{
    static YEX_MODULE_STATE state(true, &BindingModuleProcedure, LibraryVersion);
    state.m_hModuleInstance = GetModuleHandleW(nullptr);
    state.m_hResources = state.m_hModuleInstance;
    return state;
}

LRESULT CALLBACK BindingModuleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const YEX_MODULE_STATE_GUARD guard(&BindingModule());
    return YexWndProc(window, message, wParam, lParam);
}

/// Lives as long as the program, so it counts nothing.
template <class Control>
struct CFactoryOf : IClassFactory {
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
        const YEX_MODULE_STATE_GUARD guard(&BindingModule());
        auto* control = new Control;
        const HRESULT answered = control->QuerySelf(iid, object);
        control->ReleaseSelf();
        return answered;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

CFactoryOf<CBoundControl> boundFactory;
CFactoryOf<CRowsetSource> rowsetFactory;
CFactoryOf<CCursorSource> cursorFactory;

} // namespace

RegisteredBindingClasses::RegisteredBindingClasses()
{
    const std::pair<const CLSID*, IUnknown*> classes[] = {{&CLSID_BoundControl, &boundFactory},
                                                          {&CLSID_RowsetSource, &rowsetFactory},
                                                          {&CLSID_CursorSource, &cursorFactory}};
    for (std::size_t index = 0; index < std::size(classes); ++index)
        REQUIRE(CoRegisterClassObject(*classes[index].first, classes[index].second,
                                      CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                      &m_cookies[index]) == S_OK);
}

RegisteredBindingClasses::~RegisteredBindingClasses()
{
    for (DWORD cookie : m_cookies)
        CoRevokeClassObject(cookie);
}

} // namespace Test
