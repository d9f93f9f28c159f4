// The file dialog of Open, Save As and Save Copy As, with the filters of the templates.
#include <corvexwin/docview/doc_manager.h>

#include <corvexwin/docview/doc_template.h>
#include <corvexwin/framework/file_dialog.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {

namespace {

constexpr DWORD BaseDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
constexpr int FileNameCapacity = MAX_PATH;

void AppendPiece(CString& filter, const wchar_t* piece)
{
    filter += piece;
    filter += L'\0';
}

} // namespace

void YexAppendFilterSuffix(CDocTemplate* docTemplate, OPENFILENAMEW& record,
                           CString* defaultExtension, CString& filter)
{
    CString name;
    CString extension;
    if (!docTemplate->GetDocString(extension, CDocTemplate::filterExt) || extension.IsEmpty() ||
        !docTemplate->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty())
        return;

    if (defaultExtension) {
        // The dialog's default extension has no dot.
        *defaultExtension = extension.Mid(1);
        record.lpstrDefExt = *defaultExtension;
        record.nFilterIndex = record.nMaxCustFilter + 1;
    }
    AppendPiece(filter, name);
    AppendPiece(filter, L"*" + extension);
    ++record.nMaxCustFilter;
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT titleId, DWORD flags,
                                   BOOL openFileDialog, CDocTemplate* docTemplate)
{
    CFileDialog dialog(openFileDialog, nullptr, nullptr, BaseDialogFlags, nullptr, nullptr);
    OPENFILENAMEW& record = dialog.m_ofn;
    record.Flags |= flags;
    CString title;
    title.LoadString(titleId);

    CString filter;
    CString defaultExtension;
    if (docTemplate) {
        YexAppendFilterSuffix(docTemplate, record, &defaultExtension, filter);
    } else {
        bool first = true;
        for (YEX_POSITION position = GetFirstDocTemplatePosition(); position; first = false)
            YexAppendFilterSuffix(GetNextDocTemplate(position), record,
                                  first ? &defaultExtension : nullptr, filter);
    }
    CString allFiles;
    allFiles.LoadString(YEX_STR_ALL_FILES_FILTER);
    AppendPiece(filter, allFiles);
    AppendPiece(filter, L"*.*");
    ++record.nMaxCustFilter;

    record.lpstrFilter = filter;
    record.lpstrTitle = title;
    record.lpstrFile = fileName.GetBuffer(FileNameCapacity);
    record.nMaxFile = FileNameCapacity;
    const BOOL chosen = dialog.DoModal() == IDOK;
    fileName.ReleaseBuffer();
    return chosen;
}

} // namespace Ryk
