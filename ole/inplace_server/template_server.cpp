// The class object of a document server, and its registry entries.
#include <corvexwin/ole/template_server.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/doc_manager.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {

// Lets COM clients create documents through a document template, and keeps the matching registry
// entries. An instance starts with a null class id and no template, so ConnectTemplate has to run
// before documents are created or the registry is touched. UpdateRegistry and Unregister both take
// their names from GetTypeNames, so they address the same entries, and m_nAppType carries the
// server kind from one to the other.
COleTemplateServer::COleTemplateServer() : COleObjectFactory(CLSID_NULL, nullptr, FALSE, nullptr) {}

COleTemplateServer::~COleTemplateServer() = default;

void COleTemplateServer::ConnectTemplate(REFCLSID classId, CDocTemplate* docTemplate,
                                         BOOL multipleInstances)
{
    // The class id replaces the null one from the constructor. The template gets a pointer back to
    // this factory, so docTemplate must not be null.
    m_clsid = classId;
    m_bMultipleInstances = multipleInstances;
    m_pDocTemplate = docTemplate;
    docTemplate->m_pAttachedFactory = this;
}

BOOL COleTemplateServer::Register()
{
    return COleObjectFactory::Register();
}

CCmdTarget* COleTemplateServer::CreateObjectInstance()
{
    // Opening a document can change the user-control flag, so it is saved and put back; a creation
    // asked for by a client must not alter who controls the application.
    const BOOL userControl = YexGetOleUserControl();
    // A null path makes a new document instead of reading a file. On failure the null result goes
    // back to the caller.
    CDocument* document = m_pDocTemplate->OpenDocumentFile(nullptr, FALSE);
    YexSetOleUserControl(userControl);
    if (document)
        document->SetModified(TRUE);
    return document;
}

BOOL COleTemplateServer::RouteCommand(UINT id, int code, void* extra,
                                      YEX_CMDHANDLERINFO* handlerInfo)
{
    // Unregistering arrives as a routed command with a special code and is answered here; other
    // codes take the normal route.
    if (code == RouteCode::OleUnregister)
        return Unregister();
    return COleObjectFactory::RouteCommand(id, code, extra, handlerInfo);
}

BOOL COleTemplateServer::GetTypeNames(CString& typeId, CString& typeName,
                                      CString& fileNewName) const
{
    // The type id is the one string that must exist. The others fall back in a chain: with type id
    // "Draw.Doc" and no further strings, the type name and the file-new name both become
    // "Draw.Doc".
    if (!m_pDocTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty())
        return FALSE;
    if (!m_pDocTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName) ||
        typeName.IsEmpty())
        typeName = typeId;
    if (!m_pDocTemplate->GetDocString(fileNewName, CDocTemplate::fileNewName) ||
        fileNewName.IsEmpty())
        fileNewName = typeName;
    return TRUE;
}

int COleTemplateServer::GetIconIndex() const
{
    CWinApp* application = YexGetModuleState()->m_pApplication;
    if (!application || !application->m_pDocumentManager)
        return 0;
    CDocManager* manager = application->m_pDocumentManager;
    int place = 0;
    for (YEX_POSITION position = manager->GetFirstDocTemplatePosition(); position;) {
        // Places count from 1, so the third template of the manager answers 3. An answer of 0
        // means no application, no manager or a template that is not listed.
        ++place;
        if (manager->GetNextDocTemplate(position) == m_pDocTemplate)
            return place;
    }
    return 0;
}

void COleTemplateServer::UpdateRegistry(OleAppType type, YexRegistryTemplate registerList,
                                        YexRegistryTemplate overwriteList)
{
    // Stored before the names are checked, so a later Unregister knows the kind even when this
    // call stops at the missing type id.
    m_nAppType = static_cast<BYTE>(type);
    CString typeId;
    CString typeName;
    CString fileNewName;
    if (!GetTypeNames(typeId, typeName, fileNewName))
        return;
    CString filterName;
    CString filterExtension;
    // The filter strings are optional: their results are not checked, unlike the type id.
    m_pDocTemplate->GetDocString(filterName, CDocTemplate::filterName);
    m_pDocTemplate->GetDocString(filterExtension, CDocTemplate::filterExt);

    // A failure is shown to the user and not returned, so callers cannot tell it from success.
    if (!YexRegisterServerClass(m_clsid, typeId, fileNewName, typeName, type, registerList,
                                overwriteList, GetIconIndex(), filterName, filterExtension))
        YexMessageBoxById(YEX_STR_FAILED_TO_UPDATE_REGISTRY, MB_OK,
                          YEX_STR_FAILED_TO_UPDATE_REGISTRY);
}

BOOL COleTemplateServer::Unregister()
{
    CString typeId;
    CString typeName;
    CString fileNewName;
    if (!GetTypeNames(typeId, typeName, fileNewName))
        return FALSE;
    // Before any registration in this run the kind is unknown: the document-object lists name
    // every key that any kind of server writes.
    const OleAppType type =
        m_nAppType == NoAppType ? OleAppType::DocumentObject : static_cast<OleAppType>(m_nAppType);
    return YexUnregisterServerClass(m_clsid, typeId, fileNewName, typeName, type);
}

} // namespace Ryk
