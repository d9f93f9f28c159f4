// Asking about unsaved changes, and saving under the document's own name or a chosen one.
#include <corvexwin/docview/document.h>

#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/doc_manager.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {

namespace {

constexpr UINT NameCapacity = MAX_PATH;
/// Characters that end the part of a title that can serve as a file name.
constexpr wchar_t NameBreakers[] = L" #%;/\\";
constexpr DWORD SaveDialogFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;

bool Exists(const wchar_t* path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;

    CString name;
    if (m_strPathName.IsEmpty()) {
        name = m_strTitle;
        if (name.IsEmpty())
            name.LoadString(YEX_STR_UNTITLED);
    } else if (YexSystemData.m_bNewShell) {
        wchar_t title[NameCapacity];
        YexGetFileTitle(m_strPathName, title, NameCapacity);
        name = title;
    } else {
        name = m_strPathName;
    }

    CString prompt;
    YexFormatString1(prompt, YEX_STR_ASK_TO_SAVE, name);
    switch (YexMessageBox(prompt, MB_YESNOCANCEL, YEX_STR_ASK_TO_SAVE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::DoFileSave()
{
    // A missing file and an empty path count as read-only too.
    const DWORD attributes = GetFileAttributesW(m_strPathName);
    const bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    return DoSave(readOnly ? nullptr : static_cast<const wchar_t*>(m_strPathName), TRUE);
}

BOOL CDocument::DoSave(const wchar_t* path, BOOL replace)
{
    CString name = path;
    const bool named = !name.IsEmpty();
    if (!named && !ChooseSaveName(name, replace))
        return FALSE;

    const bool existed = Exists(name);
    const BOOL wasModified = IsModified();
    CWaitCursorScope waitCursor;
    if (!OnSaveDocument(name)) {
        // A file that the failed save made under a name chosen here goes again.
        if (!named && !existed)
            DeleteFileW(name);
        return FALSE;
    }
    if (replace)
        SetPathName(name, TRUE);
    else
        SetModified(wasModified); // the document itself is still unsaved
    return TRUE;
}

BOOL CDocument::ChooseSaveName(CString& name, BOOL replace)
{
    name = m_strPathName;
    if (replace && name.IsEmpty()) {
        name = m_strTitle;
        const int end = name.FindOneOf(NameBreakers);
        if (end >= 0)
            name = name.Left(end);
        CString extension;
        if (m_pDocTemplate && m_pDocTemplate->GetDocString(extension, CDocTemplate::filterExt) &&
            !extension.IsEmpty())
            name += extension;
    }
    CWinApp* application = YexGetModuleState()->m_pApplication;
    const UINT titleId = replace ? YEX_STR_SAVE_AS_TITLE : YEX_STR_SAVE_COPY_AS_TITLE;
    return application &&
           application->DoPromptFileName(name, titleId, SaveDialogFlags, FALSE, m_pDocTemplate);
}

} // namespace Ryk
