// Documents: the data half of the document/view architecture.
// A document is saved and loaded through an archive over a safe-save file.
#pragma once

#include <corvexwin/core/lists.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/cmd_target.h>

namespace Ryk {

class CCmdUI;
class CDocTemplate;
class CException;
class CFile;
class CFileException;
class CFrameWnd;
class CView;

/// The base of every document. A document keeps its title, its file's full path, a modified flag
/// and the views that show it; it does not own the views.
class YEX_API CDocument : public CCmdTarget {
    YEX_EXPORTED_CLASS(CDocument, CCmdTarget)
    YEX_HANDLES_MESSAGES

public:
    CDocument();
    /// Disconnects the views and leaves the template.
    ~CDocument() override;

    /// Stores the title and renumbers the frames, whose captions show it.
    virtual void SetTitle(const wchar_t* title);
    /// Stores the full form of the path, which also becomes the title.
    virtual void SetPathName(const wchar_t* path, BOOL addToRecentList = TRUE);
    virtual BOOL IsModified();
    virtual void SetModified(BOOL modified = TRUE);
    /// Null when no view shows the document.
    virtual YEX_POSITION GetFirstViewPosition() const;
    /// Moves the position on; a null position gives null.
    virtual CView* GetNextView(YEX_POSITION& position) const;
    /// Closes an auto-deleting document whose last view went, which deletes it.
    virtual void OnViewListChanged();
    /// Derived documents discard their data here.
    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    /// FALSE when the file could not be read; the failure has been reported.
    virtual BOOL OnOpenDocument(const wchar_t* path);
    /// FALSE when the file could not be written; the failure has been reported, and the old
    /// file is as it was.
    virtual BOOL OnSaveDocument(const wchar_t* path);
    /// Destroys the frames of the views; deletes the document when it is auto-deleting.
    virtual void OnCloseDocument();
    /// Tells the user why a file could not be opened or saved. The exception may be null.
    virtual void ReportSaveLoadException(const wchar_t* path, CException* exception, BOOL saving,
                                         UINT defaultMessageId);
    /// A file for loading or saving that the caller owns, or null with the record filled.
    virtual CFile* GetFile(const wchar_t* path, UINT openFlags, CFileException* error);
    /// Closes, or with `abort` abandons, and deletes a file that GetFile gave.
    virtual void ReleaseFile(CFile* file, BOOL abort);
    /// Asks about unsaved changes unless another frame still shows the document.
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    /// Offers to save unsaved changes. FALSE: the user cancelled, or the save failed.
    virtual BOOL SaveModified();
    virtual void PreCloseFrame(CFrameWnd* frame);
    /// Saves under the path, or with null under a name that the user chooses. With `replace` the
    /// document takes the new path; without it a copy is saved.
    virtual BOOL DoSave(const wchar_t* path, BOOL replace = TRUE);
    /// Saves under the document's own path, or asks for one where that cannot be written.
    virtual BOOL DoFileSave();
    /// Numbers the frames ":1", ":2" ... when several show the document, and retitles them.
    virtual void UpdateFrameCounts();
    /// Null: frames use their own menu and accelerators.
    virtual HMENU GetDefaultMenu();
    virtual HACCEL GetDefaultAccelerator();
    /// Called from the template's idle pass.
    virtual void OnIdle();

    /// The document's own maps, then its template.
    BOOL RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo) override;
    /// Closes the document, which may delete it.
    void OnLastRelease() override;

    void DisconnectViews();
    /// Views call these as they join and leave the document.
    void AddView(CView* view);
    void RemoveView(CView* view);
    /// Tells every view but the sender, which may be null, that the data changed.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
    void SendInitialUpdate();

    // Commands. The mail commands have no map entry: an application that offers mail maps them.

    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();
    /// Sends the document as a mail attachment, saving it to a temporary file first when it is
    /// new or modified.
    void OnFileSendMail();
    /// Removes the item from its menu when the system has no mail.
    void OnUpdateFileSendMail(CCmdUI* item);

    CString m_strTitle;
    /// Empty for a new or embedded document.
    CString m_strPathName;
    /// Not owned. Set and cleared by the template.
    CDocTemplate* m_pDocTemplate = nullptr;
    /// The views, in the order in which they joined. Not owned.
    CPtrList m_viewList;
    BOOL m_bModified = FALSE;
    /// The document deletes itself when it is closed or its last view goes.
    BOOL m_bAutoDelete = TRUE;
    /// Embedded, or made invisibly. SetPathName clears it.
    BOOL m_bEmbedded = FALSE;

private:
    /// Loads or stores the document through the file, which it releases. FALSE when that failed;
    /// the failure has been shown. A framework exception passes, after the file.
    BOOL TransferThrough(CFile* file, UINT mode);
    /// Proposes a name from the path or the title and lets the user change it. FALSE: cancelled.
    BOOL ChooseSaveName(CString& name, BOOL replace);
};

} // namespace Ryk
