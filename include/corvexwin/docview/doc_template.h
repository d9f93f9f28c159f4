// Document templates: each stands for one kind of document.
// A template has the classes of document, frame and view, and the resources of one id.
#pragma once

#include <corvexwin/core/lists.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/cmd_target.h>

namespace Ryk {

class CDocument;
class CFrameWnd;
class CWnd;

/// The base of the templates. The document string, string resource `m_nIDResource`, holds the
/// fields of DocStringIndex separated by line feeds.
class YEX_API CDocTemplate : public CCmdTarget {
    YEX_EXPORTED_CLASS(CDocTemplate, CCmdTarget)

public:
    enum DocStringIndex {
        /// The main window's title; empty for documents in child frames.
        windowTitle,
        /// New documents are called this, with a number for several.
        docName,
        /// Listed when the user chooses what kind of document to make.
        fileNewName,
        filterName,
        /// With its dot.
        filterExt,
        /// The shell's file type, without spaces.
        regFileTypeId,
        regFileTypeName,
    };

    /// How well a file suits the template; more is better.
    enum Confidence {
        matchNone = 0,
        matchForeign = 3,
        matchNative = 4,
        matchAlreadyOpen = 5,
    };

    /// A template made before the application exists loads its resources when the application
    /// starts; the document manager then adopts it, and does not delete it.
    CDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                 CRuntimeClass* viewClass);
    ~CDocTemplate() override;

    /// Loads the document string, and the menus and accelerators of the set resource ids.
    virtual void LoadTemplate();
    virtual YEX_POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(YEX_POSITION& position) const = 0;
    virtual void AddDocument(CDocument* document);
    virtual void RemoveDocument(CDocument* document);
    /// FALSE, with an empty text, when the document string has no such field.
    virtual BOOL GetDocString(CString& text, DocStringIndex index) const;
    /// With matchAlreadyOpen, `document` is the open document; otherwise null.
    virtual Confidence MatchDocType(const wchar_t* path, CDocument*& document);
    /// Null when the document class is missing or cannot be created.
    virtual CDocument* CreateNewDocument();
    /// A new frame with a view on the document, or null. `other` may be null.
    virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);
    /// FALSE when the user cancelled for one of the documents.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);
    /// A null path makes a new document. Null when that failed; the failure has been reported.
    virtual CDocument* OpenDocumentFile(const wchar_t* path, BOOL makeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* document) = 0;
    virtual void OnIdle();

    /// The unregistration of a server goes to the attached object; the rest to the own maps.
    BOOL RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo) override;

    /// The resources for editing an embedded document, and for editing one in place.
    void SetServerResources(UINT embeddingId, UINT serverId, CRuntimeClass* oleFrameClass,
                            CRuntimeClass* oleViewClass);
    void SetContainerResource(UINT containerId);
    /// A frame for in-place or embedded editing, or null.
    CFrameWnd* CreateInPlaceFrame(CWnd* parent, CDocument* document, BOOL createView);

    /// The manager deletes the template when it is destroyed.
    BOOL m_bAutoDelete;
    /// Set by a server, not owned.
    CObject* m_pAttachedFactory = nullptr;

    // Owned, except the accelerators.
    HMENU m_hMenuInPlace = nullptr;
    HACCEL m_hAccelInPlace = nullptr;
    HMENU m_hMenuEmbedding = nullptr;
    HACCEL m_hAccelEmbedding = nullptr;
    HMENU m_hMenuInPlaceServer = nullptr;
    HACCEL m_hAccelInPlaceServer = nullptr;

    UINT m_nIDResource;
    UINT m_nIDServerResource = 0;
    UINT m_nIDEmbeddingResource = 0;
    UINT m_nIDContainerResource = 0;

    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CRuntimeClass* m_pOleFrameClass = nullptr;
    CRuntimeClass* m_pOleViewClass = nullptr;

    CString m_strDocStrings;
};

/// At most one document, shown in the main frame, which every new or opened document reuses.
class YEX_API CSingleDocTemplate : public CDocTemplate {
    YEX_EXPORTED_CLASS(CSingleDocTemplate, CDocTemplate)

public:
    CSingleDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                       CRuntimeClass* viewClass);
    ~CSingleDocTemplate() override;

    YEX_POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(YEX_POSITION& position) const override;
    void AddDocument(CDocument* document) override;
    void RemoveDocument(CDocument* document) override;
    CDocument* OpenDocumentFile(const wchar_t* path, BOOL makeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* document) override;

    /// Not owned.
    CDocument* m_pOnlyDoc = nullptr;

private:
    /// Loads the file into the document. On failure a new frame goes with its document, and a
    /// reused document that the load emptied starts afresh.
    bool OpenInto(CDocument* document, CFrameWnd* frame, const wchar_t* path, bool created);
    bool NewInto(CDocument* document, CFrameWnd* frame, BOOL makeVisible, bool created);
};

/// A new document in a new frame each time; untitled documents are numbered.
class YEX_API CMultiDocTemplate : public CDocTemplate {
    YEX_EXPORTED_CLASS(CMultiDocTemplate, CDocTemplate)

public:
    CMultiDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                      CRuntimeClass* viewClass);
    ~CMultiDocTemplate() override;

    void LoadTemplate() override;
    YEX_POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(YEX_POSITION& position) const override;
    void AddDocument(CDocument* document) override;
    void RemoveDocument(CDocument* document) override;
    CDocument* OpenDocumentFile(const wchar_t* path, BOOL makeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* document) override;

    /// The menu and accelerators that the template's child frames share. The menu is owned.
    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;
    /// Not owned.
    CPtrList m_docList;
    /// New documents made so far; the next is numbered one more.
    UINT m_nUntitledCount = 0;
};

} // namespace Ryk
