// The document's life, its names and its commands.
#include <corvexwin/docview/document.h>

#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {

namespace {

constexpr int ViewListBlockSize = 10;
constexpr UINT TitleCapacity = 256;

CWinApp* Application()
{
    return YexGetModuleState()->m_pApplication;
}

} // namespace

YEX_DEFINE_CLASS(CDocument)

YEX_MESSAGE_MAP(CDocument, On::Command<&CDocument::OnFileClose>(YEX_CMD_FILE_CLOSE),
                On::Command<&CDocument::OnFileSave>(YEX_CMD_FILE_SAVE),
                On::Command<&CDocument::OnFileSaveAs>(YEX_CMD_FILE_SAVE_AS))

CDocument::CDocument() : m_viewList(ViewListBlockSize) {}

// The views are let go first, then the template drops the document from its list if one was set.
CDocument::~CDocument()
{
    DisconnectViews();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const wchar_t* title)
{
    m_strTitle = title;
    UpdateFrameCounts();
}

// Stores the full form of the path and takes the title from it. When no title can be derived, the
// old one stays. The recent list also receives the full path, not the one passed in.
void CDocument::SetPathName(const wchar_t* path, BOOL addToRecentList)
{
    wchar_t fullPath[MAX_PATH];
    YexGetFullPath(fullPath, path);
    m_strPathName = fullPath;
    m_bEmbedded = FALSE;

    wchar_t title[TitleCapacity];
    if (YexGetFileTitle(fullPath, title, TitleCapacity) == 0)
        SetTitle(title);

    if (addToRecentList) {
        if (CWinApp* application = Application())
            application->AddToRecentFileList(m_strPathName);
    }
}

BOOL CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModified(BOOL modified)
{
    m_bModified = modified;
}

void CDocument::DeleteContents() {}

// The modified flag is cleared last, so changes made while the contents are deleted do not leave
// the new document marked as modified.
BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModified(FALSE);
    return TRUE;
}

void CDocument::PreCloseFrame(CFrameWnd* /*frame*/) {}

HMENU CDocument::GetDefaultMenu()
{
    return nullptr;
}

HACCEL CDocument::GetDefaultAccelerator()
{
    return nullptr;
}

void CDocument::OnIdle() {}

BOOL CDocument::RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo)
{
    if (CCmdTarget::RouteCommand(id, code, extra, handlerInfo))
        return TRUE;
    // The document's own handlers come first; the template sees only what they left, and without a
    // template the command counts as unhandled.
    return m_pDocTemplate && m_pDocTemplate->RouteCommand(id, code, extra, handlerInfo);
}

// Closes without calling SaveModified, unlike OnFileClose, which closes only if that call agrees.
void CDocument::OnLastRelease()
{
    OnCloseDocument();
}

void CDocument::OnFileClose()
{
    // Closing may delete the document: nothing of it is touched afterwards.
    if (SaveModified())
        OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr, TRUE);
}

} // namespace Ryk
