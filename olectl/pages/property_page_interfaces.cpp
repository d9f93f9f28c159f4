// A property page's COM side: IPropertyPage2 for the frame, IPropertyNotifySink for its objects.
#include <corvexwin/core/thread_state.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/olectl/property_page.h>

namespace Ryk {

namespace {

/// What the uncounted sink answers to AddRef and Release.
constexpr ULONG SinkReferencesWhileAdded = 1;
constexpr ULONG SinkReferencesWhileReleased = 0;

} // namespace

STDMETHODIMP COlePropertyPage::XPropertyPage::SetPageSite(IPropertyPageSite* site)
{
    return ComMethod([&](COlePropertyPage& page) {
        if (site)
            site->AddRef();
        if (page.m_pPageSite)
            page.m_pPageSite->Release();
        page.m_pPageSite = site;
        page.OnSiteChanged();
        return S_OK;
    });
}

STDMETHODIMP COlePropertyPage::XPropertyPage::Activate(HWND parent, LPCRECT rect, BOOL /*modal*/)
{
    return ComMethod([&](COlePropertyPage& page) {
        CWnd* parentWindow = CWnd::FromHandle(parent);
        // Filling the controls at creation is not the user's doing.
        page.m_bInitializing = TRUE;
        const BOOL created = page.m_hDialog ? page.CreateIndirect(page.m_hDialog, parentWindow)
                                            : page.Create(page.m_idDlg, parentWindow);
        if (!created) {
            page.m_bInitializing = FALSE;
            return E_FAIL;
        }
        if (rect)
            page.MoveWindow(*rect);
        page.UpdateData(FALSE);
        page.m_bInitializing = FALSE;
        page.m_bPropsChanged = FALSE;
        if (page.m_bDirty) {
            page.m_bDirty = FALSE;
            page.NotifyStatus(0);
        }
        page.BuildControlStatus();
        return S_OK;
    });
}

STDMETHODIMP COlePropertyPage::XPropertyPage::Deactivate()
{
    return ComMethod([&](COlePropertyPage& page) {
        page.DestroyWindow();
        return S_OK;
    });
}

STDMETHODIMP COlePropertyPage::XPropertyPage::GetPageInfo(PROPPAGEINFO* info)
{
    if (!info)
        return E_POINTER;
    return ComMethod([&](COlePropertyPage& page) {
        info->pszTitle = YexCopyStringToTaskMem(page.m_strCaption);
        info->size = page.m_sizePage;
        info->pszDocString = YexCopyStringToTaskMem(page.m_strDocString);
        info->pszHelpFile = YexCopyStringToTaskMem(page.m_strHelpFile);
        info->dwHelpContext = page.m_nHelpContext;
        return S_OK;
    });
}

STDMETHODIMP COlePropertyPage::XPropertyPage::SetObjects(ULONG count, IUnknown** objects)
{
    if (count && !objects)
        return E_POINTER;
    return ComMethod([&](COlePropertyPage& page) {
        page.ReleaseObjects();
        const HRESULT taken = page.TakeObjects(count, objects);
        if (FAILED(taken))
            return taken;
        const bool locked = page.m_hWnd && ::IsWindowVisible(page.m_hWnd);
        if (locked)
            ::LockWindowUpdate(page.m_hWnd);
        page.OnSelectionChanged();
        if (page.m_nObjects && page.m_hWnd) {
            page.FillControls();
            page.m_bPropsChanged = FALSE;
            if (page.m_bDirty) {
                page.m_bDirty = FALSE;
                page.NotifyStatus(0);
            }
        }
        if (locked)
            ::LockWindowUpdate(nullptr);
        return S_OK;
    });
}

STDMETHODIMP COlePropertyPage::XPropertyPage::Show(UINT command)
{
    return ComMethod([&](COlePropertyPage& page) {
        page.ShowWindow(static_cast<int>(command));
        if (command == SW_SHOWNORMAL)
            page.SetFocus();
        return S_OK;
    });
}

STDMETHODIMP COlePropertyPage::XPropertyPage::Move(LPCRECT rect)
{
    if (!rect)
        return E_POINTER;
    return ComMethod([&](COlePropertyPage& page) {
        page.MoveWindow(*rect, TRUE);
        return S_OK;
    });
}

STDMETHODIMP COlePropertyPage::XPropertyPage::IsPageDirty()
{
    return ComMethod([&](COlePropertyPage& page) { return page.m_bDirty ? S_OK : S_FALSE; });
}

STDMETHODIMP COlePropertyPage::XPropertyPage::Apply()
{
    return ComMethod([&](COlePropertyPage& page) { return page.ApplyChanges(); });
}

STDMETHODIMP COlePropertyPage::XPropertyPage::Help(LPCOLESTR helpDirectory)
{
    return ComMethod(
        [&](COlePropertyPage& page) { return page.OnHelpRequest(helpDirectory) ? S_OK : S_FALSE; });
}

STDMETHODIMP COlePropertyPage::XPropertyPage::TranslateAccelerator(MSG* message)
{
    if (!message)
        return E_POINTER;
    return ComMethod([&](COlePropertyPage& page) { return page.TranslateTab(message); });
}

STDMETHODIMP COlePropertyPage::XPropertyPage::EditProperty(DISPID member)
{
    return ComMethod(
        [&](COlePropertyPage& page) { return page.OnEditRequest(member) ? S_OK : E_NOTIMPL; });
}

STDMETHODIMP COlePropertyPage::XPropNotifySink::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    const bool answered = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyNotifySink);
    *object = answered ? static_cast<IPropertyNotifySink*>(this) : nullptr;
    return answered ? S_OK : E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COlePropertyPage::XPropNotifySink::AddRef()
{
    return SinkReferencesWhileAdded;
}

STDMETHODIMP_(ULONG) COlePropertyPage::XPropNotifySink::Release()
{
    return SinkReferencesWhileReleased;
}

// While the page itself writes its controls' values, the controls are refilled afterwards.
STDMETHODIMP COlePropertyPage::XPropNotifySink::OnChanged(DISPID /*member*/)
{
    return ComMethod([&](COlePropertyPage& page) {
        if (page.m_hWnd && page.m_hWnd != YexGetThreadState()->m_hLockOutWindow)
            page.FillControls();
        else
            page.m_bPropsChanged = TRUE;
        return S_OK;
    });
}

STDMETHODIMP COlePropertyPage::XPropNotifySink::OnRequestEdit(DISPID /*member*/)
{
    return S_OK;
}

} // namespace Ryk
