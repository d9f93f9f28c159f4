// What a control tells its container, what it asks of its site, and how it raises errors.
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/dispatch_exception.h>

#include <corvex/exceptions.h>
#include <corvex/memory.h>

#include "olectl/control/control_internal.h"

namespace Ryk {

namespace {

/// The most characters of a description loaded from the resources.
constexpr int MaxDescriptionLength = 255;

/// The application's help file, or empty.
CString ApplicationHelpFile()
{
    const CWinApp* application = YexGetModuleState()->m_pApplication;
    return application && application->m_pszHelpFilePath ? CString(application->m_pszHelpFilePath)
                                                         : CString();
}

} // namespace

void COleControl::SendAdvise(ControlAdvise code)
{
    switch (code) {
    case ControlAdvise::Saved:
        if (m_pOleAdviseHolder)
            m_pOleAdviseHolder->SendOnSave();
        break;
    case ControlAdvise::Closed:
        if (m_pOleAdviseHolder)
            m_pOleAdviseHolder->SendOnClose();
        break;
    case ControlAdvise::SaveRequest:
        if (IsModified() && m_pClientSite)
            m_pClientSite->SaveObject();
        break;
    case ControlAdvise::DataChanged:
        if (m_pDataAdviseHolder)
            m_pDataAdviseHolder->SendOnDataChange(&m_xDataObject, 0, 0);
        break;
    case ControlAdvise::ShowWindow:
    case ControlAdvise::HideWindow:
        if (m_pClientSite)
            m_pClientSite->OnShowWindow(code == ControlAdvise::ShowWindow);
        break;
    case ControlAdvise::ShowObject:
        if (m_pClientSite)
            m_pClientSite->ShowObject();
        break;
    case ControlAdvise::ViewChanged: {
        IAdviseSink* sink = nullptr;
        m_xViewObject.GetAdvise(nullptr, nullptr, &sink);
        if (sink) {
            sink->OnViewChange(DVASPECT_CONTENT, -1);
            sink->Release();
        }
        break;
    }
    case ControlAdvise::Renamed:
        break;
    }
}

void COleControl::SetModifiedFlag(BOOL modified)
{
    if (modified)
        m_nState |= ControlState::Modified;
    else
        m_nState &= ~ControlState::Modified;
}

BOOL COleControl::IsModified()
{
    return (m_nState & ControlState::Modified) != 0;
}

BOOL COleControl::IsLoadedSinceSiteSet()
{
    return (m_nState & ControlState::LoadedSinceSiteSet) != 0;
}

void COleControl::EnableSimpleFrame()
{
    m_nState |= ControlState::SimpleFrame;
}

IOleClientSite* COleControl::GetClientSite()
{
    return m_pClientSite.Get();
}

IDispatch* COleControl::GetExtendedControl()
{
    IDispatch* extended = nullptr;
    if (m_pOleControlSite && FAILED(m_pOleControlSite->GetExtendedControl(&extended)))
        extended = nullptr;
    return extended;
}

void COleControl::ControlInfoChanged()
{
    if (m_pOleControlSite)
        m_pOleControlSite->OnControlInfoChanged();
}

BOOL COleControl::LockInPlaceActive(BOOL lock)
{
    return m_pOleControlSite && SUCCEEDED(m_pOleControlSite->LockInPlaceActive(lock));
}

void COleControl::TransformCoords(POINTL* himetric, POINTF* container, DWORD flags)
{
    if (m_pOleControlSite &&
        SUCCEEDED(m_pOleControlSite->TransformCoords(himetric, container, flags)))
        return;
    if (flags & XFORMCOORDS_CONTAINERTOHIMETRIC) {
        himetric->x = static_cast<LONG>(container->x);
        himetric->y = static_cast<LONG>(container->y);
    } else {
        container->x = static_cast<float>(himetric->x);
        container->y = static_cast<float>(himetric->y);
    }
}

COLORREF COleControl::TranslateColor(OLE_COLOR color, HPALETTE palette)
{
    COLORREF translated = 0;
    if (FAILED(OleTranslateColor(color, palette, &translated)))
        return 0;
    return translated;
}

void COleControl::DoClick()
{
    OnClick(ControlButton::Left);
}

void COleControl::PreModalDialog(HWND owner)
{
    if (m_pInPlaceFrame) {
        m_pInPlaceFrame->EnableModeless(FALSE);
        return;
    }
    if (HWND top = YexTopLevelAncestor(owner))
        ::EnableWindow(top, FALSE);
}

void COleControl::PostModalDialog(HWND owner)
{
    if (m_pInPlaceFrame) {
        m_pInPlaceFrame->EnableModeless(TRUE);
        return;
    }
    if (HWND top = YexTopLevelAncestor(owner))
        ::EnableWindow(top, TRUE);
}

HWND YexTopLevelAncestor(HWND window)
{
    HWND top = window;
    while (HWND parent = top ? ::GetParent(top) : nullptr)
        top = parent;
    return top;
}

const CLSID* COleControl::GetPropPageIDs(ULONG* count)
{
    *count = 0;
    return nullptr;
}

void COleControl::ThrowError(SCODE code, UINT descriptionId, UINT helpId)
{
    wchar_t description[MaxDescriptionLength + 1];
    YexLoadString(descriptionId, description, MaxDescriptionLength + 1);
    ThrowError(code, description, helpId == HelpIdOfDescription ? descriptionId : helpId);
}

void COleControl::ThrowError(SCODE code, const wchar_t* description, UINT helpId)
{
    {
        // The exception outlives any memory manager that the caller has switched to.
        const Cvx::CMemoryManagerSwitcher defaultManager(nullptr);
        const CString text(description ? description : L"");
        const CString helpFile = ApplicationHelpFile();
        Cvx::ThrowCOMException(code, text, helpFile, helpId);
    }
    auto* thrown = new COleDispatchException(description, helpId, 0);
    thrown->m_scError = code;
    throw thrown;
}

void COleControl::DisplayError(SCODE /*code*/, const wchar_t* description, const wchar_t* source,
                               const wchar_t* /*helpFile*/, UINT /*helpId*/)
{
    MessageBox(description, source, MB_OK);
}

} // namespace Ryk
