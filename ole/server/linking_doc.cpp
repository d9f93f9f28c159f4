#include <corvexwin/ole/linking_doc.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/framework/command_line.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/resource_ids.h>

#include "ole/server/server_steps.h"

namespace Ryk {

YEX_DEFINE_CLASS(COleLinkingDoc)

YEX_INTERFACE_MAP(COleLinkingDoc, Answer::With<&COleLinkingDoc::m_xPersistFile>(IID_IPersist),
                  Answer::With<&COleLinkingDoc::m_xPersistFile>(IID_IPersistFile),
                  Answer::With<&COleLinkingDoc::m_xOleItemContainer>(IID_IParseDisplayName),
                  Answer::With<&COleLinkingDoc::m_xOleItemContainer>(IID_IOleContainer),
                  Answer::With<&COleLinkingDoc::m_xOleItemContainer>(IID_IOleItemContainer))

namespace {

/// Whether the application was started to print a file or to take DDE commands: then opening a
/// document does not hand the application to the user.
bool StartedForShellCommand()
{
    const CWinApp* application = YexGetModuleState()->m_pApplication;
    if (!application || !application->m_pShellCommand)
        return false;
    const int command = application->m_pShellCommand->m_nShellCommand;
    return command == CCommandLineInfo::FilePrint || command == CCommandLineInfo::FileDDE;
}

} // namespace

COleLinkingDoc::COleLinkingDoc() = default;

COleLinkingDoc::~COleLinkingDoc()
{
    DisconnectViews();
    RevokeRunning();
    DisconnectClients();
}

BOOL COleLinkingDoc::RegisterRunning(COleObjectFactory* factory, const wchar_t* path)
{
    // A registration that is still in force would otherwise lose its cookie.
    RevokeRunning();
    m_pFactory = factory;

    BOOL result = TRUE;
    CInterfacePtr<IMoniker> moniker;
    if (path && FAILED(CreateFileMoniker(path, moniker.Receive()))) {
        moniker.Reset();
        result = FALSE;
    }
    if (moniker) {
        CInterfacePtr<IRunningObjectTable> table;
        if (FAILED(GetRunningObjectTable(0, table.Receive()))) {
            result = FALSE;
        } else {
            CInterfacePtr<IUnknown> running;
            if (table->GetObject(moniker.Get(), running.Receive()) == S_OK) {
                // Another document of this file runs already: links go to that one.
                result = FALSE;
            } else {
                m_lpMonikerROT = moniker.Detach();
                m_strMoniker = path;
                if (FAILED(table->Register(0, GetOuterUnknown(), m_lpMonikerROT, &m_dwRegister))) {
                    m_dwRegister = 0;
                    result = FALSE;
                }
            }
        }
    }
    TellItemsContainerMoniker();
    return result;
}

void COleLinkingDoc::TellItemsContainerMoniker()
{
    YEX_POSITION position = GetStartPosition();
    while (COleClientItem* item = GetNextClientItem(position)) {
        if (item->m_bMoniker && item->m_lpObject)
            item->m_lpObject->SetMoniker(OLEWHICHMK_CONTAINER, m_lpMonikerROT);
    }
}

void COleLinkingDoc::RevokeRunning()
{
    if (m_dwRegister != 0) {
        CInterfacePtr<IRunningObjectTable> table;
        if (SUCCEEDED(GetRunningObjectTable(0, table.Receive())))
            table->Revoke(m_dwRegister);
        m_dwRegister = 0;
    }
    if (IMoniker* moniker = std::exchange(m_lpMonikerROT, nullptr))
        moniker->Release();
    m_strMoniker.Empty();
}

BOOL COleLinkingDoc::RegisterIfServerAttached(const wchar_t* path, BOOL report)
{
    auto* factory = m_pDocTemplate
                        ? YexDynamicDownCast<COleObjectFactory>(m_pDocTemplate->m_pAttachedFactory)
                        : nullptr;
    if (!factory)
        return TRUE;
    if (RegisterRunning(factory, path))
        return TRUE;
    if (report)
        ReportSaveLoadException(path, nullptr, FALSE, YEX_STR_CANNOT_REGISTER_DOC);
    return FALSE;
}

void COleLinkingDoc::RenewRegistration()
{
    if (m_strPathName.IsEmpty())
        return;
    // The path is copied: revoking empties the registered one, which may be the same text.
    const CString path = m_strPathName;
    RevokeRunning();
    RegisterIfServerAttached(path, FALSE);
}

COleServerItem* COleLinkingDoc::OnGetLinkedItem(const wchar_t* /*item*/)
{
    return nullptr;
}

COleClientItem* COleLinkingDoc::OnFindEmbeddedItem(const wchar_t* item)
{
    YEX_POSITION position = GetStartPosition();
    while (COleClientItem* clientItem = GetNextClientItem(position)) {
        wchar_t name[COleClientItem::ItemNameLength];
        clientItem->GetItemName(name);
        if (wcscmp(name, item) == 0)
            return clientItem;
    }
    return nullptr;
}

IMoniker* COleLinkingDoc::GetMoniker(OLEGETMONIKER /*assign*/)
{
    const CString& path = m_strMoniker.IsEmpty() ? m_strPathName : m_strMoniker;
    if (path.IsEmpty())
        return nullptr;
    IMoniker* moniker = nullptr;
    if (FAILED(CreateFileMoniker(path, &moniker)))
        return nullptr;
    return moniker;
}

IOleItemContainer* COleLinkingDoc::GetContainer()
{
    return m_xOleItemContainer.NewReference();
}

void COleLinkingDoc::SaveToStorage(CObject* object)
{
    if (m_pFactory && m_lpRootStg) {
        const HRESULT result = WriteClassStg(m_lpRootStg, m_pFactory->GetClassID());
        if (FAILED(result))
            YexThrowOleException(result);
    }
    COleDocument::SaveToStorage(object);
}

void COleLinkingDoc::SetVisibleLock(BOOL lock, BOOL lastUnlockReleases)
{
    if (m_bVisibleLock == lock)
        return;
    const CSelfReference hold(*this);
    m_bVisibleLock = lock;
    LockExternal(lock, lastUnlockReleases);
}

HRESULT COleLinkingDoc::LockExternal(BOOL lock, BOOL lastUnlockReleases)
{
    const HRESULT result = CoLockObjectExternal(GetOuterUnknown(), lock, lastUnlockReleases);
    if (lock)
        RenewRegistration();
    return result;
}

void COleLinkingDoc::OnShowViews(BOOL visible)
{
    COleDocument::OnShowViews(visible);
    if (visible && !m_bVisibleLock)
        SetVisibleLock(TRUE, TRUE);
}

void COleLinkingDoc::DeferErrors() noexcept
{
    ++m_nDeferErrors;
}

HRESULT COleLinkingDoc::EndDeferredErrors(HRESULT result) noexcept
{
    --m_nDeferErrors;
    const HRESULT kept = std::exchange(m_scDeferredError, S_OK);
    if (kept != S_OK && result == S_OK)
        return kept;
    return result;
}

void COleLinkingDoc::ReportSaveLoadException(const wchar_t* path, CException* exception,
                                             BOOL saving, UINT defaultMessageId)
{
    if (m_nDeferErrors <= 0) {
        COleDocument::ReportSaveLoadException(path, exception, saving, defaultMessageId);
        return;
    }
    // Only the status is kept: the exception belongs to whoever caught it, which may be a frame
    // on the stack, and is gone by the time the caller is answered.
    if (m_scDeferredError == S_OK)
        m_scDeferredError = exception ? COleException::StatusFromException(exception) : E_FAIL;
}

BOOL COleLinkingDoc::OnNewDocument()
{
    RevokeRunning();
    RegisterIfServerAttached(nullptr, TRUE);
    if (!COleDocument::OnNewDocument())
        return FALSE;
    // A document that the user made belongs to the user.
    YexSetOleUserControl(TRUE);
    return TRUE;
}

BOOL COleLinkingDoc::OnOpenDocument(const wchar_t* path)
{
    RevokeRunning();
    RegisterIfServerAttached(path, FALSE);
    if (!COleDocument::OnOpenDocument(path)) {
        RevokeRunning();
        return FALSE;
    }
    if (!StartedForShellCommand())
        YexSetOleUserControl(TRUE);
    return TRUE;
}

BOOL COleLinkingDoc::OnSaveDocument(const wchar_t* path)
{
    const BOOL remember = m_bRemember;
    if (!COleDocument::OnSaveDocument(path))
        return FALSE;
    if (remember && path && m_strMoniker != path) {
        const CString newPath = path;
        RevokeRunning();
        RegisterIfServerAttached(newPath, TRUE);
    }
    return TRUE;
}

void COleLinkingDoc::OnCloseDocument()
{
    AddRefSelf();
    if (m_bVisibleLock) {
        const CSelfReference hold(*this);
        m_bVisibleLock = FALSE;
        CoLockObjectExternal(GetOuterUnknown(), FALSE, FALSE);
    }
    RevokeRunning();
    // Releasing the registration may have let a client take the lock again.
    if (m_bVisibleLock) {
        const CSelfReference hold(*this);
        m_bVisibleLock = FALSE;
        CoLockObjectExternal(GetOuterUnknown(), FALSE, FALSE);
    }
    const BOOL autoDelete = std::exchange(m_bAutoDelete, FALSE);
    COleDocument::OnCloseDocument();
    if (IStorage* storage = std::exchange(m_lpRootStg, nullptr))
        storage->Release();
    // The hold is dropped without a last release, which would close the document again.
    InterlockedDecrement(&m_nReferences);
    m_bAutoDelete = autoDelete;
    if (autoDelete)
        delete this;
}

} // namespace Ryk
