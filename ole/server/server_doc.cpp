#include <corvexwin/ole/server_doc.h>

#include <corvexwin/core/file_paths.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/server_item.h>
#include <corvexwin/resource_ids.h>

#include "ole/server/server_steps.h"

namespace Ryk {

YEX_DEFINE_CLASS(COleServerDoc)

YEX_INTERFACE_MAP(
    COleServerDoc, Answer::With<&COleServerDoc::m_xPersistStorage>(IID_IPersistStorage),
    Answer::With<&COleServerDoc::m_xOleObject>(IID_IOleObject),
    Answer::With<&COleServerDoc::m_xDataObject>(IID_IDataObject),
    Answer::With<&COleServerDoc::m_xOleInPlaceObject>(IID_IOleWindow),
    Answer::With<&COleServerDoc::m_xOleInPlaceObject>(IID_IOleInPlaceObject),
    Answer::With<&COleServerDoc::m_xOleInPlaceActiveObject>(IID_IOleInPlaceActiveObject))

YEX_MESSAGE_MAP(COleServerDoc, On::Command<&COleServerDoc::OnFileUpdate>(YEX_CMD_FILE_UPDATE),
                On::Command<&COleServerDoc::OnFileSaveCopyAs>(YEX_CMD_FILE_SAVE_COPY_AS),
                On::Update<&COleServerDoc::OnUpdateFileExit>(YEX_CMD_APP_EXIT),
                On::Update<&COleServerDoc::OnUpdateFileUpdate>(YEX_CMD_FILE_UPDATE))

namespace {

/// The longest menu text that the host's name makes.
constexpr int MenuTextLength = 256;

} // namespace

COleServerDoc::COleServerDoc() = default;

COleServerDoc::~COleServerDoc()
{
    COleServerDoc::DeleteContents();
    // The items leave the document before they are released, so that no last release of an
    // item reaches back into a document that is going.
    if (COleServerItem* embedded = std::exchange(m_pEmbeddedItem, nullptr)) {
        RemoveItem(embedded);
        embedded->ReleaseOuter();
    }
    YEX_POSITION position = GetStartPosition();
    while (COleServerItem* item = GetNextServerItem(position))
        RemoveItem(item);
    DeleteDocObjectServer();
    if (IStorage* storage = std::exchange(m_lpRootStg, nullptr))
        storage->Release();
    if (IOleClientSite* site = std::exchange(m_lpClientSite, nullptr))
        site->Release();
}

COleServerItem* COleServerDoc::GetEmbeddedItem()
{
    if (!m_pEmbeddedItem) {
        COleServerItem* item = OnGetEmbeddedItem();
        if (!item)
            return nullptr;
        item->AddRefOuter();
        m_pEmbeddedItem = item;
    }
    return m_pEmbeddedItem;
}

void COleServerDoc::NotifyAllItems(UINT notification, DWORD_PTR parameter)
{
    YEX_POSITION position = GetStartPosition();
    while (COleServerItem* item = GetNextServerItem(position))
        item->NotifyClient(notification, parameter);
}

void COleServerDoc::UpdateAllItems(COleServerItem* sender, LPARAM hint, CObject* hintObject,
                                   DVASPECT aspect)
{
    YEX_POSITION position = GetStartPosition();
    while (COleServerItem* item = GetNextServerItem(position)) {
        if (item != sender)
            item->OnUpdate(sender, hint, hintObject, aspect);
    }
}

void COleServerDoc::NotifyRename(const wchar_t* newPath)
{
    if (!m_pFactory)
        return;
    const CString path = newPath;
    RevokeRunning();
    RegisterRunning(m_pFactory, path);
    YEX_POSITION position = GetStartPosition();
    while (COleServerItem* item = GetNextServerItem(position)) {
        CInterfacePtr<IMoniker> moniker;
        moniker.Attach(item->GetMoniker(OLEGETMONIKER_ONLYIFTHERE));
        if (moniker)
            item->NotifyClient(ServerNotify::Renamed, reinterpret_cast<DWORD_PTR>(moniker.Get()));
    }
}

COleServerItem* COleServerDoc::OnGetLinkedItem(const wchar_t* item)
{
    YEX_POSITION position = GetStartPosition();
    while (COleServerItem* serverItem = GetNextServerItem(position)) {
        if (serverItem->GetItemName() == item)
            return serverItem;
    }
    return nullptr;
}

IMoniker* COleServerDoc::GetMoniker(OLEGETMONIKER assign)
{
    if (!IsEmbedded())
        return COleLinkingDoc::GetMoniker(assign);
    IMoniker* moniker = nullptr;
    if (FAILED(m_lpClientSite->GetMoniker(assign, OLEWHICHMK_OBJFULL, &moniker)))
        return nullptr;
    return moniker;
}

HMENU COleServerDoc::GetDefaultMenu()
{
    if (!m_pDocTemplate)
        return nullptr;
    if (IsInPlaceActive())
        return m_pDocTemplate->m_hMenuInPlaceServer;
    if (IsEmbedded())
        return m_pDocTemplate->m_hMenuEmbedding;
    return nullptr;
}

HACCEL COleServerDoc::GetDefaultAccelerator()
{
    if (!m_pDocTemplate)
        return nullptr;
    if (IsInPlaceActive())
        return m_pDocTemplate->m_hAccelInPlaceServer;
    if (IsEmbedded())
        return m_pDocTemplate->m_hAccelEmbedding;
    return nullptr;
}

BOOL COleServerDoc::GetFileTypeString(CString& type)
{
    if (!m_pDocTemplate)
        return FALSE;
    m_pDocTemplate->GetDocString(type, CDocTemplate::fileNewName);
    return !type.IsEmpty();
}

void COleServerDoc::OnSetHostNames(const wchar_t* /*application*/, const wchar_t* object)
{
    if (!IsEmbedded())
        return;
    if (object) {
        m_strHostObj = object;
    } else {
        m_strHostObj.LoadString(YEX_STR_UNTITLED);
    }
    CString type;
    if (!GetFileTypeString(type))
        return;
    CString title;
    YexFormatString2(title, YEX_STR_OBJECT_IN_CONTAINER, type, m_strHostObj);
    SetTitle(title);
}

HRESULT COleServerDoc::OnExecOleCmd(const GUID* /*group*/, DWORD /*command*/, DWORD /*options*/,
                                    VARIANT* /*input*/, VARIANT* /*output*/)
{
    return E_NOTIMPL;
}

CDocObjectServer* COleServerDoc::GetDocObjectServer(IOleDocumentSite* /*site*/)
{
    return nullptr;
}

// Commands.

void COleServerDoc::SetHostMenuText(CCmdUI* item, UINT stringId)
{
    if (!IsEmbedded())
        return;
    CString text;
    YexFormatString1(text, stringId, m_strHostObj);
    // The text is kept to what a menu item holds.
    text = text.Left(MenuTextLength - 1);
    if (!text.IsEmpty())
        item->SetText(text);
}

void COleServerDoc::OnUpdateFileExit(CCmdUI* item)
{
    SetHostMenuText(item, YEX_STR_EXIT_AND_RETURN_MENU);
}

void COleServerDoc::OnUpdateFileUpdate(CCmdUI* item)
{
    SetHostMenuText(item, YEX_STR_UPDATE_MENU);
}

void COleServerDoc::OnFileUpdate()
{
    UpdateModifiedFlag();
    OnUpdateDocument();
}

void COleServerDoc::OnFileSaveCopyAs()
{
    IStorage* const storage = std::exchange(m_lpRootStg, nullptr);
    m_bRemember = FALSE;
    try {
        DoSave(nullptr, FALSE);
    } catch (...) {
        YexConsumeCurrentException();
    }
    m_lpRootStg = storage;
    m_bRemember = TRUE;
}

// Saving and closing.

void COleServerDoc::SaveEmbedding()
{
    if (!m_lpClientSite || InSendMessage())
        return;
    const HRESULT result = m_lpClientSite->SaveObject();
    if (FAILED(result))
        YexThrowOleException(result);
}

BOOL COleServerDoc::OnUpdateDocument()
{
    if (!IsEmbedded() || !IsModified())
        return TRUE;
    try {
        SaveEmbedding();
    } catch (...) {
        YexConsumeCurrentException();
        YexMessageBoxById(YEX_STR_CANNOT_UPDATE_CLIENT, MB_OK);
        return FALSE;
    }
    return TRUE;
}

BOOL COleServerDoc::PromptToUpdate()
{
    if (!IsEmbedded())
        return COleLinkingDoc::SaveModified();
    UpdateModifiedFlag();
    if (!IsModified())
        return TRUE;
    CString prompt;
    YexFormatString1(prompt, YEX_STR_ASK_TO_UPDATE, m_strTitle);
    switch (YexMessageBox(prompt, MB_YESNOCANCEL, YEX_STR_ASK_TO_UPDATE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        OnUpdateDocument();
        break;
    default:
        break;
    }
    return TRUE;
}

void COleServerDoc::OnClose(OLECLOSE option)
{
    if (m_bClosing)
        return;
    if (CFrameWnd* frame = FirstViewFrame(); frame && frame->IsWindowVisible())
        option = OLECLOSE_SAVEIFDIRTY;
    if (IsModified()) {
        switch (option) {
        case OLECLOSE_SAVEIFDIRTY:
            try {
                SaveEmbedding();
            } catch (...) {
                // A container that cannot save now still lets the object close.
                YexConsumeCurrentException();
            }
            break;
        case OLECLOSE_PROMPTSAVE:
            // The user's cancel keeps the document open with its changes: the container hears
            // of it.
            if (!PromptToUpdate())
                YexThrowOleException(OLE_E_PROMPTSAVECANCELLED);
            break;
        default:
            break;
        }
    }
    if (IsInPlaceActive())
        OnDeactivate();
    const BOOL autoDelete = std::exchange(m_bAutoDelete, FALSE);
    try {
        OnCloseDocument();
    } catch (...) {
        m_bAutoDelete = autoDelete;
        throw;
    }
    m_bAutoDelete = autoDelete;
}

BOOL COleServerDoc::SaveModified()
{
    if (!IsEmbedded())
        return COleLinkingDoc::SaveModified();
    if (!IsInPlaceActive()) {
        UpdateModifiedFlag();
        OnUpdateDocument();
    }
    return TRUE;
}

BOOL COleServerDoc::CanCloseFrame(CFrameWnd* frame)
{
    m_bClosing = TRUE;
    if (COleLinkingDoc::CanCloseFrame(frame))
        return TRUE;
    m_bClosing = FALSE;
    return FALSE;
}

BOOL COleServerDoc::OnSaveDocument(const wchar_t* path)
{
    // A copy is saved without the root storage; over the document's own file it would have
    // none to write to.
    if (!m_lpRootStg && m_bCompoundFile && path && YexComparePath(m_strPathName, path)) {
        ReportSaveLoadException(path, nullptr, TRUE, YEX_STR_INVALID_FILENAME);
        return FALSE;
    }
    const BOOL modified = IsModified();
    const BOOL remember = m_bRemember;
    if (!COleLinkingDoc::OnSaveDocument(path))
        return FALSE;
    if (!remember)
        SetModified(modified);
    else if (path && YexComparePath(m_strPathName, path))
        NotifyAllItems(ServerNotify::Saved, 0);
    return TRUE;
}

void COleServerDoc::OnCloseDocument()
{
    if (IsInPlaceActive()) {
        if (GetFirstViewPosition())
            return;
        m_pInPlaceFrame = nullptr;
    }
    AddRefSelf();
    SetVisibleLock(FALSE);
    if (IsEmbedded() && m_bCntrVisible) {
        m_lpClientSite->OnShowWindow(FALSE);
        m_bCntrVisible = FALSE;
    }
    NotifyAllItems(ServerNotify::Closed, 0);
    const BOOL autoDelete = std::exchange(m_bAutoDelete, FALSE);
    COleLinkingDoc::OnCloseDocument();
    m_bAutoDelete = autoDelete;
    if (IOleClientSite* site = std::exchange(m_lpClientSite, nullptr))
        site->Release();
    CoDisconnectObject(GetOuterUnknown(), 0);
    // The hold is dropped without a last release, which would close the document again.
    InterlockedDecrement(&m_nReferences);
    if (autoDelete)
        delete this;
}

void COleServerDoc::DeleteContents()
{
    COleLinkingDoc::DeleteContents();
    // Each item is held while the auto-deleting ones go; only the survivors are let go again,
    // and without a last release, which would reach back into this document. An item that a
    // client still holds survives too: deleting it would leave the client with a dangling
    // pointer. Its own last release deletes it.
    YEX_POSITION position = GetStartPosition();
    while (COleServerItem* item = GetNextServerItem(position))
        InterlockedIncrement(&item->m_nReferences);
    position = GetStartPosition();
    while (COleServerItem* item = GetNextServerItem(position)) {
        if (item->m_bAutoDelete && item->m_nReferences == 1)
            delete item;
        else
            InterlockedDecrement(&item->m_nReferences);
    }
}

CFrameWnd* COleServerDoc::FirstViewFrame()
{
    return GetFirstFrame();
}

// The embedding steps of IPersistStorage.

template <class Step>
void COleServerDoc::RunEmbeddingStep(Step step)
{
    const BOOL userControl = YexGetOleUserControl();
    try {
        if (!step())
            YexThrowMemoryException();
    } catch (...) {
        YexSetOleUserControl(userControl);
        throw;
    }
    YexSetOleUserControl(userControl);
}

void COleServerDoc::OnNewEmbedding(IStorage* storage)
{
    RunEmbeddingStep([&] {
        DeleteContents();
        storage->AddRef();
        if (IStorage* old = std::exchange(m_lpRootStg, storage))
            old->Release();
        m_strPathName.Empty();
        m_bEmbedded = TRUE;
        return OnNewDocument();
    });
    SetModified(TRUE);
    SendInitialUpdate();
}

void COleServerDoc::OnOpenEmbedding(IStorage* storage)
{
    RunEmbeddingStep([&] {
        DeleteContents();
        storage->AddRef();
        if (IStorage* old = std::exchange(m_lpRootStg, storage))
            old->Release();
        const BOOL opened = OnOpenDocument(nullptr);
        m_strPathName.Empty();
        return opened;
    });
    m_bEmbedded = TRUE;
    SetModified(FALSE);
    SendInitialUpdate();
}

void COleServerDoc::OnSaveEmbedding(IStorage* storage)
{
    IStorage* const own = m_lpRootStg;
    const bool standIn = !m_bSameAsLoad;
    if (standIn)
        m_lpRootStg = storage;
    try {
        RunEmbeddingStep([&] { return OnSaveDocument(nullptr); });
    } catch (...) {
        if (standIn)
            m_lpRootStg = own;
        throw;
    }
    if (standIn)
        m_lpRootStg = own;
}

} // namespace Ryk
