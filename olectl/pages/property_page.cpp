// A property page: its construction, its site and template, and its selected objects.
#include <corvexwin/framework/dialog_template.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/property_sheet.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/olectl/font_holder.h>
#include <corvexwin/olectl/property_page.h>
#include <corvexwin/resource_ids.h>

#include <corvex/message_box.h>

namespace Ryk {

YEX_DEFINE_CLASS(YEX_DDPDATA)
YEX_DEFINE_CLASS(COlePropertyPage)

YEX_INTERFACE_MAP(COlePropertyPage,
                  Answer::With<&COlePropertyPage::m_xPropertyPage>(IID_IPropertyPage2),
                  Answer::With<&COlePropertyPage::m_xPropertyPage>(IID_IPropertyPage))

namespace {

/// The faces that a DBCS system replaces by the property sheets' own.
constexpr const wchar_t* ReplacedFaces[] = {L"MS Shell Dlg", L"MS Sans Serif", L"Helv"};

/// Where the style stands in an extended template: after version, signature, help id and
/// extended style.
constexpr size_t ExtendedStyleOffset = 12;

DWORD TemplateStyle(const DLGTEMPLATE* dialogTemplate)
{
    if (!CDialogTemplateBuffer::IsExtendedTemplate(dialogTemplate))
        return dialogTemplate->style;
    DWORD style;
    memcpy(&style, reinterpret_cast<const BYTE*>(dialogTemplate) + ExtendedStyleOffset,
           sizeof style);
    return style;
}

bool UsesReplacedFace(const CDialogTemplateBuffer& buffer)
{
    CString face;
    WORD size = 0;
    if (!buffer.GetFont(face, size))
        return false;
    for (const wchar_t* replaced : ReplacedFaces)
        if (face == replaced)
            return true;
    return false;
}

} // namespace

YEX_DDPDATA::YEX_DDPDATA(YEX_PDX_SETTER setter, int controlId, BOOL editControl, void* member,
                         VARTYPE type, const wchar_t* propertyName) noexcept
    : m_pSetter(setter),
      m_nCtrlId(controlId),
      m_bEditCtrl(editControl),
      m_lpMember(member),
      m_nType(type),
      m_lpszOleName(propertyName)
{}

COlePropertyPage::COlePropertyPage(UINT dialogId, UINT captionId)
    : CDialog(dialogId), m_idDlg(dialogId), m_idCaption(captionId)
{
    YexAddOleLock();
}

COlePropertyPage::~COlePropertyPage()
{
    if (m_hDialog)
        GlobalFree(m_hDialog);
    ClearControlStatus();
    for (int index = 0; index < m_arrayDDP.GetSize(); ++index)
        delete static_cast<YEX_DDPDATA*>(m_arrayDDP.GetAt(index));
    m_arrayDDP.RemoveAll();
    if (m_pPageSite)
        m_pPageSite->Release();
    ReleaseObjects();
    YexRemoveOleLock();
}

void COlePropertyPage::OnLastRelease()
{
    if (m_hWnd)
        DestroyWindow();
    delete this;
}

IDispatch** COlePropertyPage::GetSelectedObjects(ULONG* count) noexcept
{
    if (count)
        *count = m_nObjects;
    return m_ppDisp.get();
}

void COlePropertyPage::NotifyStatus(DWORD status)
{
    if (m_pPageSite)
        m_pPageSite->OnStatusChange(status);
}

void COlePropertyPage::SetPageModified(BOOL modified)
{
    if (!modified)
        m_bPropsChanged = FALSE;
    if (!m_bDirty == !modified)
        return;
    m_bDirty = modified ? TRUE : FALSE;
    NotifyStatus(m_bDirty ? PROPPAGESTATUS_DIRTY : 0);
}

void COlePropertyPage::SetCaption(const wchar_t* caption)
{
    m_strCaption = caption;
}

BOOL COlePropertyPage::SetDialogTemplate(const DLGTEMPLATE* dialogTemplate)
{
    CDialogTemplateBuffer buffer(dialogTemplate);
    if (dialogTemplate && !buffer.GetHandle())
        return FALSE;
    if (m_hDialog)
        GlobalFree(m_hDialog);
    m_sizePage = SIZE{};
    if (dialogTemplate)
        buffer.GetSizeInPixels(&m_sizePage);
    m_hDialog = buffer.Detach();
    return TRUE;
}

void COlePropertyPage::SetHelpInformation(const wchar_t* docString, const wchar_t* helpFile,
                                          DWORD helpContext)
{
    m_strDocString = docString;
    m_strHelpFile = helpFile;
    m_nHelpContext = helpContext;
}

int COlePropertyPage::ShowMessage(const wchar_t* text, const wchar_t* caption, UINT type)
{
    HWND disabled = nullptr;
    const HWND owner = YexGetSafeOwner(this, &disabled);
    const int answer = Cvx::CMessageHandlerSwitcher::DoMessage(
        owner, text, caption ? caption : static_cast<const wchar_t*>(m_strCaption), type);
    if (disabled)
        ::EnableWindow(disabled, TRUE);
    return answer;
}

void COlePropertyPage::OnSiteChanged()
{
    PrepareDialogTemplate();
}

void COlePropertyPage::OnSelectionChanged() {}

BOOL COlePropertyPage::OnHelpRequest(const wchar_t* /*helpDirectory*/)
{
    return FALSE;
}

BOOL COlePropertyPage::OnEditRequest(DISPID /*member*/)
{
    return FALSE;
}

BOOL COlePropertyPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    return FALSE;
}

void COlePropertyPage::PrepareDialogTemplate()
{
    if (!m_strCaption.LoadString(m_idCaption))
        m_strCaption.LoadString(YEX_STR_PAGE_CAPTION_UNKNOWN);
    m_sizePage = SIZE{};
    CDialogTemplateBuffer buffer;
    if (!buffer.Load(MAKEINTRESOURCEW(m_idDlg)))
        return;
    const bool hasFont = (TemplateStyle(buffer.GetTemplate()) & DS_SETFONT) != 0;
    // A template of its own font keeps it, except for the faces that DBCS systems cannot show.
    if (!hasFont || (GetSystemMetrics(SM_DBCSENABLED) && UsesReplacedFace(buffer))) {
        CString face;
        WORD pointSize = 0;
        if (YexGetPropSheetFont(face, pointSize, FALSE))
            buffer.SetFont(face, pointSize);
    }
    buffer.GetSizeInPixels(&m_sizePage);
    if (m_hDialog)
        GlobalFree(m_hDialog);
    m_hDialog = buffer.Detach();
}

void COlePropertyPage::ReleaseObjects() noexcept
{
    for (ULONG index = 0; index < m_nObjects; ++index) {
        IDispatch* object = m_ppDisp[index];
        YexConnectionUnadvise(object, IID_IPropertyNotifySink, &m_xPropNotifySink, FALSE,
                              m_pAdvisors[index]);
        object->Release();
    }
    m_ppDisp.reset();
    m_pAdvisors.reset();
    m_nObjects = 0;
}

// An object without IDispatch ends the selection: the ones taken so far are let go again.
HRESULT COlePropertyPage::TakeObjects(ULONG count, IUnknown** objects)
{
    if (count == 0)
        return S_OK;
    auto dispatches = std::make_unique<IDispatch*[]>(count);
    auto cookies = std::make_unique<DWORD[]>(count);
    for (ULONG index = 0; index < count; ++index) {
        const HRESULT result = objects[index]->QueryInterface(
            IID_IDispatch, reinterpret_cast<void**>(&dispatches[index]));
        if (FAILED(result)) {
            for (ULONG taken = 0; taken < index; ++taken) {
                YexConnectionUnadvise(dispatches[taken], IID_IPropertyNotifySink,
                                      &m_xPropNotifySink, FALSE, cookies[taken]);
                dispatches[taken]->Release();
            }
            return result;
        }
        YexConnectionAdvise(dispatches[index], IID_IPropertyNotifySink, &m_xPropNotifySink, FALSE,
                            &cookies[index]);
    }
    m_ppDisp = std::move(dispatches);
    m_pAdvisors = std::move(cookies);
    m_nObjects = count;
    return S_OK;
}

void COlePropertyPage::FillControls()
{
    const BOOL wasInitializing = m_bInitializing;
    m_bInitializing = TRUE;
    UpdateData(FALSE);
    m_bInitializing = wasInitializing;
}

void COlePropertyPage::SkipChangeTracking(UINT controlId)
{
    m_IDArray.Add(controlId);
}

void COlePropertyPage::BuildControlStatus()
{
    ClearControlStatus();
    int count = 0;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ++count;
    m_pStatus = std::make_unique<YEX_CONTROL_STATUS[]>(count);
    int index = 0;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        CWnd* control = CWnd::FromHandle(child);
        m_pStatus[index++] = {static_cast<UINT>(control->GetDlgCtrlID()), FALSE};
    }
    m_nControls = count;
}

void COlePropertyPage::ClearControlStatus() noexcept
{
    m_pStatus.reset();
    m_nControls = 0;
}

COlePropertyPage::YEX_CONTROL_STATUS*
COlePropertyPage::FindControlStatus(UINT controlId) const noexcept
{
    for (int index = 0; index < m_nControls; ++index)
        if (m_pStatus[index].m_nID == controlId)
            return &m_pStatus[index];
    return nullptr;
}

BOOL COlePropertyPage::IsControlChanged(UINT controlId) const
{
    const YEX_CONTROL_STATUS* status = FindControlStatus(controlId);
    return status ? status->m_bChanged : TRUE;
}

BOOL COlePropertyPage::MarkControlChanged(UINT controlId, BOOL changed)
{
    YEX_CONTROL_STATUS* status = FindControlStatus(controlId);
    if (!status)
        return FALSE;
    status->m_bChanged = changed;
    return TRUE;
}

HRESULT COlePropertyPage::ApplyChanges()
{
    if (!m_bDirty)
        return S_OK;
    HRESULT result = E_FAIL;
    if (UpdateData(TRUE)) {
        m_bDirty = FALSE;
        result = S_OK;
    }
    if (m_bPropsChanged) {
        FillControls();
        m_bPropsChanged = FALSE;
    } else if (FAILED(result)) {
        return result;
    }
    for (int index = 0; index < m_nControls; ++index)
        m_pStatus[index].m_bChanged = FALSE;
    return result;
}

} // namespace Ryk
