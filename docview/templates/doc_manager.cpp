// The document manager: its templates, opening a path with the template that suits it best, and
// the commands over all documents.
#include <corvexwin/docview/doc_manager.h>

#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/resource_ids.h>

#include "static_templates.h"

namespace Ryk {

namespace {

constexpr int TemplateListBlockSize = 10;
constexpr wchar_t Quote = L'"';

/// The path as the shell may give it: in quotes, perhaps with text after them.
CString Unquoted(const wchar_t* path)
{
    wchar_t copy[MAX_PATH];
    lstrcpynW(copy, path[0] == Quote ? path + 1 : path, MAX_PATH);
    if (wchar_t* lastQuote = wcsrchr(copy, Quote))
        *lastQuote = L'\0';
    return copy;
}

void ActivateFrameOf(CDocument* document)
{
    YEX_POSITION position = document->GetFirstViewPosition();
    CView* view = document->GetNextView(position);
    if (!view)
        return;
    CFrameWnd* frame = view->GetParentFrame();
    if (!frame)
        return;
    frame->ActivateFrame();
    auto* mainFrame = YexDynamicDownCast<CFrameWnd>(YexGetMainWnd());
    if (mainFrame && mainFrame != frame)
        mainFrame->ActivateFrame();
}

} // namespace

YEX_DEFINE_CLASS(CDocManager)

CDocManager::CDocManager() : m_templateList(TemplateListBlockSize) {}

CDocManager::~CDocManager()
{
    for (YEX_POSITION position = m_templateList.GetHeadPosition(); position;) {
        const YEX_POSITION current = position;
        auto* docTemplate = static_cast<CDocTemplate*>(m_templateList.GetNext(position));
        if (docTemplate->m_bAutoDelete) {
            m_templateList.RemoveAt(current);
            delete docTemplate;
        }
    }
}

void CDocManager::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (docTemplate) {
        docTemplate->LoadTemplate();
        m_templateList.AddTail(docTemplate);
        return;
    }
    CPtrList* pending = YexTakePendingTemplates();
    if (!pending)
        return;
    for (YEX_POSITION position = pending->GetHeadPosition(); position;)
        AddDocTemplate(static_cast<CDocTemplate*>(pending->GetNext(position)));
    delete pending;
}

YEX_POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return m_templateList.GetHeadPosition();
}

CDocTemplate* CDocManager::GetNextDocTemplate(YEX_POSITION& position) const
{
    return static_cast<CDocTemplate*>(m_templateList.GetNext(position));
}

CDocument* CDocManager::OpenDocumentFile(const wchar_t* path)
{
    wchar_t fullPath[MAX_PATH];
    YexGetFullPath(fullPath, Unquoted(path));
    wchar_t target[MAX_PATH];
    if (YexResolveShortcut(YexGetMainWnd() ? YexGetMainWnd()->m_hWnd : nullptr, fullPath, target,
                           MAX_PATH))
        lstrcpynW(fullPath, target, MAX_PATH);

    CDocTemplate* best = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::matchNone;
    CDocument* openDocument = nullptr;
    for (YEX_POSITION position = GetFirstDocTemplatePosition(); position;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(position);
        CDocument* found = nullptr;
        const CDocTemplate::Confidence match = docTemplate->MatchDocType(fullPath, found);
        if (match > bestMatch) {
            bestMatch = match;
            best = docTemplate;
        }
        if (match == CDocTemplate::matchAlreadyOpen) {
            openDocument = found;
            break;
        }
    }

    if (openDocument) {
        ActivateFrameOf(openDocument);
        return openDocument;
    }
    if (!best) {
        YexMessageBoxById(YEX_STR_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return best->OpenDocumentFile(fullPath, TRUE);
}

BOOL CDocManager::SaveAllModified()
{
    for (YEX_POSITION position = GetFirstDocTemplatePosition(); position;) {
        if (!GetNextDocTemplate(position)->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL endSession)
{
    for (YEX_POSITION position = GetFirstDocTemplatePosition(); position;)
        GetNextDocTemplate(position)->CloseAllDocuments(endSession);
}

int CDocManager::GetOpenDocumentCount()
{
    int count = 0;
    for (YEX_POSITION position = GetFirstDocTemplatePosition(); position;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(position);
        for (YEX_POSITION documents = docTemplate->GetFirstDocPosition(); documents;) {
            if (docTemplate->GetNextDoc(documents))
                ++count;
        }
    }
    return count;
}

int CDocManager::CountOpenDocuments()
{
    return GetOpenDocumentCount();
}

void CDocManager::OnFileOpen()
{
    CString name;
    constexpr DWORD openFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    if (!DoPromptFileName(name, YEX_STR_OPEN_TITLE, openFlags, TRUE, nullptr))
        return;
    if (CWinApp* application = YexGetModuleState()->m_pApplication)
        application->OpenDocumentFile(name);
}

} // namespace Ryk
