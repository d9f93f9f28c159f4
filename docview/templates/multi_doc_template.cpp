// Templates that make a new document in a new frame each time.
#include <corvexwin/docview/doc_template.h>

#include <corvexwin/core/resources.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/resource_ids.h>

#include "static_templates.h"
#include "template_steps.h"

namespace Ryk {

namespace {

constexpr int DocListBlockSize = 10;

} // namespace

YEX_DEFINE_CLASS(CMultiDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, CRuntimeClass* docClass,
                                     CRuntimeClass* frameClass, CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass), m_docList(DocListBlockSize)
{
    if (!YexIsStaticInitRunning())
        CMultiDocTemplate::LoadTemplate();
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    if (m_hMenuShared)
        DestroyMenu(m_hMenuShared);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    if (m_nIDResource == 0 || m_hMenuShared)
        return;
    const HINSTANCE module = YexFindResourceHandle(MAKEINTRESOURCEW(m_nIDResource), RT_MENU);
    m_hMenuShared = LoadMenuW(module, MAKEINTRESOURCEW(m_nIDResource));
    m_hAccelTable = LoadAcceleratorsW(module, MAKEINTRESOURCEW(m_nIDResource));
}

YEX_POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.GetHeadPosition();
}

CDocument* CMultiDocTemplate::GetNextDoc(YEX_POSITION& position) const
{
    return static_cast<CDocument*>(m_docList.GetNext(position));
}

void CMultiDocTemplate::AddDocument(CDocument* document)
{
    CDocTemplate::AddDocument(document);
    m_docList.AddTail(document);
}

void CMultiDocTemplate::RemoveDocument(CDocument* document)
{
    CDocTemplate::RemoveDocument(document);
    if (const YEX_POSITION position = m_docList.Find(document))
        m_docList.RemoveAt(position);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const wchar_t* path, BOOL makeVisible)
{
    CDocument* document = CreateNewDocument();
    if (!document) {
        YexMessageBoxById(YEX_STR_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    CFrameWnd* frame = TemplateSteps::CreateFirstFrame(*this, document);
    if (!frame)
        return nullptr;

    if (!path || !*path) {
        SetDefaultTitle(document);
        if (!makeVisible)
            document->m_bEmbedded = TRUE;
        if (!document->OnNewDocument()) {
            frame->DestroyWindow(); // which deletes the document too
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        CWaitCursorScope waitCursor;
        if (!document->OnOpenDocument(path)) {
            frame->DestroyWindow();
            return nullptr;
        }
        document->SetPathName(path, TRUE);
    }
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* document)
{
    CString title;
    if (GetDocString(title, docName) && !title.IsEmpty()) {
        CString number;
        number.Format(L"%d", m_nUntitledCount + 1);
        title += number;
    } else {
        title.LoadString(YEX_STR_UNTITLED);
    }
    document->SetTitle(title);
}

} // namespace Ryk
