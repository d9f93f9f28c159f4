// What every kind of template does: its resources, document strings, matching and the making of
// documents and frames.
#include <corvexwin/docview/doc_template.h>

#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/docview/doc_manager.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/docview/frame_wnd.h>

#include <utility>

#include "static_templates.h"

namespace Ryk {

namespace {

constexpr wchar_t DocStringSeparator = L'\n';
constexpr DWORD FrameStyle = WS_OVERLAPPEDWINDOW | FRAME_ADDTOTITLE;
constexpr DWORD InPlaceFrameStyle = WS_CHILD | WS_CLIPSIBLINGS;
constexpr int PendingBlockSize = 10;

bool staticInitRunning = true;
CPtrList* pendingTemplates = nullptr;
CDocManager* pendingManager = nullptr;

/// Loads the menu and accelerators of the id from the module that has the menu, unless the menu
/// is already there.
void LoadMenuAndKeys(UINT id, HMENU& menu, HACCEL& keys)
{
    if (id == 0 || menu)
        return;
    const HINSTANCE module = YexFindResourceHandle(MAKEINTRESOURCEW(id), RT_MENU);
    menu = LoadMenuW(module, MAKEINTRESOURCEW(id));
    keys = LoadAcceleratorsW(module, MAKEINTRESOURCEW(id));
}

void DestroyOwnedMenu(HMENU menu)
{
    if (menu)
        DestroyMenu(menu);
}

CFrameWnd* MakeFrame(CRuntimeClass* frameClass, UINT resourceId, DWORD style, CWnd* parent,
                     YEX_CREATE_CONTEXT& context)
{
    if (!frameClass)
        return nullptr;
    CObject* made = frameClass->CreateObject();
    auto* frame = YexDynamicDownCast<CFrameWnd>(made);
    if (!frame) {
        delete made;
        return nullptr;
    }
    // A frame whose creation failed has deleted itself.
    if (!frame->LoadFrame(resourceId, style, parent, &context))
        return nullptr;
    return frame;
}

} // namespace

bool YexIsStaticInitRunning() noexcept
{
    return staticInitRunning;
}

void YexAddPendingTemplate(CDocTemplate* docTemplate)
{
    if (!pendingTemplates)
        pendingTemplates = new CPtrList(PendingBlockSize);
    if (!pendingManager)
        pendingManager = new CDocManager;
    pendingTemplates->AddTail(docTemplate);
}

CPtrList* YexTakePendingTemplates() noexcept
{
    staticInitRunning = false;
    CPtrList* taken = pendingTemplates;
    pendingTemplates = nullptr;
    return taken;
}

CDocManager* YexTakePendingDocManager() noexcept
{
    CDocManager* taken = pendingManager;
    pendingManager = nullptr;
    return taken;
}

void YexEndStaticInit() noexcept
{
    staticInitRunning = false;
}

void YexFreeStaticTemplates()
{
    delete std::exchange(pendingTemplates, nullptr);
    delete std::exchange(pendingManager, nullptr);
}

YEX_DEFINE_CLASS(CDocTemplate)

CDocTemplate::CDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                           CRuntimeClass* viewClass)
    : m_bAutoDelete(!staticInitRunning),
      m_nIDResource(resourceId),
      m_pDocClass(docClass),
      m_pFrameClass(frameClass),
      m_pViewClass(viewClass)
{
    if (staticInitRunning)
        YexAddPendingTemplate(this);
    else
        CDocTemplate::LoadTemplate();
}

CDocTemplate::~CDocTemplate()
{
    DestroyOwnedMenu(m_hMenuInPlace);
    DestroyOwnedMenu(m_hMenuEmbedding);
    DestroyOwnedMenu(m_hMenuInPlaceServer);
}

void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
    LoadMenuAndKeys(m_nIDEmbeddingResource, m_hMenuEmbedding, m_hAccelEmbedding);
    LoadMenuAndKeys(m_nIDServerResource, m_hMenuInPlaceServer, m_hAccelInPlaceServer);
    LoadMenuAndKeys(m_nIDContainerResource, m_hMenuInPlace, m_hAccelInPlace);
}

void CDocTemplate::AddDocument(CDocument* document)
{
    document->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    document->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    return YexExtractSubString(text, m_strDocStrings, index, DocStringSeparator);
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(const wchar_t* path, CDocument*& document)
{
    document = nullptr;
    for (YEX_POSITION position = GetFirstDocPosition(); position;) {
        CDocument* open = GetNextDoc(position);
        if (open && YexComparePath(open->m_strPathName, path)) {
            document = open;
            return matchAlreadyOpen;
        }
    }

    CString extension;
    if (GetDocString(extension, filterExt) && !extension.IsEmpty()) {
        const wchar_t* dot = wcsrchr(path, L'.');
        if (dot && lstrcmpiW(dot, extension) == 0)
            return matchNative;
    }
    return matchForeign;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    CObject* made = m_pDocClass->CreateObject();
    auto* document = YexDynamicDownCast<CDocument>(made);
    if (!document) {
        delete made;
        return nullptr;
    }
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other)
{
    YEX_CREATE_CONTEXT context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = other;
    return MakeFrame(m_pFrameClass, m_nIDResource, FrameStyle, nullptr, context);
}

CFrameWnd* CDocTemplate::CreateInPlaceFrame(CWnd* parent, CDocument* document, BOOL createView)
{
    YEX_CREATE_CONTEXT context;
    context.m_pNewViewClass = createView ? m_pOleViewClass : nullptr;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    return MakeFrame(m_pOleFrameClass, m_nIDServerResource, InPlaceFrameStyle, parent, context);
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    frame->InitialUpdateFrame(document, makeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    for (YEX_POSITION position = GetFirstDocPosition(); position;) {
        CDocument* document = GetNextDoc(position);
        if (document && !document->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL /*endSession*/)
{
    // Closing removes the document from the list, so the position is taken first.
    for (YEX_POSITION position = GetFirstDocPosition(); position;) {
        CDocument* document = GetNextDoc(position);
        if (document)
            document->OnCloseDocument();
    }
}

void CDocTemplate::OnIdle()
{
    for (YEX_POSITION position = GetFirstDocPosition(); position;) {
        if (CDocument* document = GetNextDoc(position))
            document->OnIdle();
    }
}

BOOL CDocTemplate::RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo)
{
    if (code == RouteCode::OleUnregister) {
        if (auto* server = YexDynamicDownCast<CCmdTarget>(m_pAttachedFactory))
            return server->RouteCommand(id, code, extra, handlerInfo);
    }
    return CCmdTarget::RouteCommand(id, code, extra, handlerInfo);
}

void CDocTemplate::SetServerResources(UINT embeddingId, UINT serverId, CRuntimeClass* oleFrameClass,
                                      CRuntimeClass* oleViewClass)
{
    m_nIDEmbeddingResource = embeddingId;
    m_nIDServerResource = serverId;
    m_pOleFrameClass = oleFrameClass;
    m_pOleViewClass = oleViewClass;
    if (!staticInitRunning)
        LoadTemplate();
}

void CDocTemplate::SetContainerResource(UINT containerId)
{
    m_nIDContainerResource = containerId;
    if (!staticInitRunning)
        LoadTemplate();
}

} // namespace Ryk
