// The document manager: the application's templates, and its file commands.
// Those are the file commands that are not tied to one document.
#pragma once

#include <corvexwin/core/lists.h>
#include <corvexwin/core/string.h>

#include <commdlg.h>

namespace Ryk {

class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CWinApp;

/// Owns the templates that are auto-deleting. The application owns the manager.
class YEX_API CDocManager : public CObject {
    YEX_EXPORTED_CLASS(CDocManager, CObject)

public:
    CDocManager();
    ~CDocManager() override;

    /// Loads the template's resources and appends it. Null adopts the templates that were made
    /// before the application existed.
    virtual void AddDocTemplate(CDocTemplate* docTemplate);
    /// Null when there are no templates.
    virtual YEX_POSITION GetFirstDocTemplatePosition() const;
    virtual CDocTemplate* GetNextDocTemplate(YEX_POSITION& position) const;
    /// Writes the shell's entries for every template with a file type. `compatibility` adds the
    /// icon, printing and the new-file entry, and has documents in child frames served by DDE.
    virtual void RegisterShellFileTypes(BOOL compatibility);
    /// The document that shows the file, activated, or the file opened by the template that
    /// suits it best. Null when it could not be opened; the failure has been reported.
    virtual CDocument* OpenDocumentFile(const wchar_t* path);
    /// FALSE when the user cancelled.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);
    virtual int GetOpenDocumentCount();
    /// Lets the user choose a file for opening or saving. TRUE when the user pressed OK, and
    /// `fileName` then holds the choice. A null template lists the types of all templates.
    virtual BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                                  CDocTemplate* docTemplate);
    /// The shell's "[open(...)]", "[print(...)]" and "[printto(...)]". FALSE for other texts.
    virtual BOOL OnDdeCommand(wchar_t* command);
    /// With several templates, asks which kind of document to make.
    virtual void OnFileNew();
    virtual void OnFileOpen();

    /// Removes what RegisterShellFileTypes may have written, with either flag.
    void UnregisterShellFileTypes();
    int CountOpenDocuments();

    /// Not owned where a template is not auto-deleting.
    CPtrList m_templateList;

private:
    /// Opens the file, sends the print command to the main window and closes a document that
    /// was not open before.
    void PrintFromDde(CWinApp& application, CCommandLineInfo& info);
};

// Templates made while the program's static objects are constructed wait for the application,
// with a document manager of their own.

/// The waiting templates' manager, which the caller then owns; null when none was made.
YEX_API CDocManager* YexTakePendingDocManager() noexcept;
/// Templates made from now on load their resources at once.
YEX_API void YexEndStaticInit() noexcept;
/// Deletes the waiting list and manager that nobody adopted.
YEX_API void YexFreeStaticTemplates();

/// Appends the template's filter, "name", NUL, "*ext", NUL, when it has both fields, and counts
/// it in the record's custom-filter size. With `defaultExtension`, the extension becomes the
/// record's default, and this filter the one selected.
YEX_API void YexAppendFilterSuffix(CDocTemplate* docTemplate, OPENFILENAMEW& record,
                                   CString* defaultExtension, CString& filter);

/// Sets a text value below HKEY_CLASSES_ROOT: the key's default value when `valueName` is null.
/// FALSE when a call failed.
YEX_API BOOL YexSetClassKeyValue(const wchar_t* value, const wchar_t* key,
                                 const wchar_t* valueName = nullptr);

} // namespace Ryk
