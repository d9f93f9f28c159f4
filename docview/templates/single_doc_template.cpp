// Templates of one document at a time, which reuses the main frame.
#include <corvexwin/docview/doc_template.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/win_thread.h>
#include <corvexwin/resource_ids.h>

#include "template_steps.h"

#include <bit>

namespace Ryk {

namespace {

/// The position of the only document.
const YEX_POSITION OnlyDocPosition = std::bit_cast<YEX_POSITION>(static_cast<INT_PTR>(-1));

} // namespace

YEX_DEFINE_CLASS(CSingleDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, CRuntimeClass* docClass,
                                       CRuntimeClass* frameClass, CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass)
{}

CSingleDocTemplate::~CSingleDocTemplate() = default;

YEX_POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    return m_pOnlyDoc ? OnlyDocPosition : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(YEX_POSITION& position) const
{
    CDocument* document = position == OnlyDocPosition ? m_pOnlyDoc : nullptr;
    position = nullptr;
    return document;
}

void CSingleDocTemplate::AddDocument(CDocument* document)
{
    CDocTemplate::AddDocument(document);
    m_pOnlyDoc = document;
}

void CSingleDocTemplate::RemoveDocument(CDocument* document)
{
    CDocTemplate::RemoveDocument(document);
    m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const wchar_t* path, BOOL makeVisible)
{
    CDocument* document = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    const bool created = !document;
    if (document) {
        if (!document->SaveModified())
            return nullptr;
        frame = YexDynamicDownCast<CFrameWnd>(YexGetMainWnd());
    } else {
        document = CreateNewDocument();
    }
    if (!document) {
        YexMessageBoxById(YEX_STR_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    if (!frame) {
        frame = TemplateSteps::CreateFirstFrame(*this, document);
        if (!frame)
            return nullptr;
    }

    const bool loaded = path && *path ? OpenInto(document, frame, path, created)
                                      : NewInto(document, frame, makeVisible, created);
    if (!loaded)
        return nullptr;

    CWinThread* thread = YexGetThread();
    if (created && thread && !thread->m_pMainWindow)
        thread->m_pMainWindow = frame;
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

bool CSingleDocTemplate::OpenInto(CDocument* document, CFrameWnd* frame, const wchar_t* path,
                                  bool created)
{
    CWaitCursorScope waitCursor;
    const BOOL wasModified = document->IsModified();
    document->SetModified(FALSE);
    if (document->OnOpenDocument(path)) {
        document->SetPathName(path, TRUE);
        return true;
    }
    if (created) {
        frame->DestroyWindow(); // which deletes the document too
    } else if (document->IsModified()) {
        // The failed load emptied the document: it starts afresh, under no path.
        SetDefaultTitle(document);
        document->OnNewDocument();
    } else {
        document->SetModified(wasModified);
    }
    return false;
}

bool CSingleDocTemplate::NewInto(CDocument* document, CFrameWnd* frame, BOOL makeVisible,
                                 bool created)
{
    SetDefaultTitle(document);
    if (!makeVisible)
        document->m_bEmbedded = TRUE;
    if (document->OnNewDocument())
        return true;
    if (created)
        frame->DestroyWindow();
    return false;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* document)
{
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty())
        title.LoadString(YEX_STR_UNTITLED);
    document->SetTitle(title);
}

} // namespace Ryk
